#pragma once
// The trophy room's shop panel ("menu/trophy-room/BuyInterface" of the common skin): it slides
// in from the screen edge with a column of slots, each offering one unbought trophy of the
// current chapter at a time with its icon, title and price. The arrows scroll a slot through
// its unbought trophies; a slot with nothing left to sell is not drawn and the slots below glide
// up into its place.
#include "Gui/frontend/TrophyScreen.h"
#include "logic/game/TrophyShopItem.h"
#include "platform/sexy/graphics/Color.h"
#include "support/ImagesCache.h"
#include "support/ValueMover.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class ImageTextPushButton;
}

namespace tarvo::game::core {
class CampaignPlayer;
}

namespace tarvo::game::gui {

class TrophyScreen::BuyInterface {
public:
    using Item = core::TrophyShopItem;
    using BuyCallback = boost::function<void(const Item&)>;
    enum State : std::int32_t { appearing = 0, shown = 1, disappearing = 2, hidden = 3 };
    static constexpr std::int32_t not_loaded = -2, chapterless = -1;
    static constexpr const char* node = "menu/trophy-room";
    static constexpr const char* panel_picture = "data/Gui/trophy/buy_interface";
    static constexpr const char* slot_background = "data/Gui/trophy/slot_background";
    static constexpr const char* icons_folder = "data/Gui/trophy/icons/";

    class Slot {
    public:
        Slot(BuyInterface* owner, std::int32_t index);
        ~Slot();

        // The first unbought trophy from the current index on, else the last one before it;
        // null when the slot has nothing left to sell.
        const Item* current_item();
        // To the nearest unbought trophy on that side; nothing when there is none.
        void prev_item();
        void next_item();
        // Each arrow is enabled while an unbought trophy lies on its side.
        void update_arrows();

        std::int32_t index() const { return m_index; }
        std::int32_t current_index() const { return m_current; }
        const std::vector<Item>& items() const { return m_items; }
        // Relative to the panel's top-left; right and bottom exclusive.
        math::Rect rect;
        popcap::ImageTextPushButton* left() const { return m_left.get(); }
        popcap::ImageTextPushButton* right() const { return m_right.get(); }
        bool is_gliding() const { return !m_glide.m_complete; }

    private:
        friend class BuyInterface;
        bool is_bought(std::size_t i) const;
        // The slot's place in the column: at once, or gliding there.
        void move_to(const math::Point2<float>& place, bool glide);
        void update(float dt);
        void place_arrows();
        void show_arrows(bool visible);

        BuyInterface* m_owner;
        std::int32_t m_index;
        std::vector<Item> m_items;
        std::vector<boost::shared_ptr<Sexy::MemoryImage>> m_prices;
        std::int32_t m_current = 0;
        boost::shared_ptr<Sexy::MemoryImage> m_title;
        std::unique_ptr<popcap::ImageTextPushButton> m_left, m_right;
        math::Point2<int> m_left_offset, m_right_offset;
        math::Point2<float> m_home, m_target;
        lib::ValueMover m_glide;
    };
    using SlotPtr = boost::shared_ptr<Slot>;

    // player: whose bought trophies are skipped (none without one). toggle: the room's
    // "/show_buy_interface" button, whose click slides the panel. Ends shown, with the current
    // chapter's shop loaded.
    BuyInterface(TrophyScreen* screen, core::CampaignPlayer* player,
                 popcap::ImageTextPushButton* toggle);
    ~BuyInterface();
    BuyInterface(const BuyInterface&) = delete;
    BuyInterface& operator=(const BuyInterface&) = delete;

    // The shop of the progress's current chapter: its own when the skin gives the chapter a
    // "background", else the chapter-less one; reloaded only when that changed.
    void load_current_chapter();
    std::int32_t loaded_chapter() const { return m_chapter; }
    // The trophy shown by the slot under the screen point; null for none.
    const Item* item_at(const math::Point2<int>& p);
    // Opens the buy confirmation of the trophy under the point.
    void try_buy_at(const math::Point2<int>& p, const BuyCallback& buy);
    // Hands every slot's free trophies to the callback, which records them as bought.
    void give_free_items(const BuyCallback& buy);
    std::vector<Item> all_items() const;
    // The loaded chapter's, in the order they were bought.
    std::vector<Item> bought_items() const;

    void update(float dt);
    void draw(Sexy::Graphics* g);
    // Slides the panel out or in (a slide under way turns back); nothing when it cannot hide.
    void toggle();
    // Settles at once.
    void set_shown();
    void set_hidden();
    void forget_icon(const Item& item);

    State state() const { return m_state; }
    bool is_hideable() const { return m_hideable; }
    const math::Point2<float>& position() const { return m_position; }
    const std::vector<SlotPtr>& slots() const { return m_slots; }
    // An empty slot for an index not in the list.
    const Slot& slot(std::int32_t index) const;
    lib::ImagesCache& images() { return m_images; }

private:
    bool is_bought(const core::TrophyId& id) const;
    void load_chapter(std::int32_t chapter);
    // Walks the slots down the column: each takes the next home of a slot that still sells.
    void pack(bool glide);
    void start_slide(float to, const lib::ValueMoverParams& params, const char* sound);
    void set_toggle_images(const std::string& images_node);

    TrophyScreen* m_screen;
    core::CampaignPlayer* m_player;
    popcap::ImageTextPushButton* m_toggle;
    lib::ImagesCache m_images;
    std::vector<SlotPtr> m_slots;
    std::unique_ptr<Slot> m_empty_slot;
    std::int32_t m_chapter = not_loaded;
    State m_state = hidden;
    lib::ValueMover m_slide;
    math::Point2<float> m_position;
    math::Point2<int> m_shown_position, m_hidden_position;
    math::Point2<int> m_toggle_offset;
    bool m_hideable = true;
    math::Point2<int> m_price_offset, m_title_offset;
    Sexy::Color m_price_color, m_title_color;
};

} // namespace tarvo::game::gui
