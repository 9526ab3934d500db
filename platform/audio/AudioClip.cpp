/*
 * Turns WAV bytes or a computed sine into one fixed sample layout, and writes that layout back out
 * as a WAV. Decoding checks sizes before each large allocation of its own, lets SDL parse and
 * convert, then copies the result into the clip. Both factories finish in the constructor, after
 * which nothing changes the samples.
 */
#include "platform/audio/AudioClip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace engine
{

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_samples(std::move(samples))
{
    // Drops an unpaired last sample so that the data is whole frames: 5 samples become 4, which is
    // 2 frames.
    if (m_samples.size() % Channels != 0)
    {
        m_samples.pop_back();
    }
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::string name, std::string_view bytes, std::string& error)
{
    if (bytes.size() > MaxBytes)
    {
        error = fmt::format("{} bytes, more than the limit of {}", bytes.size(), MaxBytes);
        return nullptr;
    }
    // SDL reads straight from `bytes` without copying, so they must stay alive until the load
    // below. The size limit above keeps the cast to int in range.
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr)
    {
        error = "not a WAV: no bytes";
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close rw, on failure too.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr)
    {
        error = fmt::format("not a WAV: {}", SDL_GetError());
        return nullptr;
    }
    const std::unique_ptr<Uint8, void (*)(Uint8*)> held(buffer, SDL_FreeWAV);
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0 || spec.freq <= 0)
    {
        error = "not a WAV: no sample format";
        return nullptr;
    }
    const std::uint64_t inFrames = length / frameBytes;
    // Multiplies before dividing, in 64 bits, to keep precision without overflow. One second of
    // 22,050 Hz input gives 22050 * 44100 / 22050 = 44,100 frames, or 176,400 bytes.
    const std::uint64_t outBytes =
        inFrames * static_cast<std::uint64_t>(Frequency) / static_cast<std::uint64_t>(spec.freq) * Channels * 2u;
    if (outBytes > MaxSampleBytes)
    {
        error = fmt::format("the sound would take {} bytes, more than the limit of {}", outBytes, MaxSampleBytes);
        return nullptr;
    }
    // One whole-buffer conversion: unlike a stream, it keeps every frame of the end.
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Channels, Frequency) < 0)
    {
        error = fmt::format("can not convert the sound: {}", SDL_GetError());
        return nullptr;
    }
    const std::size_t inBytes = static_cast<std::size_t>(inFrames * frameBytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate step, len_mult
    // times the input.
    const std::size_t workBytes = inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (workBytes > 4 * MaxSampleBytes)
    {
        error = fmt::format("the sound would take {} bytes to convert, more than the limit of {}", workBytes,
                            4 * MaxSampleBytes);
        return nullptr;
    }
    std::vector<Uint8> work(std::max<std::size_t>(workBytes, inBytes));
    std::memcpy(work.data(), buffer, inBytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
    {
        error = fmt::format("can not convert the sound: {}", SDL_GetError());
        return nullptr;
    }
    // When no conversion is needed SDL_ConvertAudio is skipped and len_cvt is not used; the input
    // already has the clip's layout.
    const std::size_t outLength = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : inBytes;
    std::vector<std::int16_t> samples(outLength / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, double frequency, double seconds, double amplitude)
{
    // A negative or NaN length gives 0 frames, because std::max keeps its first argument when the
    // comparison is false. Half a second gives 22,050 frames.
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * Frequency);
    std::vector<std::int16_t> samples(frames * Channels);
    constexpr double TwoPi = 6.283185307179586;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double value = amplitude * std::sin(TwoPi * frequency * static_cast<double>(i) / Frequency);
        // Clamping first keeps the product within 16 bits: 0.5 becomes 16384, and anything above 1
        // becomes 32767.
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
        samples[2 * i] = sample;
        samples[2 * i + 1] = sample;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::string AudioClip::EncodeWav() const
{
    std::string out;
    // Writes the low byte first whatever the host's byte order, as WAV requires.
    const auto put16 = [&out](std::uint32_t v)
    {
        out.push_back(static_cast<char>(v & 0xFFu));
        out.push_back(static_cast<char>((v >> 8) & 0xFFu));
    };
    const auto put32 = [&](std::uint32_t v)
    {
        put16(v & 0xFFFFu);
        put16(v >> 16);
    };
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * sizeof(std::int16_t));
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data header, then the samples.
    put32(36u + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(Channels);
    put32(Frequency);
    put32(Frequency * Channels * 2u);
    put16(Channels * 2u);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (const std::int16_t sample : m_samples)
    {
        put16(static_cast<std::uint16_t>(sample));
    }
    return out;
}

} // namespace engine
