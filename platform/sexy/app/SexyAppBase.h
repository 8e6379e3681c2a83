#pragma once
// The framework's application base: the main loop with its 10 ms update period and draw pass,
// the window procedure fed with Windows message records, focus notifications, screen modes
// (windowed or full screen, 3D or not), the registry of its own settings, the command-line
// switches and the image loading entry. Its parts live beside it: the window (AppWindow.h),
// the cursors (AppCursors.h), the render counters' overlays (DebugOverlay.h) and screenshots
// (Screenshots.h).
//
// Nothing here needs a window until Init: tests build applications and feed their window
// procedure directly.
#include "platform/os/Profiling.h"
#include "platform/sexy/app/AppCursors.h"
#include "platform/sexy/app/AppWindow.h"
#include "platform/sexy/app/CursorDrawer.h"
#include "platform/sexy/app/DDraw2D.h"
#include "platform/sexy/app/DebugOverlay.h"
#include "platform/sexy/app/Screenshots.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/SignatureImage.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "platform/sexy/sound/MusicInterface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace Sexy {

class DDImage;
class Font;
class Graphics;
class Image;
class MemoryImage;
class ResourceManager;
class WidgetManager;

enum TrackMouseFlags : unsigned { TME_HOVER = 0x1, TME_LEAVE = 0x2 };
constexpr int HOVER_DEFAULT = -1;
constexpr int default_hover_ms = 400;

class SexyAppBase {
public:
    using WindowProcFn = std::intptr_t (*)(SexyAppBase* app, std::uint32_t message,
                                           std::uint32_t wParam, std::uint32_t lParam);
    static constexpr int num_cursors = 13;

    SexyAppBase();
    virtual ~SexyAppBase();
    SexyAppBase(const SexyAppBase&) = delete;
    SexyAppBase& operator=(const SexyAppBase&) = delete;

    // The framework's hooks.
    virtual void Init();
    // Runs the loop until Shutdown.
    virtual void Start();
    // One iteration: pumps the messages, runs the due updates and a draw pass. False once
    // the application is shutting down.
    virtual bool process();
    virtual void Shutdown();
    // Updates the widgets.
    virtual bool UpdateApp();
    // Draws the frame into the screen image: the widgets; true when something was drawn.
    virtual bool DrawFrame(Graphics& g);
    // Shows the drawn frame (the display's redraw); the game draws its cursor first.
    virtual void Redraw();
    // Makes (or makes again) the window and the display for the current mode.
    virtual void MakeWindow();
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void SwitchScreenMode(bool wantWindowed, bool is3d, bool force = false);
    virtual bool DebugKeyDown(int vk);
    // Makes the sound manager and the music interface (Init does; without an audio device both
    // work silently).
    virtual void InitSoundManager();
    // Loads an image file into a new display image (the caller owns it); null when it fails.
    virtual DDImage* get_image(const std::string& path, bool commit = true);
    // Gives one use of a linked texture back; plain parents are ignored.
    virtual void release_image_link(Image* texture);

