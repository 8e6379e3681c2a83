/*
 * Sells trophies from a panel of slots that slides in and out of the trophy room. A slot holds a
 * list of trophies and offers one that is not yet bought; what is bought is read from the player
 * at every look-up, so a purchase shows up without the panel being told. Loading a chapter builds
 * the slots from the skin, update() moves slots with something left to sell into the places of
 * sold-out ones, and draw() paints the result. Slot rectangles are relative to the panel, so
 * drawing, hit tests and arrow buttons all take m_position into account. A click only opens a
 * modal screen; the purchase itself is left to the caller's callback.
 */
#include "Gui/frontend/TrophyScreenBuyInterface.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ChapterDescriptor.h"
#include "Gui/modal/TrophyBuyScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/TextImages.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

using BuyInterface = TrophyScreen::BuyInterface;

// These paths build on one another, so their order matters: initialisation within one source file
// runs from top to bottom.
const std::string shop_node = std::string(BuyInterface::node) + "/BuyInterface";
const std::string slot_node = shop_node + "/Slot";
const std::string scrolling_node = slot_node + "/items_scrolling";
const lib::ValueMoverParams glide_motion(100, 100, 100);

// Two integers ("10;20").
math::Point2<int> pair_attribute(popcap::Skin& skin, const std::string& node,
                                 const std::string& attr) {
    return lib::string_to_point2i(skin.string_value(node, attr), true);
}

// A null image is skipped, so callers may pass art that failed to load. With exact the fraction is
// kept for smooth movement, otherwise it is cut off: an image 25 wide centred on 100 starts at
// 87.5 or at 87.
void draw_centred(Sexy::Graphics* g, Sexy::Image* image, float cx, float cy, bool exact) {
    if (!image)
        return;
    const float x = cx - float(image->GetWidth()) / 2, y = cy - float(image->GetHeight()) / 2;
    if (exact)
        g->DrawImageF(image, x, y);
    else
        g->DrawImage(image, int(x), int(y));
}

} // namespace

// Slot

BuyInterface::Slot::Slot(BuyInterface* owner, std::int32_t index)
    : m_owner(owner), m_index(index) {}

BuyInterface::Slot::~Slot() = default;

// The shared empty slot has no owner, and for it nothing counts as bought.
bool BuyInterface::Slot::is_bought(std::size_t i) const {
    return m_owner && m_owner->is_bought(m_items[i].id);
}

// Looks for an unbought trophy from m_current onwards, then backwards, and stores where it ended.
// With three trophies and m_current 1, buying number 1 moves the slot to 2; once 2 is bought as
// well it falls back to 0. An empty or sold-out slot ends at -1 and gives null. Since the call may
// change m_current, read the index only after it.
const BuyInterface::Item* BuyInterface::Slot::current_item() {
    const std::int32_t count = std::int32_t(m_items.size());
    std::int32_t i = std::max(m_current, 0);
    while (i < count && is_bought(std::size_t(i)))
        ++i;
    if (i >= count) {
        i = std::min(m_current, count - 1);
        while (i >= 0 && is_bought(std::size_t(i)))
            --i;
    }
    m_current = i;
    return i >= 0 && i < count ? &m_items[std::size_t(i)] : nullptr;
}

// Steps over bought trophies to the nearest unbought one on the left; with none there the slot
// stays where it is.
void BuyInterface::Slot::prev_item() {
    for (std::int32_t i = m_current - 1; i >= 0; --i)
        if (!is_bought(std::size_t(i))) {
            m_current = i;
            return;
        }
}

void BuyInterface::Slot::next_item() {
    for (std::int32_t i = m_current + 1; i < std::int32_t(m_items.size()); ++i)
        if (!is_bought(std::size_t(i))) {
            m_current = i;
            return;
        }
}

void BuyInterface::Slot::update_arrows() {
    // From the trophy shown now: a purchase since the last look-up moved it.
    current_item();
    // An arrow is enabled only if an unbought trophy lies on its side, which is the same test
    // prev_item() and next_item() use to find a target.
    bool before = false, after = false;
    for (std::int32_t i = 0; i < std::int32_t(m_items.size()); ++i) {
        if (is_bought(std::size_t(i)))
            continue;
        before |= i < m_current;
        after |= i > m_current;
    }
    if (m_left)
        m_left->set_enabled(before);
    if (m_right)
        m_right->set_enabled(after);
}

