#pragma once
// A question with several answers: each button reports its number to the notify callback,
// which the opener sets; the screen never closes itself (the opener pops it and acts on the
// number).
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>

#include <string>

namespace tarvo::game::gui {

template <typename Id> class AnswerScreen : public ScreenWithTextAndButtons {
public:
    using Notify = boost::function<void(Id)>;

    AnswerScreen(popcap::ScreenSystem* system, const std::string& skin_path, Notify notify)
        : ScreenWithTextAndButtons(system, skin_path), m_notify(std::move(notify)) {}

    void set_notify(Notify notify) { m_notify = std::move(notify); }

    // Calls the notify callback, when set, with the answer.
    void notify(Id id) {
        // A copy: the callback may drop this screen.
        const Notify callback = m_notify;
        if (callback)
            callback(id);
    }

protected:
    void add_answer(const std::string& name, Id id) {
        add_button(
            name, [this, id] { notify(id); }, false);
    }

private:
    Notify m_notify;
};

} // namespace tarvo::game::gui
