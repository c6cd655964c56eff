#pragma once
// An audio manager on a simulated clock of 1/64 s frames (sums of frame times are exact, so
// every fade and end of clip falls on a known frame), with a clip library built in code from
// silent clips of exact lengths, and the end announcements it made.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioLogic.h"
#include "audio/ClipsLibrary.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

constexpr double kFrame = 1.0 / 64.0;

// A silent engine clip lasting exactly `seconds` (multiples of 1/6400 s).
eng::AudioClipPtr silentClip(const std::string& name, double seconds);

struct Ended {
  int id;
  std::string whatsEnd;
  bool objectWasFree;  // the object that played it was back in `free` when it was announced
};

struct AudioOptions {
  int maxAudioSources = 1;
  bool debug = false;  // audioLogicDebug, in an engine configured as the authoring build
};

class AudioFixture {
 public:
  explicit AudioFixture(AudioOptions options = {});
  ~AudioFixture();

  ClipAudioPtr addClip(const std::string& name, double seconds, Channel channel = Channel::Fx,
                       float volume = 1.0f);
  std::shared_ptr<AudioPlaylist> addPlaylist(const std::string& name,
                                             const std::vector<std::string>& tracks,
                                             PlaylistOption option = PlaylistOption::onceContinuous,
                                             int startTrack = 0);

  AudioLogic& logic() { return *logic_; }
  ClipsLibrary& library() { return *library_; }
  eng::testing::EngineFixture& fixture() { return *fixture_; }
  AudioObj& objectOf(int playId);  // the registered object (fails the test when none)

  void frames(int n) { fixture_->runFrames(n); }
  void seconds(double s) { fixture_->runSeconds(s); }
  bool logged(const std::string& text) const { return eng::Log::contains(text); }

  std::vector<Ended> ended;

 private:
  ClipsLibraryPtr library_ = std::make_shared<ClipsLibrary>();
  std::unique_ptr<eng::testing::EngineFixture> fixture_;
  AudioLogic* logic_ = nullptr;
  eng::SubscriptionId subscription_ = 0;
};

}  // namespace arbook::testing
