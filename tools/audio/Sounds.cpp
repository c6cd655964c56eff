/*
 * Renders the clips of the main library and of the battle characters and pairs each with the
 * playback settings for its library entry. A recipe starts from oscillators or noise, shapes them
 * with filters and envelopes, and normalizes last, so the level given there is the final one.
 * mainSounds and characterSounds each seed one generator and pass it from recipe to recipe. The
 * order and length of the noisy recipes therefore decide which noise the later ones get, and
 * moving or lengthening one alters the clips after it.
 */
#include "Sounds.h"

#include <cmath>
#include <numbers>

namespace audiotool {

namespace {

using nlohmann::json;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The braced pairs, each led by a string, become a JSON object. musicSet starts from this one and
// replaces only the channel, so a change to pitch or distances reaches the music too.
json fxSet(double volume = 1.0) {
  return {{"volume", volume}, {"channel", "Fx"},    {"pitch", 0},        {"rolloffMode", "Linear"},
          {"minDistance", 2}, {"maxDistance", 500}, {"dopplerLevel", 1}, {"spread", 1}};
}

json musicSet(double volume) {
  json set = fxSet(volume);
  set["channel"] = "Music";
  return set;
}

// Ambience of the creature scenes: leaves in a breeze and crickets, looping without a seam.
Buffer environment(std::mt19937& random) {
  Buffer wind = noise(4.3, random);
  lowPass(wind, 500);
  lowPass(wind, 900);
  highPass(wind, 90);
  tremolo(wind, 0.35, 0.5);
  // Fixes the wind's peak before the crickets go in, so a chirp mixed at 0.18 comes to about half
  // of the wind's 0.35, whatever the filters took away.
  normalize(wind, 0.35);
  for (double at : {0.3, 0.52, 1.6, 1.82, 2.04, 2.9, 3.12, 3.9}) {
    Buffer chirp = sine(0.11, constant(4300));
    tremolo(chirp, 45, 1.0);
    attackRelease(chirp, 0.01, 0.04);
    mixInto(wind, chirp, at, 0.18);
  }
  // Shortens the 4.3 s to 4.0 s. The chirp at 3.9 ends at 4.01, so its last hundredth lies in the
  // removed tail and is blended into the start. The blend can change the peak, hence the second
  // normalize.
  makeLoop(wind, 0.3);
  normalize(wind, 0.5);
  return wind;
}

// A fly's buzz: 210 Hz wobbling at 8 Hz, wing beats at 40 Hz; one second holds whole cycles of
// everything, so it loops cleanly. Two seconds are made and the second kept, once the filter has
// settled.
Buffer fly() {
  Buffer buzz = saw(2.0, [](double t) { return 210.0 + 12.0 * std::sin(kTwoPi * 8.0 * t); });
  tremolo(buzz, 40, 0.4);
  lowPass(buzz, 2500);
  // Drops 22050 of the 44100 samples. With less than one second generated above, this range would
  // run past the end of the buffer.
  buzz.erase(buzz.begin(), buzz.begin() + kSampleRate);
  normalize(buzz, 0.6);
  return buzz;
}

Buffer flap(std::mt19937& random) {
  Buffer b = noise(0.32, random);
  lowPass(b, 1200);
  highPass(b, 200);
  tremolo(b, 12, 0.7);
  attackRelease(b, 0.04, 0.18);
  normalize(b, 0.7);
  return b;
}

Buffer flip() {
  Buffer b = sine(0.2, glide(500, 1400, 0.18));
  percussive(b, 0.005, 10);
  normalize(b, 0.6);
  return b;
}

Buffer roar(std::mt19937& random, double base, double growl, double length) {
  Buffer b = saw(length, glide(base * 1.5, base, length));
  tremolo(b, 18, 0.3);
  Buffer breath = noise(length, random);
  lowPass(breath, 900);
  mixInto(b, breath, 0, 0.5);
  // Saturates voice and breath together, which adds new harmonics. The low pass has to come
  // afterwards to dull them.
  drive(b, growl);
  lowPass(b, 1800);
  attackRelease(b, 0.1, length * 0.4);
  normalize(b, 0.7);
  return b;
}

Buffer thump(std::mt19937& random, double from, double to, double length) {
  Buffer b = sine(length, glide(from, to, length * 0.8));
  percussive(b, 0.002, 14);
  // The click joins after the envelope, so it strikes at full strength instead of being faded in
  // by the 2 ms attack.
  Buffer click = noise(0.02, random);
  highPass(click, 2000);
  mixInto(b, click, 0, 0.4);
  normalize(b, 0.8);
  return b;
}

Buffer blip() {
  Buffer b = square(0.15, glide(660, 990, 0.1));
  percussive(b, 0.003, 18);
  lowPass(b, 4000);
  normalize(b, 0.5);
  return b;
}

Buffer cry(std::mt19937& random, double from, double to, double length, double growl) {
  Buffer b = saw(length, glide(from, to, length));
  Buffer rasp = noise(length, random);
  lowPass(rasp, 2500);
  mixInto(b, rasp, 0, 0.3);
  drive(b, growl);
  lowPass(b, 3500);  // softens the saturated edges, which lossy coding would overshoot
  attackRelease(b, 0.02, length * 0.5);
  normalize(b, 0.6);
  return b;
}

Buffer idle(std::mt19937& random, double base) {
  Buffer b = sine(1.2, constant(base * 0.8));
  // Done before the breath is mixed in, so only the tone throbs, 3.6 times in 1.2 s, while the
  // breath stays even.
  tremolo(b, 3, 0.8);
  Buffer breath = noise(1.2, random);
  lowPass(breath, 400);
  mixInto(b, breath, 0, 0.6);
  attackRelease(b, 0.2, 0.4);
  normalize(b, 0.4);
  return b;
}

Buffer clang() {
  Buffer b = silence(0.35);
  // The partials are not whole multiples of a common audible pitch, which gives a metallic ring
  // rather than a note. Three at level 0.3 add up to 0.9 at most.
  for (double partial : {1200.0, 1870.0, 2710.0}) mixInto(b, sine(0.35, constant(partial)), 0, 0.3);
  percussive(b, 0.002, 12);
  normalize(b, 0.6);
  return b;
}

Buffer thud(std::mt19937& random, double length) {
  Buffer b = noise(length, random);
  lowPass(b, 350);
  lowPass(b, 600);
  percussive(b, 0.003, 16);
  normalize(b, 0.7);
  return b;
}

// A short tune of sine notes, each `step` seconds after the one before: the quiz's chimes.
Buffer chime(const std::vector<double>& notes, double step, double ring) {
  // Leaves one step more than the notes need, so mixInto does not have to grow the buffer. Two
  // notes with step 0.09 and ring 0.5 get 0.68 s, and the second ends at 0.59 s.
  Buffer b = silence(step * static_cast<double>(notes.size()) + ring);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    Buffer note = sine(ring, constant(notes[i]));
    mixInto(note, sine(ring, constant(notes[i] * 2)), 0, 0.3);
    percussive(note, 0.005, 6);
    mixInto(b, note, step * static_cast<double>(i), 0.5);
  }
  normalize(b, 0.6);
  return b;
}

// The wrong-answer buzz: a low square that sags.
Buffer buzz() {
  Buffer b = square(0.45, glide(220, 150, 0.4));
  attackRelease(b, 0.01, 0.15);
  lowPass(b, 1800);
  normalize(b, 0.45);
  return b;
}

}  // namespace

