#pragma once
// The wrapper's application shell over the framework's application base: the fixed-step frame
// clock, window input queued by its own window procedure and handed to the screen stack once
// per step, the configuration files, the two property managers, the window position in the
// registry and the background sleep. The game supplies the screen stack, the quit test and the
// close decision.
#include "platform/ddraw/DisplayApp.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/MessageEntry.h"

#include <memory>
#include <string>

namespace tarvo::popcap {

class AppScreenSystem;
class PopCapVisualHoldersManager;
class PropertyManagerRegistry;
class ResourceManager;
class App_Impl_;

// The window rectangle fitted to a work area: narrowed, then lowered, to fit (the client
// keeping its aspect ratio), then centred.
Sexy::Rect fit_rect_to_work_area(const Sexy::Rect& work_area, const Sexy::Rect& window,
                                 const Sexy::Rect& client);
// "left; top" and back; false for a text without two integers.
std::string format_window_position(int left, int top);
bool parse_window_position(const std::string& text, int* left, int* top);

class App : public Sexy::SexyAppBase, public Sexy::DisplayApp {
public:
    App();
    ~App() override;

    // What the display asks of the application.
    bool is_minimized() const override;
    bool wait_for_vsync() const override;
    bool wireframe() const override;
    void count_triangles(int triangles) override;
    void write_registry_string(const std::string& name, const std::string& value) override;

    bool process() override;
    // The framework makes (or makes again) its window; then the shell's window procedure
    // goes in front of the framework's.
    void MakeWindow() override;
    void Init() override;
    bool UpdateApp() override;
    // Images load through their links first: a linked image is a sub-image of its texture.
    Sexy::DDImage* get_image(const std::string& path, bool commit = true) override;
    void release_image_link(Sexy::Image* texture) override;

    virtual bool should_quit() = 0;
    virtual AppScreenSystem* create_screen_system() = 0;
    virtual bool CanClose();
    // A close that is not asked about (the program is ended from outside): told before the
    // window closes; the shell does nothing.
    virtual void closing_without_asking();
    // Whether the in-place layout editor has the input (then nothing is queued).
    virtual bool layout_editor_active() const;
    // The layout editor, published by Init when "app/@use_visual_property_holders" is on.
    PopCapVisualHoldersManager& visual_holders();
    // F9: hides the property window (keeping the window position and saving the changed
    // property files) or shows it (in a window, at the kept position).
    void toggle_property_window();

    void load_configuration();
    // Writes the user settings file; true also when there is nothing to write (the store was
    // never loaded, so it holds nothing of the player's). The shell's end writes it too.
    bool save_user_config();
    AppScreenSystem* screen_system() const;
    // The application's resource manager, also the framework's.
    ResourceManager& resource_manager() const;
    void set_config_name(const std::string& name);
    void set_properties_file(const std::string& path);
    void set_language_properties_file(const std::string& path);
    // The per-user product folder ("Tarvo77/<product>/<publisher>" under the per-user folder).
    void set_product_folder_postfix(const std::string& postfix);
    std::string product_folder() const;
    std::uint64_t update_step_ms() const;
    float fps() const;
    // Seconds since the application started, in whole milliseconds.
    float elapsed_seconds() const;
    float frame_time() const;
    PropertyManagerRegistry& property_registry();

    // The three configuration paths, built once.
    const std::string& app_config_path() const;
    const std::string& user_config_path() const;
    const std::string& fallback_user_config_path() const;

    // The frame clock's tick (also for tests, with the frame timer's reading).
    void tick(std::uint64_t now_ms);
    void process_input();
    // The presented frame; its time goes to the frame times' log when that is on.
    void Redraw() override;
    std::size_t queued_messages() const;
    // Updates that gave up 10 ms because the window had been in the background over 5 s.
    int background_sleeps() const;
    // The spacing of the frames of a window long in the background: two a second keep its
    // animations going for a few per cent of a processor.
    static constexpr std::uint64_t background_frame_ms = 500;

    static std::intptr_t app_window_proc(Sexy::SexyAppBase* app, std::uint32_t message,
                                         std::uint32_t wParam, std::uint32_t lParam);

protected:
    // 3D mode: the Direct3D display on the window.
    bool Init3DDisplay() override;
    void Cleanup3DDisplay() override;
    Sexy::MemoryImage* Screen3DImage() override;
    PresentResult Present3D(const Sexy::Rect* changed) override;
    bool Limit3DFrame(const Sexy::Rect* area) override;
    // The picture changes only at the frame clock's steps: one frame after each, and while
    // the window has been in the background for a while at most background_frame_ms apart.
    bool frame_due() override;
    std::uint32_t idle_wait_ms(std::uint32_t until_update) override;

private:
    friend class App_Impl_;
    std::unique_ptr<App_Impl_> m_impl;
};

// The registry key of the window position.
extern const char* const window_position_key;
void save_window_position(App& app);
void restore_window_position(App& app);
void fit_window_to_work_area(App& app);

} // namespace tarvo::popcap
