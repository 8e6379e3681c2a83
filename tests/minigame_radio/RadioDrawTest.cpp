// The radio drawn headless: the two waves in their box, and the alphabet table in columns with
// the entry of the current character lit from the third wrong symbol on.
#include "tests/minigame_radio/RadioFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using radio::Radio;

constexpr std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
constexpr std::uint32_t entry = 0xFFC8C8C8, hinted = 0xFFFFFF00;

class RadioDrawTest : public RadioFixture {
protected:
    bool column_has(int x, std::uint32_t colour) const {
        for (int y = 20; y < 100; ++y)
            if (drawn(x, y) == colour)
                return true;
        return false;
    }
};

TEST_F(RadioDrawTest, BothWavesRunInsideTheirBox) {
    open();
    draw(400, 300);
    EXPECT_EQ(drawn(120, 20), white) << "the box's outline";
    // A quarter of the target's period in: its crest, 20 below the middle row (60).
    EXPECT_EQ(drawn(45, 80), red);
    EXPECT_TRUE(column_has(45, blue));
    EXPECT_EQ(drawn(45, 40), 0u);
    // Three quarters in: the target's trough at the top, the player's crest below it.
    EXPECT_EQ(drawn(95, 40), red);
    EXPECT_TRUE(column_has(95, blue));
    for (int x = 21; x < 219; x += 7)
        EXPECT_TRUE(column_has(x, blue)) << "the player's wave, drawn last, runs unbroken " << x;
    EXPECT_EQ(drawn(300, 15), 0u) << "no alphabet while tuning";
}

TEST_F(RadioDrawTest, TheAlphabetStandsInColumnsWithTheHintedEntryLit) {
    // The entries a b e n o s t, three to a column of rows 12 apart, columns 60 apart.
    struct Case {
        const wchar_t* message;
        const char* wrong;
        std::uint32_t s_entry;
    };
    for (const Case& c :
         {Case{L"SOS", "--", entry}, Case{L"SOS", "---", hinted}, Case{L"sos", "---", entry}}) {
        set_texts(texts(c.message));
        open_transmitting();
        key_code(c.wrong);
        draw(400, 300);
        const std::string what = std::string(c.wrong) + " on " + char(c.message[0]);
        EXPECT_EQ(drawn(311, 39), c.s_entry) << what;
        EXPECT_EQ(drawn(251, 15), entry) << what;
        EXPECT_EQ(drawn(311, 27), entry) << what;
        EXPECT_EQ(drawn(371, 15), entry) << "the seventh entry starts the third column";
        EXPECT_EQ(drawn(371, 27), 0u) << "which holds one";
        EXPECT_EQ(drawn(251, 51), 0u) << "columns of three";
    }
}

} // namespace
} // namespace tarvo::test
