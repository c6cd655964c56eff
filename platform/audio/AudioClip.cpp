/*
 * Builds clips from a sound file, from given samples or as plain silence, and connects them to
 * resource loading and scene data. A loaded clip is decoded first and then given its resource
 * path; that path is what the field codec writes and later hands back to Resources. Each clip gets
 * its own serial on construction.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <atomic>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The atomic counter keeps serials distinct even when clips are made on several threads; the first
// one is 1.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// The resource path of a file inside the content folder, without its extension.
std::string resourcePathOf(const fs::path& file) {
  std::error_code ec;
  fs::path root = currentResources().root();
  fs::path relative = fs::relative(fs::weakly_canonical(file, ec), root, ec);
  if (ec || relative.empty()) return file.stem().string();
  // With the root at content, the file content/audio/sounds/Fly.ogg becomes audio/sounds/Fly, with
  // forward slashes on every platform.
  return relative.replace_extension().generic_string();
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, std::int64_t frames,
                     int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(frames),
      sampleRate_(sampleRate),
      channels_(channels),
      serial_(nextSerial()) {}

std::shared_ptr<AudioClip> AudioClip::decode(const fs::path& file) {
  // libsndfile expects a zeroed info when a file is opened for reading.
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.string().c_str(), SFM_READ, &info);
  if (!sf) throw std::runtime_error(file.string() + ": " + sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
    sf_close(sf);
    throw std::runtime_error(file.string() + ": no audio channels");
  }
  // Lossy decoders may overshoot full scale a little: clip instead of wrapping around.
  sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * info.channels);
  sf_count_t read = sf_readf_short(sf, samples.data(), info.frames);
  sf_close(sf);
  // Fewer frames may decode than were announced: if 1000 stereo frames were expected and 990 read,
  // the buffer shrinks from 2000 to 1980 samples.
  if (read < 0) read = 0;
  samples.resize(static_cast<std::size_t>(read) * info.channels);
  return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), std::move(samples), read,
                                                  info.samplerate, info.channels));
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, std::int64_t frames, int sampleRate,
                                             int channels) {
  if (frames < 0 || sampleRate < 1 || channels < 1)
    throw std::invalid_argument("a silent clip needs frames >= 0, a sample rate and channels");
  // The sample vector stays empty while the frame count carries the length, so even a long silence
  // takes no sample memory.
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), {}, frames, sampleRate, channels));
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name,
                                                  std::vector<std::int16_t> samples, int sampleRate,
                                                  int channels) {
  if (sampleRate < 1 || channels < 1)
    throw std::invalid_argument("a clip needs a sample rate and channels");
  // Integer division drops an incomplete last frame: 7 samples in 2 channels give 3 frames, and
  // the resize keeps 6 samples.
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
  samples.resize(static_cast<std::size_t>(frames) * channels);
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), std::move(samples), frames, sampleRate, channels));
}

std::shared_ptr<AudioClip> ResourceKind<AudioClip>::load(const fs::path& file) {
  try {
    std::shared_ptr<AudioClip> clip = AudioClip::decode(file);
    clip->resourcePath_ = resourcePathOf(file);
    return clip;
  } catch (const std::exception& e) {
    Log::error(std::string("Could not decode audio clip ") + e.what());
    return nullptr;
  }
}

Json FieldCodec<AudioClipPtr>::toJson(const AudioClipPtr& clip) {
  // A clip made in code has no path to be found by, so it is written as null and reads back as no
  // clip.
  if (!clip || clip->resourcePath().empty()) return nullptr;
  return clip->resourcePath();
}

void FieldCodec<AudioClipPtr>::fromJson(const Json& j, AudioClipPtr& clip, RefContext&) {
  if (j.is_null()) {
    clip.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("expected an audio clip path, got " + j.dump());
  const std::string path = j.get<std::string>();
  clip = Resources::load<AudioClip>(path);
  if (!clip) throw FieldError("no audio clip at \"" + path + "\"");
}

}  // namespace eng
