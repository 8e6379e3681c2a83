/*
 * Runs the application: opens the SDL window, turns SDL events into window messages, steps the
 * game at a fixed rate and presents its picture in 2D or 3D. Init reads the stored settings before
 * MakeWindow, since they choose the mode, and Start then calls process until mShutdown is set. A
 * pass delivers messages, runs the updates that are due and draws once if there were any. Messages
 * go through m_window_proc, so an installed procedure sees them before WindowProc does. A failed
 * present only sets m_display_failed, and a later draw_pass tries to rebuild the display.
 */
#include "platform/sexy/SexyAppBase.h"

#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Messages.h"
#include "platform/os/Registry.h"
#include "platform/os/System.h"
#include "platform/sexy/DDImage.h"
#include "platform/sexy/Graphics.h"
#include "platform/sexy/ImageLib.h"
#include "platform/sexy/KeyCodes.h"
#include "platform/sexy/SysFont.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Sexy {

SexyAppBase* gSexyAppBase = nullptr;

namespace {

// Updates run late by at most this many periods; time beyond is dropped.
constexpr int max_catch_up_updates = 5;

const char* const command_switches[] = {"-play",     "-record", "-playnum",     "-recnum",
                                        "-demofile", "-crash",  "-screensaver", "-changedir"};

// Makes each missing folder from the top down: for "a/b" it tries "a", then "a/b". Starting at
// index 1 keeps a leading slash from giving an empty first part.
bool create_folders(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (!tarvo::os::is_directory(part) && !tarvo::os::create_directory(part) &&
                !tarvo::os::is_directory(part))
                return false;
        }
    }
    return true;
}

bool sync_to_device(const std::string& path) {
    const tarvo::os::FileHandle h = tarvo::os::open_file(path, tarvo::os::open_read);
    if (h == tarvo::os::invalid_file)
        return false;
    const bool synced = tarvo::os::sync_file(h);
    // Closing comes first in the expression so that the handle is released even when the sync
    // failed.
    return tarvo::os::close_file(h) && synced;
}

bool parse_numbered_name(const std::string& name, const std::string& prefix,
                         const std::string& suffix, int* number) {
    // The prefix, digits, the suffix and nothing else.
    const std::size_t p = prefix.size(), s = suffix.size();
    // At least one digit must stand between prefix and suffix: "image.png" is only as long as both
    // together and is refused.
    if (name.size() <= p + s || name.compare(0, p, prefix) != 0 ||
        name.compare(name.size() - s, s, suffix) != 0)
        return false;
    long long n = 0;
    for (std::size_t i = p; i < name.size() - s; ++i) {
        // The bound is tested before each digit is added, so n can reach at most 100000000 * 10 +
        // 9 = 1000000009, which still fits the int it ends up in.
        if (name[i] < '0' || name[i] > '9' || n > 100000000)
            return false;
        n = n * 10 + (name[i] - '0');
    }
    *number = static_cast<int>(n);
    return true;
}

} // namespace

std::string mouse_overlay_line(int x, int y) {
    char buf[64];
    // Two ints of at most 11 characters each make 31 characters at the longest, so n never exceeds
    // the buffer.
    const int n = std::snprintf(buf, sizeof buf, "mouse: %d, %d", x, y);
    return std::string(buf, static_cast<std::size_t>(n));
}

std::vector<std::string> fps_overlay_lines(int fps, const RenderPeaks& peaks, int channels,
                                           int channels_playing, int channels_free,
                                           int sounds_loaded, int sound_slots) {
    char buf[128];
    std::vector<std::string> lines;
    const auto add = [&](int n) { lines.emplace_back(buf, static_cast<std::size_t>(n)); };
    add(std::snprintf(buf, sizeof buf, "FPS: %d", fps));
    add(std::snprintf(buf, sizeof buf, "n_triangles: %d", peaks.triangles));
    add(std::snprintf(buf, sizeof buf, "n_texles: %d", static_cast<int>(peaks.texels)));
    add(std::snprintf(buf, sizeof buf, "n_pixels: %d", static_cast<int>(peaks.pixels)));
    add(std::snprintf(buf, sizeof buf, "n_dp: %d", peaks.draw_calls));
    add(std::snprintf(buf, sizeof buf, "c(a, p, f): %d, %d, %d", channels, channels_playing,
                      channels_free));
    add(std::snprintf(buf, sizeof buf, "snds: %d/ %d", sounds_loaded, sound_slots));
    return lines;
}

