#pragma once
// The mini-game screen's developer panel of the walk in mode edit: a text box with the turns of
// the selected point of an enemy path, "(dangle; dtime)," one after another, and a check button
// with that path's circular flag, or while obstacles are edited the editor's new segment flag.
// Enter in the box and a click on the button hand the values to the walk's editor.
#include "Gui/minigame/MiniGameScreen.h"
#include "minigames/Walk/WalkEditor.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::popcap {
class Control;
class EditBox;
class ImageCheckButton;
} // namespace tarvo::popcap

namespace tarvo::walk {
class Walk;
}

namespace tarvo::game::gui {

using FloatPair = std::pair<float, float>;

// The two numbers of "a;b", each read as the C library's atof reads (0 for no number); none
// without a ";".
std::optional<FloatPair> parse_float_pair(const std::string& text);
// Groups "(a;b)" in order; the list ends at a group without ";". A last group may lack its ")".
std::vector<FloatPair> parse_turn_list(const std::string& text);
// "(a; b)," for each pair, nothing between; parse_turn_list reads it back.
std::string format_turn_list(const std::vector<FloatPair>& list);

class WalkEditor : public MiniGamePanel {
public:
    // Made on the root control from "menu/MiniGameScreen/WalkEditor".
    WalkEditor(popcap::Control* root, walk::Walk& walk);
    ~WalkEditor() override;

    void update(float dt) override;
    // Shows or hides the controls by the walk's mode and the editor's target; a new selection
    // refreshes them.
    void update();
    // The controls from the editor's values.
    void refresh();
    // The editor's values from the controls.
    void apply();

    popcap::EditBox& edit_box() const;
    popcap::ImageCheckButton& check_button() const;

private:
    walk::Walk& m_walk;
    std::unique_ptr<popcap::EditBox> m_edit_box;
    std::unique_ptr<popcap::ImageCheckButton> m_check_button;
    walk::PathPointID m_shown;
    // The controls' own reports while refresh sets them are not the developer's.
    bool m_refreshing = false;
};

// For the walk's row: a panel that makes the editor panel once the walk is first in mode edit
// (the F4 of "debug/@cheating") and steps it from then on.
boost::shared_ptr<MiniGamePanel> make_walk_editor_slot(popcap::Control* root, walk::Walk& walk);

} // namespace tarvo::game::gui
