/*
 * Runs the application: SDL events become Windows-style messages, widgets are updated at a fixed
 * period, and frames are shown in 2D or 3D. Init comes before Start, since it makes the window,
 * the sound objects and the display that the loop uses. A pass of process sends messages through
 * the current window procedure to the widget manager, runs the updates that are due, then draws or
 * sleeps. draw_pass compares a new frame with the one last shown and gives Redraw the area to
 * present. A failed present is noted in a flag, and a later draw_pass rebuilds the display. The 3D
 * hooks as written here report failure, which leads to the 2D path.
 */
#include "platform/sexy/app/SexyAppBase.h"

#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Folders.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Messages.h"
#include "platform/os/Registry.h"
#include "platform/os/StopRequests.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/widget/WidgetManager.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Sexy {

// The application constructed last; a destructor clears it only if it still points to the object
// being destroyed.
SexyAppBase* gSexyAppBase = nullptr;

namespace {

// Updates run late by at most this many periods; time beyond is dropped.
constexpr int max_catch_up_updates = 5;

// Compared, ignoring case, with the part of an argument before '='. A new switch has to be listed
// here as well as handled in ParseCommandLine: one that is missing here is reported as invalid
// before its handling is reached.
const char* const command_switches[] = {"-play",     "-record", "-playnum",     "-recnum",
                                        "-demofile", "-crash",  "-screensaver", "-changedir"};

} // namespace

SexyAppBase::SexyAppBase()
    : mWidgetManager(new WidgetManager(this)), m_window_proc(&SexyAppBase::WindowProc) {
    gSexyAppBase = this;
}

// The widget manager goes first, while sound, display and window still exist. The music interface
// was built on the sound manager, so it is deleted before it.
SexyAppBase::~SexyAppBase() {
    delete mWidgetManager;
    mWidgetManager = nullptr;
    delete mMusicInterface;
    mMusicInterface = nullptr;
    delete mSoundManager;
    mSoundManager = nullptr;
    // The display's renderer goes before the window it draws into.
    m_display.reset();
    m_window.destroy();
    if (gSexyAppBase == this)
        gSexyAppBase = nullptr;
}

void SexyAppBase::SetCommandLine(const std::vector<std::string>& args) {
    mArgs = args;
}

// False when an argument was unknown, but the loop goes on, so valid switches after a bad one
// still take effect. "-playnum=3" splits into "-playnum" and "3", which turns demo playback on and
// sets the number to 3.
bool SexyAppBase::ParseCommandLine() {
    bool ok = true;
    for (const std::string& arg : mArgs) {
        const std::size_t eq = arg.find('=');
        // Without '=' the position is npos, and substr then yields the whole argument as the name.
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
            // atoi gives 0 for a missing or non-numeric value.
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
            // The bare switch means the program's own directory. The change happens at once, so
            // relative paths used later in the start-up resolve against it.
            mChangeDirTo = value.empty() ? tarvo::os::program_directory() : value;
            if (!mChangeDirTo.empty())
                tarvo::os::set_current_directory(mChangeDirTo);
        }
    }
    return ok;
}

// The order matters: the command line may change the current directory, and the registry supplies
// the volume-independent display choices (windowed, 3D) that MakeWindow acts on. The update clock
// starts last, so the time spent starting up is not made up for with extra updates.
void SexyAppBase::Init() {
    ParseCommandLine();
    tarvo::os::handle_stop_signals();
    m_window.start_video();
    ReadFromRegistry();
    InitSoundManager();
    mIs3D = mAutoEnable3D;
    MakeWindow();
    ResetUpdateTiming();
}

void SexyAppBase::create_window(bool with_gl) {
    m_window.create(mTitle, mWidth, mHeight, with_gl);
}

// Brings window and display into line with mIsWindowed and mIs3D, at the start and on a change of
// mode. An existing window is kept when going from 3D to 2D; going to 3D from a window made
// without OpenGL replaces it. Throws std::runtime_error when no window can be made even without
// OpenGL.
void SexyAppBase::MakeWindow() {
    // The 2D renderer and the 3D device never share the window.
    if (m_display)
        m_display->Cleanup();
    Cleanup3DDisplay();
    // A window gets its OpenGL ability only when it is made.
    if (m_window && mIs3D && !m_window.has_gl())
        m_window.destroy();
    if (!m_window) {
        create_window(mIs3D);
        if (!m_window && mIs3D) {
            // No OpenGL here: the display falls back to its 2D path.
            mIs3D = false;
            create_window(false);
        }
        if (!m_window)
            throw std::runtime_error("Cannot create the window: " + AppWindow::last_error());
    } else {
        m_window.set_title(mTitle);
    }
    apply_window_mode();
    init_display();
    // The mapping looks up the display and the window size at each call, so it follows later
    // resizes and mode changes without being set again.
    m_translator.set_mapping([this](int& x, int& y) { window_to_logical(x, y); });
    m_window.start_text_input();
    m_cursors.forget_shown();
}

