#pragma once
// The screens a level opens over itself: its dialogs (loaded ahead, opened at once or with
// their fade), its messages with the pictures of the objects they name, the take confirmation,
// and its mini-games, asked for ahead (packet 5) and run over the level (packet 6). Screen data
// asked for ahead with the keep flag are held until their screen opens. A refused mini-game is
// logged with its id and, when it was to run, the player is told and offered its skip; the
// level goes on.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <limits>
#include <string>
#include <vector>

namespace Sexy {
class Image;
}
namespace tarvo::game::logic {
struct GameAction;
}

namespace tarvo::game::gui {

class GameDesktop;
class ScreenDataBasic;

class DesktopModals {
public:
    explicit DesktopModals(GameDesktop& desktop);
    ~DesktopModals();

    // At the level's start no dialog has closed yet.
    void on_level_start();
    void load_dialog(const logic::GameAction& action);
    // started and start_time: whether the level has started, and when.
    void open_dialog(const logic::GameAction& action, bool started, float start_time);
    void show_message(const logic::GameAction& action);
    void confirm_take();
    void request_mini_game(const logic::GameAction& action, bool run);

private:
    // On the application's request list; with keep, held until used (drop_kept).
    void request_ahead(const boost::shared_ptr<ScreenDataBasic>& data, bool keep);
    void drop_kept(const ScreenDataBasic& data);
    boost::shared_ptr<ScreenDataBasic> dialog_data(const std::string& dialog_id,
                                                   bool immediate) const;
    // The current picture of the level object a message names; empty without one.
    boost::shared_ptr<Sexy::Image> obj_picture(const std::string& obj_id);
    void offer_refused_skip(const boost::function<void(bool)>& done, const std::string& error);

    GameDesktop& m_desktop;
    std::vector<boost::shared_ptr<ScreenDataBasic>> m_kept;
    float m_last_dialog_end = -std::numeric_limits<float>::infinity();
    // Tells the screens' callbacks whether the desktop still exists.
    boost::shared_ptr<char> m_alive;
};

} // namespace tarvo::game::gui
