// Damaged WAV files are refused before they are decoded, with a record that names the file;
// music and effects alike go through the same loader.
#include "platform/os/Diagnostics.h"
#include "platform/sexy/sound/AudioFile.h"
#include "platform/sexy/sound/MusicInterface.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo::test;

// Installs itself as the diagnostic sink for as long as it lives. The destructor sets the sink to
// null rather than to an earlier one, so two of these must not overlap: the end of either would
// cut off the other.
class RecordingSink : public tarvo::os::DiagnosticSink {
public:
    RecordingSink() { tarvo::os::set_diagnostic_sink(this); }
    ~RecordingSink() override { tarvo::os::set_diagnostic_sink(nullptr); }
    void report(int, const char*, int, const char*, const std::string& message) noexcept override {
        messages.push_back(message);
    }
    std::vector<std::string> messages;
};

// Two of these bytes make one 16-bit mono sample, 0x1010 = 4112, so a byte count halves to a frame
// count.
std::string samples(std::size_t bytes) {
    return std::string(bytes, '\x10');
}

TEST(WaveFile, ChunksClaimingMoreThanTheFileOrNoWholeFrameAreRefusedByName) {
    const std::string fmt = wav_chunk("fmt ", pcm_format(8000, 1));
    // Two ways to fail. The first two cases hold less than one two-byte frame. In the others a
    // chunk size passed as the third argument of wav_chunk exceeds what follows: 66 claimed over
    // 64 present is a single frame too many, and the LIST chunk with four bytes of content would
    // send a reader looking for the next chunk far past the end.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty_data.wav", riff_wave(fmt + wav_chunk("data", ""))},
        {"one_byte.wav", riff_wave(fmt + wav_chunk("data", samples(1)))},
        // 108 bytes in all, the data claiming 4 GB.
        {"huge_data.wav", riff_wave(fmt + wav_chunk("data", samples(64), 0xFFFFFFFFu))},
        {"data_past_end.wav", riff_wave(fmt + wav_chunk("data", samples(64), 66))},
        {"huge_format.wav", riff_wave(wav_chunk("fmt ", pcm_format(8000, 1), 0x80000000u) +
                                      wav_chunk("data", samples(64)))},
        {"huge_before.wav",
         riff_wave(fmt + wav_chunk("LIST", "info", 0x7FFFFFF0u) + wav_chunk("data", samples(64)))},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.bytes);
        // Made anew for each case, so the count below starts at zero.
        RecordingSink sink;
        EXPECT_EQ(Sexy::open_audio_file(dir / c.name), nullptr);
        Sexy::MusicInterface music(nullptr);
        EXPECT_FALSE(music.LoadMusic(0, dir / c.name));
        // One record from open_audio_file and one from LoadMusic. A loader that reported the same
        // refusal at two levels would give more.
        EXPECT_EQ(sink.messages.size(), 2u);
        for (const std::string& m : sink.messages)
            EXPECT_NE(m.find(dir / c.name), std::string::npos) << m;
    }
}

TEST(WaveFile, EveryRefusedFileIsRecordedOnceByNameAndAMissingOneNot) {
    const std::string whole =
        riff_wave(wav_chunk("fmt ", pcm_format(8000, 1)) + wav_chunk("data", samples(64)));
    TempFolder dir;
    std::vector<std::string> files = {"not_sound.wav"};
    dir.write("not_sound.wav", "plain text, no sound in it");
    // Every cut of a good file short of its first sample.
    for (std::size_t length = 1; length < 45; ++length) {
        // The 44 bytes before the first sample are 12 of RIFF header, 24 of format chunk and 8 of
        // data chunk header. The last cut, at 44, therefore has complete headers and no sound.
        files.push_back("cut_" + std::to_string(length) + ".wav");
        dir.write(files.back(), whole.substr(0, length));
    }
    for (const std::string& name : files) {
        RecordingSink sink;
        EXPECT_EQ(Sexy::open_audio_file(dir / name), nullptr) << name;
        // Must stop the test on failure, because the next line reads messages[0].
        ASSERT_EQ(sink.messages.size(), 1u) << name;
        EXPECT_NE(sink.messages[0].find(dir / name), std::string::npos) << sink.messages[0];
    }
    RecordingSink sink;
    // A missing file gives the same null result as a damaged one; the absence of a record is what
    // tells them apart.
    EXPECT_EQ(Sexy::open_audio_file(dir / "missing.wav"), nullptr);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(WaveFile, ChunksThatFitAreRead) {
    const std::string fmt = wav_chunk("fmt ", pcm_format(8000, 1));
    // Frames are whole ones: five data bytes give two, and the fifth byte is dropped. In the case
    // with a chunk before the data, the three bytes of "odd" are followed by an explicit pad byte,
    // which the reader has to skip to find the data chunk at an even offset.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t frames;
    } cases[] = {
        {"one_frame.wav", riff_wave(fmt + wav_chunk("data", samples(2))), 1},
        // The pad byte of an odd chunk that ends the file may be missing.
        {"odd_data.wav", riff_wave(fmt + wav_chunk("data", samples(5))), 2},
        {"odd_chunk_before.wav",
         riff_wave(fmt + wav_chunk("LIST", "odd") + std::string(1, '\0') +
                   wav_chunk("data", samples(8))),
         4},
        // What lies past the samples is never read.
        {"huge_after.wav",
         riff_wave(fmt + wav_chunk("data", samples(8)) + wav_chunk("LIST", "info", 0xFFFFFF00u)),
         4},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.bytes);
        RecordingSink sink;
        std::vector<std::int16_t> pcm;
        int channels = 0, rate = 0;
        ASSERT_TRUE(Sexy::decode_audio_file(dir / c.name, &pcm, &channels, &rate));
        // The file is mono, so the number of values equals the number of frames.
        EXPECT_EQ(pcm.size(), c.frames);
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, 8000);
        EXPECT_TRUE(sink.messages.empty());
    }
}

} // namespace
