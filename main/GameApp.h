#pragma once
// The one application object of findwell: fixes the product's names and the per-user folder,
// runs the start-up sequence (configuration, frame step, window, statistics, user settings,
// properties, skins and their resources) and decides when the program may close and when it is
// finished.
#include "Gui/screens/GameAppBase.h"
#include "popcap/MusicPlayer.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

namespace tarvo::popcap {
class ResourceManager;
class ScreenSystem;
namespace xml {
class Document;
}
} // namespace tarvo::popcap

namespace tarvo::game {
namespace gui {
class ConfirmCloseGameScreen;
class ScreenSystem;
} // namespace gui
namespace core {
class Session;
}

struct SessionStatistics;

// "data/properties.xml", parsed once: the product's name and version, and the parsed file
// for the common property manager. A file that is missing, damaged or lacks either value
// raises, naming the file, and so does a name that is not a single folder name.
struct ProductDescription {
    std::string name;
    std::string version;
    std::shared_ptr<const popcap::xml::Document> document;
};
ProductDescription read_product_description();

// "Data/publisher.xml" and "Data/language_id.xml", read once when found; empty when missing.
// A damaged file, a publisher folder that is not a single folder name or a language id with a
// separator raises, naming the file.
const std::string& publisher_folder();
const std::string& language_id();
// Tests start each program folder afresh.
void forget_cached_values_for_tests();
// The data folder of the GUI files ("data/@path"), with a trailing "/".
const std::string& data_folder();

// The skin's image resource shown after a confirmed close.
extern const char* const exit_image_id;
// The screen-change animation; without it screens change at once.
extern const char* const change_screen_animation_path;

// Removes the text-spot properties (the nodes under the common skin's "menu/textspotprop_path"
// value) from the language property manager, so the layout editor's spots are never kept.
void remove_text_spot_properties();

// The link of a "survival.xml" document ("link" of its first element); empty when missing.
std::string survival_link(const std::string& path);
// Only http and https links are opened.
bool is_web_link(const std::string& link);
// Opens the link of a survival document through open when it is a web link; true when opened.
bool open_survival_link(const std::string& path,
                        const std::function<void(const std::string&)>& open);

class GameApp : public GameAppBase {
public:
    // user_folder_known is told the per-user folder as soon as it is fixed, before anything
    // else of the start-up writes to the log (the program's folder need not be writable).
    explicit GameApp(const std::function<void(const std::string&)>& user_folder_known = {});
    ~GameApp() override;

    void Init() override;
    // The main loop. While it runs, a question that no native message box can show is asked
    // in the window (gui::ask_on_screens), on the loop's thread, the loop's frames running
    // until it is answered; another thread's question is posted to the loop and waits there.
    void Start() override;
    // Also asks the questions other threads posted.
    bool UpdateApp() override;
    bool DrawFrame(Sexy::Graphics& g) override;
    void Redraw() override;
    void GotFocus() override;
    void LostFocus() override;
    bool should_quit() override;
    popcap::AppScreenSystem* create_screen_system() override;
    bool CanClose() override;
    // Ended from outside: exits as a confirmed close does, without the exit picture (nobody
    // may be there to click it).
    void closing_without_asking() override;
    // Pushes the close question modally through the session controller; its confirmation
    // exits (do_exit with the exit picture). Null without a controller.
    boost::shared_ptr<gui::ConfirmCloseGameScreen> ask_to_close();

    // With show_exit_image and the skin's picture "survival", that picture is shown first and
    // a click on it exits.
    void do_exit(bool show_exit_image);
    bool has_exit_image() const override;
    void show_exit_image() override;
    // The start-up loading is done: the player's cursor choice applies from now on.
    void on_startup_loaded();
    // "saves\stats.dat" in the per-user folder. Saving never throws; it writes only after the
    // file was read, so a run that stopped early leaves the player's statistics alone.
    std::string stats_path() const;
    bool save_stats();
    // The statistics and the user settings, saved before the close question is asked: a failure
    // is told on screen with its retry while the screens still stand, and the question warns of
    // it. The application's end saves both again.
    void save_settings_and_stats();
    void load_stats();
    // The session's statistics (held here while no session exists).
    SessionStatistics& statistics();
    core::ProfilesManager* profiles_manager() override;
    // The single-session controller's session; null before the screen stack exists.
    core::Session* session() const;
    // Starts a playlist unless it is the one loaded already; the order flag always applies.
    void play_music(const std::string& playlist, bool random_order) override;
    popcap::MusicPlayer& music_player() { return m_music_player; }
    bool exiting() const { return m_exiting; }
    // Set while the window is in the background; the screens poll it once they exist.
    bool window_inactive() const { return m_window_inactive; }
    // The per-user folder ("<user data>/Tarvo77/<product>/<publisher>/").
    const std::string& user_folder() const { return m_user_folder; }
    // The screen stack, made by the shell's initialisation; null before.
    gui::ScreenSystem* screens() const override { return m_screens; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_exiting = false;
    bool m_window_inactive = false;
    std::string m_user_folder;
    gui::ScreenSystem* m_screens = nullptr; // owned by the shell
    popcap::MusicPlayer m_music_player;
    // Kept from the constructor until the common property manager has taken the tree.
    std::shared_ptr<const popcap::xml::Document> m_description;
};

} // namespace tarvo::game
