#pragma once
// Tiny 16-bit PCM WAV files for the sound tests: a square wave of the given amplitude.
#include <cstdint>
#include <string>

namespace tarvo::test {

inline std::string make_wav(double seconds, int amplitude = 8000, int rate = 8000,
                            int channels = 1) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = frames * channels * 2;
    std::string w;
    auto put = [&w](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    w += "RIFF";
    put(36 + data, 4);
    w += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    w += "data";
    put(data, 4);
    for (std::uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            put(static_cast<std::uint16_t>((f / 10) % 2 ? amplitude : -amplitude), 2);
    return w;
}

} // namespace tarvo::test