// The horizontal move is immediate, only the vertical one glides. pack() asks for the same place
// on every update, so an unchanged target must return early or the glide would restart each time
// and never finish.
void BuyInterface::Slot::move_to(const math::Point2<float>& place, bool glide) {
    if (place.x == m_target.x && place.y == m_target.y)
        return;
    m_target = place;
    // The far edge is computed first because the width is still read from the old x0.
    rect.x1 = place.x + (rect.x1 - rect.x0);
    rect.x0 = place.x;
    if (glide) {
        m_glide.start(rect.y0, place.y, glide_motion);
        return;
    }
    m_glide = lib::ValueMover();
    // The mover's value is kept equal to the slot's y, so both agree when no glide is running.
    m_glide.m_value = place.y;
    rect.y1 = place.y + (rect.y1 - rect.y0);
    rect.y0 = place.y;
}

void BuyInterface::Slot::update(float dt) {
    if (m_glide.m_complete)
        return;
    m_glide.update(dt);
    // The height is taken before y0 changes, so the slot moves without being stretched.
    const float height = rect.y1 - rect.y0;
    rect.y0 = m_glide.m_value;
    rect.y1 = rect.y0 + height;
}

// Reads the owner's position, so it may only be called on slots that have an owner, never on the
// shared empty slot.
void BuyInterface::Slot::place_arrows() {
    // The arrows follow the slot, so they glide with it.
    const math::Point2<float>& panel = m_owner->m_position;
    const auto at = [&](const math::Point2<int>& offset) {
        return math::Point2<int>(int(std::lround(panel.x + rect.x0)) + offset.x,
                                 int(std::lround(panel.y + rect.y0)) + offset.y);
    };
    if (m_left)
        m_left->set_position(at(m_left_offset));
    if (m_right)
        m_right->set_position(at(m_right_offset));
}

void BuyInterface::Slot::show_arrows(bool visible) {
    if (m_left)
        m_left->set_visible(visible);
    if (m_right)
        m_right->set_visible(visible);
}

// BuyInterface

BuyInterface::BuyInterface(TrophyScreen* screen, core::CampaignPlayer* player,
                           popcap::ImageTextPushButton* toggle)
    : m_screen(screen), m_player(player), m_toggle(toggle),
      m_empty_slot(std::make_unique<Slot>(nullptr, -1)) {
    if (m_toggle) {
        // The offset must be read before set_shown() below, which moves the button to the panel
        // position plus this offset. The click handler keeps a bare pointer to the panel, so the
        // button must not be clicked once the panel is gone.
        m_toggle_offset = m_toggle->position();
        m_toggle->set_on_click([this] { this->toggle(); });
    }
    popcap::Skin* common = popcap::common_skin();
    // Without a setting, or without the common skin, the panel can be hidden.
    m_hideable = !common || common->bool_value(shop_node, "hideable", true);
    if (m_hideable) {
        const lib::ImagesCache::ImagePtr panel = m_images.load_image(panel_picture);
        const int width = panel ? panel->GetWidth() : 0;
        // By default the panel hides one panel width to the left: a picture 300 wide gives x =
        // -300.
        m_hidden_position.x =
            common ? common->int_value(shop_node, "position_hide_x", -width) : -width;
    } else if (m_toggle) {
        m_toggle->set_enabled(false);
    }
    if (common) {
        // The colours have to be known before the chapter is loaded, because load_chapter()
        // renders the price and title texts into images with them.
        m_price_offset = pair_attribute(*common, slot_node, "text_position_center");
        m_title_offset = pair_attribute(*common, slot_node + "/title", "position_center");
        m_price_color = common->color(slot_node + "/price");
        m_title_color = common->color(slot_node + "/title");
    }
    // Comes before loading because load_chapter() reads m_state to decide on arrow visibility and
    // m_position to place the arrows.
    set_shown();
    load_current_chapter();
}

BuyInterface::~BuyInterface() = default;

bool BuyInterface::is_bought(const core::TrophyId& id) const {
    if (!m_player)
        return false;
    for (const core::TrophyId& bought : m_player->bought_trophies())
        if (bought == id)
            return true;
    return false;
}

// A chapter sells its own goods only if the skin gives it a background; the others share the
// chapterless set. With no player, progress or current chapter the shop is emptied and marked as
// not loaded.
void BuyInterface::load_current_chapter() {
    core::CampaignProgressBase* progress = m_player ? m_player->progress().get() : nullptr;
    const core::ChapterDescriptor* chapter = progress ? progress->chapter_curr() : nullptr;
    if (!chapter) {
        m_slots.clear();
        m_chapter = not_loaded;
        return;
    }
    popcap::Skin* common = popcap::common_skin();
    const std::string chapter_node =
        std::string(node) + "/chapter" + std::to_string(chapter->index);
    load_chapter(common && common->value_exists(chapter_node, "background") ? chapter->index
                                                                            : chapterless);
}

