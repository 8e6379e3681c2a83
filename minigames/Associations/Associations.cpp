/*
 * Runs a pairing game in which clicks link answers to questions. create_game builds one element
 * per text, questions before answers, in a single list that drawing, hit tests and lookups share.
 * A press finds the element under the mouse and combines it with the current selection: it
 * selects, links or exchanges. A link is a question index stored in the answer, so changing a link
 * and moving the answer go together. Linking does not complete the game; check_answers does, by
 * comparing the links with the settings, and on_update glides the elements and times the message
 * of a failed check.
 */
#include "minigames/Associations/Associations.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/StaticText.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace tarvo::associations {

namespace {

constexpr float check_failed_time = 3.0f;

// Place n of a column or row: first {100, 50} with step {0, 40} puts number 2 at {100, 130}.
math::Point2<int> nth(const math::Point2<int>& first, const math::Point2<int>& step, int n) {
    return {first.x + step.x * n, first.y + step.y * n};
}

// Picks the elements of one class and keeps their order, so the result is in index order. The
// pointers are plain ones and last only as long as the element list holds the elements.
template <class Kind>
std::vector<Kind*> of_kind(const std::vector<Associations::ElementPtr>& elements) {
    std::vector<Kind*> out;
    for (const Associations::ElementPtr& e : elements)
        if (auto* kind = dynamic_cast<Kind*>(e.get()))
            out.push_back(kind);
    return out;
}

// The two answers change places and links.
void exchange(AssociationAnswer& a, AssociationAnswer& b) {
    // Targets are exchanged, not positions, so an answer still gliding hands over the place it is
    // heading for. The target of a is saved first because move_to replaces it before b can take
    // it.
    const math::Point2<int> a_target = a.move_target();
    a.move_to(b.move_target());
    b.move_to(a_target);
    // With a unlinked (-1) and b linked to question 2, a ends with link 2 and b with -1. Swapping
    // both ways keeps a question from having two answers.
    const int link = a.link();
    a.set_link(b.link());
    b.set_link(link);
}

} // namespace

// The game's state. After a press at most one of the two selections is set: a question and an
// answer selected together are linked at once and both selections dropped.
struct Associations::Impl {
    game::lib::ImagesCache cache;
    boost::shared_ptr<AssociationsSettings> settings;
    boost::shared_ptr<popcap::StaticText> task_text;
    std::vector<ElementPtr> elements;
    // Weak references, so a selection does not keep an element alive and reads as none once the
    // element is destroyed.
    boost::weak_ptr<AssociationElement> selected_answer;
    boost::weak_ptr<AssociationElement> selected_question;
    // Written by check_answers and cleared by reset; moving answers does not touch it.
    bool solved = false;
    // Seconds the failed check's word stays in place of the task; 0: the task shows.
    float check_failed_left = 0;

    // The task's text, or the failed check's word while it shows.
    void show_task(bool failed) {
        popcap::Skin* skin = popcap::skin();
        if (!task_text || !settings || !skin)
            return;
        // A language file without the failed check's word keeps showing the task text instead.
        const std::string failed_key = settings->lang_xml_path + "/check_failed";
        task_text->set_text(failed && skin->text_exists(failed_key)
                                ? skin->text(failed_key)
                                : skin->text(settings->lang_xml_path + "/task_text"));
    }

    // The shared reference of an element of the game; empty for null.
    boost::weak_ptr<AssociationElement> weak(const AssociationElement* element) const {
        // Clicks work with plain pointers while the selection needs a weak reference, so the owner
        // is looked up by address. No element is null, which is why null gives an empty reference.
        for (const ElementPtr& e : elements)
            if (e.get() == element)
                return e;
        return {};
    }
};

