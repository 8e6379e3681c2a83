#pragma once
// The start-up loading screen: a worker thread of its own loads the framework's resource group
// "Common" one resource at a time and then builds the first menu screen, while the screen shows
// the progress as a growing image, or through its intro and hidden-art drawers, with the
// cursor hidden. When everything is in, the
// screen goes on by itself or shows its continue button ("loading_screen/@close_auto"), tells the
// application that start-up loading is over, leaves the stack and hands the built screen to its
// continuation. An error on the worker never leaves the thread: it is kept and raised again by the
// screen's next step on the main thread, so it ends the run through the error report.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tarvo::popcap {
class ImagePushButton;
}

namespace tarvo::game::gui {

class LoadingProgressDrawer;

class LoadingScreen : public BasicScreen {
public:
    // What the worker loads and builds. The counts are read by both threads.
    class Source {
    public:
        virtual ~Source() = default;
        // Main thread, before the worker starts.
        virtual void start_loading() = 0;
        // Worker: one resource; raises when it fails to load.
        virtual bool load_next() = 0;
        virtual std::string error_text() const = 0;
        virtual unsigned loaded() const = 0;
        virtual unsigned total() const = 0;
        // Worker, once every resource is in.
        virtual boost::shared_ptr<BasicScreen> build_screen(popcap::ScreenSystem* system) = 0;
    };

    // Shared by the screen and its worker; the worker gets a plain pointer and never owns it.
    struct ScreenLoadingData {
        Source* source = nullptr;
        popcap::ScreenSystem* system = nullptr;
        // Written once by the worker, published by `built` (release, acquire).
        boost::shared_ptr<BasicScreen> screen;
        std::atomic<bool> built{false};
        std::atomic<bool> stop{false};
        // What the worker raised, published by `failed`.
        std::exception_ptr error;
        std::atomic<bool> failed{false};
    };

    using Continuation = std::function<void(const boost::shared_ptr<BasicScreen>&)>;

    // The application's resource group "Common" and the main menu.
    LoadingScreen(popcap::ScreenSystem* system, const std::string& skin_path);
    LoadingScreen(popcap::ScreenSystem* system, const std::string& skin_path,
                  std::unique_ptr<Source> source);
    // Stops and joins the worker.
    ~LoadingScreen() override;

    void set_continuation(Continuation continuation);
    // Resources loaded plus the built screen, of the group's resources plus one.
    unsigned done() const;
    unsigned total() const;
    bool is_finished() const;
    bool continue_requested() const;
    // The progress bar and the continue button, children of the root control.
    popcap::Control* progress_image() const;
    popcap::ImagePushButton* continue_button() const;
    // The second drawer ("menu/HiddenArtLoading" when the skin enables it); while it wants
    // more showing time the screen holds, unless "debug/@fast_game_loading" is on.
    void set_hidden_art(boost::shared_ptr<LoadingProgressDrawer> drawer);
    LoadingProgressDrawer* hidden_art() const;
    // The intro drawer (P + "/LoadingDrawer" when the skin enables it); holds the screen the
    // same way.
    void set_drawer(boost::shared_ptr<LoadingProgressDrawer> drawer);
    LoadingProgressDrawer* drawer() const;
    // This screen hid the cursor on activation and shows it again when loading has finished.
    bool cursor_hidden() const;
    // The exit packet: the worker ends after its current resource and is joined.
    void stop_worker();
    bool worker_running() const;

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate(float dt) override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    void on_continue_clicked();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The worker's entry.
int LoadingThread(LoadingScreen::ScreenLoadingData* data);

// The flag is not used.
boost::shared_ptr<LoadingScreen> new_loading_screen(popcap::ScreenSystem* system,
                                                    const std::string& skin_path, int flag);

} // namespace tarvo::game::gui