int next_file_number(const std::string& folder, const std::string& prefix,
                     const std::string& suffix) {
    std::vector<tarvo::os::DirEntry> entries;
    int largest = 0;
    // A folder that cannot be listed counts as empty and gives 1. Gaps are not filled: with
    // image1.png and image3.png the next number is 4, so a new file gets the highest number.
    if (tarvo::os::list_directory(folder, "*" + suffix, &entries)) {
        for (const auto& e : entries) {
            int n = 0;
            if (parse_numbered_name(e.name, prefix, suffix, &n) && n > largest)
                largest = n;
        }
    }
    return largest + 1;
}

int next_screenshot_number(const std::string& folder) {
    return next_file_number(folder, "image", ".png");
}

SexyAppBase::SexyAppBase() : m_window_proc(&SexyAppBase::WindowProc) {
    // The global follows the object constructed last; the destructor clears it only if it still
    // points here, so it does not drop a newer one.
    gSexyAppBase = this;
}

SexyAppBase::~SexyAppBase() {
    m_overlay_image.reset();
    m_overlay_font.reset();
    // The display was initialised on m_window, so it must let go before the window is destroyed.
    m_display.reset();
    if (m_sdl_cursor)
        SDL_FreeCursor(m_sdl_cursor);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (gSexyAppBase == this)
        gSexyAppBase = nullptr;
}

void SexyAppBase::SetCommandLine(const std::vector<std::string>& args) {
    mArgs = args;
}

// Applies each "name=value" argument, with names in any case. An unknown name brings up an error
// box and makes the result false, but the arguments after it are still applied.
bool SexyAppBase::ParseCommandLine() {
    bool ok = true;
    for (const std::string& arg : mArgs) {
        const std::size_t eq = arg.find('=');
        // Without '=' eq is npos, so name becomes the whole argument and value stays empty;
        // "-playnum=3" splits into "-playnum" and "3".
        const std::string name = arg.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
        bool known = false;
        for (const char* s : command_switches)
            known = known || SDL_strcasecmp(name.c_str(), s) == 0;
        if (!known) {
            tarvo::os::message_box(nullptr, "Invalid command line parameter: " + arg,
                                   "Invalid Command Line",
                                   tarvo::os::mb_ok | tarvo::os::mb_iconerror);
            ok = false;
            continue;
        }
        if (SDL_strcasecmp(name.c_str(), "-play") == 0)
            mPlayingDemo = true;
        else if (SDL_strcasecmp(name.c_str(), "-record") == 0)
            mRecordingDemo = true;
        else if (SDL_strcasecmp(name.c_str(), "-playnum") == 0) {
            mPlayingDemo = true;
            mDemoNum = std::atoi(value.c_str());
        } else if (SDL_strcasecmp(name.c_str(), "-recnum") == 0) {
            mRecordingDemo = true;
            mDemoNum = std::atoi(value.c_str());
        } else if (SDL_strcasecmp(name.c_str(), "-demofile") == 0)
            mDemoFileName = value;
        else if (SDL_strcasecmp(name.c_str(), "-crash") == 0)
            mCrashTest = true;
        else if (SDL_strcasecmp(name.c_str(), "-screensaver") == 0)
            mIsScreenSaver = true;
        else if (SDL_strcasecmp(name.c_str(), "-changedir") == 0) {
            mChangeDirTo = value.empty() ? tarvo::os::program_directory() : value;
            if (!mChangeDirTo.empty())
                tarvo::os::set_current_directory(mChangeDirTo);
        }
    }
    return ok;
}

void SexyAppBase::Init() {
    ParseCommandLine();
    if (!m_video_started) {
        // Closing the window is one WM_CLOSE; SDL_QUIT then comes only from signals.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("Cannot start the video system: ") +
                                     SDL_GetError());
        m_video_started = true;
        // The video system stays up until exit: its OpenGL driver is loaded once per process,
        // and its threads end before the leak checker looks at the heap.
        static const bool quit_at_exit = (std::atexit(SDL_Quit), true);
        (void)quit_at_exit;
    }
    // The stored settings may change mAutoEnable3D and mIsWindowed, so they must be read before
    // MakeWindow chooses the kind of window.
    ReadFromRegistry();
    mIs3D = mAutoEnable3D;
    MakeWindow();
    // The clock restarts last, so the time spent opening the window is not made up with updates.
    ResetUpdateTiming();
}

void SexyAppBase::create_window(bool with_gl) {
    const std::string title = tarvo::os::wide_to_utf8(mTitle);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (with_gl)
        flags |= SDL_WINDOW_OPENGL;
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                mWidth, mHeight, flags);
    if (!m_window)
        return;
    SDL_SetWindowMinimumSize(m_window, 160, 120);
    m_window_has_gl = with_gl;
}

