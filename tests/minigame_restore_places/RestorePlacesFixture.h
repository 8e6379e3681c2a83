#pragma once
// The restore-places game on the mini-game harness over generated content: the counts line's
// text and font, the game built from the node, and the player's clicks.
#include "minigames/RestorePlaces/RestorePlaces.h"
#include "tests/minigame_restore_places/RestorePlacesContent.h"
#include "tests/support/BlockFont.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {

class RestorePlacesFixture : public RestorePlacesContent<MiniGameHarness> {
protected:
    using RestorePlaces = restore_places::RestorePlaces;
    using RestorePlacesSettings = restore_places::RestorePlacesSettings;

    RestorePlacesFixture() {
        texts_xml = "<texts><places><tries>%success%/%success_need% of %total%</tries></places>"
                    "</texts>";
    }
    void SetUp() override {
        MiniGameHarness::SetUp();
        resources.fonts["tries"] = &font;
        // Two places 30 pixels apart, half a pixel below whole rows, so that a click can land
        // exactly 20.5 pixels from one.
        write_content({{100, 100.5f}, {130, 100.5f}});
        write_sound("data/sound/game/MiniGames/RestorePlaces/add_user_mark");
    }
    RestorePlaces& begin(bool random = false) {
        set_settings_xml(node(random));
        settings = boost::make_shared<RestorePlacesSettings>();
        load_settings(*settings, "test/places");
        places = std::make_unique<RestorePlaces>();
        start(*places, settings);
        return *places;
    }
    // Frames until the items have played and the player may mark.
    void until_input() {
        for (int n = 0; n < 120 && places->state() != restore_places::state_user_input; ++n)
            frame();
        ASSERT_EQ(places->state(), restore_places::state_user_input);
    }
    void mark(float x, float y) { click(int(x), int(y)); }
    // One mark on every item, dx and dy off it, in the items' order or the reverse.
    void mark_items(float dx = 0, float dy = 0, bool reverse = false) {
        auto items = places->items();
        if (reverse)
            std::reverse(items.begin(), items.end());
        for (const auto& item : items)
            mark(item->position().x + dx, item->position().y + dy);
    }
    // Frames until the judged marks have shown for their time.
    void past_showing_time() { play(showing_time + 0.05f); }

    BlockFont font;
    boost::shared_ptr<RestorePlacesSettings> settings;
    std::unique_ptr<RestorePlaces> places;
};

} // namespace tarvo::test
