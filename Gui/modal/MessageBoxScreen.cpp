#include "Gui/modal/MessageBoxScreen.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/log/Log.h"
#include "platform/os/CodePage.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

namespace tarvo::game::gui {
namespace {

// The buttons' gap, and their foot's distance from the dialog's bottom edge.
constexpr int button_gap = 20, foot_margin = 30;

// A box asked while one is open (from inside its frames) comes up over it and is answered
// first. Code that asks again in every frame would nest without end: past this depth its
// questions take their defaults.
constexpr int max_nested_questions = 8;
int g_asking = 0;

} // namespace

std::string message_box_button_name(int answer) {
    std::string name = os::message_box_button_text(answer);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

MessageBoxScreen::MessageBoxScreen(popcap::ScreenSystem* system,
                                   const os::MessageBoxRequest& request,
                                   std::function<void(int answer)> answered)
    : ScreenWithTextAndButtons(system, skin_path_name), m_style(request.style),
      m_answers(os::message_box_buttons(request.style)), m_answered(std::move(answered)) {
    title().set_text(os::cp1251_to_wide(request.caption));
    set_text(os::cp1251_to_wide(request.text));
    for (int answer : m_answers)
        m_buttons.push_back(&add_button(
            message_box_button_name(answer), [this, answer] { press(answer); }, false));
}

void MessageBoxScreen::on_calculate(float dt) {
    ScreenWithTextAndButtons::on_calculate(dt);
    // The set differs from box to box: the buttons share the foot, centred (the dialog's size
    // is its type's once shown).
    int width = 0;
    for (const popcap::ImageTextPushButton* b : m_buttons)
        width += b->dimensions().width;
    width += button_gap * static_cast<int>(m_buttons.size() - 1);
    const math::Dimensions2<int> dialog = control()->dimensions();
    int x = (dialog.width - width) / 2;
    for (popcap::ImageTextPushButton* b : m_buttons) {
        b->set_position(math::Point2<int>(x, dialog.height - foot_margin - b->dimensions().height));
        x += b->dimensions().width + button_gap;
    }
}

void MessageBoxScreen::press(int answer) {
    // Only the box on top answers: its pop would otherwise close a box being put over it.
    const popcap::ScreenSystem* system = screen_system();
    if (!system || system->top_screen() != this || !system->is_queue_empty())
        return;
    if (std::find(m_answers.begin(), m_answers.end(), answer) == m_answers.end())
        return;
    // A copy: the pop may drop this screen.
    const std::function<void(int)> answered = m_answered;
    pop_top_screen();
    if (answered)
        answered(answer);
}

void MessageBoxScreen::on_forward() {
    press(os::default_message_box_answer(m_style));
}

void MessageBoxScreen::on_back() {
    press(os::escape_message_box_answer(m_style));
}

int ask_on_screens(popcap::ScreenSystem* system, const os::MessageBoxRequest& request,
                   const std::function<bool()>& run_frame) {
    SessionControllerBase* controller = session_controller_of(system);
    if (!controller)
        return os::message_box_not_asked;
    if (g_asking >= max_nested_questions) {
        log_error_channel.record()
            << "Message box on screen: " << max_nested_questions
            << " questions open already, not asked: " << request.caption << std::endl;
        return os::message_box_not_asked;
    }
    struct Asking {
        Asking() { ++g_asking; }
        ~Asking() { --g_asking; }
    } asking;
    std::optional<int> answer;
    const auto screen =
        boost::make_shared<MessageBoxScreen>(system, request, [&answer](int id) { answer = id; });
    log_info_channel.record() << "Message box on screen: " << request.caption << std::endl;
    controller->push_modal_screen(screen);
    try {
        bool shown = false;
        while (!answer || system->contains(screen.get())) {
            if (!run_frame())
                return answer.value_or(os::closed_message_box_answer(request.style));
            const bool there = system->contains(screen.get());
            // Taken off by others (the whole stack cleared): as a box closed without a button.
            if (shown && !there && !answer)
                answer = os::closed_message_box_answer(request.style);
            shown = shown || there;
        }
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Message box on screen: a frame failed while asking: " << e.what() << std::endl;
        if (system->contains(screen.get()) && system->top_screen() == screen.get())
            controller->pop_screen();
        return os::message_box_not_asked;
    }
    log_info_channel.record() << "Message box on screen answered: "
                              << os::message_box_button_text(*answer) << std::endl;
    return *answer;
}

} // namespace tarvo::game::gui