// Brings window and display in line with mIsWindowed, mIs3D and the size. It serves the first
// start and later mode switches, so it first releases both displays, then keeps the existing
// window if that one can still serve. Throws when neither kind of window can be made.
void SexyAppBase::MakeWindow() {
    // The 2D renderer and the 3D device never share the window.
    if (m_display)
        m_display->Cleanup();
    Cleanup3DDisplay();
    // A window gets its OpenGL ability only when it is made.
    if (m_window && mIs3D && !m_window_has_gl) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (!m_window) {
        create_window(mIs3D);
        if (!m_window && mIs3D) {
            // No OpenGL here: the display falls back to its 2D path.
            mIs3D = false;
            create_window(false);
        }
        if (!m_window)
            throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
    } else {
        SDL_SetWindowTitle(m_window, tarvo::os::wide_to_utf8(mTitle).c_str());
    }
    SDL_SetWindowFullscreen(m_window, mIsWindowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (mIsWindowed)
        SDL_SetWindowSize(m_window, mWidth, mHeight);
    init_display();
    m_translator.set_mapping([this](int& x, int& y) { window_to_logical(x, y); });
    SDL_StartTextInput();
    // No cursor has the value -2 (hidden is -1, SDL's shapes start at 0), so the next
    // apply_system_cursor cannot mistake the pointer for already set.
    m_shown_system_cursor = -2;
}

// Tries 3D first if it is asked for; on failure it clears what was set up, drops mIs3D and goes on
// to the 2D path, so a 2D failure is what throws here. The failure flags are cleared only once a
// display works.
void SexyAppBase::init_display() {
    if (mIs3D && !Init3DDisplay()) {
        Cleanup3DDisplay();
        mIs3D = false;
    }
    if (!mIs3D) {
        if (!m_display)
            m_display = std::make_unique<DDraw2D>();
        if (!m_display->Init(m_window, mWidth, mHeight, nullptr, mWaitForVSync))
            throw std::runtime_error("Cannot initialise the display: " + m_display->error());
    }
    m_display_failed = false;
    m_display_left_3d = false;
    // The new display has shown nothing yet, so this makes the next draw pass present even if
    // DrawFrame reports no change.
    mCustomCursorDirty = true;
}

void SexyAppBase::retry_display() {
    // A rebuild waits until the window has focus and is not minimised; m_display_failed stays set
    // meanwhile, so draw_pass keeps asking.
    if (!m_window || !mHasFocus || window_minimized())
        return;
    const std::uint32_t now = tarvo::os::milliseconds();
    // The first attempt goes ahead at once, later ones at least 1000 ms apart. The unsigned
    // difference stays right when the millisecond counter wraps.
    if (m_display_retried && now - m_display_retry_ms < 1000)
        return;
    m_display_retried = true;
    m_display_retry_ms = now;
    // A lost device is overcome by a new one; only a Direct3D error leaves 3D mode.
    if (m_display_left_3d)
        mIs3D = false;
    if (m_display)
        m_display->Cleanup();
    Cleanup3DDisplay();
    init_display();
}

bool SexyAppBase::window_minimized() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

// Turns window coordinates into picture coordinates in place, so mouse messages carry positions on
// the mWidth by mHeight picture whatever the window's size. Without a window they stay as they
// are.
void SexyAppBase::window_to_logical(int& x, int& y) const {
    if (!m_window)
        return;
    if (!mIs3D && m_display) {
        m_display->window_to_logical(x, y);
        return;
    }
    // The 3D display letterboxes its picture as the 2D one does.
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    window_to_picture(letterbox_rect(w, h, mWidth, mHeight), mWidth, mHeight, x, y);
}

bool SexyAppBase::Init3DDisplay() {
    return false;
}

void SexyAppBase::Cleanup3DDisplay() {}

MemoryImage* SexyAppBase::Screen3DImage() {
    return nullptr;
}

SexyAppBase::PresentResult SexyAppBase::Present3D() {
    return PresentResult::failed;
}

void SexyAppBase::SwitchScreenMode(bool wantWindowed, bool is3d, bool force) {
    if (!force && wantWindowed == mIsWindowed && is3d == mIs3D)
        return;
    mIsWindowed = wantWindowed;
    mIs3D = is3d;
    if (m_window)
        MakeWindow();
}

void SexyAppBase::Start() {
    while (process()) {
    }
}

void SexyAppBase::ResetUpdateTiming() {
    m_last_update_ms = tarvo::os::milliseconds();
    m_update_timing_started = true;
}

// One pass of the loop; false means the application is to end. mShutdown is looked at after the
// messages and after each update, since either may set it, and no further update or drawing then
// follows.
bool SexyAppBase::process() {
    pump_events();
    if (mShutdown)
        return false;
    check_hover();
    const std::uint32_t now = tarvo::os::milliseconds();
    if (!m_update_timing_started)
        ResetUpdateTiming();
    int updates = 0;
    // Each update moves the clock by one period, so a remainder carries over: 25 ms late with a 10
    // ms period gives two updates and leaves 5 ms for the next pass.
    while (now - m_last_update_ms >= static_cast<std::uint32_t>(mFrameTime) &&
           updates < max_catch_up_updates) {
        m_last_update_ms += mFrameTime;
        ++updates;
        ++mUpdateCount;
        UpdateApp();
        enforce_cursor();
        if (mShutdown)
            return false;
    }
    // If the loop is still a whole period behind after five updates, the rest is dropped: 73 ms
    // late at 10 ms a period runs 50 ms of updates and forgets 23. Otherwise a slow machine would
    // fall ever further behind.
    if (now - m_last_update_ms >= static_cast<std::uint32_t>(mFrameTime))
        m_last_update_ms = now;
    if (updates > 0)
        draw_pass();
    else
        tarvo::os::sleep_ms(1);
    return !mShutdown;
}

void SexyAppBase::Shutdown() {
    mShutdown = true;
}

bool SexyAppBase::UpdateApp() {
    return true;
}

bool SexyAppBase::DrawFrame(Graphics&) {
    return false;
}

void SexyAppBase::Redraw() {
    BaseCursorDrawer* drawer = mMouseIn ? m_cursor_drawer.get() : nullptr;
    if (mIs3D) {
        // The cursor goes into every frame before it is presented.
        if (MemoryImage* screen = Screen3DImage()) {
            if (drawer) {
                Graphics g(screen);
                drawer->draw(g, mMouseX, mMouseY);
            }
        }
        const PresentResult result = Present3D();
        if (result != PresentResult::shown) {
            m_display_failed = true;
            // Only the result failed makes retry_display give up 3D; any other result that is not
            // shown keeps the mode and gets a new device.
            m_display_left_3d = result == PresentResult::failed;
        }
        return;
    }
    if (!m_display || !m_display->initialized())
        return;
    if (!m_display->Present(drawer, mMouseX, mMouseY))
        m_display_failed = true;
}

void SexyAppBase::GotFocus() {}
void SexyAppBase::LostFocus() {}

bool SexyAppBase::DebugKeyDown(int vk) {
    if (vk == VK_F3) {
        toggle_fps_overlay(is_key_down(VK_SHIFT));
        return true;
    }
    if (vk == VK_F5) {
        m_wireframe = !m_wireframe;
        return true;
    }
    if (vk == VK_F11) {
        if (is_key_down(VK_SHIFT))
            write_memory_dump();
        else
            take_screenshot();
        return true;
    }
    return false;
}

DDImage* SexyAppBase::get_image(const std::string& path, bool commit) {
    std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(path, true);
    if (!loaded)
        return nullptr;
    auto* image = new DDImage(nullptr);
    image->m_file_path = path;
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight(), commit);
    return image;
}

