/*
 * Turns a sound file into interleaved 16-bit PCM of one or two channels. The file is read whole
 * through the packed-file layer and its first four bytes pick the decoder. A WAV is decoded and
 * converted at opening, so later reads only copy, while an Ogg stream stays compressed in memory
 * and is decoded as it is read. Both readers keep their position between calls and take no lock,
 * so one reader serves one user at a time. A file that opens but is refused is reported with its
 * path and the reason.
 */
#include "platform/sexy/sound/AudioFile.h"

#include "platform/os/Diagnostics.h"
#include "platform/sexy/pak/PakInterface.h"

#include <SDL.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Sexy {

namespace {

// Sound files are small enough to read whole; an absurd size is refused before allocating.
constexpr long max_file_bytes = 256L * 1024 * 1024;

// False when the file is missing (opened then false) or cannot be read whole.
bool read_whole_file(const std::string& path, std::vector<unsigned char>* bytes, bool* opened) {
    PFILE* f = p_fopen(path.c_str(), "rb");
    *opened = f != nullptr;
    if (!f)
        return false;
    bool ok = p_fseek(f, 0, SEEK_END) == 0;
    // The size is the position after seeking to the end. It is checked against the limit before
    // anything is allocated.
    const long size = ok ? p_ftell(f) : -1;
    ok = ok && size >= 0 && size <= max_file_bytes && p_fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<std::size_t>(size));
        // An empty file counts as read whole; open_audio_file then refuses it for its length.
        ok = size == 0 || p_fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
    }
    // A failed step clears ok instead of returning, so the handle is closed on those paths too.
    p_fclose(f);
    return ok;
}

class PcmFile : public AudioFile {
public:
    // Expects whole frames and a channel count and rate above zero, since frames() and
    // length_seconds() divide by them; open_wav checks this first.
    PcmFile(std::vector<std::int16_t> samples, int channels, int rate)
        : m_samples(std::move(samples)) {
        m_channels = channels;
        m_rate = rate;
    }
    double length_seconds() const override { return static_cast<double>(frames()) / m_rate; }
    std::size_t read(std::int16_t* out, std::size_t count) override {
        // m_pos counts frames, not samples, and never passes frames(), so the subtraction cannot
        // wrap. With 1000 stereo frames and m_pos at 900, a request for 256 copies 100 frames,
        // starting at sample 1800, and the next call answers 0.
        const std::size_t n = std::min(count, frames() - m_pos);
        std::memcpy(out, m_samples.data() + m_pos * m_channels,
                    n * m_channels * sizeof(std::int16_t));
        m_pos += n;
        return n;
    }
    bool seek_ms(std::int64_t ms) override {
        if (ms < 0)
            return false;
        // Rounds down to a whole frame: 1500 ms at 44100 Hz is frame 66150. A time past the end
        // lands on the end and still answers true.
        m_pos = std::min<std::size_t>(frames(), static_cast<std::size_t>(ms * m_rate / 1000));
        return true;
    }

private:
    std::size_t frames() const { return m_samples.size() / m_channels; }
    std::vector<std::int16_t> m_samples;
    std::size_t m_pos = 0;
};

void report_refused(const std::string& path, const std::string& why) {
    TARVO_OS_REPORT(tarvo::os::diagnostic_error, "can't load sound " + path + ": " + why);
}

// Put together byte by byte, so neither the machine's byte order nor the pointer's alignment
// matters.
std::uint32_t read_le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// SDL allocates what a chunk claims before reading it, so every chunk it reads (those up to
// the format and the samples) must fit in the file. Empty when they do.
std::string wav_chunk_error(const std::vector<unsigned char>& bytes) {
    bool format = false, data = false;
    // The first chunk follows the 12-byte RIFF header. With a 16-byte "fmt " chunk there, the next
    // one starts at 12 + 8 + 16 = 36. A file that lacks one of the two chunks passes here and is
    // left to SDL.
    for (std::size_t at = 12; at + 8 <= bytes.size() && !(format && data);) {
        const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::uint32_t length = read_le32(bytes.data() + at + 4);
        // The loop condition keeps at + 8 within the file, so this cannot wrap. A chunk that ends
        // exactly at the end of the file is accepted.
        const std::size_t left = bytes.size() - at - 8;
        if (length > left)
            return "the \"" + id + "\" chunk claims " + std::to_string(length) + " bytes, " +
                   std::to_string(left) + " follow it";
        format = format || id == "fmt ";
        data = data || id == "data";
        // An odd chunk is padded to an even length.
        at += 8 + std::size_t{length} + (length & 1);
    }
    return std::string();
}

