#include "platform/os/MessageBox.h"

#include "platform/os/CodePage.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <strings.h>
#include <vector>

namespace tarvo::os {

namespace {

std::mutex& hook_mutex() {
    static std::mutex mutex;
    return mutex;
}

MessageBoxHook& hook_slot() {
    static MessageBoxHook hook;
    return hook;
}

MessageBoxHook& asker_slot() {
    static MessageBoxHook asker;
    return asker;
}

MessageBoxHook replace(MessageBoxHook& slot, MessageBoxHook with) {
    std::lock_guard<std::mutex> lock(hook_mutex());
    MessageBoxHook previous = std::move(slot);
    slot = std::move(with);
    return previous;
}

MessageBoxHook current(const MessageBoxHook& slot) {
    std::lock_guard<std::mutex> lock(hook_mutex());
    return slot;
}

std::vector<int> buttons_of(unsigned style) {
    switch (style & 0xF) {
    case mb_okcancel:
        return {id_ok, id_cancel};
    case mb_abortretryignore:
        return {id_abort, id_retry, id_ignore};
    case mb_yesnocancel:
        return {id_yes, id_no, id_cancel};
    case mb_yesno:
        return {id_yes, id_no};
    case mb_retrycancel:
        return {id_retry, id_cancel};
    case mb_canceltrycontinue:
        return {id_cancel, id_tryagain, id_continue};
    default:
        return {id_ok};
    }
}

// Windows takes the first button when the default names one the set does not have.
std::size_t default_index(unsigned style, std::size_t count) {
    const std::size_t index = (style >> 8) & 0xF;
    return index < count ? index : 0;
}

bool env_is(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && ::strcasecmp(v, value) == 0;
}

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string to_utf8(const std::string& cp1251) {
    return wide_to_utf8(cp1251_to_wide(cp1251));
}

int headless_answer(const std::string& caption, const std::string& text, unsigned style) {
    std::fprintf(stderr, "[%s]\n%s\n", to_utf8(caption).c_str(), to_utf8(text).c_str());
    std::fflush(stderr);
    return default_message_box_answer(style);
}

// The SDL box; false when SDL cannot show one.
bool show_sdl_box(const std::string& caption, const std::string& text, unsigned style,
                  int* answer) {
    const std::vector<int> ids = buttons_of(style);
    const std::size_t def = default_index(style, ids.size());
    const int escape = escape_message_box_answer(style);
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Uint32 flags = 0;
        if (i == def)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape answers Cancel where there is one, and OK in a box with OK alone.
        if (ids[i] == escape)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, ids[i], message_box_button_text(ids[i])});
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    switch (style & 0xF0) {
    case mb_iconerror:
        flags = SDL_MESSAGEBOX_ERROR;
        break;
    case mb_iconwarning:
        flags = SDL_MESSAGEBOX_WARNING;
        break;
    }
#if SDL_VERSION_ATLEAST(2, 0, 12)
    flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
#endif
    const std::string title = to_utf8(caption);
    const std::string message = to_utf8(text);
    // The owner is the game's own window handle, not an SDL window: the box has no parent.
    const SDL_MessageBoxData data{
        flags,          nullptr, title.c_str(), message.c_str(), static_cast<int>(buttons.size()),
        buttons.data(), nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return false;
    *answer = pressed >= 0 ? pressed : closed_message_box_answer(style);
    return true;
}

} // namespace

MessageBoxHook set_message_box_hook(MessageBoxHook hook) {
    return replace(hook_slot(), std::move(hook));
}

MessageBoxHook set_message_box_asker(MessageBoxHook asker) {
    return replace(asker_slot(), std::move(asker));
}

std::vector<int> message_box_buttons(unsigned style) {
    return buttons_of(style);
}

const char* message_box_button_text(int id) {
    switch (id) {
    case id_ok:
        return "OK";
    case id_cancel:
        return "Cancel";
    case id_abort:
        return "Abort";
    case id_retry:
        return "Retry";
    case id_ignore:
        return "Ignore";
    case id_yes:
        return "Yes";
    case id_no:
        return "No";
    case id_tryagain:
        return "Try Again";
    case id_continue:
        return "Continue";
    }
    return "?";
}

int closed_message_box_answer(unsigned style) {
    const std::vector<int> ids = buttons_of(style);
    for (int id : ids)
        if (id == id_cancel)
            return id_cancel;
    return ids[default_index(style, ids.size())];
}

int escape_message_box_answer(unsigned style) {
    const std::vector<int> ids = buttons_of(style);
    for (int id : ids)
        if (id == id_cancel)
            return id_cancel;
    return ids.size() == 1 ? ids[0] : 0;
}

bool native_message_boxes_allowed() {
    return !env_is("TARVO_NATIVE_MESSAGE_BOX", "0");
}

int default_message_box_answer(unsigned style) {
    const std::vector<int> ids = buttons_of(style);
    return ids[default_index(style, ids.size())];
}

bool message_box_headless() {
    if (env_is("CI", "true") || env_is("SDL_VIDEODRIVER", "dummy") ||
        env_is("SDL_VIDEODRIVER", "offscreen"))
        return true;
    return !env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY");
}

int message_box(void* owner, const std::string& text, const std::string& caption, unsigned style) {
    const MessageBoxRequest request{text, caption, style, owner};
    if (const MessageBoxHook hook = current(hook_slot()))
        return hook(request);
    const bool native = native_message_boxes_allowed();
    const bool headless = message_box_headless();
    int answer = 0;
    if (native && !headless && show_sdl_box(caption, text, style, &answer))
        return answer;
    // A headless run asks nobody unless the native box was switched off on purpose.
    if (!native || !headless) {
        if (const MessageBoxHook asker = current(asker_slot())) {
            answer = asker(request);
            if (answer != message_box_not_asked)
                return answer;
        }
    }
    return headless_answer(caption, text, style);
}

} // namespace tarvo::os