void SexyAppBase::release_image_link(Image*) {}

std::intptr_t SexyAppBase::DefWindowProc(SexyAppBase*, std::uint32_t, std::uint32_t,
                                         std::uint32_t) {
    return 0;
}

std::intptr_t SexyAppBase::WindowProc(SexyAppBase* app, std::uint32_t message, std::uint32_t wParam,
                                      std::uint32_t lParam) {
    if (!app)
        return 0;
    switch (message) {
    case WM_CLOSE:
        app->Shutdown();
        return 0;
    case WM_SETFOCUS:
        app->mHasFocus = true;
        app->GotFocus();
        return 0;
    case WM_KILLFOCUS:
        app->mHasFocus = false;
        app->LostFocus();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        const int x = lparam_x(lParam), y = lparam_y(lParam);
        // The old position is compared before it is overwritten: a move, or a return into the
        // picture, means the drawn cursor must be painted again.
        if (x != app->mMouseX || y != app->mMouseY || !app->mMouseIn)
            app->mCustomCursorDirty = true;
        app->mMouseX = x;
        app->mMouseY = y;
        app->mMouseIn = x >= 0 && y >= 0 && x < app->mWidth && y < app->mHeight;
        app->m_last_move_ms = tarvo::os::milliseconds();
        return 0;
    }
    case WM_MOUSELEAVE:
        app->mMouseIn = false;
        app->mCustomCursorDirty = true;
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 asks to close, as the default window procedure makes it.
        if (wParam == 0x73 && !(lParam & (1u << 30))) {
            app->SendMessage(WM_CLOSE, 0, 0);
            return 0;
        }
        [[fallthrough]];
    case WM_KEYDOWN:
        // Bit 30 of lParam is set when the key was already down, so a held key acts once and does
        // not, for instance, take one screenshot after another.
        if (app->mDebugKeysEnabled && !(lParam & (1u << 30)))
            app->DebugKeyDown(static_cast<int>(wParam));
        return 0;
    default:
        return 0;
    }
}