// Only whole samples are taken: 7 bytes give 3 samples and the last byte is dropped.
std::vector<std::int16_t> copy_samples(const Uint8* from, std::size_t bytes) {
    std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), from, samples.size() * sizeof(std::int16_t));
    return samples;
}

std::unique_ptr<AudioFile> open_wav(const std::vector<unsigned char>& bytes,
                                    const std::string& path) {
    const std::string chunk_error = wav_chunk_error(bytes);
    if (!chunk_error.empty()) {
        report_refused(path, chunk_error);
        return nullptr;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // SDL reads straight from bytes without copying them, so they must outlive the load. The size
    // fits an int because of max_file_bytes. The 1 passed below makes SDL close rw itself, on
    // failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        report_refused(path, std::string("not a WAV file SDL reads: ") + SDL_GetError());
        return nullptr;
    }
    // OpenAL takes mono or stereo 16-bit samples; anything else is converted.
    const Uint8 channels = spec.channels > 1 ? 2 : 1;
    SDL_AudioCVT cvt;
    // Negative means no conversion exists, 0 that the samples already fit, 1 that SDL_ConvertAudio
    // must run. The rate is the same on both sides, so only sample format and channel count
    // change.
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                        channels, spec.freq);
    std::vector<std::int16_t> samples;
    bool ok = built >= 0;
    if (ok && built == 0) {
        samples = copy_samples(buffer, length);
    } else if (ok && length > 0) {
        // SDL converts in place, so the buffer needs room for the largest stage, len_mult times
        // the input. 1000 bytes of 8-bit mono, for example, end as 2000 bytes, the size
        // cvt.len_cvt then tells.
        std::vector<Uint8> work(static_cast<std::size_t>(length) * cvt.len_mult);
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        ok = SDL_ConvertAudio(&cvt) == 0;
        if (ok)
            samples = copy_samples(work.data(), static_cast<std::size_t>(cvt.len_cvt));
    }
    // The samples are copied by now, so SDL's buffer can go before the checks that return early.
    SDL_FreeWAV(buffer);
    if (!ok || spec.freq <= 0) {
        report_refused(path, "its samples cannot be converted");
        return nullptr;
    }
    // Cuts an incomplete last frame: 7 stereo samples become 6. PcmFile relies on whole frames.
    samples.resize(samples.size() / channels * channels);
    if (samples.empty()) {
        report_refused(path, "no samples");
        return nullptr;
    }
    return std::make_unique<PcmFile>(std::move(samples), channels, spec.freq);
}

// Tremor reads the file from memory through these.
struct MemoryReader {
    std::vector<unsigned char> bytes;
    std::size_t pos = 0;
};

// Keeps to fread's contract and answers items, not bytes. With 10 bytes left, a size of 4 and a
// count of 5, it copies 2 items and moves pos by 8.
std::size_t memory_read(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0)
        return 0;
    const std::size_t n = std::min(count, (r->bytes.size() - r->pos) / size);
    std::memcpy(ptr, r->bytes.data() + r->pos, n * size);
    r->pos += n * size;
    return n;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    const ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(r->pos)
                             : whence == SEEK_END ? static_cast<ogg_int64_t>(r->bytes.size())
                                                  : 0;
    const ogg_int64_t to = base + offset;
    // The end itself is a valid position. Keeping pos within the bytes is what lets memory_read
    // subtract without wrapping; a refused seek leaves pos alone.
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size()))
        return -1;
    r->pos = static_cast<std::size_t>(to);
    return 0;
}