Associations::Associations()
    : MiniGameWith("dynamic_pointer_cast<AssociationsSettings>(settings)"),
      m(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
Associations::~Associations() = default;

void Associations::create_game(
    const boost::shared_ptr<AssociationsSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    // Stored before the elements are made, since they are given this game and can ask it for its
    // settings.
    m->settings = settings;
    const AssociationsSettings& s = *m->settings;
    if (!s.owner_screen) {
        game::lib::soft_check("m->settings->owner_screen");
        return;
    }
    popcap::Skin& skin = *popcap::skin();
    m->task_text = boost::make_shared<popcap::StaticText>(s.owner_screen->control(),
                                                          s.screen_skin_path + "/task_text");
    m->task_text->set_text(skin.text(s.lang_xml_path + "/task_text"));

    // The texts decide how many questions there are, and the count ends at the first gap: with
    // question_0, question_1 and question_3 only two are made. The answers below are counted the
    // same way.
    for (int n = 0;; ++n) {
        const std::string key = s.lang_xml_path + "/question_" + std::to_string(n);
        if (!skin.text_exists(key))
            break;
        auto q = boost::make_shared<AssociationQuestion>(*this, s.screen_skin_path + "/question",
                                                         key, n);
        q->set_home(nth(s.questions_pos, s.questions_interval, n));
        m->elements.push_back(q);
    }
    for (int n = 0;; ++n) {
        const std::string key = s.lang_xml_path + "/answer_" + std::to_string(n);
        if (!skin.text_exists(key))
            break;
        auto a =
            boost::make_shared<AssociationAnswer>(*this, s.screen_skin_path + "/answer", key, n);
        a->set_home(nth(s.answers_pos, s.answers_interval, n));
        m->elements.push_back(a);
    }
    // Pairs without right answers would count as solved at the first check: refused, the
    // game is left empty.
    try {
        // Checked only now because the number of answers is known once their texts have been
        // walked.
        s.check_playable(answers().size());
    } catch (const std::exception&) {
        reset();
        throw;
    }
}

// The selections need no line of their own: they are weak and run out with the elements.
void Associations::reset() {
    // The elements go with the settings they glide by.
    m->elements.clear();
    m->task_text.reset();
    m->settings.reset();
    m->solved = false;
    m->check_failed_left = 0;
}

const AssociationsSettings* Associations::settings() const {
    return m->settings.get();
}

const std::vector<Associations::ElementPtr>& Associations::elements() const {
    return m->elements;
}

std::vector<AssociationQuestion*> Associations::questions() const {
    return of_kind<AssociationQuestion>(m->elements);
}

std::vector<AssociationAnswer*> Associations::answers() const {
    return of_kind<AssociationAnswer>(m->elements);
}

// The shared reference from lock() ends with this statement; the returned pointer stays valid
// because the element list still owns the element.
AssociationQuestion* Associations::selected_question() const {
    return dynamic_cast<AssociationQuestion*>(m->selected_question.lock().get());
}

AssociationAnswer* Associations::selected_answer() const {
    return dynamic_cast<AssociationAnswer*>(m->selected_answer.lock().get());
}

popcap::StaticText* Associations::task_text() const {
    return m->task_text.get();
}

// Without settings there is no cursor to ask, and the default point is returned.
math::Point2<int> Associations::mouse_position() const {
    return m->settings ? m->settings->cursor_position() : math::Point2<int>();
}

// Compares addresses. An empty or expired selection locks to null, which equals no element.
bool Associations::is_selected(const AssociationElement& element) const {
    return &element == m->selected_answer.lock().get() ||
           &element == m->selected_question.lock().get();
}

// Being under the mouse is not enough: the element must also be the one element_at picks, so of
// overlapping elements only one is hovered.
bool Associations::is_hovered(const AssociationElement& element) const {
    return !element.is_moving() && element_at(mouse_position()) == &element;
}

// Walks from the last element to the first. The first resting hit is only remembered, because a
// gliding element further on still has to win; a gliding hit ends the walk.
AssociationElement* Associations::element_at(const math::Point2<int>& point) const {
    AssociationElement* candidate = nullptr;
    for (auto e = m->elements.rbegin(); e != m->elements.rend(); ++e) {
        if (!(*e)->contains(point))
            continue;
        if ((*e)->is_moving())
            return e->get();
        if (!candidate)
            candidate = e->get();
    }
    return candidate;
}

// At most one answer can match, as a question's link is given out only when it is free or by
// exchange.
AssociationAnswer* Associations::answer_linked_to(const AssociationQuestion& question) const {
    for (AssociationAnswer* a : answers())
        if (a->link() == question.index())
            return a;
    return nullptr;
}

void Associations::on_update(float dt) {
    ProfileScope scope("Associations::on_update()");
    for (const ElementPtr& e : m->elements)
        e->update(dt);
    // Counts down only while the message shows, so the task text is put back once, in the step
    // that reaches zero. Another failed check in the meantime starts the full time again.
    if (m->check_failed_left > 0) {
        m->check_failed_left -= dt;
        if (m->check_failed_left <= 0) {
            m->check_failed_left = 0;
            m->show_task(false);
        }
    }
}

void Associations::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    if (const boost::shared_ptr<Sexy::Image> background =
            m->cache.load_image(m->settings->background_path()))
        g.DrawImage(background.get(), 0, 0);
    for (const ElementPtr& e : m->elements)
        e->draw(g);
}