// May leave mIsWindowed true although full screen was asked for. SwitchScreenMode compares with
// this corrected value, so a later request for full screen counts as a change and is tried again.
void SexyAppBase::apply_window_mode() {
    if (m_window.set_mode(mIsWindowed, mWidth, mHeight))
        return;
    // Without a window manager the request changes nothing on the screen: a window of the
    // game's own size shows all of it.
    mIsWindowed = true;
    TARVO_OS_REPORT(tarvo::os::diagnostic_warning,
                    "Full screen was not granted: the game plays in a window of " +
                        std::to_string(mWidth) + "x" + std::to_string(mHeight));
}

// Tries 3D first, falls back to 2D, and throws if that fails too. Success clears the failure
// flags, which lets draw_pass draw again; the forced redraw keeps the next frame from being
// compared with one the new display never showed.
void SexyAppBase::init_display() {
    m_redraw_forced = true;
    if (mIs3D && !Init3DDisplay()) {
        Cleanup3DDisplay();
        mIs3D = false;
    }
    if (!mIs3D) {
        if (!m_display)
            m_display = std::make_unique<DDraw2D>();
        if (!m_display->Init(m_window.get(), mWidth, mHeight, nullptr, mWaitForVSync))
            throw std::runtime_error("Cannot initialise the display: " + m_display->error());
    }
    m_display_failed = false;
    m_display_left_3d = false;
    mCustomCursorDirty = true;
}

std::uint32_t SexyAppBase::display_retry_clock_ms() const {
    return tarvo::os::milliseconds();
}

