/*
 * Shows one story picture with the first phrase of a sub-quest's dialog and runs the sub-quest's
 * actions when the player closes it. The factory finds the sub-quest by id; the constructor builds
 * the page and lets the dialog visit it, which hands the phrase and its key to fill_phrase.
 * Drawing then repeats what the page holds. The next button and a background click both end in
 * close(), which runs the actions, queues the pop and picks a callback by comparing the clock with
 * the time on_activated stored.
 */
#include "Gui/story/ScenarioActionScreen.h"

#include "Gui/screens/GameAppBase.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/Quest.h"
#include "Gui/story/StoryScreenHelpers.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tarvo::amber_vale {

namespace {

using popcap::quests::QuestDialogPhrase;

const std::string skin_node = "menu/scenario-action";
// The activation time starts at +infinity and the quick threshold at -infinity. Since -infinity is
// greater than nothing, no close counts as quick until set_on_closed_quickly raises the threshold.
constexpr float infinity = std::numeric_limits<float>::infinity();
// A close sooner than this after the activation is a quick one.
constexpr float quick_seconds = 0.5f;

} // namespace

const std::string& scenario_action_skin_path() {
    return skin_node;
}

boost::shared_ptr<ScenarioActionScreen>
make_scenario_action_screen(popcap::ScreenSystem* system, const std::string& id,
                            const std::string& picture_path,
                            boost::shared_ptr<popcap::quests::QuestsEvents> listener) {
    popcap::quests::SubQuest* sub_quest = game::gui::dialog_sub_quest(id);
    if (!sub_quest || !sub_quest->dialog())
        return nullptr;
    // The screen keeps a reference to the sub-quest, which must therefore outlive it. No clock is
    // passed, so now() reads the application's time.
    return boost::make_shared<ScenarioActionScreen>(system, *sub_quest, picture_path,
                                                    std::move(listener));
}

// The screen.

ScenarioActionScreen::ScenarioActionScreen(popcap::ScreenSystem* system,
                                           popcap::quests::SubQuest& sub_quest,
                                           const std::string& picture_path,
                                           boost::shared_ptr<popcap::quests::QuestsEvents> listener,
                                           Clock clock)
    : BasicScreen(system, skin_node), m_listener(std::move(listener)), m_sub_quest(sub_quest),
      m_dialog(sub_quest.dialog().get()), m_activation_time(infinity), m_quick_threshold(-infinity),
      m_clock(std::move(clock)) {
    m_base_text_key = game::gui::dialog_text_key(sub_quest);
    m_current_text_key = m_base_text_key;
    // The page has to exist before the visit below, which fills it. It hangs its controls on the
    // root control of the base class, already built at this point.
    m_page = boost::make_shared<DialogPage>(*this, picture_path);
    // A missing or empty dialog leaves the page unfilled and the current key equal to the base
    // key.
    if (m_dialog && m_dialog->item_count() > 0) {
        std::string key = m_base_text_key;
        m_dialog->visit_item(*m_page, 0, key);
        m_current_text_key = key;
    }
}

ScenarioActionScreen::~ScenarioActionScreen() {
    // The page's controls leave the root control first.
    m_page.reset();
}

// With the threshold at 0.5, a close 0.3 s after the activation is quick and one at exactly 0.5 s
// is not. A close before any activation is quick too, as now() minus +infinity gives -infinity.
void ScenarioActionScreen::set_on_closed_quickly(const Callback& callback) {
    m_on_closed_quickly = callback;
    m_quick_threshold = quick_seconds;
}

float ScenarioActionScreen::now() const {
    if (m_clock)
        return m_clock();
    const game::GameAppBase* app = game::get_app();
    return app ? app->elapsed_seconds() : 0.0f;
}

void ScenarioActionScreen::close() {
    // The pop applies on the stack's next step: a second click before it reports nothing.
    if (m_closed)
        return;
    // Set before the actions run, so an action that leads back into close() returns at once
    // instead of running them again.
    m_closed = true;
    // Without a listener the actions are skipped, but the screen still pops and reports.
    if (m_listener)
        m_sub_quest.do_actions(*m_listener);
    game::gui::pop_story_screen(screen_system());
    // Copies: the opener may let the screen go.
    const bool quick = m_quick_threshold > now() - m_activation_time;
    const Callback callback = quick ? m_on_closed_quickly : m_on_closed;
    if (callback)
        callback();
}

void ScenarioActionScreen::on_activated() {
    BasicScreen::on_activated();
    m_activation_time = now();
}

void ScenarioActionScreen::on_click() {
    BasicScreen::on_click();
    close();
}

void ScenarioActionScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    m_page->draw(*g);
    game::gui::draw_story_debug_overlay(g);
}

// The page.

ScenarioActionScreen::DialogPage::DialogPage(ScenarioActionScreen& screen, std::string picture_path)
    : m_picture_path(std::move(picture_path)), m_screen(screen),
      m_picture(std::make_unique<popcap::ImageSpot>()) {
    popcap::Control* root = screen.control();
    // The text spot starts with an empty path; fill_phrase gives it the phrase's key.
    m_text = std::make_unique<popcap::TextSpotProp>(root, skin_node + "/text", "",
                                                    popcap::lang_property_manager_id,
                                                    popcap::lang_property_manager_id);
    m_next = std::make_unique<popcap::ImagePushButton>(root, skin_node + "/next");
    m_next->set_visible(true);
    m_next->set_on_click([this] { m_screen.close(); });
}

// Defined here because the header only forward-declares the control classes, and unique_ptr needs
// their full types to delete them.
ScenarioActionScreen::DialogPage::~DialogPage() = default;

void ScenarioActionScreen::DialogPage::fill_phrase(const QuestDialogPhrase& phrase,
                                                   const std::string& key) {
    m_filled = true;
    game::lib::ImagesCache::ImagePtr image;
    try {
        image = m_cache.load_image(m_picture_path);
    } catch (const std::exception&) {
        throw_runtime_error(TARVO_HERE, ("Can not load image: " + m_picture_path).c_str());
    }
    // The image goes in first: the size set below is read back from the picture.
    m_picture->set_shared_image(image);
    m_picture->set_position({0, 0});
    m_picture->set_size(m_picture->image_size());

    popcap::TextSpot& spot = m_text->text_spot();
    if (popcap::Skin* skin = popcap::skin()) {
        spot.set_color(skin->color(skin_node + "/text"));
        std::string offset;
        // The paragraph offset is optional in the skin; without it the spot keeps the one it has.
        if (skin->try_string_value(skin_node + "/text", "paragraph_offset", offset))
            spot.set_paragraph_offset(game::lib::string_to_point2i(offset, true));
    }
    // The key first: a new key reloads the spot's text from the language texts.
    m_text->set_text_path(key);
    spot.set_text(phrase.text);
    m_screen.m_current_text_key = key;
}

void ScenarioActionScreen::DialogPage::draw(Sexy::Graphics& g) {
    // The picture goes first so that the text lies over it.
    m_picture->draw(&g);
    m_text->text_spot().draw(&g);
}

} // namespace tarvo::amber_vale
