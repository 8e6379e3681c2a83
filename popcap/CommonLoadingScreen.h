#pragma once
// The loading screen of a level, mini-game, dialog or animation screen: it shows the progress
// of one job of its owner's request list and leaves once the job is loaded and its drawer's
// minimum showing time is over; on leaving it can build and show the target screen and tell
// its owner. While it is active the framework's vertical-sync waits are off and every draw
// ends with a sleep, so the idle-priority worker gets the processor.
#include "popcap/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

namespace Sexy {
class Font;
class Graphics;
} // namespace Sexy

namespace tarvo::game::gui {

class ScreenDataBasic;
class ScreenDataLoader;
class ScreenDataRequests;

// What a loading screen asks of its progress drawer (the loading drawer, the hidden art).
class LoadingProgressDrawer {
public:
    virtual ~LoadingProgressDrawer() = default;
    virtual void set_progress(float progress) = 0;
    virtual bool is_min_time_elapsed() const = 0;
    // Fills the logical screen black first.
    virtual void draw(Sexy::Graphics* g) = 0;
};

// The services of the session, the skins and the cursor manager that the screen uses,
// installed by the game once they exist.
struct CommonLoadingScreenServices {
    // The application's screen stack.
    popcap::ScreenSystem* screen_system = nullptr;
    // The session controller's close of the top screen and its push of a screen; without
    // them the screen stack's own pop is used and no target screen is shown.
    std::function<void()> pop_screen;
    std::function<void(const boost::shared_ptr<popcap::BasicScreen>& screen)> push_screen;
    // The cursor manager's cursor.
    std::function<void(bool show)> show_cursor;
    // The loading drawer of a skin path (P + "/LoadingDrawer").
    std::function<boost::shared_ptr<LoadingProgressDrawer>(const std::string& skin_path)>
        make_drawer;
    // The resource font "DebugFont" (the skin raises when it is missing).
    std::function<Sexy::Font*()> debug_font;
    // The preloader whose job list the debug text shows; the application's when null.
    ScreenDataLoader* loader = nullptr;
    // The sleep that ends every draw; a real sleep when empty.
    std::function<void(int milliseconds)> sleep;
};
void set_common_loading_screen_services(CommonLoadingScreenServices services);
const CommonLoadingScreenServices& common_loading_screen_services();

class CommonLoadingScreen : public popcap::BasicScreen {
public:
    static constexpr int draw_sleep_ms = 50;

    // The requests must outlive the screen; the screen never releases the job.
    CommonLoadingScreen(popcap::ScreenSystem* system, const std::string& skin_path,
                        ScreenDataRequests* requests,
                        const boost::shared_ptr<ScreenDataBasic>& screen_data, bool create_screen);
    ~CommonLoadingScreen() override;

    void set_on_finished(std::function<void()> on_finished);

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate(float dt) override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    bool finished() const { return m_finished; }
    bool loaded() const { return m_loaded; }
    float progress() const { return m_progress; }
    LoadingProgressDrawer* drawer() const { return m_drawer.get(); }

private:
    void leave();

    ScreenDataRequests* m_requests;
    boost::shared_ptr<ScreenDataBasic> m_screen_data;
    bool m_create_screen;
    std::function<void()> m_on_finished;
    bool m_finished = false;
    bool m_loaded = false;
    float m_progress = 0.0f;
    boost::shared_ptr<LoadingProgressDrawer> m_drawer;
    bool m_saved_wait_for_vsync = false;
    bool m_saved_soft_vsync_wait = false;
};

// For the application's screen stack; the function is stored when it is not empty.
boost::shared_ptr<CommonLoadingScreen>
create_common_loading_screen(const std::string& skin_path, ScreenDataRequests* requests,
                             const boost::shared_ptr<ScreenDataBasic>& screen_data,
                             bool create_screen, std::function<void()> on_finished);

} // namespace tarvo::game::gui
