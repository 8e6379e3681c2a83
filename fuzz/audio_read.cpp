// Arbitrary WAV and Ogg Vorbis files (the format is told by the first bytes, as the loader
// does): an opened file is read to its end in chunks, with seeks, and a refused one may say
// so only in a record that names the file. Inputs are capped at 64 KB and decoding at a few
// seconds of sound, so that every run stays quick.
#include "fuzz/FuzzFiles.h"

#include "platform/os/Diagnostics.h"
#include "platform/sexy/sound/AudioFile.h"

#include <vector>

namespace {

constexpr std::size_t max_input = 64 * 1024;
constexpr std::size_t max_frames = 48000 * 4;

const std::string& sound_path() {
    static const std::string path = tarvo::fuzz::scratch_path("sound.wav");
    return path;
}

class NamingSink : public tarvo::os::DiagnosticSink {
public:
    void report(int, const char*, int, const char*, const std::string& message) noexcept override {
        if (message.find(sound_path()) == std::string::npos)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NamingSink sink;
    tarvo::os::set_diagnostic_sink(&sink);
    if (size > max_input)
        return 0;
    tarvo::fuzz::write_file(sound_path(), data, size);
    std::unique_ptr<Sexy::AudioFile> file = Sexy::open_audio_file(sound_path());
    if (!file)
        return 0;
    if (file->channels() < 1 || file->channels() > 2 || file->rate() <= 0)
        std::abort();
    (void)file->length_seconds();
    std::vector<std::int16_t> chunk(1024 * 2);
    std::size_t frames = 0;
    for (int pass = 0; pass < 2; ++pass) {
        while (frames < max_frames) {
            const std::size_t n = file->read(chunk.data(), 1024);
            if (n == 0)
                break;
            if (n > 1024)
                std::abort();
            frames += n;
        }
        file->seek_ms(pass == 0 ? 10 : -1);
    }
    return 0;
}
