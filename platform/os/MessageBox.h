#pragma once
// The one place that shows message boxes (the MessageBoxA stand-in).
// Tests install a hook that answers; without a display, or under CI=true, the default button
// is taken and the text goes to standard error, so nothing ever blocks a test run.
#include <functional>
#include <string>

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

// The answer the box would give if the user pressed its default button.
int default_message_box_answer(unsigned style);

// True when no box can be shown and the default answer is taken: CI=true, SDL's dummy or
// offscreen video driver, or no X11 or Wayland display.
bool message_box_headless();

// Shows a modal box and returns the answer (an id_* value).
int message_box(void* owner, const std::string& text, const std::string& caption, unsigned style);

} // namespace tarvo::os
