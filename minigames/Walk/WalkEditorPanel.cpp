/*
 * Connects two screen controls with the walk's editor, in both directions. On each step update
 * compares the editor's selection with the one last shown and lets refresh fill the controls;
 * Enter or a click runs apply, which parses the text and hands the values back. The turns travel
 * as text, written by format_turn_list and read by parse_turn_list. A small slot object stands in
 * for the panel until edit mode is first entered.
 */
#include "minigames/Walk/WalkEditorPanel.h"

#include "base/util/Text.h"
#include "minigames/Walk/Walk.h"
#include "popcap/Control.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageCheckButton.h"

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace tarvo::game::gui {

namespace {

const char* const panel_skin_path = "menu/MiniGameScreen/WalkEditor";

// Two selections without a living path are equal whatever their indices, so having nothing
// selected does not cause a refresh on every step.
bool same_point(const walk::PathPointID& a, const walk::PathPointID& b) {
    const boost::shared_ptr<walk::WalkEnemyPath> pa = a.path.lock(), pb = b.path.lock();
    if (!pa && !pb)
        return true;
    return pa == pb && a.point_index == b.point_index;
}

// The selected point of a path that still exists; null otherwise.
walk::WalkPathPoint* selected_point(walk::WalkEditor& editor) {
    // The selected index can be out of date after points were erased, hence the range check. The
    // returned pointer leads into the path's own vector: the editor's list keeps the path alive,
    // but adding or erasing points makes the pointer invalid, so use it at once.
    const boost::shared_ptr<walk::WalkEnemyPath> path = editor.selected().path.lock();
    const int index = editor.selected().point_index;
    if (!path || index < 0 || std::size_t(index) >= path->points.size())
        return nullptr;
    return &path->points[std::size_t(index)];
}

// WalkEditor here is this namespace's panel, not walk::WalkEditor. Once made, the panel stays and
// is stepped in play mode too, which is how its controls get hidden again.
class WalkEditorSlot : public MiniGamePanel {
public:
    WalkEditorSlot(popcap::Control* root, walk::Walk& walk) : m_root(root), m_walk(walk) {}
    void update(float dt) override {
        if (!m_panel && m_walk.mode() == walk::Walk::edit)
            m_panel = std::make_unique<WalkEditor>(m_root, m_walk);
        if (m_panel)
            m_panel->update(dt);
    }

private:
    popcap::Control* m_root;
    walk::Walk& m_walk;
    std::unique_ptr<WalkEditor> m_panel;
};

} // namespace

std::optional<FloatPair> parse_float_pair(const std::string& text) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos)
        return std::nullopt;
    // atof stops at the first character that cannot belong to the number, so the first call ends
    // at the semicolon: "0.5; 2" gives 0.5 and 2. With nothing after the semicolon the second call
    // meets the terminator and gives 0.
    return FloatPair(float(std::atof(text.c_str())),
                     float(std::atof(text.c_str() + semicolon + 1)));
}

// Text between groups is skipped, as only the next "(" is looked for; the trailing comma of
// format_turn_list therefore does no harm. "(1;2),(3),(4;5)" gives just (1, 2), since the second
// group ends the list. Empty text gives an empty list, so clearing the box and pressing Enter
// removes the point's turns.
std::vector<FloatPair> parse_turn_list(const std::string& text) {
    std::vector<FloatPair> list;
    std::size_t open = text.find('(');
    while (open != std::string::npos) {
        const std::size_t close = text.find(')', open);
        // A group's numbers end at its ")": a group without ";" never borrows the next one's.
        const std::optional<FloatPair> pair = parse_float_pair(text.substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        if (!pair)
            break;
        list.push_back(*pair);
        if (close == std::string::npos)
            break;
        open = text.find('(', close);
    }
    return list;
}

std::string format_turn_list(const std::vector<FloatPair>& list) {
    std::string text;
    for (const FloatPair& pair : list)
        text += "(" + to_string_vector2(math::Vector2<float>{pair.first, pair.second}) + "),";
    return text;
}

WalkEditor::WalkEditor(popcap::Control* root, walk::Walk& walk)
    : m_walk(walk), m_edit_box(std::make_unique<popcap::EditBox>(
                        root->impl(), std::string(panel_skin_path) + "/path_point_rotations")),
      m_check_button(std::make_unique<popcap::ImageCheckButton>(root, std::string(panel_skin_path) +
                                                                          "/path_circular")) {
    // This hint stays until the first path point is selected: m_shown starts empty and so equals
    // an empty selection, and update returns before refresh.
    m_edit_box->set_text(L"(<dangle>;<dtime>), ...");
    m_edit_box->set_enter_action([this](const std::wstring&) { apply(); });
    m_check_button->set_check_action([this](bool) { apply(); });
}

// Defined here because the header only declares the two control types, and destroying the
// unique_ptrs needs them complete.
WalkEditor::~WalkEditor() = default;

popcap::EditBox& WalkEditor::edit_box() const {
    return *m_edit_box;
}

popcap::ImageCheckButton& WalkEditor::check_button() const {
    return *m_check_button;
}

void WalkEditor::update(float) {
    update();
}

void WalkEditor::update() {
    if (m_walk.mode() == walk::Walk::play) {
        m_edit_box->SetVisible(false);
        m_check_button->set_visible(false);
        return;
    }
    const walk::WalkEditor& editor = m_walk.editor();
    if (editor.target() == walk::WalkEditor::enemies) {
        m_edit_box->SetVisible(true);
        m_check_button->set_visible(true);
        // Without this return the box would be filled again on each step and overwrite what is
        // being typed.
        if (same_point(editor.selected(), m_shown))
            return;
        m_shown = editor.selected();
    } else {
        m_edit_box->SetVisible(false);
    }
    refresh();
}

void WalkEditor::refresh() {
    walk::WalkEditor& editor = m_walk.editor();
    // A control that reports while it is being set would run apply halfway, with the new point's
    // turns beside the previous path's circular flag, and write that mixture into the selected
    // path.
    m_refreshing = true;
    if (editor.target() == walk::WalkEditor::enemies) {
        const boost::shared_ptr<walk::WalkEnemyPath> path = editor.selected().path.lock();
        const walk::WalkPathPoint* point = selected_point(editor);
        if (path && point) {
            std::vector<FloatPair> turns;
            for (const walk::WalkRotation& r : point->rotations)
                turns.emplace_back(r.dangle, r.dtime);
            m_edit_box->set_text(widen(format_turn_list(turns)));
            m_check_button->set_checked(path->circular);
        } else {
            m_edit_box->set_text(std::wstring());
            m_check_button->set_checked(false);
        }
    } else {
        m_check_button->set_checked(editor.new_segment_flag() != 0);
    }
    m_refreshing = false;
}

// Reads both controls whichever one reported, so a click on the check button also takes over turns
// typed without Enter.
void WalkEditor::apply() {
    if (m_refreshing)
        return;
    walk::WalkEditor& editor = m_walk.editor();
    if (editor.target() == walk::WalkEditor::obstacles) {
        editor.set_new_segment_flag(m_check_button->is_checked() ? 1 : 0);
        return;
    }
    if (!editor.selected().path.lock())
        return;
    std::vector<walk::WalkRotation> rotations;
    for (const FloatPair& pair : parse_turn_list(to_narrow(m_edit_box->text())))
        rotations.push_back({pair.first, pair.second});
    editor.set_point_rotations(rotations);
    editor.set_path_circular(m_check_button->is_checked());
}

boost::shared_ptr<MiniGamePanel> make_walk_editor_slot(popcap::Control* root, walk::Walk& walk) {
    return boost::make_shared<WalkEditorSlot>(root, walk);
}

} // namespace tarvo::game::gui