SoundSet mainSounds() {
  std::mt19937 random(20240501);
  SoundSet set{"MainClipsLibrary", "sounds", {}, {}};
  set.sounds.push_back({"Environment", environment(random), musicSet(0.6)});
  set.sounds.push_back({"Fly", fly(), fxSet(0.8)});
  set.sounds.push_back({"Flap", flap(random), fxSet()});
  set.sounds.push_back({"Flip", flip(), fxSet()});
  set.sounds.push_back({"trexWinning", roar(random, 90, 3.0, 1.4), fxSet()});
  set.sounds.push_back({"TapAttack", thump(random, 160, 50, 0.3), fxSet()});
  set.sounds.push_back({"Action", blip(), fxSet()});
  // The quiz: right answer (up), wrong answer (buzz), quiz won (fanfare), level ended.
  set.sounds.push_back({"QuizRight", chime({784, 1175}, 0.09, 0.5), fxSet()});
  set.sounds.push_back({"QuizWrong", buzz(), fxSet()});
  set.sounds.push_back({"QuizWon", chime({523, 659, 784, 1047, 784, 1047}, 0.14, 0.9), fxSet()});
  set.sounds.push_back({"QuizLevelEnded", chime({659, 523, 784}, 0.12, 0.7), fxSet()});
  return set;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// main writes one library per entry.
const std::vector<CharacterVoice>& characters() {
  static const std::vector<CharacterVoice> voices = {
      {"TRex", 70, 4.0},      {"StickInsect", 420, 1.5}, {"Mantis", 520, 2.0},
      {"Scorpion", 300, 2.5}, {"Beetle", 200, 2.0},
  };
  return voices;
}

// The nine sounds of a battle character; "attack" and "hit" are playlists of two variants, from
// which the character draws one at random.
SoundSet characterSounds(const CharacterVoice& v) {
  // The seed comes from the voice: the TRex gets 70 * 1000 + 4 * 10 = 70040. Changing one
  // character leaves the others' noise alone, but tuning its base or growl changes its own.
  std::mt19937 random(static_cast<unsigned>(v.base * 1000 + v.growl * 10));
  SoundSet set{v.name, "Characters/" + v.name, {}, {}};
  set.sounds.push_back({"attack1", cry(random, v.base * 1.5, v.base, 0.35, v.growl), fxSet()});
  set.sounds.push_back(
      {"attack2", cry(random, v.base * 1.8, v.base * 0.9, 0.4, v.growl * 1.2), fxSet()});
  set.sounds.push_back({"idle", idle(random, v.base), fxSet(0.6)});
  set.sounds.push_back({"damage", cry(random, v.base * 2, v.base * 1.2, 0.3, v.growl), fxSet()});
  set.sounds.push_back({"hit1", thump(random, 120, 60, 0.2), fxSet()});
  set.sounds.push_back({"hit2", thump(random, 150, 70, 0.22), fxSet()});
  set.sounds.push_back({"hitBlock", clang(), fxSet(0.8)});
  set.sounds.push_back({"block", thud(random, 0.25), fxSet()});
  set.sounds.push_back({"walk", thump(random, 90, 50, 0.15), fxSet(0.6)});
  set.sounds.push_back({"winning", roar(random, v.base, v.growl, 1.2), fxSet()});
  set.sounds.push_back({"death", cry(random, v.base, v.base * 0.4, 1.4, v.growl), fxSet()});
  // Tracks refer to clips by clipName, so these strings must match the ones pushed above. The
  // playlist's own name must differ from every clip name, or checkUnique rejects the set.
  set.playlists.push_back({"attack", "continuousRandom", {"attack1", "attack2"}});
  set.playlists.push_back({"hit", "continuousRandom", {"hit1", "hit2"}});
  return set;
}

}  // namespace audiotool
