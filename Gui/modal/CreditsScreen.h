#pragma once
// The credits ("menu/credits"), opened from the options: the picture
// "data\Gui\Backgrounds\credits-background" with the slide show of "menu/credits/slides" over
// it, looping until "ok" or Esc closes the screen.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace tarvo::popcap {
class ImageTextPushButton;
class Skin;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class SlideShow;
struct SlideShowSettings;

// The slide show a node of the common skin describes: nothing said without "slide_time".
SlideShowSettings read_slide_show_settings(popcap::Skin& common, const std::string& node);

class CreditsScreen : public BasicScreen {
public:
    static constexpr const char* skin_path_name = "menu/credits";
    static constexpr const char* background_path = "data/Gui/backgrounds/credits-background";

    static boost::shared_ptr<CreditsScreen> create(popcap::ScreenSystem* system);
    explicit CreditsScreen(popcap::ScreenSystem* system);
    ~CreditsScreen() override;

    popcap::ImageTextPushButton& ok_button();
    const SlideShow& slides() const;

    // The slides advance by the screen system's step.
    void on_calculate(float dt) override;
    // Always closes the top screen.
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::gui
