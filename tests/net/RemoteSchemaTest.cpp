// The rules a server enforces come from the registry and the content: the templates of the
// creation folder and the networked objects of the named scenes.
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "platform/net/RemoteSchema.h"
#include "tests/net/NetFixture.h"

namespace eng::testing {
namespace {

using net::RemoteSchema;

TEST(RemoteSchema, KnowsTheCallsOfCreatableTemplatesAndOfTheNamedScenesObjects) {
  EngineFixture fixture(netContent());
  RemoteSchema schema =
      RemoteSchema::fromContent(fixture.engine().resources(), "Characters/", {"Arena"});
  struct Case {
    std::string kind;
    int id;
    bool known;
  };
  const Case cases[] = {
      {"Characters/Probe", 2, true},
      {RemoteSchema::sceneKind("Arena", 7), 1, true},
      {RemoteSchema::sceneKind("Arena", 8), 5, true},   // a template instance in the scene
      {RemoteSchema::sceneKind("Arena", 9), 1, false},  // no such scene object
      {RemoteSchema::sceneKind("Lobby", 7), 1, false},  // a scene not named
      {"Monsters/Probe", 1, false},                     // outside the creation folder
      {"Characters/Probe", 42, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(schema.find(c.kind, c.id) != nullptr, c.known) << c.kind << " " << c.id;
  const net::RemoteSignature* move = schema.find("Characters/Probe", 4);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->name, "OnOwnerMove");
  EXPECT_EQ(move->sender, RemoteSender::Owner);
  EXPECT_EQ(describeRemoteArgTypes(move->argTypes), "(vector)");
}

}  // namespace
}  // namespace eng::testing
