#pragma once
// The tutor's text box: a tooltip frame around a lesson text with an OK button below it
// (none for `no_button`), either centred in a rectangle or placed by its pointer next to a
// spot of the screen. A pointer tooltip may carry a region picture, which the tutor overlay
// leaves undimmed, and a lit point the level's lighting keeps bright while it is open.
// Closing is once only; destroying an open tooltip closes it.
#include "base/util/Math.h"
#include "popcap/Tooltip.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Sexy {
class Image;
}
namespace tarvo::popcap {
class ImageTextPushButton;
class StaticText;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class TutorLessonsManager;

enum TutorTooltipStyle : std::int32_t {
    // OK closes this tooltip.
    close_self = 0,
    // OK closes every tooltip of the overlay, which ends the lesson.
    close_all = 1,
    // No OK button: the overlay or the lesson closes it.
    no_button = 2,
};

// The part of the screen the overlay leaves undimmed: the picture's alpha at its top-left
// screen position. No picture, no cut-out.
struct TutorRegion {
    int x = 0;
    int y = 0;
    boost::shared_ptr<Sexy::Image> image;
};

class TutorTooltip : public popcap::Tooltip {
public:
    // The frame, padding, "/text", "/font" and colour of the skin path; the OK button is
    // "menu/tutor/tooltip/ok" for every frame.
    TutorTooltip(const std::string& skin_path, TutorTooltipStyle style);
    ~TutorTooltip() override;

    void set_text(const std::wstring& text);
    void set_width_limit(int pixels);
    // The text wrapped to the width limit (a third of the window's width at 0), the button
    // centred below it, the frame around both.
    void relayout() override;
    void set_region(const TutorRegion& region);
    const TutorRegion& region() const;
    // The point stays lit on the manager's level lighting until the tooltip closes (nothing
    // without a lighting; nothing to undo once the manager is gone).
    void light_target(TutorLessonsManager* manager, const math::Point2<int>& point);
    // The manager's game is paused now and resumed when the tooltip closes (unless the manager
    // is gone by then).
    void pause_game_while_shown(TutorLessonsManager* manager);
    // Run once, when the tooltip closes.
    void set_on_close(const boost::function<void()>& on_close);
    // The overlay that shows the tooltip sets how a `close_all` OK closes all of its
    // tooltips.
    void set_close_all(const boost::function<void()>& close_all);
    // Undoes the light and the pause, runs the close action, then the tooltip is disabled,
    // hidden and detached. Only the first call acts.
    void close();
    bool is_closed() const;
    // What the OK button does.
    void on_ok_clicked();

    TutorTooltipStyle style() const;
    int width_limit() const;
    popcap::StaticText& text();
    popcap::ImageTextPushButton& ok_button();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

using TutorTooltipPtr = boost::shared_ptr<TutorTooltip>;

// Placement bounds: right and bottom exclusive.
using TutorBounds = math::RectI;

TutorTooltipPtr make_tooltip(const std::string& skin_path, const std::wstring& text,
                             TutorTooltipStyle style);
// "menu/tutor/tooltip" centred in the rectangle (halves truncated toward zero).
TutorTooltipPtr make_centered_tooltip(const std::wstring& text, const TutorBounds& rect,
                                      TutorTooltipStyle style);
// "menu/tutor/tooltip_with_pointer" with its pointer at the target, 20 px from its corner,
// inside the configured screen; a box that leaves the 1024 x 768 screen goes to (0, 0).
TutorTooltipPtr make_pointer_tooltip(const std::wstring& text, const math::Point2<int>& target,
                                     const TutorRegion& region, TutorTooltipStyle style);
// The same, and the target stays lit on the level's lighting while the tooltip is open.
TutorTooltipPtr make_lit_pointer_tooltip(const std::wstring& text, TutorLessonsManager* manager,
                                         const math::Point2<int>& target, const TutorRegion& region,
                                         TutorTooltipStyle style);
// Above the target, its pointer corner offset px right of it; mirrored to the right or below
// where the box would leave the bounds on the left or the top, clamped on the right and the
// bottom. A box taller than half the bounds is first laid out wider.
void place_at_point(TutorTooltip& tooltip, int px, int py, int offset, const TutorBounds& bounds);

// The control's rectangle (position and size) in its parent.
TutorBounds control_rect(const popcap::Control& control);

} // namespace tarvo::game::gui