long memory_tell(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

// Owns both the compressed bytes and the decoder over them. Tremor keeps the address of m_reader
// from open() on, so an opened object must not be moved or copied.
class OggFile : public AudioFile {
public:
    explicit OggFile(std::vector<unsigned char> bytes) { m_reader.bytes = std::move(bytes); }
    ~OggFile() override {
        if (m_open)
            ov_clear(&m_vf);
    }
    bool open() {
        // There is no close callback: the bytes belong to m_reader and go with it.
        const ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
        if (ov_open_callbacks(&m_reader, &m_vf, nullptr, 0, callbacks) != 0)
            return false;
        // Set before the format is checked, because a stream refused below is open all the same
        // and the destructor has to clear it.
        m_open = true;
        const vorbis_info* info = ov_info(&m_vf, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0)
            return false;
        m_channels = info->channels;
        m_rate = static_cast<int>(info->rate);
        return true;
    }
    double length_seconds() const override {
        // Negative: an error code, for a stream of unknown length.
        const ogg_int64_t ms = ov_time_total(const_cast<OggVorbis_File*>(&m_vf), -1);
        // Tremor tells time in whole milliseconds, so 2500 becomes 2.5.
        return ms > 0 ? static_cast<double>(ms) / 1000.0 : 0.0;
    }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const std::size_t frame_bytes = sizeof(std::int16_t) * m_channels;
        char* dst = reinterpret_cast<char*>(out);
        std::size_t want = frames * frame_bytes, got = 0;
        // One ov_read call may give far less than was asked, so the loop goes on until the request
        // is filled or the stream ends.
        while (got < want) {
            int section = 0;
            const long n =
                ov_read(&m_vf, dst + got,
                        static_cast<int>(std::min<std::size_t>(want - got, 65536)), &section);
            // A damaged stretch (a negative answer) is passed over; the end stops.
            if (n == 0)
                break;
            // The 65th negative answer ends the read, so a stream that keeps failing cannot loop
            // forever. m_errors counts over the object's whole life; neither a new read nor a seek
            // resets it.
            if (n > 0)
                got += static_cast<std::size_t>(n);
            else if (++m_errors > 64)
                break;
        }
        return got / frame_bytes;
    }
    bool seek_ms(std::int64_t ms) override { return ov_time_seek(&m_vf, ms) == 0; }

private:
    MemoryReader m_reader;
    OggVorbis_File m_vf{};
    bool m_open = false;
    int m_errors = 0;
};

} // namespace

std::unique_ptr<AudioFile> open_audio_file(const std::string& path) {
    std::vector<unsigned char> bytes;
    bool opened = false;
    // A missing file is the caller's to tell; one that is there and refused is told here.
    if (!read_whole_file(path, &bytes, &opened)) {
        if (opened)
            report_refused(path, "it cannot be read whole");
        return nullptr;
    }
    // Twelve bytes cover both signature comparisons and the RIFF header that wav_chunk_error
    // skips.
    if (bytes.size() < 12) {
        report_refused(path, "only " + std::to_string(bytes.size()) + " bytes");
        return nullptr;
    }
    if (std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return open_wav(bytes, path);
    if (std::memcmp(bytes.data(), "OggS", 4) == 0) {
        // bytes is empty after the move; the reader now owns the data.
        auto ogg = std::make_unique<OggFile>(std::move(bytes));
        if (ogg->open())
            return ogg;
        report_refused(path, "not an Ogg Vorbis stream of one or two channels");
        return nullptr;
    }
    report_refused(path, "neither a WAV nor an Ogg file");
    return nullptr;
}

bool decode_audio_file(const std::string& path, std::vector<std::int16_t>* samples, int* channels,
                       int* rate) {
    std::unique_ptr<AudioFile> file = open_audio_file(path);
    if (!file)
        return false;
    // The outputs are touched only once the file has opened, so a failure leaves them as they
    // were.
    samples->clear();
    std::vector<std::int16_t> chunk(4096 * 2);
    // The buffer holds 8192 samples, that is 8192 mono or 4096 stereo frames, and read() counts in
    // frames.
    const std::size_t frames = chunk.size() / file->channels();
    while (std::size_t n = file->read(chunk.data(), frames))
        samples->insert(samples->end(), chunk.begin(), chunk.begin() + n * file->channels());
    *channels = file->channels();
    *rate = file->rate();
    return true;
}

} // namespace Sexy
