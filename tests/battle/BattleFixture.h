#pragma once
// Two battle characters built in code, without animation: each has a rigid body, a box collider,
// a body, a brain and its record; a test sets the bodies' flags and hands the brains contacts.
#include <string>

#include "battle/Character.h"
#include "battle/CharacterBehaviour.h"
#include "battle/CharacterBrain.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/NetworkedObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

struct Attributes {
  float speed, strength, weight, health;
};

struct Fighter {
  eng::SceneObject* object = nullptr;
  Character* character = nullptr;
  CharacterBehaviour* body = nullptr;
  CharacterBrain* brain = nullptr;
  Parameters& param() const { return character->parameters(); }
  BodyState& state() const { return body->state; }
};

// A character at x on the ground, facing +z. The components are added on an inactive object and
// the object is activated last, so the character is born with its record set. A scene id makes it
// a networked object with that id.
inline Fighter makeFighter(eng::testing::EngineFixture& app, const std::string& name, float x,
                           Attributes a, bool canDie = false, int sceneId = 0) {
  Fighter f;
  f.object = &app.object(name);
  f.object->setActive(false);
  if (sceneId) f.object->addComponent<eng::net::NetworkedObject>().sceneId = sceneId;
  f.object->transform().setPosition({x, 0, 0});
  f.object->addComponent<eng::Rigidbody>().useGravity = false;
  f.object->addComponent<eng::BoxCollider>();
  f.body = &f.object->addComponent<CharacterBehaviour>();
  f.brain = &f.object->addComponent<CharacterBrain>();
  f.brain->hosting = true;
  f.character = &f.object->addComponent<Character>();
  Parameters& p = *f.character->param;
  p.characterName = name;
  p.speed = a.speed, p.strength = a.strength, p.weight = a.weight, p.health = a.health;
  p.canDie = canDie;
  f.object->setActive(true);
  return f;
}

// The contact of `touched` as `toucher`'s touch sense reports it, at a point between them.
inline eng::Collision contactWith(const Fighter& touched, glm::vec3 point) {
  eng::Collision c;
  c.sceneObject = touched.object->ref();
  eng::ContactPoint p;
  p.point = point;
  c.contacts.push_back(p);
  return c;
}

}  // namespace arbook::testing