// Called by draw_pass in place of drawing while m_display_failed is set. Without focus, or with
// the window minimized, it leaves the flag alone, so a later pass asks again.
void SexyAppBase::retry_display() {
    if (!m_window || !mHasFocus || m_window.minimized())
        return;
    const std::uint32_t now = display_retry_clock_ms();
    // The first retry runs at once, later ones at least a second apart: 300 ms after a retry,
    // another 700 must pass. The unsigned difference stays right when the millisecond counter
    // wraps.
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

// Converts a window position to picture coordinates in place; without a window the values stay as
// they are.
void SexyAppBase::window_to_logical(int& x, int& y) const {
    if (!m_window)
        return;
    if (!mIs3D && m_display) {
        m_display->window_to_logical(x, y);
        return;
    }
    // The 3D display letterboxes its picture as the 2D one does.
    int w = 0, h = 0;
    m_window.size(&w, &h);
    window_to_picture(letterbox_rect(w, h, mWidth, mHeight), mWidth, mHeight, x, y);
}

// Takes a point of the picture, the reverse of window_to_logical. Returns false, with the mouse
// not moved, when there is no window or no usable size.
bool SexyAppBase::SetMousePosition(int x, int y) {
    int w = 0, h = 0;
    if (!m_window || !m_window.size(&w, &h) || mWidth <= 0 || mHeight <= 0)
        return false;
    const Rect box = letterbox_rect(w, h, mWidth, mHeight);
    // The first window pixel that maps back onto the picture's point.
    const auto to_window = [](int v, int origin, int size, int picture) {
        // Rounds up. With a picture 800 wide in a box 1200 wide at origin 100, x = 5 gives d =
        // 6000 and 6799 / 800 = 8, so pixel 108; pixel 107 would map back to 4. For negative d
        // plain division already rounds towards zero, which is up. The product is made in long
        // long so it cannot overflow an int.
        const long long d = static_cast<long long>(v) * size;
        return origin + static_cast<int>(d >= 0 ? (d + picture - 1) / picture : d / picture);
    };
    m_window.warp_mouse(to_window(x, box.m_x, box.m_width, mWidth),
                        to_window(y, box.m_y, box.m_height, mHeight));
    return true;
}

// False sends init_display to its 2D branch.
bool SexyAppBase::Init3DDisplay() {
    return false;
}

void SexyAppBase::Cleanup3DDisplay() {}

MemoryImage* SexyAppBase::Screen3DImage() {
    return nullptr;
}

SexyAppBase::PresentResult SexyAppBase::Present3D(const Rect*) {
    return PresentResult::failed;
}

// False means drawing cannot be confined to the area, and draw_pass then draws the whole frame.
bool SexyAppBase::Limit3DFrame(const Rect*) {
    return false;
}

// Does nothing when both values are already in force, unless forced. Without a window the values
// are just stored.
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

// Makes now the moment of the last update, so that time lost to something slow, such as writing a
// file, does not come back as a burst of updates.
void SexyAppBase::ResetUpdateTiming() {
    m_last_update_ms = tarvo::os::milliseconds();
    m_update_timing_started = true;
}

// One pass of the loop; false once a shutdown was asked for. The flag is checked again after each
// update, because the update itself may set it.
bool SexyAppBase::process() {
    pump_events();
    if (mShutdown)
        return false;
    check_hover();
    const std::uint32_t now = tarvo::os::milliseconds();
    if (!m_update_timing_started)
        ResetUpdateTiming();
    int updates = 0;
    // Advances by whole periods and keeps the remainder, which holds the average rate: 35 ms
    // behind at a period of 10 runs three updates and leaves 5 ms for the next pass.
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
    // Still a period or more behind after the permitted updates: 80 ms at a period of 10 runs five
    // and leaves 30, which are dropped here so the delay cannot pile up.
    if (now - m_last_update_ms >= static_cast<std::uint32_t>(mFrameTime))
        m_last_update_ms = now;
    // Drawing follows an update, so a redraw requested by an event waits until the next one is
    // due.
    if (updates > 0 && frame_due())
        draw_pass();
    else
        sleep_until_next_update();
    return !mShutdown;
}

void SexyAppBase::sleep_until_next_update() {
    const std::uint32_t since = tarvo::os::milliseconds() - m_last_update_ms;
    const auto period = static_cast<std::uint32_t>(std::max(mFrameTime, 1));
    // An update that is already due still gives a wait of 1 ms, never 0.
    const std::uint32_t until_update = since < period ? period - since : 1;
    // No more updates fall due meanwhile than the loop catches up with when it wakes.
    const std::uint32_t wait =
        std::min(idle_wait_ms(until_update),
                 until_update + static_cast<std::uint32_t>(max_catch_up_updates - 2) * period);
    if (wait > until_update && m_window.wait_for_event(wait))
        return;
    // Window events wait in the queue meanwhile: at most one period late.
    tarvo::os::sleep_ms(until_update);
}

// Sets a flag and returns; process ends the loop at its next check, so the caller may go on using
// the application's objects until then.
void SexyAppBase::Shutdown() {
    mShutdown = true;
}

// A second call does nothing. The volumes stored earlier are applied as the objects are made.
void SexyAppBase::InitSoundManager() {
    if (mSoundManager)
        return;
    mSoundManager = new DSoundManager();
    mSoundManager->SetVolume(mSfxVolume);
    mMusicInterface = new MusicInterface(mSoundManager);
    mMusicInterface->SetVolume(mMusicVolume);
}

// The value is kept even when there is no sound manager yet; InitSoundManager applies it later.
void SexyAppBase::SetSfxVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetVolume(volume);
}

void SexyAppBase::SetMusicVolume(double volume) {
    mMusicVolume = volume;
    if (mMusicInterface)
        mMusicInterface->SetVolume(volume);
}

// One step of the logic; process may call it several times in a pass and does not use the result.
bool SexyAppBase::UpdateApp() {
    mWidgetManager->UpdateFrame();
    if (mSoundManager)
        mSoundManager->Update();
    if (mMusicInterface)
        mMusicInterface->Update();
    return true;
}

// Can run more than once for a single shown frame: draw_pass first draws into a signature and then
// onto the screen, and a 3D screenshot draws again. Widget drawing therefore has to give the same
// output each time and must not advance the game's state.
bool SexyAppBase::DrawFrame(Graphics& g) {
    if (mWidgetManager->GetWidgets().empty() && !mWidgetManager->GetPopupWidget())
        return false;
    return mWidgetManager->DrawWidgets(&g);
}