// A null proc brings the built-in one back. The old one is returned so that a replacement can pass
// messages on to it; a replacement that does not must keep mMouseX, mHasFocus and the like up to
// date itself.
SexyAppBase::WindowProcFn SexyAppBase::SetWindowProc(WindowProcFn proc) {
    WindowProcFn old = m_window_proc;
    m_window_proc = proc ? proc : &SexyAppBase::WindowProc;
    return old;
}

std::intptr_t SexyAppBase::SendMessage(std::uint32_t message, std::uint32_t wParam,
                                       std::uint32_t lParam) {
    return m_window_proc(this, message, wParam, lParam);
}

void SexyAppBase::PostMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
    m_posted.push_back({message, wParam, lParam});
}

void SexyAppBase::TrackMouseEvent(unsigned flags, int hover_ms) {
    if (flags & TME_HOVER) {
        m_hover_armed = true;
        m_hover_ms = hover_ms < 0 ? default_hover_ms : hover_ms;
    }
}

void SexyAppBase::check_hover() {
    if (!m_hover_armed || !mMouseIn)
        return;
    if (tarvo::os::milliseconds() - m_last_move_ms >= static_cast<std::uint32_t>(m_hover_ms)) {
        // Disarmed before sending, so each request yields one hover message and the handler can
        // arm the next one itself.
        m_hover_armed = false;
        SendMessage(WM_MOUSEHOVER, m_translator.mouse_key_flags(), make_lparam(mMouseX, mMouseY));
    }
}

void SexyAppBase::HandleEvent(const void* sdl_event) {
    const auto& event = *static_cast<const SDL_Event*>(sdl_event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_ENTER) {
        mMouseIn = true;
        mCustomCursorDirty = true;
    }
    std::vector<WindowMessage> messages;
    m_translator.translate(event, messages);
    for (const WindowMessage& m : messages)
        SendMessage(m.message, m.wParam, m.lParam);
}

void SexyAppBase::pump_events() {
    // A posted quit ends the loop, as WM_QUIT does.
    int exit_code = 0;
    if (tarvo::os::take_pending_quit_message(&exit_code)) {
        Shutdown();
        return;
    }
    std::vector<WindowMessage> posted;
    // The queue is emptied by swapping before delivery, so a handler may post again without
    // disturbing this loop; what it posts waits for the next pump.
    posted.swap(m_posted);
    for (const WindowMessage& m : posted)
        SendMessage(m.message, m.wParam, m.lParam);
    if (!m_video_started)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(&event);
}

void SexyAppBase::ReadFromRegistry() {
    // The framework's own settings: the display mode the player chose last.
    std::string value;
    // Anything but "0" or "1" is ignored and the current setting stays.
    if (RegistryReadString("Is3D", &value) && (value == "0" || value == "1"))
        mAutoEnable3D = value == "1";
    // The sense is reversed here: "0" means windowed and "1" full screen.
    if (RegistryReadString("ScreenMode", &value) && (value == "0" || value == "1"))
        mIsWindowed = value == "0";
}

bool SexyAppBase::RegistryWriteString(const std::string& valueName, const std::string& value) {
    return tarvo::os::registry_write_string("Software\\" + mRegKey, valueName, value);
}

bool SexyAppBase::RegistryReadString(const std::string& valueName, std::string* value) {
    return tarvo::os::registry_read_string("Software\\" + mRegKey, valueName, value);
}

void SexyAppBase::SetCursor(int cursorNum) {
    if (cursorNum == mCursorNum)
        return;
    mCursorNum = cursorNum;
    enforce_cursor();
}

void SexyAppBase::EnableCustomCursors(bool enabled) {
    mCustomCursorsEnabled = enabled;
    enforce_cursor();
}

