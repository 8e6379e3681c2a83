/*
 * Drives the game inside the Sexy framework: start-up, the fixed-step loop, window messages, the
 * 3D display, configuration and shutdown. Init loads the configuration first and then builds what
 * depends on it; afterwards each process call runs tick, whose clock calls step as steps fall due.
 * Window messages reach app_window_proc, which passes them to the framework and queues input in
 * m_queue; the next step hands the queue to the screen system before calculating. Drawing is gated
 * by frame_due, which needs a step or a moved cursor since the last frame. State shared by these
 * paths lives in App_Impl_, and the destructor takes it down in a fixed order.
 */
#include "popcap/App.h"

#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/ProfileScope.h"
#include "base/util/Timer.h"
#include "platform/ddraw/DDInterface.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/os/Profiling.h"
#include "platform/os/Registry.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/AppScreenSystem.h"
#include "popcap/AppSettings.h"
#include "popcap/FrameClock.h"
#include "popcap/PopCapVisualHoldersManager.h"
#include "popcap/PropertyWindow.h"
#include "popcap/ResourceManager.h"
#include "popcap/Sounds.h"
#include "render/D3DImage.h"
#include "render/D3DInterface.h"
#include "render/ImageLink.h"

#include <algorithm>
#include <list>
#include <memory>
#include <sstream>

namespace tarvo::popcap {

const char* const window_position_key = "Software\\Tarvo77\\CommonParam\\AppPos";

// The state behind App, reached through m_impl. Its constructor and destructor also publish and
// withdraw the process-wide pointer to the property registry, so its lifetime bounds theirs.
class App_Impl_ {
public:
    // The owner is still being constructed here, so its address is passed on and stored but no App
    // method is called.
    explicit App_Impl_(App* owner)
        : m_owner(owner), m_visual_holders(owner),
          m_meter(os::performance_frequency(), os::performance_counter()),
          m_frame_start(os::performance_counter()) {
        // Everything of the game runs on the main thread, left free to run on any processor:
        // the monotonic clock needs no pinning, and a pin to one processor would put every
        // instance and every other pinned program on the same one.
        m_inactivity.start();
        // Leaves the timer stopped: UpdateApp starts it on loss of focus only when stopped() is
        // true.
        m_inactivity.stop();
        m_frame_timer.start();
        set_property_managers(&m_registry);
    }
    // The global pointers are cleared only while they still point at this object's members, so a
    // registry or holders manager installed by someone else stays in place.
    ~App_Impl_() {
        m_registry.remove(common_property_manager_id);
        m_registry.remove(lang_property_manager_id);
        if (property_managers() == &m_registry)
            set_property_managers(nullptr);
        if (visual_holders_manager() == &m_visual_holders)
            set_visual_holders_manager(nullptr);
    }

    // 64-bit milliseconds since construction: a 32-bit tick count would wrap within a run.
    std::uint64_t frame_timer_ms() const {
        // Multiplying before dividing keeps the milliseconds: at 10,000,000 ticks a second, 25,000
        // ticks give 2, while dividing first would give 0 in whole numbers.
        return m_frame_timer.ticks() * 1000 / timer_frequency();
    }

    // Over 5 s without the focus.
    bool long_in_background() const {
        // The focus is tested as well as the timer because the timer is stopped only in UpdateApp,
        // so it may still be running for a moment after the focus is back. Exactly 5000 ms does
        // not count yet.
        return !m_owner->mHasFocus && m_inactivity.ticks() * 1000 / timer_frequency() > 5000;
    }

    // One step of game time. Queued input goes in before calculate, so the screens work out this
    // step with the input that arrived before it. Setting m_stepped lets frame_due grant a frame.
    void step(float dt) {
        m_stepped = true;
        if (const auto& drawer = m_owner->cursor_drawer())
            drawer->update(dt);
        m_owner->process_input();
        if (m_screen_system)
            m_screen_system->calculate(dt);
    }

