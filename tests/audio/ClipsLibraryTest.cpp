// Clip libraries: lookups, the name checks of the authoring tools, the integrity pass, the file
// format and the libraries the app ships.
#include <gtest/gtest.h>

#include <fstream>

#include "audio/AudioRandom.h"
#include "audio/ClipsLibrary.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::testing::EngineFixture;
using eng::testing::TempDir;

// Exercises ClipsLibrary on libraries assembled in memory with the two builders below, and on JSON
// files loaded through the engine, from a temporary content folder or from the app's own content.
// The in-memory clips carry no sound, so those cases judge names and object identity only. A
// library has authored lists, clipsList and playlistList, and lookups that Initialize fills from
// them; FindClip, FindPlaylist and GetClip answer from the lookups, so Initialize has to come
// first. The file cases write their JSON before the engine starts on that folder.
ClipAudioPtr clip(const std::string& name) {
  return std::make_shared<ClipAudio>(name, nullptr);
}

// The tracks are shared pointers, so a playlist holds the same clip objects as the library's list,
// and the tests can compare tracks by identity.
std::shared_ptr<AudioPlaylist> playlist(const std::string& name, std::vector<ClipAudioPtr> tracks) {
  return std::make_shared<AudioPlaylist>(name, std::move(tracks));
}

// Each track is followed by a space, the last one too, and an empty slot prints as "null", so a
// hole keeps its place in the text: B, nothing, A gives "B null A ".
std::string trackNames(const AudioPlaylist& p) {
  std::string s;
  for (auto& t : p.playlist) s += (t ? t->clipName : "null") + " ";
  return s;
}

TEST(ClipsLibrary, NameChecksAppendTheNextCounterValueToTakenNames) {
  struct Case {
    const char* what;
    std::vector<std::string> clips, playlists;
    bool forPlaylist;
    std::string name;
    int counter;
    std::string expected;
    int counterAfter;
  };
  // The counter is raised first and then appended: "Roar" with counter 7 becomes "Roar8" and
  // leaves 8 behind, and an empty name with counter 4 becomes just "5". A playlist under check is
  // already in the list, so one playlist of that name counts as itself and two are needed for a
  // clash. One clip of the name is a clash in either check.
  const Case cases[] = {
      {"empty name", {}, {}, false, "", 4, "5", 5},
      {"clip name taken by a clip", {"Roar"}, {}, false, "Roar", 7, "Roar8", 8},
      {"clip name taken by a playlist", {}, {"Roar"}, false, "Roar", 7, "Roar8", 8},
      {"free clip name", {"Walk"}, {}, false, "Roar", 7, "Roar", 7},
      {"playlist named only by itself", {}, {"Walk"}, true, "Walk", 3, "Walk", 3},
      {"two playlists of that name", {}, {"Walk", "Walk"}, true, "Walk", 3, "Walk4", 4},
      {"playlist name taken by a clip", {"Walk"}, {"Walk"}, true, "Walk", 0, "Walk1", 1},
      {"empty playlist name", {}, {}, true, "", 0, "1", 1},
  };
  for (const Case& c : cases) {
    ClipsLibrary library;
    // Initialize is not called here, so the checks have to work from the two lists and not from
    // the lookups.
    for (auto& n : c.clips) library.clipsList.push_back(clip(n));
    for (auto& n : c.playlists) library.playlistList.push_back(playlist(n, {}));
    library.uniqueCounter = c.counter;
    std::string result = c.forPlaylist ? library.CheckUniquePlaylistName(c.name)
                                       : library.CheckUniqueClipName(c.name);
    EXPECT_EQ(result, c.expected) << c.what;
    // A name that was free must not use up a number, so the counter is checked as well as the
    // name.
    EXPECT_EQ(library.uniqueCounter, c.counterAfter) << c.what;
  }
}

TEST(ClipsLibrary, GetClipLooksAtClipsFirstThenPicksARandomTrack) {
  ClipsLibrary library;
  ClipAudioPtr roar = clip("Roar"), stepA = clip("StepA"), stepB = clip("StepB");
  library.clipsList = {roar, stepA, stepB};
  library.playlistList = {playlist("Walk", {stepA, stepB}), playlist("Empty", {})};
  ASSERT_TRUE(library.Initialize());
  // A name held by both (only possible when the lookups are filled by hand) gives the clip.
  library.playlists.emplace("Roar", playlist("Roar", {stepA}));

  // The source receives the number of tracks and returns an index below it. For the two tracks of
  // "Walk" this one gives 1, the last track.
  AudioRandom::SetSource([](int n) { return n - 1; });
  EXPECT_EQ(library.GetClip("Roar"), roar);
  EXPECT_EQ(library.GetClip("Walk"), stepB);
  AudioRandom::SetSource([](int) { return 0; });
  EXPECT_EQ(library.GetClip("Walk"), stepA);
  // The source is set on the class and not on this library, so the fixed one is removed before it
  // can reach other tests.
  AudioRandom::SetSource(nullptr);
  EXPECT_EQ(library.GetClip("Empty"), nullptr);
  EXPECT_EQ(library.GetClip("roar"), nullptr);  // names are case-sensitive
  EXPECT_EQ(library.GetClip("Nothing"), nullptr);
}

