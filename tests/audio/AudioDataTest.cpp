// Audio sets and playlists: the settings a sound plays with and the track list of a playlist.
#include <gtest/gtest.h>

#include <regex>

#include "audio/AudioPlaylist.h"
#include "audio/AudioSet.h"

namespace arbook {
namespace {

// Twelve semitones are an octave, which doubles the speed, so n semitones give 2^(n/12): 12 gives
// 2, -12 gives 0.5 and 0 gives 1. The inverse is compared with a tolerance because it goes back
// through a logarithm.
TEST(AudioSet, PitchConversionsBetweenSemitonesAndSpeed) {
  EXPECT_FLOAT_EQ(AudioSet::PitchConversion(12), 2.0f);
  EXPECT_FLOAT_EQ(AudioSet::PitchConversion(-12), 0.5f);
  EXPECT_FLOAT_EQ(AudioSet::PitchConversion(0), 1.0f);
  EXPECT_NEAR(AudioSet::InversePitchConversion(2.0f), 12.0f, 1e-5f);
  EXPECT_FLOAT_EQ(AudioSet::div12, 0.083333336f);
}

// One value above the range, one below and one inside. The inside value must come back unchanged,
// so exact comparison is right here.
TEST(AudioSet, VolumeIsClampedToTheUnitRange) {
  struct Case {
    float written, stored;
  };
  for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.5f, 0.5f}}) {
    AudioSet set;
    set.setVolume(c.written);
    EXPECT_EQ(set.volume(), c.stored) << c.written;
  }
}

// The text is compared whole: numbers are printed without trailing zeros, and a space stands
// before the closing bracket.
TEST(AudioSet, PrintsVolumePitchAndChannel) {
  EXPECT_EQ(AudioSet().ToString(), "[AudioSet: volume=1 pitch=0 channel=Fx ]");
  AudioSet set;
  set.setVolume(0.3f);
  set.pitch = -3;
  set.channel = Channel::Music;
  EXPECT_EQ(set.ToString(), "[AudioSet: volume=0.3 pitch=-3 channel=Music ]");
}

// Comparing the encoded forms covers every encoded field at once. A setting added later must also
// be given a non-default value here, or a missing copy of it would go unnoticed.
TEST(AudioSet, ResetCopiesAllEightSettingsAndBackToDefaults) {
  AudioSet other;
  other.setVolume(0.4f);
  other.channel = Channel::Voice;
  other.rolloffMode = eng::AudioRolloffMode::Logarithmic;
  other.dopplerLevel = 0;
  other.minDistance = 3;
  other.maxDistance = 40;
  other.spread = 90;
  other.pitch = 5;
  AudioSet copy;
  copy.Reset(other);
  EXPECT_EQ(eng::FieldCodec<AudioSet>::toJson(copy), eng::FieldCodec<AudioSet>::toJson(other));
  copy.Reset();
  EXPECT_EQ(eng::FieldCodec<AudioSet>::toJson(copy), eng::FieldCodec<AudioSet>::toJson(AudioSet()));
}

// The generated name is the 8 letters of Playlist plus 36 characters of guid: 32 hex digits and 4
// hyphens. Two playlists made alike must differ, so the guid is made per object.
TEST(AudioPlaylist, AnEmptyNameBecomesPlaylistAndAFreshGuid) {
  AudioPlaylist a("");
  AudioPlaylist b("");
  const std::regex form("Playlist[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(a.playlistName, form)) << a.playlistName;
  EXPECT_EQ(a.playlistName.size(), 8u + 36u);
  EXPECT_NE(a.playlistName, b.playlistName);
  EXPECT_EQ(AudioPlaylist("Walk").playlistName, "Walk");
}

// Null engine clips are enough, since only the names are printed. Each track name is followed by a
// space, the last one included.
TEST(AudioPlaylist, PrintsItsNameAndTracks) {
  AudioPlaylist walk("Walk", {std::make_shared<ClipAudio>("Step1", nullptr),
                              std::make_shared<ClipAudio>("Step2", nullptr)});
  EXPECT_EQ(walk.ToString(), "[AudioPlaylist Walk : \n Step1 Step2 ]");
}

// Move swaps two tracks and does not shift those between them: moving 0 to 2 turns ABC into CBA,
// where a shift would give BCA. An index outside the list, on either side, leaves it untouched.
TEST(AudioPlaylist, MoveExchangesOnlyValidIndices) {
  auto names = [](const AudioPlaylist& p) {
    std::string s;
    for (auto& t : p.playlist) s += t->clipName;
    return s;
  };
  AudioPlaylist list(
      "L", {std::make_shared<ClipAudio>("A", nullptr), std::make_shared<ClipAudio>("B", nullptr),
            std::make_shared<ClipAudio>("C", nullptr)});
  list.Move(0, 5);
  EXPECT_EQ(names(list), "ABC");
  list.Move(-1, 1);
  EXPECT_EQ(names(list), "ABC");
  list.Move(0, 2);
  EXPECT_EQ(names(list), "CBA");
}

}  // namespace
}  // namespace arbook