// Presents m_present_area, or the whole picture when it is unset; draw_pass sets it just before
// the call and clears it after. A failure is only flagged here, and the next draw_pass deals with
// it.
void SexyAppBase::Redraw() {
    BaseCursorDrawer* drawer = mMouseIn ? m_cursors.frame_drawer() : nullptr;
    if (mIs3D) {
        // The cursor goes into every frame before it is presented.
        if (MemoryImage* screen = Screen3DImage()) {
            if (drawer) {
                Graphics g(screen);
                drawer->draw(g, mMouseX, mMouseY);
            }
        }
        const Rect whole(0, 0, mWidth, mHeight);
        const bool part = m_present_area && *m_present_area != whole;
        const PresentResult result = Present3D(part ? &*m_present_area : nullptr);
        if (result != PresentResult::shown) {
            m_display_failed = true;
            // Only the failed result makes retry_display give up 3D; another result that is not
            // shown leads to a fresh attempt in 3D.
            m_display_left_3d = result == PresentResult::failed;
        }
        return;
    }
    if (!m_display || !m_display->initialized())
        return;
    const Rect area = m_present_area.value_or(Rect(0, 0, mWidth, mHeight));
    // In 2D the cursor is handed to the present step rather than drawn into the screen image here,
    // so a moved cursor can be shown without drawing the widgets again.
    if (!m_display->Present(drawer, mMouseX, mMouseY, area))
        m_display_failed = true;
}

void SexyAppBase::GotFocus() {}
void SexyAppBase::LostFocus() {}

// True means the key is used up and WindowProc keeps it from the widgets. F3 toggles the overlay,
// or changes its mode with Shift; F5 toggles wireframe; F11 saves a screenshot, or a memory dump
// with Shift.
bool SexyAppBase::DebugKeyDown(int vk) {
    if (vk == VK_F3) {
        toggle_fps_overlay(is_key_down(VK_SHIFT));
        return true;
    }
    if (vk == VK_F5) {
        // frame_digest includes this flag, so the next frame counts as changed although the
        // widgets issue the same drawing.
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

// Null when the file cannot be loaded. The image is made with new and no pointer to it is kept
// here, so it is the caller's to delete.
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

// The built-in procedure: it brings the application's own state up to date first, then passes
// input to the widget manager. Messages it does not know give 0.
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
        // Coming back in at the same point also marks the cursor, as it was not drawn while the
        // mouse was outside.
        if (x != app->mMouseX || y != app->mMouseY || !app->mMouseIn)
            app->mCustomCursorDirty = true;
        app->mMouseX = x;
        app->mMouseY = y;
        // Coordinates are those of the picture, not the window: with a width of 800, x = 799 is
        // inside, while 800 and -1 are outside.
        app->mMouseIn = x >= 0 && y >= 0 && x < app->mWidth && y < app->mHeight;
        // Restarts the hover time; button messages do so as well as moves.
        app->m_last_move_ms = tarvo::os::milliseconds();
        app->deliver_mouse(message, x, y);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        app->deliver_mouse(message, lparam_x(lParam), lparam_y(lParam));
        return 0;
    // The cast restores the sign: a high word of 0xFF88 is -120, so the widgets get -1. The
    // division drops anything short of a full notch.
    case WM_MOUSEWHEEL:
        // The high word: signed steps of 120 per notch.
        app->mWidgetManager->MouseWheel(static_cast<std::int16_t>(wParam >> 16) / 120);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        app->mWidgetManager->KeyUp(static_cast<int>(wParam));
        return 0;
    case WM_CHAR: {
        // UTF-16 units: the first half of a pair waits for the second, so the widgets get
        // whole characters.
        const auto unit = static_cast<char16_t>(wParam);
        // For the pair 0xD83D, 0xDE00 the first message stores its unit and leaves units empty, so
        // no KeyChar is called; the second joins both and converts them together. If another first
        // half comes instead, the stored one is converted alone and the new one waits.
        const bool first_half = unit >= 0xD800 && unit <= 0xDBFF;
        std::u16string units;
        if (app->m_high_surrogate)
            units += app->m_high_surrogate;
        app->m_high_surrogate = first_half ? unit : 0;
        if (!first_half)
            units += unit;
        for (wchar_t c : tarvo::os::utf16_to_wide(units))
            app->mWidgetManager->KeyChar(c);
        return 0;
    }
    case WM_MOUSELEAVE:
        app->mMouseIn = false;
        app->mCustomCursorDirty = true;
        return 0;
    // Bit 30 of lParam is set when the key was already down, so holding the keys asks to close
    // just once. The request goes through SendMessage, which lets a replaced window procedure
    // handle it.
    case WM_SYSKEYDOWN:
        // Alt+F4 asks to close, as the default window procedure makes it.
        if (wParam == 0x73 && !(lParam & (1u << 30))) {
            app->SendMessage(WM_CLOSE, 0, 0);
            return 0;
        }
        [[fallthrough]];
    case WM_KEYDOWN:
        // Debug keys act on the first press only; the widgets receive the automatic repeats too.
        if (app->mDebugKeysEnabled && !(lParam & (1u << 30)) &&
            app->DebugKeyDown(static_cast<int>(wParam)))
            return 0;
        app->mWidgetManager->KeyDown(static_cast<int>(wParam));
        return 0;
    default:
        return 0;
    }
}