TEST(ClipsLibrary, DuplicateNamesFailInitialisationWithOneLine) {
  EngineFixture f;
  ClipsLibrary library;
  library.name = "audio/Broken";
  // The message lists names by first appearance, clips before playlists: A, C, D, B. D occurs once
  // and drops out, which leaves "A, C, B". C is held once in each list, so the clash is found
  // across the two.
  library.clipsList = {clip("A"), clip("A"), clip("C"), clip("D")};
  library.playlistList = {playlist("B", {}), playlist("B", {}), playlist("C", {})};
  EXPECT_FALSE(library.Initialize());
  EXPECT_EQ(eng::Log::count("cannot be initialised"), 1u);
  EXPECT_TRUE(
      f.logged("ClipsLibrary audio/Broken cannot be initialised, duplicate names: A, C, B"));
  // A failed Initialize leaves no partial lookups: even D, whose name is unique, cannot be found.
  EXPECT_TRUE(library.clips.empty());
  EXPECT_EQ(library.FindClip("D"), nullptr);
}

TEST(ClipsLibrary, IntegrityPassRemovesTracksWithoutAClip) {
  ClipsLibrary library;
  ClipAudioPtr a = clip("A"), b = clip("B");
  library.clipsList = {a, b};
  // Two unknown clips stand side by side because a pass that erases while it walks could skip the
  // second one. The null track has to go as well, and "Q" loses its only track but stays in the
  // list as an empty playlist.
  library.playlistList = {playlist("P", {a, clip("X"), clip("X"), b, nullptr}),
                          playlist("Q", {clip("Y")})};
  library.CheckPlaylistIntegrity();
  EXPECT_EQ(trackNames(*library.playlistList[0]), "A B ");
  EXPECT_EQ(trackNames(*library.playlistList[1]), "");
}

// A content folder of its own for the file-format cases.
class LibraryFiles : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the text is on disk when the
  // function returns. Writing the same path again replaces the earlier text.
  void write(const std::string& path, const std::string& text) {
    std::filesystem::path file = content.path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The engine is built on the first call, so a test can write its files first; later calls return
  // the same engine with the log gathered so far.
  EngineFixture& engine() {
    if (!fixture) fixture = std::make_unique<EngineFixture>(content.path());
    return *fixture;
  }
  // Declared before the fixture, so it is destroyed after it and the engine never outlives its
  // content folder object.
  TempDir content;
  std::unique_ptr<EngineFixture> fixture;
};

TEST_F(LibraryFiles, ReadsClipsSetsAndPlaylistsByName) {
  write("audio/Set.json", R"({"uniqueCounter": 3,
    "clips": [{"clipName": "A", "audioSet": {"volume": 0.5, "channel": "Voice", "pitch": -2}},
              {"clipName": "B"}],
    "playlists": [{"playlistName": "P", "option": "singleTrack", "startTrack": 1,
                   "fadeTime": 0.4, "tracks": ["B", "Missing", "A"]}]})");
  engine();
  ClipsLibraryPtr library = ClipsLibrary::Load("audio/Set");
  ASSERT_TRUE(library);
  ASSERT_TRUE(library->Initialize());
  EXPECT_EQ(library->name, "audio/Set");
  EXPECT_EQ(library->uniqueCounter, 3);
  ClipAudioPtr a = library->FindClip("A");
  ASSERT_TRUE(a);
  // The text has its own fixed order: pitch comes before channel although the file gives it last.
  EXPECT_EQ(a->audioSet.ToString(), "[AudioSet: volume=0.5 pitch=-2 channel=Voice ]");
  EXPECT_EQ(library->FindClip("B")->audioSet.ToString(), AudioSet().ToString());
  auto p = library->FindPlaylist("P");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->option, PlaylistOption::singleTrack);
  EXPECT_EQ(p->startTrack, 1);
  EXPECT_FLOAT_EQ(p->fadeTime, 0.4f);
  EXPECT_EQ(p->playlist[0], library->FindClip("B"));  // the very clip, not a copy
  // The unknown track keeps its slot as null, so the tracks behind it do not move and A stays at
  // index 2.
  EXPECT_EQ(trackNames(*p), "B null A ");
  EXPECT_TRUE(engine().logged("ClipsLibrary audio/Set: playlist \"P\" names no clip \"Missing\""));

  // Written back and read again, it says the same.
  ClipsLibraryPtr again = ClipsLibrary::fromJson(library->toJson(), "again");
  EXPECT_EQ(again->toJson(), library->toJson());
}

TEST_F(LibraryFiles, EachHolderGetsItsOwnLookupsOverSharedClips) {
  write("audio/Set.json", R"({"clips": [{"clipName": "A"}]})");
  engine();
  ClipsLibraryPtr first = ClipsLibrary::Load("audio/Set");
  ClipsLibraryPtr second = ClipsLibrary::Load("audio/Set");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  first->Initialize();
  second->Initialize();
  // The entry goes into the first library's lookup only. The second must not see it, although both
  // loads hand out the very same clip object for "A".
  first->playlists.emplace("Runtime", playlist("Runtime", {}));
  EXPECT_EQ(second->FindPlaylist("Runtime"), nullptr);
  EXPECT_EQ(first->FindClip("A"), second->FindClip("A"));
}

