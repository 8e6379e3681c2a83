#pragma once
// The options asked for from the in-level menu ("menu/OptionsScreen"): "close" (also Enter and
// Esc) closes the screen and then tells its creator, which resumes the level. The settings
// themselves come with the front end's options.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class OptionsScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/OptionsScreen";
    static constexpr std::size_t close_button = 0;

    static boost::shared_ptr<OptionsScreen> create(popcap::ScreenSystem* system,
                                                   boost::function<void()> on_close);
    OptionsScreen(popcap::ScreenSystem* system, boost::function<void()> on_close);

    void set_on_close(boost::function<void()> on_close) { m_on_close = std::move(on_close); }

    void on_forward() override;
    void on_back() override;

private:
    boost::function<void()> m_on_close;
};

} // namespace tarvo::game::gui