void BuyInterface::load_chapter(std::int32_t chapter) {
    // Loading the same chapter again keeps the slots, and with them the trophy each one is
    // showing.
    if (!m_slots.empty() && chapter == m_chapter)
        return;
    m_slots.clear();
    m_chapter = chapter;
    popcap::Skin* common = popcap::common_skin();
    popcap::Skin* language = popcap::skin();
    if (!common)
        return;
    const std::string shop = chapter == chapterless ? std::string(node) + "/items_sell"
                                                    : std::string(node) + "/chapter" +
                                                          std::to_string(chapter) + "/items_sell";
    Sexy::Font* price_font =
        language ? language->find_font(std::string(node) + "/BuyInterface/price/font") : nullptr;
    Sexy::Font* title_font = language ? language->find_font(slot_node + "/title") : nullptr;
    const bool scrolling = common->bool_value(scrolling_node, "enable", false);
    // Slots are numbered from 0 without gaps: the first one lacking a position or a size ends the
    // list, even if later numbers exist. Trophies within a slot follow the same rule, ending at
    // the first that fails to load.
    for (std::int32_t i = 0;; ++i) {
        const std::string slot_path = shop + "/slot" + std::to_string(i);
        if (!common->value_exists(slot_path, "pos") || !common->value_exists(slot_path, "size"))
            break;
        auto slot = boost::make_shared<Slot>(this, i);
        const math::Point2<int> pos = pair_attribute(*common, slot_path, "pos");
        const math::Point2<int> size = pair_attribute(*common, slot_path, "size");
        slot->rect = math::Rect::from_xywh(pos.x, pos.y, size.x, size.y);
        slot->m_home = slot->m_target = {float(pos.x), float(pos.y)};
        slot->m_glide.m_value = float(pos.y);
        for (std::int32_t j = 0;; ++j) {
            Item item;
            // The id repeats the slot and list indexes, which lets bought_items() go straight from
            // an id to its item.
            item.id = {chapter, i, j};
            if (!item.load(slot_path + "/trophy" + std::to_string(j)))
                break;
            slot->m_items.push_back(item);
            // m_prices grows in step with m_items, so one index serves both; draw() depends on
            // that.
            slot->m_prices.push_back(lib::text_to_image(std::to_wstring(item.price), price_font,
                                                        m_price_color, size.x, false));
        }
        if (language && language->text_exists(slot_path + "/title"))
            slot->m_title = lib::text_to_image(language->text(slot_path + "/title"), title_font,
                                               m_title_color, size.x, false);
        if (scrolling && m_screen) {
            // The slot owns both buttons, so the bare pointer in their handlers lives as long as
            // they do. Capturing the shared pointer instead would make the slot keep itself alive.
            Slot* raw = slot.get();
            slot->m_left = std::make_unique<popcap::ImageTextPushButton>(m_screen->control(),
                                                                         scrolling_node + "/left");
            slot->m_right = std::make_unique<popcap::ImageTextPushButton>(
                m_screen->control(), scrolling_node + "/right");
            slot->m_left_offset = slot->m_left->position();
            slot->m_right_offset = slot->m_right->position();
            slot->m_left->set_on_click([raw] { raw->prev_item(); });
            slot->m_right->set_on_click([raw] { raw->next_item(); });
            slot->show_arrows(m_state == shown);
        }
        m_slots.push_back(slot);
    }
    // The first layout is set without a glide, so slots already sold out at load time leave no
    // gap.
    pack(false);
}

// Sends each slot to the home of the k-th one, k being the number of slots before it that still
// sell something. If slot 0 of three is sold out, slot 1 takes home 0 and slot 2 takes home 1. k
// never exceeds the slot's own index, so the look-up stays in range.
void BuyInterface::pack(bool glide) {
    std::size_t k = 0;
    for (const SlotPtr& slot : m_slots) {
        slot->move_to(m_slots[k]->m_home, glide);
        if (slot->current_item())
            ++k;
        slot->place_arrows();
    }
}

// An index out of range yields the shared empty slot, so the reference is valid for any number.
const BuyInterface::Slot& BuyInterface::slot(std::int32_t index) const {
    if (index >= 0 && std::size_t(index) < m_slots.size())
        return *m_slots[std::size_t(index)];
    return *m_empty_slot;
}

