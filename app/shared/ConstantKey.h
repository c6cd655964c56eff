/*
 * Gives code in different subsystems one spelling for the strings and numbers they must agree on.
 * The prefix tells the kind: S_ for scenes, R_ for resource folders, M_ for messages, RFC_ for
 * remote calls. The members are compile-time constants, used without creating an object.
 */
#pragma once
// Names shared across the app: scene names, stored-settings keys, resource folders, tags, waiting
// texts, attribute limits, player colours and the ids of the networked battle's remote calls.
#include <glm/glm.hpp>

struct ConstantKey {
  static constexpr const char* L_UILayer = "UI";
  static constexpr const char* PP_CharacterName = "CharacterName";
  static constexpr const char* PP_Winner = "Winner";
  static constexpr const char* PP_Loser = "Loser";
  // One string holding four names separated by spaces, not a list: code that wants a single key
  // has to split it.
  static constexpr const char* PP_Keys = "NONE RobotSave RobotToLoad isBuilderEnabled";
  static constexpr const char* R_CharacterPath = "Characters";
  static constexpr const char* R_ChracterThumbPath = "Characters/Thumbs";
  // The leading number belongs to the scene name. settingsController loads this scene for home and
  // plain "MainMenu" from the builder, so dropping "0_" would name another scene.
  static constexpr const char* S_MainMenu = "0_MainMenu";
  static constexpr const char* S_NetSceneName = "3_Level";
  static constexpr const char* S_NetSceneNameIAM = "3_Level_IAM";
  static constexpr const char* S_ServerMenu = "StickInsect";
  static constexpr const char* S_ServerMenuIAM = "StickInsect_IAM";
  // The constant tells the role and the string names the scene, and the two can differ widely, so
  // search for both when renaming a scene.
  static constexpr const char* S_FinishLevel = "ARLoader";
  static constexpr const char* S_SnapShare = "5_Snap&Share";
  static constexpr const char* S_SelectCharacter = "1_SelectCharacter";
  static constexpr const char* S_LifeSize = "LifeSize";
  static constexpr const char* S_Customize = "BuilderMenu";
  static constexpr float K_maxStrength = 10.0f;
  static constexpr float K_maxSpeed = 10.0f;
  static constexpr float K_maxWeight = 10.0f;
  static constexpr float K_maxHealth = 10.0f;
  static constexpr const char* K_DefaultCharacterName = "TRex";
  static constexpr const char* K_GUICameraTag = "GUICamera";
  static constexpr const char* M_Tracking = "Please, hold the marker in camera view";
  static constexpr const char* M_TrackingOpponent = "Please wait, your opponent lost the marker";
  static constexpr const char* M_PlayerJoin = "Please wait, player joining the match";
  // Channels run from 0 to 1 in the order red, green, blue, alpha: no red with full green and blue
  // gives cyan, and alpha 1 is opaque.
  static constexpr glm::vec4 Color_p1{0.0f, 1.0f, 1.0f, 1.0f};  // cyan: player 1, the host
  static constexpr glm::vec4 Color_p2{1.0f, 0.0f, 0.0f, 1.0f};  // red: player 2

  // Remote-call ids of the networked battle (21 to 29 are not assigned).
  static constexpr int RFC_OnTrackingFound = 1;
  // Both ends of a match must use the same number for the same call, so keep existing ids as they
  // are and give a new call an unused one.
  static constexpr int RFC_OnTrackingLost = 2;
  static constexpr int RFC_OnUpdateTimer = 3;
  static constexpr int RFC_EnableGUI = 4;
  static constexpr int RFC_OnPauseGame = 5;
  static constexpr int RFC_OnUnPauseGame = 6;
  static constexpr int RFC_OnMove = 7;
  static constexpr int RFC_OnGetButtons = 8;
  static constexpr int RFC_OnSyncPosition = 9;
  static constexpr int RFC_OnTakeDamage = 10;
  static constexpr int RFC_OnBlock = 11;
  // A separate call from RFC_EnableGUI, which is 4, despite the similar name.
  static constexpr int RFC_OnEnableGUI = 12;
  static constexpr int RFC_OnSpawnPlayer = 13;
  static constexpr int RFC_OnAttack = 14;
  static constexpr int RFC_OnDefend = 15;
  static constexpr int RFC_OnWinning = 16;
  static constexpr int RFC_FinishGame = 17;
  static constexpr int RFC_SafeExit = 18;
  static constexpr int RFC_TrackingLostUpdate = 19;
  static constexpr int RFC_OnRoar = 20;
  static constexpr int RFC_EnableCombat = 30;
  static constexpr int RFC_OnLoadServerMenu = 31;
};
