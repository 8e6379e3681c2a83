// The pipe assembly drawn through the software graphics: the scattered pieces with their tints
// and shadows over the background, then a welded pipe leaking water at its free joint.
#include "minigames/PipeMove/PipeMove.h"

#include "tests/minigame_pipe_move/PipeMoveFixture.h"

#include "platform/sexy/graphics/ImageCodecs.h"

#include <fstream>

namespace tarvo::test {
namespace {

class PipeMoveDrawTest : public PipeMoveFixture {
protected:
    static int red(std::uint32_t c) { return int(c >> 16 & 0xFF); }
    static int green(std::uint32_t c) { return int(c >> 8 & 0xFF); }
    static int blue(std::uint32_t c) { return int(c & 0xFF); }
    // The grey of the picture tinted by (r, g, b), within rounding.
    static void expect_tinted(std::uint32_t c, int r, int g, int b, const char* what) {
        EXPECT_NEAR(red(c), 0x80 * r / 255, 2) << what << std::hex << " " << c;
        EXPECT_NEAR(green(c), 0x80 * g / 255, 2) << what << std::hex << " " << c;
        EXPECT_NEAR(blue(c), 0x80 * b / 255, 2) << what << std::hex << " " << c;
    }
    // For a look at what was drawn: the build folder's pipe_move_<name>.png.
    void keep(const std::vector<std::uint32_t>& pixels, const std::string& name) {
        std::vector<unsigned char> png;
        std::string error;
        if (ImageLib::codec::encode_png(pixels.data(), 80, 60, &png, &error))
            std::ofstream(std::string(TARVO_TEST_OUTPUT) + "/pipe_move_" + name + ".png",
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

TEST_F(PipeMoveDrawTest, ScatteredPiecesAreTintedAndShadowedOverTheBackground) {
    begin();
    keep(draw(80, 60), "scattered");
    EXPECT_EQ(drawn(70, 2), 0xFF203040u) << "the background";
    expect_tinted(drawn(3, pm_top + 2), 255, 200, 0, "the begin piece, joined to itself");
    expect_tinted(drawn(48, pm_top + 2), 0, 200, 255, "the end piece");
    const P a = piece(1).grid_position();
    // A point of a that no other piece covers.
    move(a.x, a.y);
    const P grip = grip_point(piece(1));
    expect_tinted(drawn(a.x + grip.x, a.y + grip.y), 200, 200, 200, "a loose piece");
    EXPECT_EQ(drawn(30, pm_top + 2), 0xFF203040u) << "a's place is empty";
    // The begin piece's shadow, 2 right and down, half dark over the background below it.
    const std::uint32_t shade = drawn(5, pm_top + pm_piece_h + 1);
    EXPECT_LT(green(shade), 0x30);
    EXPECT_GT(green(shade), 0x10);
}

TEST_F(PipeMoveDrawTest, AWeldedPipeLeaksDropsFromItsFreeJoint) {
    begin();
    put(piece(1), place(1));
    play(1.5f);
    pipe.set_pipe_test(true);
    ASSERT_EQ(pipe.leaks().size(), 1u);
    play(0.4f);
    keep(draw(80, 60), "leaking");
    expect_tinted(drawn(20, pm_top + 2), 255, 200, 0, "a, joined to the begin piece only");
    // The 3 x 3 drops start centred on a's last column (x 29) and fly right.
    int drops = 0, left_of_joint = 0, far_right = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if (drawn(x, y) == pm_cyan) {
                ++drops;
                left_of_joint += x < 2 * pm_piece_w - 3;
                far_right += x > 2 * pm_piece_w + 4;
                EXPECT_GE(y, pm_top + 3 - 1) << x;
                EXPECT_LE(y, pm_top + 6 + 1) << x;
            }
    EXPECT_GT(drops, 0) << "water at a's free joint";
    EXPECT_GT(far_right, 0) << "drops on their way out";
    EXPECT_EQ(left_of_joint, 0) << "they fly outward only";
}

} // namespace
} // namespace tarvo::test
