#pragma once
// The heads-up panel of a hidden-object level: its background with the menu, campaign,
// restart, close-window, dialog and hint buttons, the hint meter, the clock of the campaign's
// play time, the level score, the fouls indicator, the frame of an object's separate window,
// and the task list and bonus task panels it hands to the desktop as renderers at level start.
// The game desktop makes one per level and owns it; the panel reaches the level only through
// that desktop (HudDesktop), the level's logic and the session's packet bus.
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy
namespace tarvo::popcap {
class Control;
}
namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class BonusTaskInterface;
class Ghost;
class TaskListInterface;

// The panel's skin node.
extern const char* const interface_skin_path;

// Whether the image's pixel at p is opaque enough to count: its alpha (the top 8 bits of the
// 32-bit pixel) reaches min(255, "visible_pixel_alpha" x (factor + 1)). False without pixel
// data and outside the image. The skin value ("menu/game" of the common skin) is read on the
// first test that needs it, which raises when it is missing.
bool is_image_pixel_visible(Sexy::Image* image, const math::Point2<int>& p, float factor);
// The next test reads the skin value again (for tests that change the skin).
void forget_interface_visible_pixel_alpha();

// The frame of a separate window from the image's four corners, each a quarter of the
// rectangle; an image smaller than the rectangle is not drawn. Answers whether it drew.
bool draw_window_frame(Sexy::Graphics& g, Sexy::Image& frame, const math::RectI& rect);

class Interface {
public:
    // Three corners of the parallelogram the flying coins aim at.
    struct CoinsArea {
        bool empty = true;
        math::Point2<float> p0, p1, p2;
    };

    // The desktop is the parent of the panel's controls and must be a HudDesktop for the
    // panel to reach its level.
    Interface(popcap::Control* desktop, core::Session* session);
    virtual ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    // The cursor type the panel's parts ask for in this frame; -1 for none.
    int cursor_request() const;
    void set_cursor_request(int cursor);
    bool visible() const;
    void set_visible(bool visible);
    // Visible, the desktop enabled, not editing and a level shown.
    bool is_shown() const;
    // dt: game seconds since the desktop's previous scene drawing; the clock is not used.
    void draw(Sexy::Graphics& g, float dt, float clock);

    // Packet 2: the task panels empty so that the level's new objects rebuild them.
    void clear_task_panels();
    // The restart: the same, the hint image reset too.
    void reset_task_panels();
    // No packet reaches the panel any more.
    void disconnect();

    // Null while the level has no task list panel.
    TaskListInterface* task_list_interface();
    BonusTaskInterface* bonus_task_interface();
    popcap::Control* campaign_button();
    // Null without a hint button.
    popcap::Control* tip_button();
    void set_menu_callback(const boost::function<void()>& callback);
    void set_campaign_callback(const boost::function<void()>& callback);
    // The campaign button's action: false while screens change, off the top screen or
    // without a callback.
    bool on_campaign();
    // The last ghost of the fouls indicator; empty when there is none.
    boost::shared_ptr<Ghost> pop_ghost();
    // The ghosts the fouls indicator shows.
    std::size_t ghosts_num() const;
    // A point on an opaque pixel of the background: the level does not get the click.
    bool is_over_visible_pixel(const math::Point2<int>& p) const;
    // The panel with its renderers and controls, sized from (0, 0) to the background's far
    // corner; empty without a background.
    boost::shared_ptr<Sexy::MemoryImage> render_to_image();

    const CoinsArea& coins_area() const;
    math::RectI bonus_task_rect() const;
    bool is_bonus_task_shown() const;
    std::size_t task_elements_count() const;
    // 0..255; 0 for an index out of range.
    int task_element_alpha(std::size_t index) const;
    math::RectI fouls_rect() const;
    math::RectI background_rect() const;
    math::RectI tip_button_rect() const;
    math::RectI time_rect() const;
    math::RectI score_rect() const;
    void set_controls_enabled(bool enabled);
    void set_controls_visible(bool visible);

    // What the clock and the score show now.
    const std::wstring& time_text() const;
    const std::wstring& score_text() const;
    // Whole seconds as hours:minutes:seconds, each at least two digits, hours unlimited.
    static std::wstring clock_text(long long seconds);

    class Impl_;

private:
    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui
