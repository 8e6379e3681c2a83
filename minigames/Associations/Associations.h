#pragma once
// Associations (mini-game type 10, "associations"): a column of questions and a column of
// answers, all texts of the language file. The player clicks a question and an answer, in
// either order, to link them, and the answer glides beside its question; two answers clicked
// one after the other exchange places. The screen's test button checks the links; the game is
// complete once every question has its right answer.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class StaticText;
class XmlValues;
} // namespace tarvo::popcap

namespace tarvo::game::gui {
class BasicScreen;
}

namespace tarvo::associations {

class AssociationsSettings : public game::lib::MiniGameSettingsBase {
public:
    void load(const popcap::XmlValues& values, const std::string& path) override;
    // Refuses pairs that cannot be solved, or that the first check would solve: no right
    // answers, or one the texts do not have.
    void check_playable(std::size_t answers) const;
    // The texts are controls of the host's screen: it gives itself and its skin path before
    // load.
    void set_owner_screen(game::gui::BasicScreen* screen, const std::string& skin_path);

    std::string background_path() const { return graphics_dir + "/background"; }

    // Not owned; null until the host sets it.
    game::gui::BasicScreen* owner_screen = nullptr;
    std::string screen_skin_path;
    std::string lang_xml_path;
    std::string graphics_dir;
    math::Point2<int> questions_pos;
    math::Point2<int> questions_interval;
    // From a question's position to the place of its linked answer.
    math::Point2<int> questions_answer_shift;
    math::Point2<int> answers_pos;
    math::Point2<int> answers_interval;
    game::lib::ValueMoverParams answers_mover_params;
    // For question n, the index of its right answer.
    std::vector<unsigned> answers_right;
};

class Associations;

// One text of the game, drawn by three text controls of the owner screen (normal, hovered and
// selected looks), exactly one of them shown at the element's position.
class AssociationElement {
public:
    // The controls come from skin_path + "_normal", "_active" and "_selected"; the text is the
    // language text of lang_key.
    AssociationElement(Associations& game, const std::string& skin_path,
                       const std::string& lang_key, int index);
    virtual ~AssociationElement();
    AssociationElement(const AssociationElement&) = delete;
    AssociationElement& operator=(const AssociationElement&) = delete;

    virtual void update(float dt);
    // Only the outline of the element's area, with "debug/@draw_control_rect"; the texts are
    // drawn by the screen.
    virtual void draw(Sexy::Graphics& g);

    void set_text(const std::wstring& text);
    // Placed there at rest.
    void set_home(const math::Point2<int>& point);
    // Glides from where it is; every move postpones the tutor's reminder.
    void move_to(const math::Point2<int>& point);

    const math::Point2<int>& position() const { return m_position; }
    // Where it is going; its position at rest.
    const math::Point2<int>& move_target() const { return m_move_target; }
    int index() const { return m_index; }
    // The normal text's size, whatever look is shown.
    math::Dimensions2<int> size() const;
    // Left and top inclusive, right and bottom exclusive.
    bool contains(const math::Point2<int>& point) const;
    bool is_moving() const { return m_position != m_move_target; }
    popcap::StaticText& state_text() const;
    void show_state();

private:
    Associations& m_game;
    std::unique_ptr<popcap::StaticText> m_text_normal;
    std::unique_ptr<popcap::StaticText> m_text_active;
    std::unique_ptr<popcap::StaticText> m_text_selected;
    math::Point2<int> m_position;
    math::Point2<int> m_move_from;
    math::Point2<int> m_move_target;
    game::lib::ValueMover m_mover;
    int m_index;
};

class AssociationQuestion : public AssociationElement {
public:
    using AssociationElement::AssociationElement;
};

class AssociationAnswer : public AssociationElement {
public:
    using AssociationElement::AssociationElement;

    // The index of the question it is linked to, -1 for none.
    int link() const { return m_link; }
    void set_link(int link) { m_link = link; }
    bool is_linked() const { return m_link >= 0; }

private:
    int m_link = -1;
};

class Associations : public game::lib::MiniGameWith<AssociationsSettings> {
public:
    using ElementPtr = boost::shared_ptr<AssociationElement>;

    Associations();
    ~Associations() override;

    // Without an owner screen the texts cannot be made: logged, and the game stays empty.
    void create_game(const boost::shared_ptr<AssociationsSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void reset() override;
    void draw(Sexy::Graphics& g) override;
    // The last check found every right link.
    bool is_complete() const override;

    // The screen's test button: counts the right links of the answers at rest.
    void check_answers();

    // Not moving and under the mouse.
    bool is_hovered(const AssociationElement& element) const;
    bool is_selected(const AssociationElement& element) const;
    math::Point2<int> mouse_position() const;
    // A gliding element wins over one at rest; otherwise the last made (answers before
    // questions, higher numbers first). Null when nothing is under the point.
    AssociationElement* element_at(const math::Point2<int>& point) const;
    AssociationAnswer* answer_linked_to(const AssociationQuestion& question) const;

    // Null before create.
    const AssociationsSettings* settings() const;
    // The questions in index order, then the answers in index order.
    const std::vector<ElementPtr>& elements() const;
    std::vector<AssociationQuestion*> questions() const;
    std::vector<AssociationAnswer*> answers() const;
    // Null when none is selected.
    AssociationQuestion* selected_question() const;
    AssociationAnswer* selected_answer() const;
    // Null before create or without an owner screen.
    popcap::StaticText* task_text() const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 10: the game, its settings given the screen and its
// skin path, and the test button's click, which checks the answers.
void install_row();

} // namespace tarvo::associations
