// The mini-games' sounds: the drone's engine, its laser, the landing, a target or cube hit, the
// beetle's footsteps and voice, and the life-size toggle's grow, shrink and "now it is big".
#include <cmath>
#include <random>

#include "Sounds.h"

namespace audiotool {
namespace {

nlohmann::json effect(double volume) {
  return {{"volume", volume}, {"channel", "Fx"},    {"pitch", 0},        {"rolloffMode", "Linear"},
          {"minDistance", 2}, {"maxDistance", 500}, {"dopplerLevel", 1}, {"spread", 1}};
}

// Rotors: a low hum with the blades' beat at 60 Hz and a little air; one second of whole cycles,
// so it loops without a seam (the first second, where the filters settle, is dropped).
Buffer droneEngine(std::mt19937& random) {
  Buffer hum = saw(2.0, constant(120));
  tremolo(hum, 60, 0.5);
  lowPass(hum, 1400);
  Buffer air = noise(2.0, random);
  lowPass(air, 2500);
  highPass(air, 400);
  mixInto(hum, air, 0, 0.25);
  hum.erase(hum.begin(), hum.begin() + kSampleRate);
  normalize(hum, 0.5);
  return hum;
}

// A laser shot: a bright tone falling fast.
Buffer laser() {
  Buffer b = square(0.28, glide(2400, 300, 0.25));
  Buffer ring = sine(0.28, glide(3600, 900, 0.2));
  mixInto(b, ring, 0, 0.5);
  percussive(b, 0.004, 9);
  lowPass(b, 6000);
  normalize(b, 0.5);
  return b;
}

// A soft step on paper: a short band of noise.
Buffer footstep(std::mt19937& random) {
  Buffer b = noise(0.12, random);
  lowPass(b, 900);
  highPass(b, 120);
  percussive(b, 0.003, 30);
  normalize(b, 0.5);
  return b;
}

// The beetle's voice: three quick blips up.
Buffer voice() {
  Buffer b = silence(0.45);
  const double notes[] = {660, 880, 990};
  for (int i = 0; i < 3; ++i) {
    Buffer blip = square(0.1, constant(notes[i]));
    percussive(blip, 0.004, 25);
    mixInto(b, blip, 0.13 * i, 0.6);
  }
  lowPass(b, 3500);
  normalize(b, 0.5);
  return b;
}

Buffer sweep(double from, double to) {
  Buffer b = sine(0.6, glide(from, to, 0.55));
  Buffer octave = sine(0.6, glide(from * 2, to * 2, 0.55));
  mixInto(b, octave, 0, 0.3);
  attackRelease(b, 0.02, 0.15);
  normalize(b, 0.5);
  return b;
}

Buffer chord(std::initializer_list<double> notes, double seconds, double level) {
  Buffer b = silence(seconds);
  for (double f : notes) {
    Buffer n = sine(seconds, constant(f));
    percussive(n, 0.01, 3);
    mixInto(b, n, 0, 0.4);
  }
  normalize(b, level);
  return b;
}

// Touch-down: a thud, then a small chord.
Buffer landing(std::mt19937& random) {
  Buffer b = noise(0.5, random);
  lowPass(b, 300);
  percussive(b, 0.005, 14);
  mixInto(b, chord({523, 784}, 0.4, 0.5), 0.08, 0.6);
  normalize(b, 0.55);
  return b;
}

}  // namespace

SoundSet minigameSounds() {
  std::mt19937 random(20261225);
  SoundSet set{"Minigames", "minigames", {}, {}};
  set.sounds.push_back({"DroneEngine", droneEngine(random), effect(0.6)});
  set.sounds.push_back({"Laser", laser(), effect(0.7)});
  set.sounds.push_back({"Landing", landing(random), effect(0.8)});
  set.sounds.push_back({"Hit", chord({880, 1320, 1760}, 0.5, 0.55), effect(0.8)});
  set.sounds.push_back({"Footstep", footstep(random), effect(0.6)});
  set.sounds.push_back({"Voice", voice(), effect(0.7)});
  set.sounds.push_back({"Grow", sweep(300, 900), effect(0.7)});
  set.sounds.push_back({"Shrink", sweep(900, 300), effect(0.7)});
  set.sounds.push_back({"IsBig", chord({392, 523, 659, 784}, 0.9, 0.6), effect(0.8)});
  return set;
}

}  // namespace audiotool