// Turns messages into the widget manager's terms: button 0 is left, 1 right, 2 middle, and the
// last argument is the click count, 2 for a double click.
void SexyAppBase::deliver_mouse(std::uint32_t message, int x, int y) {
    WidgetManager& widgets = *mWidgetManager;
    switch (message) {
    case WM_MOUSEMOVE:
        widgets.MouseMove(x, y);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        widgets.MouseDown(x, y, 0, message == WM_LBUTTONDBLCLK ? 2 : 1);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        widgets.MouseDown(x, y, 1, message == WM_RBUTTONDBLCLK ? 2 : 1);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        widgets.MouseDown(x, y, 2, message == WM_MBUTTONDBLCLK ? 2 : 1);
        break;
    case WM_LBUTTONUP:
        widgets.MouseUp(x, y, 0, 1);
        break;
    case WM_RBUTTONUP:
        widgets.MouseUp(x, y, 1, 1);
        break;
    case WM_MBUTTONUP:
        widgets.MouseUp(x, y, 2, 1);
        break;
    default:
        break;
    }
}

// Returns the previous procedure so that the caller can chain to it or put it back. Null restores
// the built-in one, so SendMessage has no null to check for.
SexyAppBase::WindowProcFn SexyAppBase::SetWindowProc(WindowProcFn proc) {
    WindowProcFn old = m_window_proc;
    m_window_proc = proc ? proc : &SexyAppBase::WindowProc;
    return old;
}

// Runs the procedure at once, on the caller's stack, and returns its result.
std::intptr_t SexyAppBase::SendMessage(std::uint32_t message, std::uint32_t wParam,
                                       std::uint32_t lParam) {
    return m_window_proc(this, message, wParam, lParam);
}

// Only queues the message; the next pump_events that reaches the queue sends it.
void SexyAppBase::PostMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
    m_posted.push_back({message, wParam, lParam});
}

// Arms a single hover message; it has to be armed again after each one. A negative time selects
// the default, and other flags have no effect.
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
        // Disarmed before the message goes out, so a handler can arm the next hover without having
        // it cleared on return.
        m_hover_armed = false;
        SendMessage(WM_MOUSEHOVER, m_translator.mouse_key_flags(), make_lparam(mMouseX, mMouseY));
    }
}

// Takes a pointer to an SDL_Event. One event may become several messages, or none.
void SexyAppBase::HandleEvent(const void* sdl_event) {
    const auto& event = *static_cast<const SDL_Event*>(sdl_event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_ENTER) {
        mMouseIn = true;
        mCustomCursorDirty = true;
    }
    // The window's contents may be gone or of another size, so the comparison with the last shown
    // frame no longer holds and the next frame is drawn in full.
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        m_redraw_forced = true;
    std::vector<WindowMessage> messages;
    m_translator.translate(event, messages);
    for (const WindowMessage& m : messages)
        SendMessage(m.message, m.wParam, m.lParam);
}

// Outside stop requests come first, then a posted quit, then queued messages, then window events;
// either of the first two ends the pump early and leaves the rest unhandled.
void SexyAppBase::pump_events() {
    // A request from outside closes without asking: nobody may be there to answer, and it is
    // not refused.
    const tarvo::os::StopCause stop = tarvo::os::take_stop_request();
    if (stop != tarvo::os::StopCause::none) {
        TARVO_OS_REPORT(stop == tarvo::os::StopCause::display_lost ? tarvo::os::diagnostic_warning
                                                                   : tarvo::os::diagnostic_info,
                        std::string("Closing: ") + tarvo::os::stop_cause_text(stop));
        // wParam 1 tells this close from the one Alt+F4 sends with 0. A replaced window procedure
        // may ignore the message, hence the check that follows.
        SendMessage(WM_CLOSE, 1, 0);
        if (!mShutdown)
            Shutdown();
        return;
    }
    // A posted quit ends the loop, as WM_QUIT does.
    int exit_code = 0;
    if (tarvo::os::take_pending_quit_message(&exit_code)) {
        Shutdown();
        return;
    }
    std::vector<WindowMessage> posted;
    // The queue is emptied before sending. A message posted by a handler lands in the new queue
    // and waits for the next pass, so it neither disturbs this loop nor keeps it running for ever.
    posted.swap(m_posted);
    for (const WindowMessage& m : posted)
        SendMessage(m.message, m.wParam, m.lParam);
    m_window.pump([this](const void* event) { HandleEvent(event); });
}

