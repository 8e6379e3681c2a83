// A transform applied to a picture: flips only when asked for, and always a picture of its own.
#include "Gui/scene/objects/TransformImage.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui {
namespace {

TEST(TransformImage, FlipsOnlyWithFlipsAndAlwaysCopies) {
    auto source = tarvo::test::filled_image(2, 1, 0xFF0000FF);
    source->GetBits()[1] = 0xFFFF0000;
    ImageTransform flipped;
    flipped.carried_flag_2 = true;
    EXPECT_FALSE(is_identity(flipped, true));
    EXPECT_TRUE(is_identity(flipped, false));

    struct Case {
        bool with_flips;
        std::uint32_t left;
    } cases[] = {{true, 0xFFFF0000}, {false, 0xFF0000FF}};
    for (const Case& c : cases) {
        const auto result = transform_image(source.get(), flipped, c.with_flips);
        ASSERT_TRUE(result);
        EXPECT_NE(result.get(), source.get());
        EXPECT_EQ(result->GetBits()[0], c.left) << c.with_flips;
    }
    EXPECT_FALSE(transform_image(nullptr, flipped, true));
}

} // namespace
} // namespace tarvo::game::gui
