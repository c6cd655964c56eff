// Without an audio device the app says so once and carries on with the virtual backend.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/AudioLogic.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// A driver list naming no driver OpenAL Soft has: no device can open.
[[maybe_unused]] const bool noDriver = [] {
  setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
  return true;
}();

TEST(NoAudioDevice, OneLineAndTheVirtualBackendCarriesOn) {
  testing::EngineFixture f;
  f.setFrameSeconds(1.0 / 64);
  EXPECT_FALSE(useOpenAlAudio(f.engine()));
  EXPECT_EQ(Log::count("Audio: no audio output device"), 1u);
  EXPECT_EQ(Log::count("Audio:"), 1u);
  EXPECT_EQ(AudioSystem::current()->backend().name(), "virtual");

  std::vector<std::string> ended;
  auto sub = arbook::AudioLogic::onPlayEnd().add(
      [&](int, const std::string& what) { ended.push_back(what); });
  ASSERT_NE(arbook::AudioLogic::Play("Flip"), 0);
  f.runSeconds(1);
  arbook::AudioLogic::onPlayEnd().remove(sub);
  EXPECT_EQ(ended, std::vector<std::string>{"Flip"});
}

}  // namespace
}  // namespace eng