TEST_F(LibraryFiles, MalformedFilesAreReportedAndGiveNothing) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"audio/NotJson.json", "{", "ClipsLibrary audio/NotJson cannot be read"},
      {"audio/Typo.json", R"({"clips": [{"clipName": "A", "audioclip": "x"}]})",
       "clip \"A\" has no key \"audioclip\""},
      {"audio/BadChannel.json",
       R"({"clips": [{"clipName": "A", "audioSet": {"channel": "Loud"}}]})",
       "\"audioSet\": expected a member of enum"},
      {"audio/NotList.json", R"({"clips": {}})", "\"clips\" is a list"},
      {"audio/Deep.json", "", "audio/Deep.json: nested more than 256 levels deep at line 1"},
  };
  // The Deep row has no text of its own: this loop writes it as an empty file, and the write below
  // replaces it.
  for (const Case& c : cases) write(c.file, c.text);
  // A playlist nested 100,000 lists deep would exhaust the stack of every walk over it.
  write("audio/Deep.json",
        R"({"playlists": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
  engine();
  for (const Case& c : cases) {
    // Load takes a path without its extension, so the five characters of ".json" are cut:
    // "audio/Typo.json" becomes "audio/Typo".
    std::string path = std::string(c.file).substr(0, std::string(c.file).size() - 5);
    EXPECT_EQ(ClipsLibrary::Load(path), nullptr) << c.file;
    EXPECT_TRUE(engine().logged(c.message)) << c.file;
  }
  EXPECT_EQ(ClipsLibrary::Load("audio/Absent"), nullptr);
  EXPECT_TRUE(engine().logged("No clips library at \"audio/Absent\""));
  // A path that climbs out of the content folder gives nothing as well.
  EXPECT_EQ(ClipsLibrary::Load("../outside"), nullptr);
}

TEST_F(LibraryFiles, AClipWithoutItsAudioFileIsKeptAndReported) {
  write("audio/Set.json", R"({"clips": [{"clipName": "A", "audioClip": "audio/none"}]})");
  engine();
  ClipsLibraryPtr library = ClipsLibrary::Load("audio/Set");
  ASSERT_TRUE(library);
  ASSERT_EQ(library->clipsList.size(), 1u);
  EXPECT_EQ(library->clipsList[0]->audioClip, nullptr);
  EXPECT_TRUE(
      engine().logged("ClipsLibrary audio/Set: clip \"A\" has no audio file at \"audio/none\""));
}

// The libraries the app ships hold every name the app plays, with decodable sounds.
TEST(ShippedLibraries, MainLibraryHoldsTheNamesTheAppPlays) {
  EngineFixture f;
  ClipsLibraryPtr main = ClipsLibrary::Load("audio/MainClipsLibrary");
  ASSERT_TRUE(main);
  ASSERT_TRUE(main->Initialize());
  for (const char* name :
       {"Environment", "Fly", "Flap", "Flip", "trexWinning", "TapAttack", "Action"}) {
    ClipAudioPtr c = main->FindClip(name);
    ASSERT_TRUE(c) << name;
    ASSERT_TRUE(c->audioClip) << name;
    EXPECT_GT(c->audioClip->length(), 0.1) << name;
    // OpenAL positions only mono sounds in space; a stereo clip would play without a place.
    EXPECT_EQ(c->audioClip->channels(), 1) << name;
  }
  EXPECT_EQ(main->FindClip("Environment")->audioSet.channel, Channel::Music);
  EXPECT_NEAR(main->FindClip("Fly")->audioClip->length(), 1.0, 1e-6);  // loops on whole cycles
  // Reports about a library carry its class name, so this also rules out a clip logged for a
  // missing audio file.
  EXPECT_FALSE(f.logged("ClipsLibrary"));
}

TEST(ShippedLibraries, EveryCharacterSetHoldsTheNineSounds) {
  EngineFixture f;
  for (const char* character : {"TRex", "StickInsect", "Mantis", "Scorpion", "Beetle"}) {
    ClipsLibraryPtr set = ClipsLibrary::Load(std::string("audio/Characters/") + character);
    ASSERT_TRUE(set) << character;
    ASSERT_TRUE(set->Initialize()) << character;
    for (const char* name :
         {"attack", "idle", "damage", "hit", "hitBlock", "block", "walk", "winning", "death"}) {
      // GetClip, unlike FindClip, also accepts a playlist name, so a set may offer a sound as one
      // clip or as several to pick from.
      ClipAudioPtr c = set->GetClip(name);
      ASSERT_TRUE(c && c->audioClip) << character << " " << name;
      EXPECT_GT(c->audioClip->length(), 0.1) << character << " " << name;
    }
  }
  EXPECT_FALSE(f.logged("ClipsLibrary"));
}

}  // namespace
}  // namespace arbook