    App* m_owner;
    std::unique_ptr<AppScreenSystem> m_screen_system;
    // Owned here; the framework's mResourceManager is a plain pointer to the same object and must
    // be cleared before this is reset.
    std::unique_ptr<ResourceManager> m_resources;
    PropertyManagerRegistry m_registry;
    PopCapVisualHoldersManager m_visual_holders;
    Timer m_inactivity; // runs while the window is in the background
    int m_background_sleeps = 0;
    bool m_stepped = false; // since the last frame
    // Time of the last frame frame_due granted, on the frame_timer_ms clock; it spaces out frames
    // in the background.
    std::uint64_t m_last_frame_ms = 0;
    FrameTimesLog m_frame_times;
    FrameClock m_clock;
    bool m_config_loaded = false;
    FrameMeter m_meter;
    // Counter reading at the previous tick; the difference to the next one is the frame length
    // given to m_meter.
    std::uint64_t m_frame_start;
    Timer m_frame_timer;
    // Set once our window procedure is installed. Until then app_window_proc sends messages to the
    // default handling, and the destructor has nothing to put back.
    bool m_subclassed = false;
    // The procedure that was in front before ours: app_window_proc calls it for the framework's
    // handling, and the destructor reinstalls it.
    Sexy::SexyAppBase::WindowProcFn m_replaced = nullptr;
    std::string m_config_name = "config";
    std::string m_common_properties = "xml/properties.xml";
    std::string m_language_properties;
    std::string m_product_postfix;
    // Input collected by app_window_proc and emptied by process_input, in order of arrival.
    std::list<MessageEntry> m_queue;
    std::unique_ptr<Sexy::DDInterface> m_dd;
    // Declared after m_dd so that it is destroyed first, the same order as in Cleanup3DDisplay.
    std::unique_ptr<Sexy::D3DImage> m_screen_3d;
    // The three paths are worked out at the first request and kept, hence mutable. A configuration
    // name or folder postfix set after that no longer changes a path already built.
    mutable std::string m_app_config_path;
    mutable std::string m_user_config_path;
    mutable std::string m_fallback_config_path;
};

// Shrinks the window to the work area, keeping the client area's proportions, and centres it.
// Borders do not scale, so they are taken off before the ratio is applied and added back after. A
// 1616x1239 window with a 1600x1200 client in a 1280x1024 area becomes 1280 wide and (1280 - 16) *
// 1200 / 1600 + 39 = 987 high, placed at y offset 18.
Sexy::Rect fit_rect_to_work_area(const Sexy::Rect& work, const Sexy::Rect& window,
                                 const Sexy::Rect& client) {
    const int border_w = window.m_width - client.m_width;
    const int border_h = window.m_height - client.m_height;
    int width = window.m_width, height = window.m_height;
    if (width > work.m_width && client.m_width > 0) {
        width = work.m_width;
        height = (width - border_w) * client.m_height / client.m_width + border_h;
    }
    // Tests the height as the width step left it. In a 1280x720 area the 987 above is still too
    // high, so the height becomes 720 and the width (720 - 39) * 1600 / 1200 + 16 = 924. This step
    // only narrows the window further, so the width still fits.
    if (height > work.m_height && client.m_height > 0) {
        height = work.m_height;
        width = (height - border_h) * client.m_width / client.m_height + border_w;
    }
    // A window that already fits keeps its size but is still moved to the centre.
    return Sexy::Rect(work.m_x + (work.m_width - width) / 2,
                      work.m_y + (work.m_height - height) / 2, width, height);
}

std::string format_window_position(int left, int top) {
    return std::to_string(left) + "; " + std::to_string(top);
}

// Reads what format_window_position writes: "-8; 31" gives -8 and 31, the blank being skipped by
// the stream. On failure the outputs are left untouched; text after the second number is ignored.
bool parse_window_position(const std::string& text, int* left, int* top) {
    std::istringstream in(text);
    int l = 0, t = 0;
    char separator = 0;
    // Without the ";" the stream would take the first digit of the top as the separator.
    if (!(in >> l >> separator) || separator != ';' || !(in >> t))
        return false;
    *left = l;
    *top = t;
    return true;
}

void save_window_position(App& app) {
    Sexy::Rect r;
    if (app.GetWindowRect(&r))
        os::registry_write_string(window_position_key, "", format_window_position(r.m_x, r.m_y));
}

// Only the position comes from the registry; the size stays that of the current window. When the
// value is missing, too long or malformed, the window stays where it is.
void restore_window_position(App& app) {
    std::string text;
    int left = 0, top = 0;
    Sexy::Rect r;
    if (!os::registry_read_string(window_position_key, "", &text) || text.size() > 254 ||
        !parse_window_position(text, &left, &top) || !app.GetWindowRect(&r))
        return;
    app.MoveWindow(left, top, r.m_width, r.m_height);
}

void fit_window_to_work_area(App& app) {
    Sexy::Rect work, window, client;
    if (!app.GetWorkArea(&work) || !app.GetWindowRect(&window) || !app.GetClientRect(&client))
        return;
    const Sexy::Rect fitted = fit_rect_to_work_area(work, window, client);
    app.MoveWindow(fitted.m_x, fitted.m_y, fitted.m_width, fitted.m_height);
}

App::App() : m_impl(std::make_unique<App_Impl_>(this)) {
    // A function-local static runs its initialiser once, so the process-wide hooks are installed
    // by the first App and not again by a later one.
    static const bool installed = [] {
        Sexy::D3DInterface::install();
        // The platform's own scopes (pixel reads) go into the profiler's trees.
        os::ProfilingHooks hooks;
        // The scope object travels through the platform code as an opaque pointer; open allocates
        // it and close deletes it, so each open needs its close.
        hooks.open = [](const char* label) -> void* { return new ProfileScope(label); };
        hooks.close = [](void* scope) { delete static_cast<ProfileScope*>(scope); };
        os::set_profiling_hooks(hooks);
        return true;
    }();
    (void)installed;
    m_impl->m_resources = std::make_unique<ResourceManager>(this);
    mResourceManager = m_impl->m_resources.get();
    // The manifests' sounds load through the application's sound manager; before there is one
    // they are counted and hold no sound. A sound that does not load is logged (by the sound
    // module) and plays nothing: it never stops a group from loading.
    Sexy::ResourceManager::SoundHooks sound_hooks;
    sound_hooks.load = [](Sexy::ResourceManager::SoundResource& res, std::string*) {
        if (!Sexy::gSexyAppBase || !Sexy::gSexyAppBase->mSoundManager)
            return true;
        const int id = load_sound(res.path, false);
        // The sound module's own failure id is turned into -1, the value the release hook tests
        // for, so a sound that failed to load is not unloaded.
        res.sound_id = id == incorrect_loaded_sound_id() ? -1 : id;
        return true;
    };
    sound_hooks.release = [](Sexy::ResourceManager::SoundResource& res) {
        if (res.sound_id >= 0)
            unload_sound(res.sound_id);
    };
    m_impl->m_resources->set_sound_hooks(std::move(sound_hooks));
}

bool App::is_minimized() const {
    return IsMinimized();
}

bool App::wait_for_vsync() const {
    return mWaitForVSync;
}

bool App::wireframe() const {
    return m_wireframe;
}

void App::count_triangles(int triangles) {
    m_n_triangles += triangles;
    ++m_n_dp;
}

void App::write_registry_string(const std::string& name, const std::string& value) {
    RegistryWriteString(name, value);
}

// The old display is released before the new one is made. The new one stays in a local until Init
// succeeds, so after a failure m_dd is null and Present3D answers failed.
bool App::Init3DDisplay() {
    Cleanup3DDisplay();
    auto dd = std::make_unique<Sexy::DDInterface>(this);
    if (dd->Init(reinterpret_cast<HWND>(window()), mWidth, mHeight, mIsWindowed, true) !=
        Sexy::DDInterface::RESULT_OK) {
        log_error_channel.record() << dd->m_error_string << std::endl;
        return false;
    }
    m_impl->m_dd = std::move(dd);
    m_impl->m_screen_3d =
        std::make_unique<Sexy::D3DImage>(dynamic_cast<Sexy::D3DInterface*>(m_impl->m_dd->d3d()));
    // The screen image draws into the device's back buffer; it holds no pixels of its own.
    m_impl->m_screen_3d->m_width = mWidth;
    // The size must be set before reinit_all and before anything draws through Screen3DImage.
    m_impl->m_screen_3d->m_height = mHeight;
    // Images made for the display before it was made again still name the old one.
    Sexy::D3DImage::reinit_all();
    return true;
}

// The screen image goes first because it draws through the device that m_dd owns.
void App::Cleanup3DDisplay() {
    m_impl->m_screen_3d.reset();
    m_impl->m_dd.reset();
}

Sexy::MemoryImage* App::Screen3DImage() {
    return m_impl->m_screen_3d.get();
}

namespace {

// RECT holds edges, not sizes: x 10, y 20, width 100, height 50 becomes 10, 20, 110, 70, with
// right and bottom just outside the area.
RECT to_rect(const Sexy::Rect& r) {
    return RECT{r.m_x, r.m_y, r.m_x + r.m_width, r.m_y + r.m_height};
}

} // namespace

// Tells a picture that can be retried (not_shown) from a display that is unusable or absent
// (failed). A null changed is passed on as null, with no partial area.
App::PresentResult App::Present3D(const Sexy::Rect* changed) {
    Sexy::DDInterface* dd = m_impl->m_dd.get();
    if (!dd)
        return PresentResult::failed;
    const RECT part = changed ? to_rect(*changed) : RECT{};
    if (dd->Redraw(changed ? &part : nullptr))
        return PresentResult::shown;
    // The display leaves 3D mode only on a recorded Direct3D error; otherwise the device was
    // lost and a new one will do.
    return dd->m_is_3d ? PresentResult::not_shown : PresentResult::failed;
}

// Answers false without a display as well as when the display declines.
bool App::Limit3DFrame(const Sexy::Rect* area) {
    Sexy::DDInterface* dd = m_impl->m_dd.get();
    const RECT part = area ? to_rect(*area) : RECT{};
    return dd && dd->limit_frame(area ? &part : nullptr);
}

// The order matters: the window position is read while the window is there, widgets are let go
// before the resources, and resources before the display. The configuration is saved before m_impl
// is reset, since save_user_config reads its paths and loaded flag from it.
App::~App() {
    if (PropertyWindow* window = existing_property_window())
        if (window->is_shown() && app_save_window_pos_setting())
            save_window_position(*this);
    release_property_window();
    // The widgets belong to the controls of the screens; the manager only lets them go.
    mWidgetManager->RemovePopup();
    mWidgetManager->RemoveAllWidgets();
    // Resource images give their textures back while the display still exists.
    mResourceManager = nullptr;
    m_impl->m_resources.reset();
    Cleanup3DDisplay();
    // Puts the replaced procedure back before m_impl goes, so messages arriving later no longer
    // pass through ours.
    if (window() && m_impl->m_subclassed)
        SetWindowProc(m_impl->m_replaced);
    save_user_config();
    m_impl.reset();
}

// Answers true when there is nothing to save, so false means a save that was tried and failed.
bool App::save_user_config() {
    // A store never loaded (the game failed before initialisation) holds nothing of the
    // player's: writing it would put a file of defaults over theirs, or where the product's
    // folder is not yet known.
    return !m_impl->m_config_loaded || user_config_values().save(user_config_path());
}

bool App::process() {
    tick(m_impl->frame_timer_ms());
    return SexyAppBase::process();
}

// Measures the time since the previous tick, then lets the clock run the steps due at now_ms. The
// quit request is checked after the steps, so one raised in a step takes effect in the same tick.
void App::tick(std::uint64_t now_ms) {
    ProfileScope scope("App_Impl_::tick()");
    {
        ProfileScope fps_scope("fps update");
        const std::uint64_t now = os::performance_counter();
        m_impl->m_meter.end_frame(now - m_impl->m_frame_start, now);
        m_impl->m_frame_start = now;
    }
    m_impl->m_clock.tick(now_ms, [this](float dt) { m_impl->step(dt); });
    if (should_quit())
        Shutdown();
}

// Asks and consumes at once: a true answer clears m_stepped and records the time, so call it once
// per frame to be drawn. When held back in the background m_stepped stays set, and the frame
// remains due for a later call.
bool App::frame_due() {
    if (!m_impl->m_stepped && !mCustomCursorDirty)
        return false;
    const std::uint64_t now = m_impl->frame_timer_ms();
    if (m_impl->long_in_background() && now - m_impl->m_last_frame_ms < background_frame_ms)
        return false;
    m_impl->m_stepped = false;
    m_impl->m_last_frame_ms = now;
    return true;
}

std::uint32_t App::idle_wait_ms(std::uint32_t until_update) {
    // A moved cursor is drawn at the next update; anything else only at the next step, and a
    // window event wakes the loop at once.
    if (mCustomCursorDirty)
        return until_update;
    // The wait until the next step is capped at one fixed step, then raised to until_update if
    // that is longer. With 4 ms to the next step, a fixed step of 10 and until_update 1, the wait
    // is 4; with until_update 6 it is 6.
    const std::uint64_t step = std::min(m_impl->m_clock.until_next_step(m_impl->frame_timer_ms()),
                                        m_impl->m_clock.fixed_step_ms());
    return std::max(until_update, static_cast<std::uint32_t>(step));
}

void App::Redraw() {
    if (app_log_frame_times_setting()) {
        const std::string line = m_impl->m_frame_times.frame(
            os::performance_counter() / (os::performance_frequency() / 1000000),
            os::thread_cpu_microseconds());
        if (!line.empty())
            log_info_channel.record() << line << std::endl;
    } else {
        // Called on each frame while logging is off, so that times logged after switching it on do
        // not reach back over the gap.
        m_impl->m_frame_times.restart();
    }
    SexyAppBase::Redraw();
}

void App::process_input() {
    ProfileScope scope("App_Impl_::process_input()");
    // Taken out first: a message's handler may run frames of its own (a question asked in the
    // window), which queue and process the messages that come meanwhile.
    std::list<MessageEntry> queue;
    // Swapping leaves m_queue empty and usable during the handlers. Without a screen system the
    // messages taken out are simply dropped.
    queue.swap(m_impl->m_queue);
    if (m_impl->m_screen_system) {
        for (const MessageEntry& e : queue)
            m_impl->m_screen_system->process_message(e.message(), e.wparam(), e.lparam());
    }
}

int App::background_sleeps() const {
    return m_impl->m_background_sleeps;
}

std::size_t App::queued_messages() const {
    return m_impl->m_queue.size();
}

// Can run more than once, as the window may be made again. The framework creates the window first,
// since our procedure, the mouse tracking and the fitting all need it.
void App::MakeWindow() {
    SexyAppBase::MakeWindow();
    WindowProcFn previous = SetWindowProc(&App::app_window_proc);
    // Made again: the shell's own procedure is already in front.
    if (previous != &App::app_window_proc)
        m_impl->m_replaced = previous;
    m_impl->m_subclassed = true;
    TrackMouseEvent(Sexy::TME_LEAVE | Sexy::TME_HOVER, Sexy::HOVER_DEFAULT);
    if (mIsWindowed)
        fit_window_to_work_area(*this);
}

// The configuration comes first because the settings read below depend on it, and the vsync flag
// is set before the framework's own Init. The setters for configuration name and property files
// must be called before this.
void App::Init() {
    load_configuration();
    m_impl->m_clock.configure(app_dt_setting(), app_dt_fixed_setting());
    mWaitForVSync = app_wait_for_vsync_setting();
    SexyAppBase::Init();
    m_impl->m_screen_system.reset(create_screen_system());
    set_visual_holders_manager(app_use_visual_property_holders_setting() ? &m_impl->m_visual_holders
                                                                         : nullptr);
    m_impl->m_registry.add(common_property_manager_id, m_impl->m_common_properties);
    m_impl->m_registry.add(lang_property_manager_id, m_impl->m_language_properties);
}

bool App::UpdateApp() {
    ProfileScope scope("App::UpdateApp()");
    {
        ProfileScope base_scope("Base_::UpdateApp()");
        SexyAppBase::UpdateApp();
    }
    Timer& inactivity = m_impl->m_inactivity;
    // Started only when stopped, so the time away keeps adding up over the updates instead of
    // beginning again at each one.
    if (!mHasFocus && inactivity.stopped())
        inactivity.start();
    else if (mHasFocus && !inactivity.stopped())
        inactivity.stop();
    if (m_impl->long_in_background()) {
        ProfileScope sleep_scope("sleep");
        // Beyond five seconds in the background each update also sleeps 10 ms, leaving the
        // processor to other programs; the count is read through background_sleeps.
        ++m_impl->m_background_sleeps;
        os::sleep_ms(10);
    }
    return true;
}

// Image links are tried first, then the plain path. The loader passed in names SexyAppBase
// explicitly, so loading a link's image does not come back into this method.
Sexy::DDImage* App::get_image(const std::string& path, bool commit) {
    if (Sexy::DDImage* linked = Sexy::LoadImageLink(
            Sexy::ImageLinkRegistry::instance(), path, commit,
            [this](const std::string& p, bool c) { return SexyAppBase::get_image(p, c); }))
        return linked;
    return SexyAppBase::get_image(path, commit);
}

void App::release_image_link(Sexy::Image* texture) {
    Sexy::ImageLinkRegistry::instance().release(texture);
}

// Asked by app_window_proc for a WM_CLOSE with wParam 0; an override answering false makes that
// message vanish before the framework sees it.
bool App::CanClose() {
    return true;
}

// Called for a WM_CLOSE with a nonzero wParam, which skips CanClose and goes on to the framework.
void App::closing_without_asking() {}

bool App::layout_editor_active() const {
    return visual_editor_active();
}

PopCapVisualHoldersManager& App::visual_holders() {
    return m_impl->m_visual_holders;
}

void App::toggle_property_window() {
    PropertyWindow& window = property_window();
    const bool keep_position = app_save_window_pos_setting();
    if (window.is_shown()) {
        window.hide();
        if (keep_position) {
            // Saved before fitting, because fitting moves the window and the player's chosen place
            // would be lost.
            save_window_position(*this);
            fit_window_to_work_area(*this);
        }
        // Closing the window saves what was edited in it.
        for (properties::PropertyManager* manager :
             {static_cast<properties::PropertyManager*>(common_property_manager()),
              static_cast<properties::PropertyManager*>(lang_property_manager())})
            if (manager)
                manager->save_if_changed();
        return;
    }
    // Full screen is left before the position is restored, so that the restore moves an ordinary
    // window.
    if (!mIsWindowed)
        SwitchScreenMode(true, true, false);
    if (keep_position)
        restore_window_position(*this);
    window.show();
}

void App::load_configuration() {
    if (m_impl->m_config_loaded)
        return;
    // Set before loading, so a call made while the files are being read returns at once.
    // save_user_config uses the same flag.
    m_impl->m_config_loaded = true;
    load_config_files(app_config_path(), user_config_path(), fallback_user_config_path());
}

AppScreenSystem* App::screen_system() const {
    return m_impl->m_screen_system.get();
}

ResourceManager& App::resource_manager() const {
    return *m_impl->m_resources;
}

void App::set_config_name(const std::string& name) {
    m_impl->m_config_name = name;
}

void App::set_properties_file(const std::string& path) {
    m_impl->m_common_properties = path;
}

void App::set_language_properties_file(const std::string& path) {
    m_impl->m_language_properties = path;
}

void App::set_product_folder_postfix(const std::string& postfix) {
    m_impl->m_product_postfix = postfix;
}

// Without a user data directory the postfix alone is the folder, relative to the current one.
std::string App::product_folder() const {
    const std::string base = os::user_data_directory(false);
    if (base.empty())
        return m_impl->m_product_postfix;
    return base + "/" + m_impl->m_product_postfix;
}

namespace {

// A configuration file in the program's folder ("_tarvo.cfg.xml" in the current folder when
// the program's path is unknown).
std::string program_config_path(const std::string& name) {
    const std::string dir = os::program_directory();
    return dir.empty() ? std::string("_tarvo.cfg.xml") : dir + "/config/" + name + ".cfg.xml";
}

} // namespace

const std::string& App::app_config_path() const {
    std::string& path = m_impl->m_app_config_path;
    if (path.empty())
        path = program_config_path(m_impl->m_config_name);
    return path;
}

// With an empty configuration name the program's file name is used: "/games/zoo.exe" gives "zoo"
// and so "zoo_user.cfg.xml". A name without a dot is kept whole, and one that is only an extension
// falls back to "config".
const std::string& App::user_config_path() const {
    std::string& path = m_impl->m_user_config_path;
    if (path.empty()) {
        std::string name = m_impl->m_config_name;
        if (name.empty()) {
            const std::string program = os::program_path();
            const std::size_t slash = program.rfind('/');
            name = program.substr(slash == std::string::npos ? 0 : slash + 1);
            name = name.substr(0, name.rfind('.'));
            if (name.empty())
                name = "config";
        }
        path = product_folder() + "/config/" + name + "_user.cfg.xml";
    }
    return path;
}

const std::string& App::fallback_user_config_path() const {
    std::string& path = m_impl->m_fallback_config_path;
    if (path.empty())
        path = program_config_path(m_impl->m_config_name + "_user");
    return path;
}

std::uint64_t App::update_step_ms() const {
    return m_impl->m_clock.step_ms();
}

float App::fps() const {
    return m_impl->m_meter.fps();
}

float App::elapsed_seconds() const {
    return tarvo::elapsed_seconds(m_impl->m_frame_timer);
}

float App::frame_time() const {
    return m_impl->m_meter.frame_time();
}

PropertyManagerRegistry& App::property_registry() {
    return m_impl->m_registry;
}

// Close requests are filtered first, then the framework handles the message, and only then do the
// shell's hot keys and the input queue see it. The framework's result is returned in the end, so
// queueing does not alter the answer.
std::intptr_t App::app_window_proc(Sexy::SexyAppBase* base, std::uint32_t message,
                                   std::uint32_t wParam, std::uint32_t lParam) {
    auto* app = dynamic_cast<App*>(base);
    if (!app || !app->m_impl || !app->m_impl->m_subclassed)
        return DefWindowProc(base, message, wParam, lParam);
    if (message == Sexy::WM_CLOSE && wParam == 0 && !app->CanClose())
        return 0;
    if (message == Sexy::WM_CLOSE && wParam != 0)
        app->closing_without_asking();
    App_Impl_& impl = *app->m_impl;
    Sexy::SexyAppBase::WindowProcFn framework =
        impl.m_replaced ? impl.m_replaced : &Sexy::SexyAppBase::WindowProc;
    const std::intptr_t result = framework(base, message, wParam, lParam);
    const bool editor = app->layout_editor_active();
    // Asks for the next hover on each move or leave, with the time from the settings in place of
    // the default used in MakeWindow.
    if (message == Sexy::WM_MOUSEMOVE || message == Sexy::WM_MOUSELEAVE)
        app->TrackMouseEvent(Sexy::TME_HOVER, app_mouse_hover_time_setting());
    if (message == Sexy::WM_MOUSEHOVER) {
        // A hover is delivered at once instead of being queued for the next step; the return below
        // keeps it out of the queue.
        if (impl.m_screen_system && !editor)
            impl.m_screen_system->process_message(0x2A1, wParam, lParam);
        return result;
    }
    if (message == Sexy::WM_KEYDOWN && wParam == Sexy::VK_F9)
        app->toggle_property_window();
    if (message == Sexy::WM_KEYDOWN && wParam == 'H' && Sexy::is_key_down(Sexy::VK_CONTROL))
        if (PopCapVisualHoldersManager* holders = visual_holders_manager())
            holders->is_active() ? holders->deactivate() : holders->activate();
    // Picks the messages the screens receive at the next step: 0x202 falls in the first range and
    // is kept, 0x10F is in none and stays with the framework alone.
    const bool queued = (message >= 0x200 && message <= 0x20D) ||
                        (message >= 0x100 && message <= 0x108) || message == Sexy::WM_NCMOUSEMOVE ||
                        message >= 0x8000;
    // While the layout editor is active input is not queued, so the game's screens do not react to
    // work done in the editor.
    if (queued && impl.m_screen_system && !editor)
        impl.m_queue.emplace_back(message, wParam, lParam);
    return result;
}

} // namespace tarvo::popcap
