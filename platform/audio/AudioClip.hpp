#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A sound in memory: 16-bit stereo samples at 44,100 frames a second, converted once from the WAV file it came
// from (any rate, depth and channel count SDL reads). Immutable and shared; any thread may read it.
class AudioClip
{
public:
    static constexpr int Frequency = 44100;
    static constexpr int Channels = 2;
    // The most bytes a WAV resource may hold, and the most converted sample bytes a clip may take (6 minutes).
    static constexpr std::size_t MaxBytes = 64u * 1024u * 1024u;
    static constexpr std::size_t MaxSampleBytes = 64u * 1024u * 1024u;

    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // The clip of WAV bytes, or nullptr with `error` saying why (too many bytes, not a WAV SDL can read, or a
    // sound that would convert to more than MaxSampleBytes, checked before converting).
    static std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::string_view bytes, std::string& error);
    // A clip of `seconds` of a sine tone (tests, the asset maker): amplitude 0 to 1.
    static std::shared_ptr<const AudioClip> Tone(std::string name, double frequency, double seconds, double amplitude);

    const std::string& name() const { return m_name; }
    // Interleaved left, right.
    std::span<const std::int16_t> samples() const { return m_samples; }
    std::uint64_t frames() const { return m_samples.size() / Channels; }
    // In seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(Frequency); }

    // The clip as a 16-bit stereo WAV file.
    std::string EncodeWav() const;

private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
};

} // namespace engine
