/*
 * Draws one picture at the screen's origin and hands two events, the click and the pop, to
 * callbacks that the opener supplies. A click closes nothing by itself: whatever should follow it
 * belongs in the click callback. An unset callback means the event ends here.
 */
#include "Gui/screens/ScreenWithImage.h"

#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Control.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {
using popcap::config_screen_lx;
using popcap::config_screen_ly;
} // namespace

ScreenWithImage::ScreenWithImage(popcap::ScreenSystem* system,
                                 const boost::shared_ptr<Sexy::Image>& image,
                                 std::function<void()> on_click)
    : BasicScreen(system, std::string()), m_image(image), m_on_click(std::move(on_click)) {
    // The control takes the configured screen size, not the picture's, so a smaller or missing
    // image leaves its area unchanged.
    control()->set_position(math::Point2<int>(0, 0));
    control()->set_dimensions(
        math::Dimensions2<int>(config_screen_lx.value(), config_screen_ly.value()));
}

ScreenWithImage::~ScreenWithImage() = default;

void ScreenWithImage::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (m_image && g)
        g->DrawImage(m_image.get(), 0, 0);
}

void ScreenWithImage::on_click() {
    if (m_on_click)
        m_on_click();
}

void ScreenWithImage::on_popped() {
    BasicScreen::on_popped();
    if (m_on_popped)
        m_on_popped();
}

boost::shared_ptr<ScreenWithImage>
make_screen_with_image(const boost::shared_ptr<Sexy::Image>& image,
                       std::function<void()> on_click) {
    GameAppBase* app = get_app();
    // The screen is only built here; pushing it is left to the caller, who must expect an empty
    // pointer.
    if (!app || !app->screens())
        return {};
    return boost::make_shared<ScreenWithImage>(app->screens(), image, std::move(on_click));
}

} // namespace tarvo::game::gui
