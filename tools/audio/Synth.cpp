/*
 * Generates mono samples from frequency curves or noise, reshapes them and writes them as Ogg
 * Vorbis. The generators return a new buffer, while filters, envelopes and mixing change the one
 * they are given, so callers chain them and the order counts. Lengths and offsets in seconds
 * become sample counts through one rounding function. Values may leave -1..1 on the way, for
 * instance when buffers are summed; normalize scales them to a chosen peak, and the writer clamps
 * whatever still lies outside.
 */
#include "Synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace audiotool {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample, so 0.02 s gives 441. Negative times count as zero, which keeps the
// conversion to an unsigned type valid.
std::size_t frames(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

// The oscillator's phase in cycles at each sample, following the frequency curve.
std::vector<double> phases(double seconds, const Curve& frequency) {
  std::vector<double> out(frames(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = phase;
    // Adds up the frequency instead of computing frequency times t, which would give a wrong pitch
    // during a sweep. A constant 441 Hz adds 0.02 cycles per sample, so a cycle takes 50 samples.
    phase += frequency(double(i) / kSampleRate) / kSampleRate;
  }
  return out;
}

// The share of the distance to the input that the filter covers per sample, between 0 and 1 for a
// positive cutoff. 500 Hz gives about 0.133.
double onePoleCoefficient(double cutoffHz) {
  return 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
}

}  // namespace

Curve constant(double value) {
  return [value](double) { return value; };
}

// Equal times give equal pitch ratios: from 500 to 1400 over 0.18 s, the value at 0.09 s is 500 *
// sqrt(2.8), about 837. Both ends must be nonzero with the same sign, and secondsLong above zero.
Curve glide(double from, double to, double secondsLong) {
  return [=](double t) {
    const double k = std::clamp(t / secondsLong, 0.0, 1.0);
    return from * std::pow(to / from, k);
  };
}

Buffer silence(double secondsLong) {
  return Buffer(frames(secondsLong), 0.0f);
}

Buffer sine(double secondsLong, const Curve& frequency) {
  std::vector<double> p = phases(secondsLong, frequency);
  Buffer b(p.size());
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = float(std::sin(kTwoPi * p[i]));
  return b;
}

Buffer saw(double secondsLong, const Curve& frequency) {
  std::vector<double> p = phases(secondsLong, frequency);
  Buffer b(p.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Eight harmonics with 1/k amplitudes: a saw without the aliasing of a naive ramp.
    double v = 0;
    for (int k = 1; k <= 8; ++k) v += std::sin(kTwoPi * k * p[i]) / k;
    // The eight-term sum peaks at about 1.67, so this factor brings it to about 0.92.
    b[i] = float(v * 0.55);
  }
  return b;
}

Buffer square(double secondsLong, const Curve& frequency) {
  std::vector<double> p = phases(secondsLong, frequency);
  Buffer b(p.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    double v = 0;
    // Odd harmonics alone make a square wave. The ninth must stay below half the sample rate,
    // 11025 Hz, so the pitch may not go above 1225 Hz.
    for (int k = 1; k <= 9; k += 2) v += std::sin(kTwoPi * k * p[i]) / k;
    b[i] = float(v * 0.8);
  }
  return b;
}

Buffer noise(double secondsLong, std::mt19937& random) {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  Buffer b(frames(secondsLong));
  for (float& s : b) s = d(random);
  return b;
}

void lowPass(Buffer& b, double cutoffHz) {
  const double a = onePoleCoefficient(cutoffHz);
  double y = 0;
  for (float& s : b) s = float(y += a * (s - y));
}

void highPass(Buffer& b, double cutoffHz) {
  const double a = onePoleCoefficient(cutoffHz);
  double low = 0;
  for (float& s : b) {
    // Tracks the slow part of the signal as lowPass does; subtracting it leaves the fast part.
    low += a * (s - low);
    s = float(s - low);
  }
}

void percussive(Buffer& b, double attackSeconds, double decayRate) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double attack = attackSeconds > 0 ? std::min(1.0, t / attackSeconds) : 1.0;
    const double end = double(b.size() - i) / b.size();  // reaches 0 at the last sample
    // The last factor is 1 until the final twentieth of the buffer and then falls linearly.
    // Without it a slow decay would be cut off audibly: rate 10 is still at 0.135 after 0.2 s.
    b[i] = float(b[i] * attack * std::exp(-decayRate * t) * std::min(1.0, end * 20));
  }
}

