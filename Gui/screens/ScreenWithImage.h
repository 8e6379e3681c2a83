#pragma once
// A full-screen picture that reacts to a click, such as the image shown at exit.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <functional>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class ScreenWithImage : public BasicScreen {
public:
    ScreenWithImage(popcap::ScreenSystem* system, const boost::shared_ptr<Sexy::Image>& image,
                    std::function<void()> on_click);
    ~ScreenWithImage() override;

    void set_on_popped(std::function<void()> callback) { m_on_popped = std::move(callback); }

    void on_screen_control_draw(Sexy::Graphics* g) override;
    void on_click() override;
    void on_popped() override;

private:
    boost::shared_ptr<Sexy::Image> m_image;
    std::function<void()> m_on_click;
    std::function<void()> m_on_popped;
};

// On the application's screen system; null before the application made it.
boost::shared_ptr<ScreenWithImage>
make_screen_with_image(const boost::shared_ptr<Sexy::Image>& image, std::function<void()> on_click);

} // namespace tarvo::game::gui
