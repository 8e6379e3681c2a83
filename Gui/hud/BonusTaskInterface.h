#pragma once
// The bonus task box of the in-level interface: a title line and one numbered line per bonus
// element still to find. It slides in when the level's task list has bonus elements, crosses
// out each line whose element leaves the bonus task, and slides out once the last is gone. A
// click on a line can spend a hint on its element.
#include "Gui/hud/InterfaceElementBasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"
#include "platform/sexy/graphics/Color.h"
#include "support/ImagesCache.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {
class Font;
class Image;
} // namespace Sexy
namespace tarvo::game::core {
class Session;
}
namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {

class HudDesktop;

// The box's skin node.
extern const char* const bonus_task_skin_path;
extern const char* const bonus_task_box_image;

class BonusTaskInterface : public InterfaceElementBasicRenderer {
public:
    enum State { appearing = 0, shown = 1, disappearing = 2, hidden = 3 };
    static constexpr std::int32_t draw_layer = draw_keys::topmost_layer;
    static constexpr std::int32_t order_over_panel = draw_keys::bonus_task_over_panel_order;
    static constexpr std::int32_t order_under_panel = draw_keys::bonus_task_under_panel_order;

    struct Item {
        std::wstring text;
        std::vector<boost::shared_ptr<Sexy::Image>> lines;
        // -2 for the title.
        int number = 0;
        // -10 for the title, else the task element's index.
        int element_index = 0;
        int y = 0;
        bool crossed = false;
        boost::shared_ptr<DisappearanceByCross> effect;

        int height() const;
        bool is_title() const { return element_index == -10; }
    };

    // A box picture that does not load is logged naming the file; the box then never shows.
    BonusTaskInterface(popcap::Control* desktop_control, core::Session* session);
    ~BonusTaskInterface() override;

    bool is_finished() override { return false; }
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics&) override {}
    void update(float dt) override;
    bool visible_while_paused() const override { return true; }

    // Hidden with no lines, from any state.
    void clear();
    // The target position with the box picture's size; empty without the picture.
    math::RectI box_rect() const;
    void on_select_press(const math::Point2<int>& p);
    void on_context_press(const math::Point2<int>& p);

    bool has_box_image() const { return bool(m_box_image); }
    int state() const { return m_state; }
    const std::vector<Item>& items() const { return m_items; }
    const math::Point2<int>& source() const { return m_source; }
    const math::Point2<int>& target() const { return m_target; }
    const math::Point2<float>& current_position() const { return m_current; }
    const math::RectI& elements_box() const { return m_elements_box; }
    // The element line under the point; null over the title or outside.
    const Item* item_at(const math::Point2<int>& p) const;

private:
    logic::Game* game() const;
    void rebuild_items();
    void refresh_text(Item& item);
    std::wstring item_text(const Item& item) const;
    void on_erase(const logic::GameAction& packet);
    void place_lines();

    HudDesktop* m_desktop;
    lib::ImagesCache m_images;
    logic::GamePacketClient m_client;
    int m_state = hidden;
    boost::shared_ptr<Sexy::Image> m_box_image;
    Sexy::Font* m_title_font = nullptr;
    Sexy::Font* m_items_font = nullptr;
    Sexy::Color m_title_color;
    Sexy::Color m_items_color;
    boost::shared_ptr<Sexy::Image> m_cross_image;
    boost::shared_ptr<Sexy::Image> m_instrument_image;
    math::Point2<int> m_source;
    math::Point2<int> m_target;
    math::Point2<float> m_current;
    lib::ValueMover m_mover;
    std::vector<Item> m_items;
    math::RectI m_elements_box;
    DisappearanceByCrossParams m_cross_params;
};

} // namespace tarvo::game::gui
