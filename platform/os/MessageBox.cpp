#include "platform/os/MessageBox.h"

#include "platform/os/CodePage.h"

#include <SDL.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <strings.h>
#include <thread>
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

// A question of another thread than the asker's, waiting on the asker's thread for its turn.
struct Posted {
    MessageBoxRequest request;
    int answer = message_box_not_asked;
    bool answered = false;
};

// The asker's thread and the questions posted to it, under hook_mutex.
struct Posting {
    std::thread::id asker_thread;
    std::deque<std::shared_ptr<Posted>> queue;
    std::condition_variable answered;
};

Posting& posting() {
    static Posting p;
    return p;
}

// With hook_mutex held.
void answer_posted(Posted& posted, int answer) {
    posted.answer = answer;
    posted.answered = true;
    posting().answered.notify_all();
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
    std::lock_guard<std::mutex> lock(hook_mutex());
    MessageBoxHook previous = std::move(asker_slot());
    asker_slot() = std::move(asker);
    Posting& p = posting();
    p.asker_thread = asker_slot() ? std::this_thread::get_id() : std::thread::id();
    // Nobody is left to ask the waiting questions: each takes its default where it was asked.
    if (!asker_slot()) {
        for (const std::shared_ptr<Posted>& posted : p.queue)
            answer_posted(*posted, message_box_not_asked);
        p.queue.clear();
    }
    return previous;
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

namespace {

// The native box, then the asker, then the default; on the thread that is to show the box.
int ask_here(const MessageBoxRequest& request, bool native, bool headless) {
    int answer = 0;
    if (native && !headless && show_sdl_box(request.caption, request.text, request.style, &answer))
        return answer;
    // A headless run asks nobody unless the native box was switched off on purpose.
    if (!native || !headless) {
        if (const MessageBoxHook asker = current(asker_slot())) {
            answer = asker(request);
            if (answer != message_box_not_asked)
                return answer;
        }
    }
    return headless_answer(request.caption, request.text, request.style);
}

bool on_asker_thread_locked() {
    return posting().asker_thread == std::this_thread::get_id();
}

} // namespace

bool on_message_box_asker_thread() {
    std::lock_guard<std::mutex> lock(hook_mutex());
    return on_asker_thread_locked();
}

int serve_posted_message_boxes() {
    int served = 0;
    for (;;) {
        std::shared_ptr<Posted> posted;
        {
            std::lock_guard<std::mutex> lock(hook_mutex());
            Posting& p = posting();
            if (!on_asker_thread_locked() || p.queue.empty())
                return served;
            posted = p.queue.front();
            p.queue.pop_front();
        }
        // Whatever happens while asking, the asking thread is let go.
        struct Answering {
            Posted& posted;
            int answer = message_box_not_asked;
            ~Answering() {
                std::lock_guard<std::mutex> lock(hook_mutex());
                answer_posted(posted, answer);
            }
        } answering{*posted};
        answering.answer =
            ask_here(posted->request, native_message_boxes_allowed(), message_box_headless());
        ++served;
    }
}

void wait_serving_message_boxes(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                const std::function<bool()>& done) {
    if (!on_message_box_asker_thread()) {
        cv.wait(lock, done);
        return;
    }
    // The thread waited for may be waiting for an answer from this one.
    while (!done()) {
        bool waiting;
        {
            std::lock_guard<std::mutex> hooks(hook_mutex());
            waiting = !posting().queue.empty();
        }
        if (waiting) {
            lock.unlock();
            serve_posted_message_boxes();
            lock.lock();
            continue;
        }
        cv.wait_for(lock, std::chrono::milliseconds(10));
    }
}

int message_box(void* owner, const std::string& text, const std::string& caption, unsigned style) {
    const MessageBoxRequest request{text, caption, style, owner};
    if (const MessageBoxHook hook = current(hook_slot()))
        return hook(request);
    const bool native = native_message_boxes_allowed();
    const bool headless = message_box_headless();
    // Nobody could be asked: no thread need wait for its turn.
    if (native && headless)
        return headless_answer(caption, text, style);
    std::shared_ptr<Posted> posted;
    {
        std::unique_lock<std::mutex> lock(hook_mutex());
        Posting& p = posting();
        // One thread shows the application's boxes: another thread's question waits its turn
        // there, one box after another, and its answer is the player's.
        if (asker_slot() && !on_asker_thread_locked()) {
            posted = std::make_shared<Posted>();
            posted->request = request;
            p.queue.push_back(posted);
            p.answered.wait(lock, [&] { return posted->answered; });
        }
    }
    if (!posted)
        return ask_here(request, native, headless);
    if (posted->answer != message_box_not_asked)
        return posted->answer;
    return headless_answer(caption, text, style);
}

} // namespace tarvo::os