// Maps a cursor number to SDL's shape. The -1 for 11 and 12 hides the system pointer, and numbers
// not listed fall back to the arrow.
int SexyAppBase::system_cursor_for(int cursorNum) {
    switch (cursorNum) {
    case 0:
        return SDL_SYSTEM_CURSOR_ARROW;
    case 1:
        return SDL_SYSTEM_CURSOR_HAND;
    case 2:
        return SDL_SYSTEM_CURSOR_SIZEALL; // the application's dragging cursor
    case 3:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case 4:
        return SDL_SYSTEM_CURSOR_NO;
    case 5:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case 6:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case 7:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case 8:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 9:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case 10:
        return SDL_SYSTEM_CURSOR_WAIT;
    case 11:
    case 12:
        return -1;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

bool SexyAppBase::set_cursor_drawer(const CursorDrawerPtr& drawer) {
    if (drawer == m_cursor_drawer)
        return false;
    m_cursor_drawer = drawer;
    return true;
}

bool SexyAppBase::set_cursor_image(Image* image) {
    if (!image)
        return set_cursor_drawer(CursorDrawerPtr());
    // Each call wraps the image in a new drawer, so passing the same image twice still counts as a
    // change; null after null does not.
    return set_cursor_drawer(CursorDrawerPtr(new CursorImageDrawer(image)));
}

void SexyAppBase::apply_system_cursor(int which) {
    // enforce_cursor runs after each update, so without this check a system cursor would be
    // created anew every time.
    if (which == m_shown_system_cursor)
        return;
    m_shown_system_cursor = which;
    if (!m_video_started)
        return;
    if (which < 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* cursor = SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(which));
    if (cursor) {
        // The new cursor is made current before the old one is freed, so the one in use is not
        // destroyed. If none could be created, the old shape stays.
        SDL_SetCursor(cursor);
        if (m_sdl_cursor)
            SDL_FreeCursor(m_sdl_cursor);
        m_sdl_cursor = cursor;
    }
    SDL_ShowCursor(SDL_ENABLE);
}

// Chooses between the system pointer and a drawn cursor, and answers true for the system one.
// Outside the picture it is the arrow. Inside, a drawer registered for mCursorNum wins if custom
// cursors are enabled, a demo plays or the number is 12; otherwise the system shape is used and
// the drawer is dropped.
bool SexyAppBase::enforce_cursor() {
    bool system = true;
    if (!mMouseIn) {
        apply_system_cursor(SDL_SYSTEM_CURSOR_ARROW);
        if (set_cursor_image(nullptr))
            mCustomCursorDirty = true;
    } else if (mCursorNum >= 0 && mCursorNum < num_cursors && mCursorDrawers[mCursorNum] &&
               (mPlayingDemo || mCustomCursorsEnabled || mCursorNum == 12)) {
        if (set_cursor_drawer(mCursorDrawers[mCursorNum]))
            mCustomCursorDirty = true;
        apply_system_cursor(mPlayingDemo ? SDL_SYSTEM_CURSOR_NO : -1);
        system = false;
    } else {
        apply_system_cursor(system_cursor_for(mCursorNum));
        if (set_cursor_image(nullptr))
            mCustomCursorDirty = true;
    }
    mSysCursor = system;
    return system;
}

MemoryImage* SexyAppBase::GetScreenImage() {
    if (mIs3D)
        return Screen3DImage();
    return m_display ? m_display->GetScreenImage() : nullptr;
}

bool SexyAppBase::GetWindowRect(Rect* rect) const {
    if (!m_window)
        return false;
    int x, y, w, h, top = 0, left = 0, bottom = 0, right = 0;
    // SDL reports the client area, so the borders are added on each side: a client at 100, 130
    // sized 800 x 600 with borders of 30 on top and 5 elsewhere gives 95, 100, 810, 635.
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right);
    *rect = Rect(x - left, y - top, w + left + right, h + top + bottom);
    return true;
}

bool SexyAppBase::GetClientRect(Rect* rect) const {
    if (!m_window)
        return false;
    int x, y, w, h;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
    *rect = Rect(x, y, w, h);
    return true;
}

bool SexyAppBase::GetWorkArea(Rect* rect) const {
    if (!m_window)
        return false;
    SDL_Rect r;
    const int index = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &r) != 0)
        return false;
    *rect = Rect(r.x, r.y, r.w, r.h);
    return true;
}

// Takes the outer rectangle, as GetWindowRect gives it, and removes the borders: 95, 100, 810, 635
// with borders of 30 on top and 5 elsewhere becomes a client at 100, 130 of 800 x 600.
void SexyAppBase::MoveWindow(int x, int y, int width, int height) {
    if (!m_window)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right);
    SDL_SetWindowPosition(m_window, x + left, y + top);
    SDL_SetWindowSize(m_window, width - left - right, height - top - bottom);
}

void SexyAppBase::reset_render_counters() {
    m_n_triangles = 0;
    m_n_pixels = 0;
    m_n_texels = 0;
    m_n_dp = 0;
    // The peaks cover a stretch of passes: the countdown runs from 100 to 0, and the pass after
    // that clears them, so old maxima drop out of the overlay.
    if (m_peak_countdown <= 0) {
        m_peak_countdown = 100;
        m_peaks = RenderPeaks();
    } else {
        --m_peak_countdown;
    }
}

