#pragma once
// Tiny 16-bit PCM WAV files for the sound tests: a square wave of the given amplitude, and the
// pieces to build damaged ones (chunks whose length field says what the test wants).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tarvo::test {

inline void put_le(std::string& w, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        w += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One RIFF chunk: its id, the length it claims and the bytes it holds.
inline std::string wav_chunk(const char* id, const std::string& body, std::uint32_t claimed) {
    std::string w = std::string(id, 4);
    put_le(w, claimed, 4);
    return w + body;
}

inline std::string wav_chunk(const char* id, const std::string& body) {
    return wav_chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

// The body of a 16-bit PCM "fmt " chunk.
inline std::string pcm_format(int rate, int channels) {
    std::string f;
    put_le(f, 1, 2);
    put_le(f, static_cast<std::uint32_t>(channels), 2);
    put_le(f, static_cast<std::uint32_t>(rate), 4);
    put_le(f, static_cast<std::uint32_t>(rate * channels * 2), 4);
    put_le(f, static_cast<std::uint32_t>(channels * 2), 2);
    put_le(f, 16, 2);
    return f;
}

// The RIFF header of a WAVE file around its chunks.
inline std::string riff_wave(const std::string& chunks) {
    std::string w = "RIFF";
    put_le(w, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return w + "WAVE" + chunks;
}

inline std::string make_wav(double seconds, int amplitude = 8000, int rate = 8000,
                            int channels = 1) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    std::string samples;
    for (std::uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            put_le(samples, static_cast<std::uint16_t>((f / 10) % 2 ? amplitude : -amplitude), 2);
    return riff_wave(wav_chunk("fmt ", pcm_format(rate, channels)) + wav_chunk("data", samples));
}

// The samples of the "data" chunk of a 16-bit mono recording. The writer may be stopped
// before it fixes the chunk's size: what is there is taken.
inline std::vector<std::int16_t> recorded_samples(const std::string& wav) {
    std::vector<std::int16_t> out;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, wav.data() + at + 4, 4);
        const std::size_t body = at + 8;
        if (wav.compare(at, 4, "data") == 0) {
            const std::size_t n = std::min<std::size_t>(size, wav.size() - body) / 2;
            out.resize(n);
            std::memcpy(out.data(), wav.data() + body, n * 2);
            break;
        }
        at = body + size;
    }
    return out;
}

} // namespace tarvo::test
