// The OpenAL Soft backend with real decoded clips: exactly on a loopback device (mixed on
// demand), and in real time on OpenAL Soft's null output device through the whole audio stack.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/AudioLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/AudioOpenAlBackend.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// No sound card here: the null device mixes without one. Set before OpenAL first reads it.
[[maybe_unused]] const bool nullDriver = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

using testing::EngineFixture;

constexpr int kRate = 22050;

// Mixes until the voice stops; the number of frames it took and the loudest sample heard.
struct Rendered {
  long frames = 0;
  int peak = 0;
};
Rendered renderUntilStopped(AudioOpenAlBackend& backend, AudioVoice& voice, long limit) {
  Rendered r;
  std::vector<std::int16_t> block(2 * 256);
  while (voice.isPlaying() && r.frames < limit) {
    backend.render(block.data(), 256);
    r.frames += 256;
    for (std::int16_t s : block) r.peak = std::max(r.peak, std::abs(int(s)));
  }
  return r;
}

TEST(OpenAlBackend, PlaysADecodedOggClipToItsEndOnALoopbackDevice) {
  EngineFixture f;
  std::string error;
  auto backend = AudioOpenAlBackend::openLoopback(kRate, error);
  ASSERT_TRUE(backend) << error;
  AudioClipPtr clip = Resources::load<AudioClip>("audio/sounds/trexWinning");
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->sampleRate(), kRate);
  std::unique_ptr<AudioVoice> voice = backend->createVoice();
  voice->setClip(clip);
  voice->setSpatial({AudioRolloffMode::Linear, 2, 500, 1, 0});
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  Rendered heard = renderUntilStopped(*backend, *voice, kRate * 10);
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_NEAR(double(heard.frames) / kRate, clip->length(), 512.0 / kRate);
  EXPECT_GT(heard.peak, 1000);  // it made sound
  EXPECT_EQ(backend->bufferCount(), 1u);

  // Paused, the position holds; muted, it is 40 dB down at least once the gain ramp is over.
  voice->play();
  std::vector<std::int16_t> block(2 * 2048);
  backend->render(block.data(), 2048);
  voice->pause();
  const double held = voice->time();
  backend->render(block.data(), 2048);
  EXPECT_TRUE(voice->isPaused());
  EXPECT_DOUBLE_EQ(voice->time(), held);
  voice->setVolume(0);
  voice->play();
  backend->render(block.data(), 2048);  // the mixer ramps a gain change
  Rendered muted = renderUntilStopped(*backend, *voice, kRate * 10);
  EXPECT_LT(muted.peak, heard.peak / 100);
}

TEST(OpenAlBackend, TheAppsAudioRunsOnTheNullDeviceAndASoundEnds) {
  EngineFixture f;
  ASSERT_TRUE(useOpenAlAudio(f.engine()));
  EXPECT_NE(AudioSystem::current()->backend().name().find("OpenAL Soft"), std::string::npos);

  // An engine source on a real clip runs to its end in real time.
  AudioSource& speaker = f.add<AudioSource>("Speaker");
  speaker.setClip(Resources::load<AudioClip>("audio/sounds/Flip"));
  speaker.play();
  EXPECT_TRUE(speaker.isPlaying());
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (speaker.isPlaying() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(speaker.isPlaying());

  // A play through the audio manager is announced when OpenAL has played it out.
  std::vector<std::string> ended;
  auto sub = arbook::AudioLogic::onPlayEnd().add(
      [&](int, const std::string& what) { ended.push_back(what); });
  int id = arbook::AudioLogic::Play("Action");
  ASSERT_NE(id, 0);
  while (ended.empty() && std::chrono::steady_clock::now() < limit + std::chrono::seconds(10)) {
    f.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  arbook::AudioLogic::onPlayEnd().remove(sub);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], "Action");
  EXPECT_FALSE(arbook::AudioLogic::IsPlaying(id));
}

}  // namespace
}  // namespace eng
