// The picture steps of a task element: fitting without enlarging, turning, mirroring, the
// contour content around an object picture, and the box a group renderer's item shows.
#include "Gui/scene/tasks/TaskElementContent.h"
#include "Gui/scene/tasks/TaskElementDrawingContent.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo::test {
namespace {

using namespace game::gui;
using Size = math::Dimensions2<int>;

// release() gives up the unique owner, and the returned pointer takes the image over. The default
// colour has full alpha, so tests can tell picture from empty space by alpha alone.
MemoryPicturePtr opaque(int w, int h, std::uint32_t argb = 0xFF102030u) {
    return MemoryPicturePtr(solid_image(w, h, argb).release());
}

// A missing picture gives -1 x -1, which no expected size equals, so comparing sizes also catches
// a null result without dereferencing it.
Size size_of(const PicturePtr& picture) {
    return picture ? Size(picture->GetWidth(), picture->GetHeight()) : Size(-1, -1);
}

// Declared in this namespace, not in the one of Dimensions2, so EXPECT_EQ would not find it from
// inside its templates. That is why sizes are compared as EXPECT_TRUE(a == b).
bool operator==(const Size& a, const Size& b) {
    return a.width == b.width && a.height == b.height;
}

TEST(TaskElementPictures, FittingNeverEnlargesAndKeepsProportions) {
    // The smaller of the two side ratios rules, capped at 1. For 200 x 100 it is 64 / 200 = 0.32,
    // giving 64 x 32; 300 x 10 gives 64 / 300, and the height of 2.13 ends as 2. A picture with an
    // empty side gives 0 x 0.
    struct Case {
        Size picture, box, want;
    } cases[] = {
        {{200, 100}, {64, 64}, {64, 32}}, {{30, 20}, {64, 64}, {30, 20}},
        {{100, 200}, {64, 64}, {32, 64}}, {{64, 64}, {64, 64}, {64, 64}},
        {{300, 10}, {64, 64}, {64, 2}},   {{0, 10}, {64, 64}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Size got = fitted_size(c.picture, c.box);
        EXPECT_TRUE(got == c.want) << c.picture.width << "x" << c.picture.height << " gives "
                                   << got.width << "x" << got.height;
    }
    const MemoryPicturePtr small = opaque(30, 20);
    // A picture that already fits is handed back itself, not as a copy, so callers may share
    // pixels with their input.
    EXPECT_EQ(fit_picture(small, {64, 64}), small);
    const MemoryPicturePtr fitted = fit_picture(opaque(200, 100), {64, 64});
    ASSERT_TRUE(size_of(fitted) == Size(64, 32));
    // The middle of the 64 x 32 result: scaling a single colour must leave both colour and alpha
    // as they were.
    EXPECT_EQ(pixel(*fitted, 32, 16), 0xFF102030u);
    // No picture and a picture without pixels both end as null.
    EXPECT_FALSE(fit_picture(MemoryPicturePtr(), {64, 64}));
    EXPECT_FALSE(fit_picture(opaque(0, 0), {64, 64}));
}

TEST(TaskElementPictures, AQuarterTurnMakesRoomForTheTurnedPicture) {
    // A quarter turn makes 40 x 100 out of 100 x 40, plus up to a pixel or two of rounding in the
    // new bounds.
    const MemoryPicturePtr turned = turned_picture(opaque(100, 40), 1.5707964f);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->GetWidth(), 41, 1);
    EXPECT_NEAR(turned->GetHeight(), 101, 1);
    // The turned picture stands upright, filling its new picture.
    EXPECT_EQ(alpha(pixel(*turned, turned->GetWidth() / 2, turned->GetHeight() / 2)), 255);
    // Row 5 tells a real turn from a mere change of size: an unturned 40-pixel-high picture
    // centred in about 101 rows would begin near row 30 and leave this pixel clear.
    EXPECT_EQ(alpha(pixel(*turned, turned->GetWidth() / 2, 5)), 255);
    // An eighth of a turn stands on a corner: the new picture's corners stay clear.
    const MemoryPicturePtr diamond = turned_picture(opaque(40, 40), 0.7853982f);
    ASSERT_TRUE(diamond);
    // The diagonal of a 40-pixel square is 40 * 1.4142 = 56.57, rounded up to 57.
    EXPECT_EQ(diamond->GetWidth(), 57);
    EXPECT_EQ(alpha(pixel(*diamond, 28, 28)), 255);
    // The diamond reaches about 28 pixels from the centre, counting the horizontal and vertical
    // distance together. (28, 2) is some 26 away and covered; (2, 2) is some 26 + 26 = 52 away and
    // clear.
    EXPECT_EQ(alpha(pixel(*diamond, 28, 2)), 255);
    EXPECT_EQ(alpha(pixel(*diamond, 2, 2)), 0);
    const MemoryPicturePtr straight = opaque(10, 10);
    // Without an angle there is nothing to draw anew, and the same picture comes back.
    EXPECT_EQ(turned_picture(straight, 0), straight);
}

TEST(TaskElementPictures, ARenderedPictureIsMirroredTurnedAndFitted) {
    const MemoryPicturePtr two =
        MemoryPicturePtr(make_image(2, 1, {0xFF0000FFu, 0xFFFF0000u}).release());
    const MemoryPicturePtr mirrored = finish_object_picture(two, 0, true, false, {64, 64});
    // Mirroring works in place: the result is the picture passed in, with its two pixels swapped.
    // A caller that still needs the unmirrored pixels has to copy them first.
    ASSERT_EQ(mirrored, two);
    EXPECT_EQ(bits_of(*mirrored), (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu}));