    // The window procedure. The framework's own handling is WindowProc; the application may put
    // its own in front (SetWindowProc returns the one it replaces).
    static std::intptr_t WindowProc(SexyAppBase* app, std::uint32_t message, std::uint32_t wParam,
                                    std::uint32_t lParam);
    static std::intptr_t DefWindowProc(SexyAppBase* app, std::uint32_t message,
                                       std::uint32_t wParam, std::uint32_t lParam);
    WindowProcFn SetWindowProc(WindowProcFn proc);
    WindowProcFn GetWindowProc() const { return m_window_proc; }
    // Through the current window procedure, at once.
    std::intptr_t SendMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam);
    // Delivered at the next message pump.
    void PostMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam);
    // Arms hover (a WM_MOUSEHOVER once the mouse rests hover_ms) and leave notification.
    void TrackMouseEvent(unsigned flags, int hover_ms);
    // Turns one SDL event into messages and sends them.
    void HandleEvent(const void* sdl_event);

    // The program's arguments after its name; Init reads them. Anything but the framework's
    // switches is reported as "Invalid command line parameter: " and otherwise ignored.
    void SetCommandLine(const std::vector<std::string>& args);
    bool ParseCommandLine();

    // Settings under "Software\" + the registry key name.
    bool RegistryWriteString(const std::string& valueName, const std::string& value);
    bool RegistryReadString(const std::string& valueName, std::string* value);
    // "Is3D" and "ScreenMode" (0 windowed, 1 full screen), when stored.
    virtual void ReadFromRegistry();

    // Cursors.
    void SetCursor(int cursorNum);
    int GetCursor() const { return mCursorNum; }
    void EnableCustomCursors(bool enabled);
    // Hides the system cursor over the window whatever the cursor number (the application
    // draws its own), or lets the number choose it again.
    void ShowSystemCursor(bool show);
    bool SystemCursorShown() const { return mSystemCursorShown; }
    // Applies the current cursor; true when the system cursor is shown.
    bool enforce_cursor();
    // The display's cursor drawer: false when it is the one held already.
    bool set_cursor_drawer(const CursorDrawerPtr& drawer);
    bool set_cursor_image(Image* image);
    const CursorDrawerPtr& cursor_drawer() const { return m_cursors.drawer(); }
    // The application's own cursor, drawn over every frame while the mouse is in the window,
    // after the display's drawer; null for none. Whoever changes how it looks sets
    // mCustomCursorDirty, so that a frame that is otherwise unchanged still shows it.
    void set_overlay_cursor_drawer(const CursorDrawerPtr& drawer);
    const CursorDrawerPtr& overlay_cursor_drawer() const { return m_cursors.overlay(); }
    // The system cursor shown for a number (SDL_SystemCursor), -1 for hidden.
    static int system_cursor_for(int cursorNum) { return AppCursors::system_cursor_for(cursorNum); }
    // The system cursor over the window as the last enforce_cursor left it (-1 hidden).
    int shown_system_cursor() const { return m_cursors.shown_system(); }
    // Moves the system pointer to a point of the picture (through the letterbox); false
    // without a window.
    bool SetMousePosition(int x, int y);

    // Display.
    MemoryImage* GetScreenImage();
    DDraw2D* display() { return m_display.get(); }
    SDL_Window* window() const { return m_window.get(); }
    bool IsMinimized() const { return m_window.minimized(); }
    // Window and client rectangles in screen coordinates; the usable area of its screen.
    bool GetWindowRect(Rect* rect) const;
    bool GetClientRect(Rect* rect) const;
    bool GetWorkArea(Rect* rect) const;
    void MoveWindow(int x, int y, int width, int height);

    // Render counters (the triangle paths add to them) and their peaks over 101 draw passes.
    void reset_render_counters();
    bool draw_pass();
    void draw_fps_overlay();
    // Mode 1 of the overlay: the mouse position in the application's coordinates.
    void draw_mouse_overlay();
    void toggle_fps_overlay(bool cycle_mode);
    // Writes the next "image<N>.png" of screenshot_folder(); the path written, empty on failure.
    std::string take_screenshot();
    std::string screenshot_folder() const;
    // Writes the next "memdump<N>.txt" of screenshot_folder() with the process's memory use;
    // the path written, empty on failure.
    std::string write_memory_dump();

    // The widgets' manager, made with the application and living as long.
    WidgetManager* mWidgetManager;
    // The resource manager in use: the application shell installs its own and owns it.
    ResourceManager* mResourceManager = nullptr;
    // Sound: the managers (null before InitSoundManager) and the volumes, 0.0 to 1.0. The
    // framework's update steps the managers.
    DSoundManager* mSoundManager = nullptr;
    MusicInterface* mMusicInterface = nullptr;
    double GetSfxVolume() const { return mSfxVolume; }
    void SetSfxVolume(double volume);
    double GetMusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(double volume);
    double mSfxVolume = 1.0;
    double mMusicVolume = 1.0;

    // Framework settings and state.
    std::string mCompanyName;
    std::string mProdName;
    std::string mProductVersion;
    std::string mRegKey;
    std::wstring mTitle;
    int mWidth = 640;
    int mHeight = 480;
    bool mIsWindowed = true;
    bool mAutoEnable3D = false; // the 3D preference, copied into mIs3D when the window is made
    bool mIs3D = false;
    bool mHasFocus = true;
    bool mShutdown = false;
    bool mDebugKeysEnabled = true;
    bool mCustomCursorsEnabled = false;
    bool mCustomCursorDirty = false;
    bool mSysCursor = true;
    bool mSystemCursorShown = true;
    bool mMouseIn = false;
    bool mWaitForVSync = false;
    // A frame whose drawing operations are those of the frame on the screen (the same
    // operations on the same pixels) is neither drawn again nor shown: the loop stays idle
    // while the picture stands still. A frame that changed in part is drawn again only there.
    bool mSkipUnchangedFrames = false;
    bool mSoftVSyncWait = true;
    int mCursorNum = 0;
    CursorDrawerPtr mCursorDrawers[num_cursors];
    int mFrameTime = 10; // update period, ms
    int mUpdateCount = 0;
    int mDrawCount = 0;
    int mMouseX = 0;
    int mMouseY = 0;
    std::vector<std::string> mArgs;
    // Command-line switches.
    bool mPlayingDemo = false;
    bool mRecordingDemo = false;
    int mDemoNum = 0;
    std::string mDemoFileName;
    bool mCrashTest = false;
    bool mIsScreenSaver = false;
    std::string mChangeDirTo;

    // Render counters.
    bool m_wireframe = false;
    int m_n_triangles = 0;
    float m_n_pixels = 0;
    float m_n_texels = 0;
    int m_n_dp = 0;
    int m_peak_countdown = 0;
    RenderPeaks m_peaks;
    bool m_show_fps = false;
    int m_fps_mode = 0;

