// The trophy room's shop panel over the test's shop: which trophy a slot offers and where its
// arrows lead as trophies are bought, slots that sold out closing up, the chapter-less shop,
// a panel that cannot hide, and which slot a point falls in.
#include "Gui/frontend/TrophyScreen.h"
#include "Gui/frontend/TrophyScreenBuyInterface.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/gui_frontend/RoomFixture.h"

namespace tarvo::test {
namespace {

using game::core::TrophyId;
using game::gui::TrophyScreen;
using Panel = TrophyScreen::BuyInterface;

// Drives the shop panel directly: the room that owns it is built but never pushed, and time passes
// only through the steps given to the panel's update. Purchases are written straight to the
// player, and the slots are then asked what they offer, where their arrows lead and where they
// stand. The skin gives chapter 0 three slots of 80 pixels, one below the other, with four, one
// and one trophies, and adds a shop outside the chapters with a single trophy. Each test passes
// its own panel attributes.
std::string shop_skin(const std::string& buy_interface_attributes) {
    return "<menu><trophy-room><BuyInterface " + buy_interface_attributes +
           ">"
           "<Slot><items_scrolling enable=\"true\"/></Slot></BuyInterface>"
           "<chapter0 background=\"room\"><items_sell>"
           "<slot0 pos=\"0; 0\" size=\"80; 80\">"
           "<trophy0 fname=\"a\" price=\"10\" pos=\"0; 0\"/>"
           "<trophy1 fname=\"b\" price=\"10\" pos=\"0; 0\"/>"
           "<trophy2 fname=\"c\" price=\"10\" pos=\"0; 0\"/>"
           "<trophy3 fname=\"d\" price=\"10\" pos=\"0; 0\"/></slot0>"
           "<slot1 pos=\"0; 80\" size=\"80; 80\"><trophy0 fname=\"e\" price=\"5\" pos=\"0; 0\"/>"
           "</slot1>"
           "<slot2 pos=\"0; 160\" size=\"80; 80\"><trophy0 fname=\"f\" price=\"5\" pos=\"0; 0\"/>"
           "</slot2>"
           "</items_sell></chapter0>"
           "<items_sell><slot0 pos=\"0; 0\" size=\"50; 50\">"
           "<trophy0 fname=\"x\" price=\"5\" pos=\"1; 1\"/></slot0></items_sell>"
           "</trophy-room></menu>";
}

class TrophyShopPanelTest : public RoomFixture {
protected:
    // The skin has to be in place before the room is built from it. By default the panel can hide,
    // by sliding to x = -120.
    void open(const std::string& attributes = "position_hide_x=\"-120\"") {
        start("<ui/>", shop_skin(attributes));
        room = boost::make_shared<TrophyScreen>(&system, TrophyScreen::mode_campaign);
    }
    Panel& panel() { return room->buy_interface(); }
    // The slot belongs to the current room's panel, so look it up again after the room has been
    // replaced.
    Panel::Slot& slot(int i) { return *panel().slots().at(std::size_t(i)); }
    // Records the purchase alone: no price is checked and no coins are taken.
    void buy(const TrophyId& id) { player().add_bought_trophy(id); }

    boost::shared_ptr<TrophyScreen> room;
};

TEST_F(TrophyShopPanelTest, ASlotOffersItsNearestUnboughtTrophyAndItsArrowsSkipTheBoughtOnes) {
    enum Step { prev, next };
    // With 1 and 2 bought, next leads from 0 straight to 3, and a further next stays there. When
    // the shown trophy itself is bought, the nearest unbought one after it is taken, so 1 gives
    // way to 2; from the last place, 3, the search turns back to 2. A shown value of -1 means that
    // the slot is sold out.
    const struct {
        std::vector<int> bought;
        std::vector<Step> steps;
        std::vector<int> bought_after;
        int shown;
        bool left, right;
    } cases[] = {
        {{}, {}, {}, 0, false, true},
        {{0}, {}, {}, 1, false, true},
        {{0, 1, 2}, {}, {}, 3, false, false},
        {{1, 2}, {next}, {}, 3, true, false},
        {{1, 2}, {next, prev}, {}, 0, false, true},
        {{1, 2}, {next, next}, {}, 3, true, false},
        {{}, {next, next, next, next}, {}, 3, true, false},
        {{}, {prev}, {}, 0, false, true},
        // The shown trophy bought from the last place: the look-up goes back.
        {{}, {next, next, next}, {3}, 2, true, false},
        {{}, {next}, {1}, 2, true, true},
        {{}, {}, {0, 1, 2}, 3, false, false},
        {{0, 1, 2, 3}, {}, {}, -1, false, false},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bought) + " shown " + std::to_string(c.shown));
        // Purchases of the previous case are dropped, and a new room starts its slot from the
        // first trophy again.
        player().new_campaign(&campaign());
        player().set_progress(progress);
        room = boost::make_shared<TrophyScreen>(&system, TrophyScreen::mode_campaign);
        Panel::Slot& s = slot(0);
        // Bought after the slot was created, so the slot has to follow the player's purchases as
        // they change.
        for (int i : c.bought)
            buy({0, 0, i});
        for (Step step : c.steps) {
            if (step == prev)
                s.prev_item();
            else
                s.next_item();
        }
        for (int i : c.bought_after)
            buy({0, 0, i});
        // The arrows look from the trophy shown now.
        s.update_arrows();
        // For a sold-out slot the index is compared with itself and so left open; the missing item
        // is what the next check covers.
        EXPECT_EQ(s.current_index(), c.shown < 0 ? s.current_index() : c.shown);
        const auto* item = s.current_item();
        EXPECT_EQ(item ? item->id.number : -1, c.shown);
        EXPECT_EQ(s.left()->is_enabled(), c.left);
        EXPECT_EQ(s.right()->is_enabled(), c.right);
    }
}

