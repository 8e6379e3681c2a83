// Trophies on sale read from the common skin: the three required attributes end a slot's list,
// the position's parser, the optional ones, and the order of trophy ids.
#include "logic/game/TrophyShopItem.h"

#include "tests/support/CommonSkinHome.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo::test {
namespace {

using game::core::TrophyId;
using game::core::TrophyShopItem;

// The skin is a member, so it is in place before SetUp starts the log and before a test loads its
// first trophy.
class TrophyShopItemTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    // The slot has a gap on purpose: trophy2 has no position, while trophy3 after it is complete.
    CommonSkinHome skin_home{
        "<?xml version=\"1.0\"?><menu><slot0>"
        "<trophy0 fname=\"vase\" price=\"120\" pos=\"30;45\" depth=\"2\" group=\"g1\"/>"
        "<trophy1 fname=\"lamp\" price=\"15\" pos=\"40\"/>"
        "<trophy2 fname=\"clock\" price=\"10\"/>"
        "<trophy3 fname=\"cup\" price=\"5\" pos=\"1;2\"/>"
        "</slot0></menu>"};
};

TEST_F(TrophyShopItemTest, ReadsEveryAttribute) {
    TrophyShopItem item;
    // The id is set before loading because load doesn't read it from the skin and must leave it as
    // it was.
    item.id = TrophyId{1, 2, 0};
    ASSERT_TRUE(item.load("menu/slot0/trophy0"));
    EXPECT_EQ(item.fname, "vase");
    EXPECT_EQ(item.price, 120);
    EXPECT_EQ(item.pos.x, 30);
    EXPECT_EQ(item.pos.y, 45);
    EXPECT_EQ(item.depth, 2);
    EXPECT_EQ(item.group, "g1");
    EXPECT_EQ(item.id, (TrophyId{1, 2, 0})) << "the id is the room's";
}

TEST_F(TrophyShopItemTest, OptionalAttributesDefaultAndAPositionWithoutSemicolonIsReported) {
    TrophyShopItem item;
    // Leftover values show that load resets missing optional attributes, so an item can be reused
    // for the next trophy.
    item.group = "stale";
    item.depth = 9;
    ASSERT_TRUE(item.load("menu/slot0/trophy1"));
    EXPECT_EQ(item.pos.x, 40);
    EXPECT_EQ(item.pos.y, 0);
    EXPECT_EQ(item.depth, 0);
    EXPECT_EQ(item.group, "");
    // A position of "40" still loads: x takes the number, y becomes 0 and the log gets one line.
    EXPECT_EQ(log_count("incorrect string for Vector2I: 40"), 1u);
}

TEST_F(TrophyShopItemTest, AMissingPositionEndsTheSlotAndChangesNothing) {
    TrophyShopItem item;
    item.fname = "kept";
    // A present trophy without a position and a trophy that isn't in the skin both fail, and
    // neither touches the item.
    EXPECT_FALSE(item.load("menu/slot0/trophy2"));
    EXPECT_FALSE(item.load("menu/slot0/trophy9"));
    EXPECT_EQ(item.fname, "kept");
    // The room's loop: trophies counted from 0 until one does not read.
    int read = 0;
    // The count grows only after a successful load. Trophies 0 and 1 read and 2 fails, so it stops
    // at 2 and never reaches the complete trophy3.
    for (TrophyShopItem next; next.load("menu/slot0/trophy" + std::to_string(read));)
        ++read;
    EXPECT_EQ(read, 2);
}

TEST(TrophyIdTest, OrdersByChapterThenSlotThenNumber) {
    EXPECT_LT((TrophyId{0, 2, 5}), (TrophyId{1, 0, 0}));
    EXPECT_LT((TrophyId{0, 2, 5}), (TrophyId{0, 2, 6}));
    EXPECT_LT((TrophyId{0, 1, 9}), (TrophyId{0, 2, 0}));
    // A negative chapter sorts before chapter 0, whatever its slot and number.
    EXPECT_LT((TrophyId{-1, 5, 5}), (TrophyId{0, 0, 0}));
    // An id is not less than itself, which std::set needs to recognise duplicates: the four ids
    // below leave three.
    EXPECT_FALSE((TrophyId{0, 2, 5}) < (TrophyId{0, 2, 5}));
    const std::set<TrophyId> bought{{1, 0, 0}, {0, 2, 6}, {0, 2, 5}, {0, 2, 5}};
    EXPECT_EQ(bought.size(), 3u);
    EXPECT_EQ(*bought.begin(), (TrophyId{0, 2, 5}));
}

} // namespace
} // namespace tarvo::test