void attackRelease(Buffer& b, double attackSeconds, double releaseSeconds) {
  const double total = seconds(b);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kSampleRate;
    double g = 1;
    if (attackSeconds > 0 && t < attackSeconds) g = t / attackSeconds;
    // Multiplies rather than assigns, so attack and release combine where they overlap in a short
    // buffer.
    if (releaseSeconds > 0 && t > total - releaseSeconds) g *= (total - t) / releaseSeconds;
    b[i] = float(b[i] * std::max(0.0, g));
  }
}

void tremolo(Buffer& b, double rateHz, double depth) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // The gain swings between 1 - depth and 1 and starts halfway: depth 0.4 runs from 0.6 to 1,
    // beginning at 0.8.
    b[i] = float(b[i] * (1.0 - depth * 0.5 * (1.0 + std::sin(kTwoPi * rateHz * t))));
  }
}

void gain(Buffer& b, double factor) {
  for (float& s : b) s = float(s * factor);
}

void mixInto(Buffer& into, const Buffer& add, double atSeconds, double level) {
  const std::size_t start = frames(atSeconds);
  // Grows the target with silence when the addition reaches past its end, so nothing is cut off.
  // The two must be different buffers, since resizing would also change the source.
  if (into.size() < start + add.size()) into.resize(start + add.size(), 0.0f);
  for (std::size_t i = 0; i < add.size(); ++i) into[start + i] += float(add[i] * level);
}

void drive(Buffer& b, double amount) {
  // Dividing by tanh(amount) keeps an input of 1 at 1, while quieter samples are lifted: with
  // amount 3, 0.5 becomes about 0.91. The amount must not be zero.
  for (float& s : b) s = float(std::tanh(s * amount) / std::tanh(amount));
}

void normalize(Buffer& b, double peak) {
  float highest = 0;
  for (float s : b) highest = std::max(highest, std::fabs(s));
  // A silent or empty buffer has no peak to divide by and stays as it is.
  if (highest > 0) gain(b, peak / highest);
}

void makeLoop(Buffer& b, double secondsLong) {
  // At most half the buffer, so the tail being read never overlaps the head being written.
  const std::size_t n = std::min(frames(secondsLong), b.size() / 2);
  const std::size_t keep = b.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = double(i) / n;  // the tail fades out as the head fades in
    // The first sample becomes b[keep], the one that used to follow b[keep - 1], the new last
    // sample. That is why the jump back to the start is seamless.
    b[i] = float(b[i] * w + b[keep + i] * (1.0 - w));
  }
  b.resize(keep);
}

double seconds(const Buffer& b) {
  return double(b.size()) / kSampleRate;
}

void writeOgg(const std::filesystem::path& file, const Buffer& b, double quality) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
  // No handle exists after a failed open, so the null argument asks libsndfile for the error of
  // that last attempt.
  if (!out) throw std::runtime_error(file.string() + ": " + sf_strerror(nullptr));
  double q = quality;
  // The encoder quality has to be set before the first samples are written.
  sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
  Buffer clipped(b);
  for (float& s : clipped) s = std::clamp(s, -1.0f, 1.0f);
  const sf_count_t written = sf_writef_float(out, clipped.data(), sf_count_t(clipped.size()));
  // Closed before the count is checked, so a short write does not leak the handle.
  sf_close(out);
  if (written != sf_count_t(clipped.size()))
    throw std::runtime_error(file.string() + ": short write");
}

}  // namespace audiotool
