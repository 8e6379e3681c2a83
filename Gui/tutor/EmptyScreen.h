#pragma once
// The tutor's overlay ("menu/empty_screen"), pushed modally over the screen that hosts the tutor
// while a lesson shows: a black veil over the screen below, or a copy of that screen fading from
// colour to black and white. The lesson's tooltips are its children, and their region pictures
// stay uncovered (no veil there, or still in colour). It pops itself once no tooltip is enabled
// or a close was asked for (a click after two seconds, a tooltip's OK), then tells the manager.
#include "Gui/screens/BasicScreen.h"
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy
namespace tarvo::popcap {
class ScreenSystem;
}

namespace tarvo::game::gui {

class TutorLessonsManager;
class TutorTooltip;

class EmptyScreen : public BasicScreen {
public:
    static constexpr const char* skin_path_name = "menu/empty_screen";
    // A click closes the overlay only once it has been up strictly longer than this.
    static constexpr float click_close_delay = 2.0f;

    enum Kind { veil_kind = 0, black_and_white_kind = 1 };

    using TooltipPtr = boost::shared_ptr<TutorTooltip>;
    // Seconds of the application clock.
    using Clock = boost::function<float()>;

    // The screen below is the system's top screen now (the overlay is not pushed yet); alpha is
    // the veil's opacity, 0 to 255. The manager may be null (told nothing on closing).
    EmptyScreen(popcap::ScreenSystem* system, TutorLessonsManager* manager, int alpha);
    ~EmptyScreen() override;

    // Makes the tooltip a child of the root control and opens its region picture in the veil
    // or the grey copy. The manager adds every region before it pushes the overlay.
    void add_region(const TooltipPtr& tooltip);
    // Closes every region's tooltip; the overlay pops itself on its next frame on top.
    void request_close();
    // What a close-all tooltip's OK button asks of its overlay: the same as request_close.
    void close_all() { request_close(); }

    // The application's clock unless set (tests drive their own).
    void set_clock(Clock clock);

    int kind() const;
    bool close_requested() const;
    const std::vector<TooltipPtr>& regions() const;
    // Kind 0: the veil; kind 1 with a screen below: the colour and grey copies. Null otherwise.
    Sexy::MemoryImage* veil() const;
    Sexy::MemoryImage* colour_image() const;
    Sexy::MemoryImage* grey_image() const;
    // Kind 1: the grey copy's opacity, 0 to 255.
    float grey_alpha() const;

    void on_activated() override;
    void on_calculate(float dt) override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    struct Impl_;

private:
    std::unique_ptr<Impl_> m_impl;
};

// Kind 1's cut-out: under the mask placed at `at` (clipped to the images), the grey pixel takes
// the colour pixel's weight by the mask's alpha f: all of it at 255, none at 0, else
// (colour * f + grey * (255 - f)) >> 8 on each channel, alpha included. Images of different
// sizes are left alone.
void copy_colour_through_mask(Sexy::MemoryImage& grey, Sexy::MemoryImage& colour,
                              const math::Point2<int>& at, Sexy::Image& mask);

} // namespace tarvo::game::gui
