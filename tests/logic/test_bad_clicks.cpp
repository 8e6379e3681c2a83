// The bad-click meter with the default timings: its rise, decay and fouls, and its saved form.
#include "logic/scene/BadClicks.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::logic::BadClicks;

TEST(BadClicks, RiseDecayAndFoul) {
    // Two clicks in one instant: 4, no foul; the third reaches 6 and fouls.
    BadClicks same;
    EXPECT_FALSE(same.add(true));
    EXPECT_FALSE(same.add(true));
    EXPECT_FLOAT_EQ(same.level(), 4.0f);
    EXPECT_TRUE(same.add(true));
    EXPECT_FLOAT_EQ(same.level(), 0.0f);

    // One second apart: 2, 3, 4, then 5, which is the foul level itself.
    BadClicks spaced;
    const float expected[] = {2.0f, 3.0f, 4.0f};
    for (float level : expected) {
        EXPECT_FALSE(spaced.add(false));
        EXPECT_FLOAT_EQ(spaced.level(), level);
        spaced.update(1.0f);
    }
    EXPECT_TRUE(spaced.add(false));
    EXPECT_FLOAT_EQ(spaced.level(), 5.0f);
    // Without the reset the meter stays up: the next miss fouls again.
    EXPECT_TRUE(spaced.add(false));
    EXPECT_FLOAT_EQ(spaced.level(), 7.0f);

    // An update of 0 changes nothing; a long one never goes below 0.
    spaced.update(0.0f);
    EXPECT_FLOAT_EQ(spaced.level(), 7.0f);
    spaced.update(100.0f);
    EXPECT_FLOAT_EQ(spaced.level(), 0.0f);
    EXPECT_FALSE(spaced.add(false));
    spaced.reset();
    EXPECT_FLOAT_EQ(spaced.level(), 0.0f);
}

TEST(BadClicks, SavedFormIsTheVersionAndTheLevel) {
    BadClicks meter;
    meter.add(false);
    meter.update(0.5f);
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        meter.save(out);
    }
    ASSERT_EQ(buffer.size(), 5u);
    EXPECT_EQ(buffer.data()[0], 0);
    BadClicks back;
    io::IStream in(&buffer);
    back.load(in);
    EXPECT_FLOAT_EQ(back.level(), 1.5f);
}

} // namespace
} // namespace tarvo::test