protected:
    // The 3D display, supplied by the layer that has one: made on the current window (which
    // then has OpenGL), its screen image, its present; without one the 2D path serves.
    virtual bool Init3DDisplay();
    virtual void Cleanup3DDisplay();
    virtual MemoryImage* Screen3DImage();
    enum class PresentResult {
        shown,
        not_shown, // a lost device: the display is made again
        failed,    // a Direct3D error: the display leaves 3D mode
    };
    // changed: the part of the frame drawn since the last one shown (null: all of it).
    virtual PresentResult Present3D(const Rect* changed);
    // Lets the next 3D frame draw only inside area (null: everywhere) over the picture the
    // display kept of the last one shown; false when it keeps none.
    virtual bool Limit3DFrame(const Rect* area);
    // A window position to the application's logical coordinates.
    void window_to_logical(int& x, int& y) const;

    // Restarts the update timing, so time spent elsewhere is not made up by extra updates.
    void ResetUpdateTiming();
    // The clock the display's retries are spaced by (milliseconds); tests stand in their own.
    virtual std::uint32_t display_retry_clock_ms() const;
    // Whether an update pass may draw a frame: an application whose picture changes only at
    // its own steps draws once a step, and the loop sleeps in between.
    virtual bool frame_due() { return true; }
    // How long the loop may wait, waking for window events, when the next update is due in
    // until_update milliseconds: the updates due meanwhile run together when it wakes. An
    // application that draws only at its own steps waits for the next one.
    virtual std::uint32_t idle_wait_ms(std::uint32_t until_update) { return until_update; }

private:
    void create_window(bool with_gl);
    // The display for the current mode on the current window; 3D falls back to 2D.
    // The window in the mode asked for; a refused full screen falls back to a window.
    void apply_window_mode();
    void init_display();
    // After a failed redraw: the display made again, at most once a second while the window
    // is active and not minimised.
    void retry_display();
    void pump_events();
    // The digest of a frame drawn into a signature image, with what else decides its look.
    std::uint64_t frame_digest(const SignatureImage& signature) const;
    // Sleeps until the next update is due, or as long as idle_wait_ms allows while no window
    // event comes; nothing happens in the loop before it.
    void sleep_until_next_update();
    // A mouse message to the widgets.
    void deliver_mouse(std::uint32_t message, int x, int y);
    void check_hover();

    WindowProcFn m_window_proc;
    AppWindow m_window;
    bool m_display_failed = false;
    bool m_display_left_3d = false;
    bool m_display_retried = false;
    std::uint32_t m_display_retry_ms = 0;
    std::unique_ptr<DDraw2D> m_display;
    MessageTranslator m_translator;
    std::vector<WindowMessage> m_posted;
    // The first half of a surrogate pair typed, until its second half comes.
    char16_t m_high_surrogate = 0;
    AppCursors m_cursors;
    bool m_hover_armed = false;
    int m_hover_ms = default_hover_ms;
    std::uint32_t m_last_move_ms = 0;
    std::uint32_t m_last_update_ms = 0;
    bool m_update_timing_started = false;
    std::uint32_t m_last_redraw_ms = 0;
    // The frame on the screen: its digest, and the screen image's change serial after it was
    // drawn (a 2D screen drawn on outside the frame is drawn again).
    std::optional<std::uint64_t> m_shown_digest;
    std::vector<SignatureImage::Mark> m_shown_marks;
    std::uint64_t m_shown_screen_serial = 0;
    // Where the frame being shown changed the screen image; none: anywhere.
    std::optional<Rect> m_present_area;
    // Where the cursor went into the 3D frame on the screen.
    Rect m_shown_cursor_rect;
    // The window's contents were lost (exposed, resized, a new display).
    bool m_redraw_forced = true;
    DebugOverlay m_overlay;
    // The shown overlay is the profile's reader: the scopes measure while it is on.
    std::optional<tarvo::os::ProfileReader> m_profile_reader;
};

extern SexyAppBase* gSexyAppBase;

} // namespace Sexy