// Takes a screen point and shifts it into panel coordinates. The right and bottom edges are
// outside the slot. A sold-out slot can lie on the same place as the one that replaced it, so a
// hit without an item continues the search.
const BuyInterface::Item* BuyInterface::item_at(const math::Point2<int>& p) {
    const int x = int(float(p.x) - m_position.x), y = int(float(p.y) - m_position.y);
    for (const SlotPtr& slot : m_slots) {
        const math::Rect& r = slot->rect;
        if (float(x) >= r.x0 && float(x) < r.x1 && float(y) >= r.y0 && float(y) < r.y1)
            if (const Item* item = slot->current_item())
                return item;
    }
    return nullptr;
}

void BuyInterface::try_buy_at(const math::Point2<int>& p, const BuyCallback& buy) {
    const Item* item = item_at(p);
    core::CampaignProgressBase* progress = m_player ? m_player->progress().get() : nullptr;
    if (!item || !progress || !m_screen)
        return;
    // The item pointer leads into a slot's list, which loading another chapter drops, so the
    // screen is handed a copy.
    auto screen =
        boost::make_shared<TrophyBuyScreen>(m_screen->screen_system(), Item(*item), *progress);
    screen->set_on_buy(buy);
    // Without a session controller the new screen is simply released and nothing is bought.
    if (SessionControllerBase* controller = session_controller_of(m_screen->screen_system()))
        controller->push_modal_screen(screen);
}

void BuyInterface::give_free_items(const BuyCallback& buy) {
    // Until a pass hands nothing out: a buy that does not record the trophy (the coins below
    // zero) must not loop for ever.
    for (bool changed = true; changed;) {
        changed = false;
        for (const SlotPtr& slot : m_slots) {
            const Item* item = slot->current_item();
            if (!item || item->price != 0)
                continue;
            // Copied before the purchase, since the slot moves on to another trophy afterwards and
            // the comparison below needs the old id. With two free trophies followed by one priced
            // 5, the first two passes give one each and the third changes nothing and ends the
            // loop. The callback must not load another chapter, as that would clear m_slots during
            // the walk.
            const Item copy = *item;
            buy(copy);
            const Item* next = slot->current_item();
            changed |= !next || next->id != copy.id;
        }
    }
}

std::vector<BuyInterface::Item> BuyInterface::all_items() const {
    std::vector<Item> items;
    for (const SlotPtr& slot : m_slots)
        items.insert(items.end(), slot->m_items.begin(), slot->m_items.end());
    return items;
}

// Keeps the order of the player's list. Ids from another chapter, or with a slot or number the
// loaded skin does not have, are left out.
std::vector<BuyInterface::Item> BuyInterface::bought_items() const {
    std::vector<Item> items;
    if (!m_player)
        return items;
    for (const core::TrophyId& id : m_player->bought_trophies()) {
        if (id.chapter != m_chapter || id.slot < 0 || std::size_t(id.slot) >= m_slots.size())
            continue;
        const Slot& s = *m_slots[std::size_t(id.slot)];
        if (id.number >= 0 && std::size_t(id.number) < s.m_items.size())
            items.push_back(s.m_items[std::size_t(id.number)]);
    }
    return items;
}

// The order counts: update_arrows() first settles which trophy each slot shows, pack() then sets
// targets from that, and only after the glide step are the arrows placed on the moved slots.
void BuyInterface::update(float dt) {
    for (const SlotPtr& slot : m_slots)
        slot->update_arrows();
    pack(true);
    for (const SlotPtr& slot : m_slots) {
        slot->update(dt);
        slot->place_arrows();
        if (!slot->current_item())
            slot->show_arrows(false);
    }
    if (m_state != appearing && m_state != disappearing)
        return;
    m_slide.update(dt);
    m_position.x = m_slide.m_value;
    // The arrows are separate controls placed in screen coordinates, so they need placing again
    // after the panel itself has moved.
    for (const SlotPtr& slot : m_slots)
        slot->place_arrows();
    // The end state puts the panel on its exact resting place and brings the toggle button back.
    if (m_slide.m_complete) {
        if (m_state == appearing)
            set_shown();
        else
            set_hidden();
    }
}

// Starts from the present x, so a slide reversed halfway does not jump. The toggle button is
// hidden for the duration and draw() paints its picture on the moving panel instead.
void BuyInterface::start_slide(float to, const lib::ValueMoverParams& params, const char* sound) {
    m_slide.start(m_position.x, to, params);
    if (m_toggle)
        m_toggle->set_visible(false);
    for (const SlotPtr& slot : m_slots)
        slot->show_arrows(false);
    popcap::play_sound(sound, false, false);
}