bool Associations::is_complete() const {
    return m->solved;
}

// Works out what was selected and what was clicked, then handles three cases: two questions, two
// answers, or one of each at most.
void Associations::on_select_press() {
    if (!m->settings)
        return;
    AssociationQuestion* const q_sel = selected_question();
    AssociationAnswer* const a_sel = selected_answer();
    AssociationQuestion* q_click = nullptr;
    AssociationAnswer* a_click = nullptr;
    // element_at may return a gliding element, which is_hovered then rejects. A click on it
    // therefore counts as a click on nothing, even with a resting element beneath.
    if (AssociationElement* clicked = element_at(mouse_position());
        clicked && is_hovered(*clicked)) {
        q_click = dynamic_cast<AssociationQuestion*>(clicked);
        a_click = dynamic_cast<AssociationAnswer*>(clicked);
    }

    if (q_sel && q_click) {
        m->selected_question = m->weak(q_click);
    } else if (a_sel && a_click) {
        // Two unlinked answers have no link to trade, so the click just moves the selection to the
        // second one.
        if (!a_sel->is_linked() && !a_click->is_linked()) {
            m->selected_answer = m->weak(a_click);
        } else {
            // Reached when at least one is linked. Clicking the selected linked answer again
            // exchanges it with itself, which leaves its place and link as they were and only
            // drops the selection.
            exchange(*a_sel, *a_click);
            m->selected_answer.reset();
        }
    } else {
        // The selected and the clicked element fill the two roles in either order. After a click
        // on nothing the earlier selection fills its role again and so stays selected.
        AssociationQuestion* const q = q_sel ? q_sel : q_click;
        AssociationAnswer* const a = a_sel ? a_sel : a_click;
        if (q && a) {
            // The question already has an answer, so the two trade: the new one takes the place
            // beside the question, the old one goes where the new one was, with its link or none.
            if (AssociationAnswer* e = answer_linked_to(*q)) {
                exchange(*a, *e);
            } else {
                const math::Point2<int> at = q->position();
                const math::Point2<int>& shift = m->settings->questions_answer_shift;
                // A question at {100, 130} with shift {300, 0} gets its answer at {400, 130}. An
                // answer linked elsewhere before loses that link here, which frees the other
                // question.
                a->move_to({at.x + shift.x, at.y + shift.y});
                a->set_link(q->index());
            }
            m->selected_answer.reset();
            m->selected_question.reset();
        } else {
            // One of the two is null here, and weak() turns it into an empty selection.
            m->selected_answer = m->weak(a);
            m->selected_question = m->weak(q);
        }
    }
}

void Associations::check_answers() {
    if (!m->settings)
        return;
    const std::vector<unsigned>& right = m->settings->answers_right;
    if (questions().size() != right.size())
        game::lib::soft_check("questions.size() == settings().answers_right.size()");
    // Counts right pairs. With right = {2, 0, 1}, answer 2 linked to question 0 counts because
    // right[0] is 2. The size test comes before the lookup to keep the index in range, and an
    // answer still gliding does not count yet.
    std::size_t n = 0;
    for (const AssociationAnswer* a : answers())
        if (a->is_linked() && !a->is_moving() && std::size_t(a->link()) < right.size() &&
            right[std::size_t(a->link())] == unsigned(a->index()))
            ++n;
    m->solved = n == right.size();
    // A failed check says so for a while in place of the task.
    if (!m->solved) {
        m->check_failed_left = check_failed_time;
        m->show_task(true);
    }
}

void install_row() {
    game::gui::MiniGameRowOf<Associations> row;
    // The owner screen has to be in the settings before create_game, which makes no elements
    // without it.
    row.wire_settings = [](AssociationsSettings& s, const game::gui::MiniGameWiring& w) {
        s.set_owner_screen(&w.screen, w.skin_path);
    };
    // The click keeps a plain reference to the game, so the game must outlive the button's use of
    // it. A host without a test button leaves the setter empty.
    row.after_create = [](Associations& game, const game::gui::MiniGameWiring& w) {
        if (w.set_test_button_click)
            w.set_test_button_click([&game] { game.check_answers(); });
    };
    game::gui::set_mini_game_row(game::lib::mini_game_associations, row.row());
}

} // namespace tarvo::associations