// With cycle_mode it swaps mode 0 (counters) and mode 1 (mouse position) and shows the overlay in
// either case; without it the overlay only goes on or off. Showing it restarts the measurement, so
// earlier passes are not counted.
void SexyAppBase::toggle_fps_overlay(bool cycle_mode) {
    if (cycle_mode) {
        m_fps_mode = (m_fps_mode + 1) % 2;
        m_show_fps = true;
    } else {
        m_show_fps = !m_show_fps;
    }
    if (m_show_fps) {
        m_overlay_timer_ms = tarvo::os::milliseconds();
        m_overlay_frames = 0;
        m_overlay_fps = 0;
        m_overlay_restart = true;
    }
}

void SexyAppBase::draw_fps_overlay() {
    ++m_overlay_frames;
    if (!m_overlay_font)
        m_overlay_font = std::make_unique<SysFont>("Tahoma", 8);
    const int font_height = m_overlay_font->GetHeight();
    if (!m_overlay_image) {
        m_overlay_image = std::make_unique<MemoryImage>();
        m_overlay_image->Create(150, 6 * font_height + 24);
        m_overlay_image->SetImageMode(false, false);
        m_overlay_restart = true;
    }
    const std::uint32_t now = tarvo::os::milliseconds();
    const std::uint32_t elapsed = now - m_overlay_timer_ms;
    if (elapsed < 1000 && !m_overlay_restart)
        return;
    if (m_overlay_restart) {
        m_overlay_fps = 0;
        m_overlay_restart = false;
    } else {
        // 45 passes in 1500 ms give 30; adding 0.5 rounds to the nearest whole number. The restart
        // branch stays clear of this division because its elapsed time may be 0.
        m_overlay_fps = static_cast<int>(m_overlay_frames * 1000.0 / elapsed + 0.5);
    }
    m_overlay_timer_ms = now;
    m_overlay_frames = 0;
    Graphics g(m_overlay_image.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, m_overlay_image->GetWidth(), m_overlay_image->GetHeight());
    g.SetColor(Color(255, 255, 255));
    g.SetFont(m_overlay_font.get());
    const int ascent = m_overlay_font->GetAscent();
    const auto lines = fps_overlay_lines(m_overlay_fps, m_peaks, 32, 0, 32, 0, 256);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines after the first are pushed 4 pixels lower to set it apart: with an ascent of 11
        // and a height of 13 the baselines are 11, 28, 41 and so on.
        const int y = i == 0 ? ascent : ascent + static_cast<int>(i) * font_height + 4;
        g.DrawString(tarvo::os::cp1251_to_wide(lines[i]), 2, y);
    }
    m_overlay_image->BitsChanged();
}

void SexyAppBase::draw_mouse_overlay() {
    if (!m_overlay_font)
        m_overlay_font = std::make_unique<SysFont>("Tahoma", 8);
    if (!m_mouse_overlay_image) {
        m_mouse_overlay_image = std::make_unique<MemoryImage>();
        m_mouse_overlay_image->Create(150, m_overlay_font->GetHeight() + 4);
        m_mouse_overlay_image->SetImageMode(false, false);
    }
    Graphics g(m_mouse_overlay_image.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, m_mouse_overlay_image->GetWidth(), m_mouse_overlay_image->GetHeight());
    g.SetColor(Color(255, 255, 255));
    g.SetFont(m_overlay_font.get());
    g.DrawString(tarvo::os::cp1251_to_wide(mouse_overlay_line(mMouseX, mMouseY)), 2,
                 m_overlay_font->GetAscent() + 2);
    m_mouse_overlay_image->BitsChanged();
}