TEST_F(TrophyShopPanelTest, ASoldOutSlotIsNoLongerDrawnAndTheSlotsBelowGlideIntoItsPlace) {
    open();
    EXPECT_EQ(slot(1).rect.y0, 80);
    for (int i = 0; i < 4; ++i)
        buy({0, 0, i});
    EXPECT_EQ(slot(0).current_item(), nullptr);
    // One short step catches the glide midway, between 80 and 0.
    panel().update(0.1f);
    EXPECT_TRUE(slot(1).is_gliding());
    EXPECT_LT(slot(1).rect.y0, 80) << "on its way up";
    EXPECT_GT(slot(1).rect.y0, 0) << "not there at once";
    EXPECT_FALSE(slot(0).left()->is_visible()) << "a sold-out slot shows no arrows";
    // 100 steps of 0.05 make 5 seconds, enough for the glide to end.
    for (int i = 0; i < 100; ++i)
        panel().update(0.05f);
    EXPECT_FALSE(slot(1).is_gliding());
    EXPECT_EQ(slot(1).rect.y0, 0);
    EXPECT_EQ(slot(1).rect.y1, 80) << "the slot keeps its height";
    EXPECT_EQ(slot(2).rect.y0, 80);
    // The sold-out slot keeps its index, yet the point now finds the trophy of slot 1, which moved
    // up into its place.
    EXPECT_EQ(panel().item_at({10, 10})->fname, "e");
}

TEST_F(TrophyShopPanelTest, AChapterWithoutABackgroundSellsTheChapterlessShop) {
    open();
    EXPECT_EQ(panel().loaded_chapter(), 0);
    EXPECT_EQ(panel().slots().size(), 3u);
    // The skin has no chapter1 element, so loading falls back to the shop outside the chapters,
    // whose ids carry -1 as their chapter.
    progress->chapter.index = 1;
    panel().load_current_chapter();
    EXPECT_EQ(panel().loaded_chapter(), Panel::chapterless);
    ASSERT_EQ(panel().slots().size(), 1u);
    EXPECT_EQ(slot(0).items().at(0).id, (TrophyId{-1, 0, 0}));
    // Bought ids of chapter 0 are not this shop's.
    buy({0, 0, 0});
    buy({-1, 0, 0});
    // This shop has only slot 0, so an id with slot 3 matches nothing and is left out of the
    // bought items.
    buy({-1, 3, 0});
    const auto bought = panel().bought_items();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].fname, "x");
    // Without a current chapter not even the chapterless shop is loaded.
    progress->has_chapter = false;
    panel().load_current_chapter();
    EXPECT_TRUE(panel().slots().empty());
    EXPECT_TRUE(panel().slot(0).items().empty()) << "an empty slot for any index";
}

TEST_F(TrophyShopPanelTest, APanelThatCannotHideKeepsItsToggleDisabledAndStaysShown) {
    open("hideable=\"false\"");
    EXPECT_FALSE(panel().is_hideable());
    EXPECT_FALSE(room->button(TrophyScreen::show_buy_interface).is_enabled());
    // Called directly, past the disabled button, so the panel itself has to refuse; 2.5 seconds of
    // updates would show a slide.
    panel().toggle();
    for (int i = 0; i < 50; ++i)
        panel().update(0.05f);
    EXPECT_EQ(panel().state(), Panel::shown);
    EXPECT_EQ(panel().position().x, 0);
}

TEST_F(TrophyShopPanelTest, TheToggleSlidesThePanelOutAndBackAndPointsFallInHalfOpenSlots) {
    open();
    // A slot includes its left and top edges but not its right and bottom ones: x = 79 hits and 80
    // misses, y = 80 already belongs to the second slot, and the third ends before 160 + 80 = 240.
    const struct {
        int x, y;
        const char* fname;
    } points[] = {{0, 0, "a"},    {79, 79, "a"},      {80, 10, nullptr}, {10, 80, "e"},
                  {10, 239, "f"}, {10, 240, nullptr}, {-1, 10, nullptr}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + ";" + std::to_string(p.y));
        const auto* item = panel().item_at({p.x, p.y});
        EXPECT_EQ(item ? item->fname : std::string("none"), p.fname ? p.fname : "none");
    }
    panel().toggle();
    EXPECT_EQ(panel().state(), Panel::disappearing);
    EXPECT_FALSE(room->button(TrophyScreen::show_buy_interface).is_visible());
    // The bound makes a panel that never gets hidden fail the check below instead of looping
    // forever.
    for (int i = 0; i < 100 && panel().state() != Panel::hidden; ++i)
        panel().update(0.05f);
    EXPECT_EQ(panel().state(), Panel::hidden);
    EXPECT_EQ(panel().position().x, -120);
    EXPECT_TRUE(room->button(TrophyScreen::show_buy_interface).is_visible());
    EXPECT_EQ(panel().item_at({10, 10}), nullptr) << "the slots went with the panel";
    // Points are matched against the panel where it stands now: 10 - 120 = -110.
    EXPECT_EQ(panel().item_at({-110, 10})->fname, "a");
    panel().toggle();
    // Half a second leaves the panel still on its way, so the next toggle meets an unfinished
    // slide.
    panel().update(0.5f);
    EXPECT_EQ(panel().state(), Panel::appearing);
    panel().toggle();
    EXPECT_EQ(panel().state(), Panel::disappearing) << "a slide turns back";
}

} // namespace
} // namespace tarvo::test