void BuyInterface::toggle() {
    if (!m_hideable)
        return;
    // A panel still sliding in counts as shown, so toggling it then sends it back out.
    if (m_state == appearing || m_state == shown) {
        m_state = disappearing;
        start_slide(float(m_hidden_position.x), lib::ValueMoverParams(100, 100, 0),
                    "data/Sound/Game/TrophyScreen/BuyInterface_start_disappear");
    } else {
        m_state = appearing;
        start_slide(float(m_shown_position.x), lib::ValueMoverParams(100, 100, 100),
                    "data/Sound/Game/TrophyScreen/BuyInterface_start_appear");
    }
}

void BuyInterface::set_toggle_images(const std::string& images_node) {
    if (!m_toggle)
        return;
    // Undoes the hiding done by start_slide() and puts the button at the panel's resting place. A
    // state whose picture is missing keeps the one it had.
    m_toggle->set_visible(true);
    m_toggle->set_position(
        {int(m_position.x) + m_toggle_offset.x, int(m_position.y) + m_toggle_offset.y});
    popcap::Skin* language = popcap::skin();
    if (!language)
        return;
    const char* const states[3] = {"/normal", "/active", "/selected"};
    for (int i = 0; i < 3; ++i)
        if (Sexy::Image* image = language->find_image(images_node + states[i]))
            m_toggle->set_state_image(image, i);
}

// Also run from the constructor, when there are no slots yet. The button gets the "hide" pictures
// here because that is what the next click does.
void BuyInterface::set_shown() {
    m_state = shown;
    m_slide = lib::ValueMover();
    m_position = {float(m_shown_position.x), float(m_shown_position.y)};
    m_slide.m_value = m_position.x;
    set_toggle_images("menu/trophy-room/hide_buy_interface");
    for (const SlotPtr& slot : m_slots) {
        slot->place_arrows();
        slot->show_arrows(slot->current_item() != nullptr);
    }
}

void BuyInterface::set_hidden() {
    m_state = hidden;
    m_slide = lib::ValueMover();
    m_position = {float(m_hidden_position.x), float(m_hidden_position.y)};
    // The fresh mover takes over the resting x, as in set_shown(), so its value and the panel
    // position match.
    m_slide.m_value = m_position.x;
    for (const SlotPtr& slot : m_slots)
        slot->show_arrows(false);
    set_toggle_images("menu/trophy-room/show_buy_interface");
}

// Uses the same key as draw(), so the path must be built the same way in both places.
void BuyInterface::forget_icon(const Item& item) {
    m_images.remove_image(icons_folder + item.fname);
}

void BuyInterface::draw(Sexy::Graphics* g) {
    if (!g)
        return;
    // Fractional positions are used only while something moves; at rest the art is drawn at whole
    // pixels.
    const bool sliding = m_state == appearing || m_state == disappearing;
    const float px = m_position.x, py = m_position.y;
    if (Sexy::Image* panel = m_images.load_image(panel_picture).get()) {
        if (sliding)
            g->DrawImageF(panel, px, py);
        else
            g->DrawImage(panel, int(px), int(py));
    }
    if (sliding && m_toggle)
        if (Sexy::Image* normal = m_toggle->state_image(0))
            g->DrawImageF(normal, px + float(m_toggle_offset.x), py + float(m_toggle_offset.y));
    Sexy::Image* background = m_images.load_image(slot_background).get();
    for (const SlotPtr& slot : m_slots) {
        const Item* item = slot->current_item();
        if (!item)
            continue;
        const bool exact = sliding || slot->is_gliding();
        const math::Rect& r = slot->rect;
        const float cx = px + (r.x0 + r.x1) / 2, cy = py + (r.y0 + r.y1) / 2;
        draw_centred(g, background, cx, cy, exact);
        // The icon is left out, and so not loaded, while the panel is hidden; the slot's other
        // parts are still drawn.
        if (m_state != hidden)
            draw_centred(g, m_images.load_image(icons_folder + item->fname).get(), cx, cy, exact);
        draw_centred(g, slot->m_title.get(), px + r.x0 + float(m_title_offset.x),
                     py + r.y0 + float(m_title_offset.y), exact);
        // The index is valid here because current_item() has just returned a trophy and stored its
        // position.
        draw_centred(g, slot->m_prices[std::size_t(slot->current_index())].get(),
                     px + r.x0 + float(m_price_offset.x), py + r.y0 + float(m_price_offset.y),
                     exact);
    }
}

} // namespace tarvo::game::gui
