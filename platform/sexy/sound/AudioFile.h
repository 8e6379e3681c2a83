#pragma once
// Decoded sound files: 16-bit PCM read in chunks from a WAV (through SDL) or an Ogg Vorbis
// (through Tremor) file. The format is told by the file's first bytes, not by its name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {

class AudioFile {
public:
    virtual ~AudioFile() = default;
    int channels() const { return m_channels; }
    int rate() const { return m_rate; }
    virtual double length_seconds() const = 0;
    // Up to frames sample frames (channels() samples each) into out; 0 at the end.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Moves to a time from the start; false when the file cannot seek there.
    virtual bool seek_ms(std::int64_t ms) = 0;

protected:
    int m_channels = 0;
    int m_rate = 0;
};

// Opens a content file through the packed-file layer; null when it is missing, is neither WAV
// nor Ogg Vorbis, or cannot be decoded.
std::unique_ptr<AudioFile> open_audio_file(const std::string& path);
// The whole file decoded; false as for open_audio_file.
bool decode_audio_file(const std::string& path, std::vector<std::int16_t>* samples, int* channels,
                       int* rate);

} // namespace Sexy
