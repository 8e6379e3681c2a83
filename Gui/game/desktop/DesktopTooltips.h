#pragma once
// The desktop's tooltips: the scene's tooltip renderers that packet 71 asks for, and the hover
// tooltip with an object's title that packet 72 sets or clears.
namespace tarvo::game::logic {
struct GameAction;
}

namespace tarvo::game::gui {

class GameDesktop;

class DesktopTooltips {
public:
    explicit DesktopTooltips(GameDesktop& desktop);

    void create_tooltip(const logic::GameAction& action);
    void show_title_tooltip(const logic::GameAction& action);

private:
    GameDesktop& m_desktop;
};

} // namespace tarvo::game::gui