// Only "0" and "1" are accepted; a missing or different value leaves the present setting. For
// ScreenMode, "0" means windowed and "1" full screen.
void SexyAppBase::ReadFromRegistry() {
    // The framework's own settings: the display mode the player chose last.
    std::string value;
    if (RegistryReadString("Is3D", &value) && (value == "0" || value == "1"))
        mAutoEnable3D = value == "1";
    if (RegistryReadString("ScreenMode", &value) && (value == "0" || value == "1"))
        mIsWindowed = value == "0";
}

bool SexyAppBase::RegistryWriteString(const std::string& valueName, const std::string& value) {
    return tarvo::os::registry_write_string("Software\\" + mRegKey, valueName, value);
}

bool SexyAppBase::RegistryReadString(const std::string& valueName, std::string* value) {
    return tarvo::os::registry_read_string("Software\\" + mRegKey, valueName, value);
}

// Takes effect at once rather than at the next update.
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

void SexyAppBase::ShowSystemCursor(bool show) {
    if (show == mSystemCursorShown)
        return;
    mSystemCursorShown = show;
    enforce_cursor();
}

void SexyAppBase::set_overlay_cursor_drawer(const CursorDrawerPtr& drawer) {
    if (drawer == m_cursors.overlay())
        return;
    m_cursors.set_overlay(drawer);
    mCustomCursorDirty = true;
}

bool SexyAppBase::set_cursor_drawer(const CursorDrawerPtr& drawer) {
    return m_cursors.set_drawer(drawer);
}

bool SexyAppBase::set_cursor_image(Image* image) {
    return m_cursors.set_image(image);
}

// Picks one of three states and returns whether the system cursor is in use. Outside the picture
// it is system cursor 0 with nothing drawn. Inside, a cursor with a drawer is drawn if custom
// cursors are on, a demo plays, or its number is 12; playback also asks for system cursor 4.
// Otherwise the system cursor for the number is used, or -1 is passed when it is switched off.
bool SexyAppBase::enforce_cursor() {
    bool system = true;
    if (!mMouseIn) {
        m_cursors.show_system(system_cursor_for(0), m_window.video_started());
        // Marked only when the call returns true: this runs after every update, and marking each
        // time would defeat the skipping of unchanged frames.
        if (set_cursor_image(nullptr))
            mCustomCursorDirty = true;
    } else if (mCursorNum >= 0 && mCursorNum < num_cursors && mCursorDrawers[mCursorNum] &&
               (mPlayingDemo || mCustomCursorsEnabled || mCursorNum == 12)) {
        if (set_cursor_drawer(mCursorDrawers[mCursorNum]))
            mCustomCursorDirty = true;
        m_cursors.show_system(mPlayingDemo ? system_cursor_for(4) : -1, m_window.video_started());
        system = false;
    } else {
        m_cursors.show_system(mSystemCursorShown ? system_cursor_for(mCursorNum) : -1,
                              m_window.video_started());
        if (set_cursor_image(nullptr))
            mCustomCursorDirty = true;
        system = mSystemCursorShown;
    }
    mSysCursor = system;
    return system;
}

// Null when there is nothing to draw on; draw_pass then skips the frame.
MemoryImage* SexyAppBase::GetScreenImage() {
    if (mIs3D)
        return Screen3DImage();
    return m_display ? m_display->GetScreenImage() : nullptr;
}

bool SexyAppBase::GetWindowRect(Rect* rect) const {
    return m_window.window_rect(rect);
}

bool SexyAppBase::GetClientRect(Rect* rect) const {
    return m_window.client_rect(rect);
}

bool SexyAppBase::GetWorkArea(Rect* rect) const {
    return m_window.work_area(rect);
}

void SexyAppBase::MoveWindow(int x, int y, int width, int height) {
    m_window.move(x, y, width, height);
}

