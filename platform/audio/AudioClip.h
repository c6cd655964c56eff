#pragma once
// Audio clips: decoded sound data, a resource kind loaded by path without extension from the
// content folder (".ogg" Ogg Vorbis, then ".wav"). Samples are 16-bit, interleaved by channel.
// Every backend plays the same clip object; the OpenAL backend keeps one buffer per clip.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"

namespace eng {

class AudioClip {
 public:
  // Decodes a WAV or Ogg Vorbis file; throws std::runtime_error with the decoder's message.
  static std::shared_ptr<AudioClip> decode(const std::filesystem::path& file);
  // A clip of silence lasting `frames` sample frames (tests and generated placeholders).
  static std::shared_ptr<AudioClip> silent(std::string name, std::int64_t frames,
                                           int sampleRate = 44100, int channels = 1);
  // A clip made of the given interleaved samples.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                int sampleRate, int channels);

  const std::string& name() const { return name_; }
  // Resource path it was loaded from ("audio/sounds/Fly"); empty for clips made in code.
  const std::string& resourcePath() const { return resourcePath_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
  // Interleaved samples; empty for a silent clip (a backend plays frames() of silence).
  const std::vector<std::int16_t>& samples() const { return samples_; }
  // Unique for the process: backends key their buffers by it, never by address.
  std::uint64_t serial() const { return serial_; }

 private:
  friend struct ResourceKind<AudioClip>;
  AudioClip(std::string name, std::vector<std::int16_t> samples, std::int64_t frames,
            int sampleRate, int channels);

  std::string name_;
  std::string resourcePath_;
  std::vector<std::int16_t> samples_;
  std::int64_t frames_ = 0;
  int sampleRate_ = 0;
  int channels_ = 1;
  std::uint64_t serial_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

template <>
struct ResourceKind<AudioClip> {
  static std::vector<std::string> extensions() { return {".ogg", ".wav"}; }
  // Logs the decoder's message and gives nothing for a file that does not decode.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);
};

// A clip field is written in scene data as its resource path.
template <>
struct FieldCodec<AudioClipPtr> {
  static std::string typeName() { return "audio clip"; }
  static Json toJson(const AudioClipPtr& clip);
  static void fromJson(const Json& j, AudioClipPtr& clip, RefContext&);
};

}  // namespace eng
