#pragma once
// The scenario-action screen ("menu/scenario-action"): one picture of the story with the text of
// the first phrase of a sub-quest's dialog. The next button or a click anywhere no control
// takes closes it: the sub-quest's actions run, the screen pops itself and reports, once,
// whether the player closed it within half a second of its activation.
#include "Gui/screens/BasicScreen.h"
#include "Gui/story/QuestDialog.h"
#include "support/ImagesCache.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ImagePushButton;
class ImageSpot;
class TextSpotProp;
namespace quests {
class QuestsEvents;
class SubQuest;
} // namespace quests
} // namespace tarvo::popcap

namespace tarvo::amber_vale {

class ScenarioActionScreen : public game::gui::BasicScreen {
public:
    // Seconds of the application clock.
    using Clock = std::function<float()>;
    using Callback = boost::function<void()>;
    class DialogPage;

    // listener: hears the sub-quest's actions when the screen closes; kept for the screen's
    // life. clock: the application's unless given.
    ScenarioActionScreen(popcap::ScreenSystem* system, popcap::quests::SubQuest& sub_quest,
                         const std::string& picture_path,
                         boost::shared_ptr<popcap::quests::QuestsEvents> listener,
                         Clock clock = Clock());
    ~ScenarioActionScreen() override;

    // A close later than the quick threshold after the activation, or any close without a
    // quick callback.
    void set_on_closed(const Callback& callback) { m_on_closed = callback; }
    // A close within half a second of the activation.
    void set_on_closed_quickly(const Callback& callback);

    // The next button's and a background click's handler; only the first call acts.
    void close();

    void on_activated() override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    // The language key of the shown text.
    const std::string& current_text_key() const { return m_current_text_key; }
    const std::string& base_text_key() const { return m_base_text_key; }
    float activation_time() const { return m_activation_time; }
    float quick_threshold() const { return m_quick_threshold; }
    DialogPage& page() { return *m_page; }
    float now() const;

private:
    friend class DialogPage;

    boost::shared_ptr<popcap::quests::QuestsEvents> m_listener;
    popcap::quests::SubQuest& m_sub_quest;
    const popcap::quests::QuestDialog* m_dialog;
    boost::shared_ptr<DialogPage> m_page;
    std::string m_current_text_key;
    std::string m_base_text_key;
    float m_activation_time;
    float m_quick_threshold;
    Callback m_on_closed_quickly;
    Callback m_on_closed;
    Clock m_clock;
    bool m_closed = false;
};

// The one page: the first item of the dialog; a phrase shows its picture and text, a question
// shows nothing.
class ScenarioActionScreen::DialogPage : public popcap::quests::QuestDialogEvents {
public:
    DialogPage(ScenarioActionScreen& screen, std::string picture_path);
    ~DialogPage() override;

    void fill_phrase(const popcap::quests::QuestDialogPhrase& phrase,
                     const std::string& key) override;

    void draw(Sexy::Graphics& g);

    const std::string& picture_path() const { return m_picture_path; }
    int index() const { return m_index; }
    popcap::ImageSpot& picture() { return *m_picture; }
    popcap::TextSpotProp& text() { return *m_text; }
    popcap::ImagePushButton& next() { return *m_next; }
    // Whether a phrase filled the page.
    bool filled() const { return m_filled; }

private:
    std::string m_picture_path;
    ScenarioActionScreen& m_screen;
    int m_index = 0;
    std::unique_ptr<popcap::ImageSpot> m_picture;
    std::unique_ptr<popcap::TextSpotProp> m_text;
    std::unique_ptr<popcap::ImagePushButton> m_next;
    game::lib::ImagesCache m_cache;
    bool m_filled = false;
};

// "menu/scenario-action".
const std::string& scenario_action_skin_path();

// The screen of a scenario action: null when the dialog catalogue has no sub-quest of that id
// or it has no dialog (the caller logs and goes on without a screen).
boost::shared_ptr<ScenarioActionScreen>
make_scenario_action_screen(popcap::ScreenSystem* system, const std::string& id,
                            const std::string& picture_path,
                            boost::shared_ptr<popcap::quests::QuestsEvents> listener);

} // namespace tarvo::amber_vale