// Starts the counts for one drawn frame. The peaks last longer: one call clears them and sets 100,
// the next hundred count down to 0, and the call after that clears them again.
void SexyAppBase::reset_render_counters() {
    m_n_triangles = 0;
    m_n_pixels = 0;
    m_n_texels = 0;
    m_n_dp = 0;
    if (m_peak_countdown <= 0) {
        m_peak_countdown = 100;
        m_peaks = RenderPeaks();
    } else {
        --m_peak_countdown;
    }
}

// Cycling switches between modes 0 and 1 and turns the overlay on if it was off. The profile
// reader exists only while the overlay is shown.
void SexyAppBase::toggle_fps_overlay(bool cycle_mode) {
    if (cycle_mode) {
        m_fps_mode = (m_fps_mode + 1) % 2;
        m_show_fps = true;
    } else {
        m_show_fps = !m_show_fps;
    }
    if (m_show_fps) {
        m_overlay.restart();
        if (!m_profile_reader)
            m_profile_reader.emplace();
    } else {
        m_profile_reader.reset();
    }
}

void SexyAppBase::draw_fps_overlay() {
    m_overlay.update_fps(m_peaks);
}

void SexyAppBase::draw_mouse_overlay() {
    m_overlay.update_mouse(mMouseX, mMouseY);
}

// Draws and shows a frame if there is something new. True means that Redraw was called, even if
// presenting failed; false means the screen was left as it was.
bool SexyAppBase::draw_pass() {
    if (m_display_failed) {
        retry_display();
        return false;
    }
    MemoryImage* screen = GetScreenImage();
    if (!screen)
        return false;
    if (m_show_fps && m_fps_mode == 0)
        draw_fps_overlay();
    else if (m_show_fps && m_fps_mode == 1)
        draw_mouse_overlay();
    // What the frame draws, against the frame on the screen: nothing new is neither drawn nor
    // shown, and where some operations changed only their area is drawn again. In 2D, where
    // the cursor alone moved the picture is shown again as it is; the 3D frame holds the
    // cursor, so its old and new places are drawn again.
    std::optional<SignatureImage> signature;
    bool draw = true;
    const Rect whole = screen->GetRect();
    Rect area = whole;
    BaseCursorDrawer* cursor = mIs3D && mMouseIn ? m_cursors.drawer().get() : nullptr;
    Rect cursor_rect;
    if (mSkipUnchangedFrames) {
        // A first, trial drawing whose target gives a digest and marks to compare, not a picture
        // to show.
        signature.emplace(screen->GetWidth(), screen->GetHeight());
        Graphics sg(&*signature);
        DrawFrame(sg);
        // A comparison needs a remembered frame and no forced redraw. The overlay rules it out
        // because it is drawn after the widgets and is missing from the signature. In 2D the
        // serial must also match, or something else has written to the screen image since it was
        // shown.
        const bool comparable = signature->known() && m_shown_digest && !m_redraw_forced &&
                                !m_show_fps &&
                                (mIs3D || screen->GetChangeSerial() == m_shown_screen_serial);
        const bool same = comparable && frame_digest(*signature) == m_shown_digest;
        if (same && !mCustomCursorDirty)
            return false;
        if (cursor)
            cursor_rect = cursor_bounds(*cursor, mMouseX, mMouseY, mWidth, mHeight);
        if (comparable && !mIs3D) {
            if (same)
                draw = false;
            else
                area = SignatureImage::changed_area(m_shown_marks, signature->marks(), whole);
        } else if (comparable) {
            // With an unchanged picture, a 16 by 16 cursor going from (10, 10) to (100, 50) gives
            // an area of 106 by 56 at (10, 10), covering the old place and the new.
            area = same ? Rect()
                        : SignatureImage::changed_area(m_shown_marks, signature->marks(), whole);
            if (mCustomCursorDirty)
                for (const Rect& place : {m_shown_cursor_rect, cursor_rect})
                    if (!place.IsEmpty())
                        area = area.IsEmpty() ? place : area.Union(place);
            area = area.Intersection(whole);
            if (area.IsEmpty()) {
                // Nothing of the picture changed: a cursor that is not drawn moved.
                mCustomCursorDirty = false;
                return false;
            }
        }
    }
    // A 3D frame changed in part draws over the picture the display kept, only there.
    if (mIs3D && (area == whole || !Limit3DFrame(&area)))
        area = whole;
    const bool limited_3d = mIs3D && area != whole;
    bool drew = true;
    if (draw) {
        reset_render_counters();
        Graphics g(screen);
        if (!mIs3D && area != whole)
            g.LimitTo(area);
        drew = DrawFrame(g);
        m_peaks.triangles = std::max(m_peaks.triangles, m_n_triangles);
        m_peaks.draw_calls = std::max(m_peaks.draw_calls, m_n_dp);
        m_peaks.pixels = std::max(m_peaks.pixels, m_n_pixels);
        m_peaks.texels = std::max(m_peaks.texels, m_n_texels);
    }
    const std::uint32_t now = tarvo::os::milliseconds();
    // When the widgets drew nothing, the picture stays as it is, but it is shown again once a
    // second has passed since the last time, or at once if the cursor changed.
    if (!drew && now - m_last_redraw_ms <= 999 && !mCustomCursorDirty) {
        // Nothing will be presented, so the limit set for this frame is lifted here.
        if (limited_3d)
            Limit3DFrame(nullptr);
        return false;
    }
    ++mDrawCount;
    // Placed 10 pixels from the lower right corner. While it is shown no frame is comparable, so
    // the whole area beneath it is drawn again each time.
    if (MemoryImage* image = m_show_fps ? m_overlay.image(m_fps_mode) : nullptr) {
        Graphics overlay(screen);
        overlay.DrawImage(image, mWidth - image->GetWidth() - 10,
                          mHeight - image->GetHeight() - 10);
    }
    // The soft vertical sync of a framed window: at most one frame per display frame time.
    std::uint32_t redraw_ms = now;
    if (mWaitForVSync && mIsWindowed && mSoftVSyncWait) {
        // Integer division gives 16 ms: 10 ms after the last frame it sleeps 6. The clock is read
        // again afterwards, so the next interval counts from the real time of showing.
        const std::uint32_t frame_ms = 1000 / 60;
        const std::uint32_t since = now - m_last_redraw_ms;
        if (since < frame_ms) {
            tarvo::os::sleep_ms(frame_ms - since);
            redraw_ms = tarvo::os::milliseconds();
        }
    }
    m_last_redraw_ms = redraw_ms;
    // An unchanged picture whose cursor alone moved changed nothing of the screen image.
    m_present_area = draw ? area : Rect();
    Redraw();
    m_present_area.reset();
    m_shown_cursor_rect = cursor_rect;
    // Cleared even when Redraw failed, because init_display sets both flags again when it rebuilds
    // the display.
    mCustomCursorDirty = false;
    m_redraw_forced = false;
    // If the signature is not known the digest stays empty, so the next frame cannot be compared
    // and is drawn in full.
    m_shown_digest.reset();
    m_shown_marks.clear();
    if (signature && signature->known()) {
        m_shown_digest = frame_digest(*signature);
        m_shown_marks = signature->marks();
    }
    // Read after the drawing above, so this frame's own changes do not look like someone else's
    // next time.
    m_shown_screen_serial = screen->GetChangeSerial();
    return true;
}