// Draws one frame and presents it if needed; true only when it got as far as Redraw. With a failed
// display the pass is spent on a retry, and drawing waits for a later pass.
bool SexyAppBase::draw_pass() {
    if (m_display_failed) {
        retry_display();
        return false;
    }
    MemoryImage* screen = GetScreenImage();
    if (!screen)
        return false;
    // The overlay picture is prepared before the counters are reset, so it shows the peaks
    // gathered up to the previous pass.
    if (m_show_fps && m_fps_mode == 0)
        draw_fps_overlay();
    else if (m_show_fps && m_fps_mode == 1)
        draw_mouse_overlay();
    reset_render_counters();
    Graphics g(screen);
    const bool drew = DrawFrame(g);
    m_peaks.triangles = std::max(m_peaks.triangles, m_n_triangles);
    m_peaks.draw_calls = std::max(m_peaks.draw_calls, m_n_dp);
    m_peaks.pixels = std::max(m_peaks.pixels, m_n_pixels);
    m_peaks.texels = std::max(m_peaks.texels, m_n_texels);
    const std::uint32_t now = tarvo::os::milliseconds();
    // An unchanged picture is presented again only once 1000 ms have gone by since the last
    // redraw, or when the cursor needs painting.
    if (!drew && now - m_last_redraw_ms <= 999 && !mCustomCursorDirty)
        return false;
    ++mDrawCount;
    if (MemoryImage* image = !m_show_fps        ? nullptr
                             : m_fps_mode == 0 ? m_overlay_image.get()
                                               : m_mouse_overlay_image.get()) {
        Graphics overlay(screen);
        overlay.DrawImage(image, mWidth - image->GetWidth() - 10,
                          mHeight - image->GetHeight() - 10);
    }
    // The soft vertical sync of a framed window: at most one frame per display frame time.
    std::uint32_t redraw_ms = now;
    if (mWaitForVSync && mIsWindowed && mSoftVSyncWait) {
        const std::uint32_t frame_ms = 1000 / 60;
        // frame_ms is 1000 / 60 = 16 in whole numbers. If 10 ms have passed since the last redraw,
        // the pass sleeps 6 more, and the clock is read again so that the next interval counts
        // from the time after the sleep.
        const std::uint32_t since = now - m_last_redraw_ms;
        if (since < frame_ms) {
            tarvo::os::sleep_ms(frame_ms - since);
            redraw_ms = tarvo::os::milliseconds();
        }
    }
    m_last_redraw_ms = redraw_ms;
    Redraw();
    mCustomCursorDirty = false;
    return true;
}

// With a company name and a known user folder the path is base/company/product/_screenshots;
// otherwise it is the relative _screenshots, under the current directory.
std::string SexyAppBase::screenshot_folder() const {
    std::string folder;
    if (!mCompanyName.empty()) {
        const std::string base = tarvo::os::user_data_directory(false);
        if (!base.empty())
            folder = base + "/" + mCompanyName + "/" + mProdName + "/";
    }
    return folder + "_screenshots";
}

std::string SexyAppBase::take_screenshot() {
    const std::string folder = screenshot_folder();
    if (!create_folders(folder))
        return std::string();
    const std::string path =
        folder + "/image" + std::to_string(next_screenshot_number(folder)) + ".png";
    std::unique_ptr<ImageLib::Image> pixels;
    if (!mIs3D) {
        MemoryImage* screen = GetScreenImage();
        if (screen && screen->GetBits())
            pixels = std::make_unique<ImageLib::Image>(screen->GetWidth(), screen->GetHeight(),
                                                       screen->GetBits());
    } else {
        // The 3D frame cannot be read back: the widgets draw it again into memory.
        MemoryImage image;
        image.Create(mWidth, mHeight);
        Graphics g(&image);
        DrawFrame(g);
        pixels = std::make_unique<ImageLib::Image>(mWidth, mHeight, image.GetBits());
    }
    // Written whole under a name the numbering ignores, then put in place: a crash never
    // leaves a truncated picture behind, nor a number taken by one.
    const std::string temp = path + ".tmp";
    // The order matters: the data must be on the device before the file takes its final name, or a
    // power loss could leave that name on an incomplete picture. If a step fails, the temporary
    // file is removed.
    if (!pixels || !ImageLib::WritePNGImage(temp, pixels.get()) || !sync_to_device(temp) ||
        !tarvo::os::replace_file(temp, path)) {
        tarvo::os::delete_file(temp);
        return std::string();
    }
    // Writing takes time in which the game did not run; restarting the clock keeps process from
    // making it up with a burst of updates.
    ResetUpdateTiming();
    return path;
}

std::string SexyAppBase::write_memory_dump() {
    const std::string folder = screenshot_folder();
    if (!tarvo::os::create_folders(folder))
        return std::string();
    const std::string path = folder + "/memdump" +
                             std::to_string(next_file_number(folder, "memdump", ".txt")) + ".txt";
    tarvo::os::ProcessMemory memory;
    const bool known = tarvo::os::process_memory(&memory);
    // If the system gives no figures the file is still written, with "?" in both places.
    std::string text = "virtual bytes: " + (known ? std::to_string(memory.virtual_bytes) : "?") +
                       "\nresident bytes: " +
                       (known ? std::to_string(memory.resident_bytes) : "?") + "\n";
    if (!tarvo::os::write_file_safely(path, text.data(), text.size()))
        return std::string();
    ResetUpdateTiming();
    return path;
}

} // namespace Sexy