    // The turn comes before the fitting. Turned, the picture is about 41 x 101 and is then reduced
    // to about 26 x 64; fitted first it would be 64 x 26, and the turn could push its height past
    // 64.
    const MemoryPicturePtr finished =
        finish_object_picture(opaque(100, 40), 1.5707964f, false, false, {64, 64});
    ASSERT_TRUE(finished);
    EXPECT_LE(finished->GetHeight(), 64);
    EXPECT_LT(finished->GetWidth(), finished->GetHeight());
    // Both mirrorings are asked for on a null picture, so the null check has to come before any
    // pixel is touched.
    EXPECT_FALSE(finish_object_picture(MemoryPicturePtr(), 0, true, true, {64, 64}));
}

TEST(TaskElementPictures, ContourContentLeavesRoomForTheContour) {
    ContourParams contour;
    contour.width = 3;
    std::vector<Size> asked;
    const MemoryPicturePtr object = opaque(50, 40);
    // Stands in for the drawer. It notes the box it was asked for and gives the same 50 x 40
    // object whatever the box, so the sizes below depend only on the contour.
    const ObjPictureMaker maker = [&](const Size& box) {
        asked.push_back(box);
        return object;
    };
    const TaskElementContent content =
        task_element_content(ObjPictureEntry(), task_image_contour, {64, 64}, contour, maker);
    ASSERT_EQ(asked.size(), 1u);
    // 64 less 3 pixels on each side leaves 58.
    EXPECT_TRUE(asked[0] == Size(58, 58));
    EXPECT_EQ(content.plain_picture, object);
    EXPECT_EQ(content.offset_x, 3);
    EXPECT_EQ(content.offset_y, 3);
    // The contour goes round the object's real size, not round the box: 50 + 6 by 40 + 6.
    EXPECT_TRUE(size_of(content.picture) == Size(56, 46));
    EXPECT_TRUE(content.lines.empty());

    // The maker keeps writing into the same vector, so it is emptied before the next call is
    // counted.
    asked.clear();
    const TaskElementContent plain =
        task_element_content(ObjPictureEntry(), task_image_plain, {64, 64}, contour, maker);
    ASSERT_EQ(asked.size(), 1u);
    // Without a contour nothing is held back and the maker gets the whole box. Both pictures are
    // then the same object.
    EXPECT_TRUE(asked[0] == Size(64, 64));
    EXPECT_EQ(plain.picture, object);
    EXPECT_EQ(plain.plain_picture, object);
    EXPECT_EQ(plain.offset_x, 0);

    const TaskElementContent unknown =
        task_element_content(ObjPictureEntry(), 7, {64, 64}, contour, maker);
    // A type that is none of the known ones gives an empty content even though the maker could
    // supply a picture.
    EXPECT_FALSE(unknown.picture);
    EXPECT_FALSE(unknown.plain_picture);

    // No object picture, no contour.
    const TaskElementContent none =
        task_element_content(ObjPictureEntry(), task_image_contour, {64, 64}, contour,
                             [](const Size&) { return MemoryPicturePtr(); });
    EXPECT_FALSE(none.picture);
    EXPECT_FALSE(none.plain_picture);
    // The offset stays 0 too, so a caller never shifts by a contour that was not drawn.
    EXPECT_EQ(none.offset_x, 0);
}

TEST(TaskElementPictures, BoxedPicturesAreSqueezedOrCentred) {
    const PicturePtr wide = opaque(100, 50);
    const PicturePtr boxed = fit_into_box(wide, {64, 64});
    ASSERT_TRUE(size_of(boxed) == Size(64, 64));
    // The pixels are only reachable through MemoryImage. The reference borrows from boxed, which
    // has to stay alive while it is used.
    auto& image = static_cast<Sexy::MemoryImage&>(*boxed);
    EXPECT_EQ(alpha(pixel(image, 0, 6)), 0);
    // Each side is squeezed by itself, so proportions are not kept here: the width goes from 100
    // to 64 while the height stays 50. The picture is centred with (64 - 50) / 2 = 7 clear rows
    // above it and fills rows 7 to 56.
    EXPECT_EQ(alpha(pixel(image, 0, 7)), 255);
    EXPECT_EQ(alpha(pixel(image, 63, 56)), 255);
    EXPECT_EQ(alpha(pixel(image, 63, 57)), 0);

    const PicturePtr small = fit_into_box(opaque(10, 10), {64, 64});
    ASSERT_TRUE(size_of(small) == Size(64, 64));
    auto& centred = static_cast<Sexy::MemoryImage&>(*small);
    EXPECT_EQ(alpha(pixel(centred, 26, 27)), 0);
    // Nothing is enlarged: the 10 x 10 picture starts at (64 - 10) / 2 = 27 and ends at 36 in both
    // directions.
    EXPECT_EQ(alpha(pixel(centred, 27, 27)), 255);
    EXPECT_EQ(alpha(pixel(centred, 36, 36)), 255);
    EXPECT_EQ(alpha(pixel(centred, 37, 36)), 0);

    const PicturePtr exact = opaque(64, 64);
    // A picture of exactly the box's size is passed through as the same object, and null stays
    // null.
    EXPECT_EQ(fit_into_box(exact, {64, 64}), exact);
    EXPECT_FALSE(fit_into_box(PicturePtr(), {64, 64}));
}

} // namespace
} // namespace tarvo::test
