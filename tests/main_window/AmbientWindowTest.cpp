// findwell's first level under xvfb-run with the sound layer's output recorded by OpenAL
// Soft's wave-file writer: the demo level's looped wind plays for as long as the level runs,
// with the music silenced so that nothing else lasts that long.
#include "tests/main_window/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

// The longest run, in samples, without a tenth of a second below the level.
std::size_t longest_sound(const std::vector<std::int16_t>& s, int level, std::size_t rate) {
    std::size_t longest = 0, start = 0, quiet = rate;
    bool in_sound = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(int(s[i])) > level) {
            if (!in_sound)
                start = i, in_sound = true;
            quiet = 0;
            longest = std::max(longest, i - start);
        } else if (++quiet >= rate / 10) {
            in_sound = false;
        }
    }
    return longest;
}

} // namespace

TEST_F(ProgramRun, TheDemoLevelsWindPlaysThroughTheSoundOutput) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    write(root / "home/Tarvo77/Findwell/Demo/config/config_user.cfg.xml",
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
          "  <screen\r\n    full_screen=\"false\"\r\n    acceleration_3d=\"false\"/>\r\n"
          "  <music\r\n    volume=\"0\"/>\r\n</root>\r\n");
    const std::size_t rate = 22050;
    write(root / "alsoft.conf", "[general]\nfrequency=22050\nchannels=mono\nsample-type=int16\n"
                                "[wave]\nfile=" +
                                    (root / "out.wav").string() + "\n");
    const tarvo::test::ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
    const tarvo::test::ScopedEnv conf("ALSOFT_CONF", (root / "alsoft.conf").c_str());
    write_level_driver("sleep 5\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_NE(log.find("AmbientSounds::load: 2 sounds from data/Sound/Game/Amb/demo.xml"),
              std::string::npos)
        << log;
    const std::vector<std::int16_t> samples = tarvo::test::recorded_samples(read(root / "out.wav"));
    ASSERT_GT(samples.size(), rate * 4) << "the recording holds the run";
    // Seconds of unbroken sound: only the looped wind lasts that long.
    EXPECT_GT(longest_sound(samples, 40, rate), rate * 3);
}