// The XOR flips the lowest bit, so equal drawing gives different digests with the switch on and
// off.
std::uint64_t SexyAppBase::frame_digest(const SignatureImage& signature) const {
    // The wireframe switch changes how the same triangles look.
    return signature.digest() ^ (m_wireframe ? 1u : 0u);
}

std::string SexyAppBase::screenshot_folder() const {
    return screenshot_folder_of(mCompanyName, mProdName);
}

// Returns the path written, or an empty string. In 2D the screen image is saved as it stands.
std::string SexyAppBase::take_screenshot() {
    std::string path;
    if (!mIs3D) {
        MemoryImage* screen = GetScreenImage();
        if (screen && screen->GetBits())
            path = write_screenshot(screenshot_folder(), screen->GetWidth(), screen->GetHeight(),
                                    screen->GetBits());
    } else {
        // The 3D frame cannot be read back: the widgets draw it again into memory.
        MemoryImage image;
        image.Create(mWidth, mHeight);
        Graphics g(&image);
        DrawFrame(g);
        path = write_screenshot(screenshot_folder(), mWidth, mHeight, image.GetBits());
    }
    // Writing the file takes time that the game should not catch up on; after a failure the clock
    // is left alone.
    if (!path.empty())
        ResetUpdateTiming();
    return path;
}

std::string SexyAppBase::write_memory_dump() {
    const std::string path = write_memory_dump_file(screenshot_folder());
    if (!path.empty())
        ResetUpdateTiming();
    return path;
}

} // namespace Sexy
