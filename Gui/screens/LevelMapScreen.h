#pragma once
// What the level's screens see of the campaign map, which lives above them: its level buttons,
// their tooltips and the choice of a level. The map itself derives from this.
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/LevelButton.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::gui {

class LevelMapScreen : public BasicScreen {
public:
    using LevelButtonPtr = boost::shared_ptr<LevelButton>;

    using BasicScreen::BasicScreen;
    ~LevelMapScreen() override;

    // In map order; brought up to date first when the playable levels may have changed.
    virtual const std::vector<LevelButtonPtr>& level_buttons() = 0;
    // The tooltip text the map shows over the button.
    virtual std::wstring level_tooltip_text(const LevelButton& button) const = 0;
    // The player picked the button's level.
    virtual void on_level_click(const LevelButton& button) = 0;
};

} // namespace tarvo::game::gui
