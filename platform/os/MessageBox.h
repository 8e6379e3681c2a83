#pragma once
// The one place that shows message boxes (the MessageBoxA stand-in).
// Tests install a hook that answers. Otherwise SDL shows a native box; where it cannot, the
// asker the application installs asks in the application's own window. Without a display, or
// under CI=true, the default button is taken and the text goes to standard error, so nothing
// ever blocks a test run. TARVO_NATIVE_MESSAGE_BOX=0 leaves the native box out (the asker is
// then asked even where the run is headless).
//
// While an asker is installed, its thread shows every box: a question of another thread is
// posted to it and that thread waits for the answer, which the asker's thread gives when it
// serves the posted questions (once per update, and while it waits for another thread).
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tarvo::os {

// Button sets and flags with the Windows values.
enum MessageBoxStyle : unsigned {
    mb_ok = 0x0,
    mb_okcancel = 0x1,
    mb_abortretryignore = 0x2,
    mb_yesnocancel = 0x3,
    mb_yesno = 0x4,
    mb_retrycancel = 0x5,
    mb_canceltrycontinue = 0x6,
    mb_iconerror = 0x10,
    mb_iconquestion = 0x20,
    mb_iconwarning = 0x30,
    mb_iconinformation = 0x40,
    mb_defbutton1 = 0x000,
    mb_defbutton2 = 0x100,
    mb_defbutton3 = 0x200,
    mb_topmost = 0x40000,
    mb_setforeground = 0x10000,
};

// Answers with the Windows values.
enum MessageBoxAnswer : int {
    id_ok = 1,
    id_cancel = 2,
    id_abort = 3,
    id_retry = 4,
    id_ignore = 5,
    id_yes = 6,
    id_no = 7,
    id_tryagain = 10,
    id_continue = 11,
};

struct MessageBoxRequest {
    std::string text;    // windows-1251
    std::string caption; // windows-1251
    unsigned style = 0;
    void* owner = nullptr;
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Installs a hook that answers every box instead of showing it; an empty hook removes it.
// Returns the previous hook.
MessageBoxHook set_message_box_hook(MessageBoxHook hook);

// What an asker answers when it cannot ask (no screen to show it on, the application
// ending): the default is taken then, as without a display.
constexpr int message_box_not_asked = -1;
// Installs the asker used when no native box can be shown, on the thread that is to show the
// application's boxes (the calling one); an empty one removes it, and the questions still
// posted then take their defaults. Returns the previous asker.
MessageBoxHook set_message_box_asker(MessageBoxHook asker);
// True on the thread of the installed asker.
bool on_message_box_asker_thread();
// On the asker's thread: asks the questions other threads posted, in their order, and hands
// each its answer; returns how many. Elsewhere nothing.
int serve_posted_message_boxes();
// Waits on cv until done; on the asker's thread the questions posted meanwhile are asked (with
// the lock released), since the thread waited for may be the one waiting for an answer.
void wait_serving_message_boxes(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                const std::function<bool()>& done);

// The buttons of a style, left to right, as Windows shows them (id_* values).
std::vector<int> message_box_buttons(unsigned style);
// The English label of a button.
const char* message_box_button_text(int id);
// The answer of a box closed without a button: Cancel where there is one, else the default.
int closed_message_box_answer(unsigned style);
// The button Esc presses: Cancel where there is one, OK in a box with OK alone; 0 for none.
int escape_message_box_answer(unsigned style);

// The answer the box would give if the user pressed its default button.
int default_message_box_answer(unsigned style);

// False when TARVO_NATIVE_MESSAGE_BOX is "0".
bool native_message_boxes_allowed();

// True when no box can be shown and the default answer is taken: CI=true, SDL's dummy or
// offscreen video driver, or no X11 or Wayland display.
bool message_box_headless();

// Shows a modal box and returns the answer (an id_* value).
int message_box(void* owner, const std::string& text, const std::string& caption, unsigned style);

} // namespace tarvo::os
