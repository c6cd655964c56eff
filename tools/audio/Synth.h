#pragma once
// A small synthesiser for the app's sound effects: mono float buffers at one sample rate, built
// from oscillators, noise, filters and envelopes, written as Ogg Vorbis.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

namespace audiotool {

constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

// Frequency (Hz) or amplitude as a function of time in seconds.
using Curve = std::function<double(double)>;

Curve constant(double value);
Curve glide(double from, double to, double seconds);  // exponential sweep, then holds `to`

Buffer silence(double seconds);
// Oscillators; the phase follows the frequency curve, so sweeps stay smooth.
Buffer sine(double seconds, const Curve& frequency);
Buffer saw(double seconds, const Curve& frequency);  // band-limited by a soft clip of harmonics
Buffer square(double seconds, const Curve& frequency);
Buffer noise(double seconds, std::mt19937& random);

// Filters (one pole each; combine for steeper slopes).
void lowPass(Buffer& b, double cutoffHz);
void highPass(Buffer& b, double cutoffHz);

// Envelopes: attack, then exponential decay to silence by the end of the buffer.
void percussive(Buffer& b, double attackSeconds, double decayRate);
// Linear attack, hold, linear release over the given seconds.
void attackRelease(Buffer& b, double attackSeconds, double releaseSeconds);
void tremolo(Buffer& b, double rateHz, double depth);  // 0..1
void gain(Buffer& b, double factor);
void mixInto(Buffer& into, const Buffer& add, double atSeconds, double level = 1.0);
// Soft saturation for growls and roars.
void drive(Buffer& b, double amount);
// Peak at `peak`, for consistent loudness between sounds.
void normalize(Buffer& b, double peak);
// Makes the buffer loop without a click: its last `seconds` are blended into its beginning and
// removed from the end.
void makeLoop(Buffer& b, double seconds);

double seconds(const Buffer& b);

// Writes a mono Ogg Vorbis file (quality 0..1); throws std::runtime_error on failure.
void writeOgg(const std::filesystem::path& file, const Buffer& b, double quality);

}  // namespace audiotool
