/*
 * Decides which tutorial tooltips a mini-game screen shows and when. Each lesson's attach connects
 * its packet client to the manager's sender, and most subscribe to a packet there; the handlers
 * mainly set flags or times. collect_regions later reads that state together with the hosted game
 * and returns the tooltips to show, or an empty list. Closing a tooltip calls back into the
 * lesson, which then marks itself learned, moves to its next step or sets its next reminder. The
 * factory at the end builds the whole set.
 */
#include "minigames/Lessons/MiniGameLessons.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/tutor/TutorTooltip.h"
#include "minigames/Radio/Radio.h"
#include "minigames/Walk/Walk.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game {

namespace {

// A lesson's id is its game type plus 6, so type 0 has id 6 and type 13, the last of the fourteen,
// has id 19.
constexpr std::int32_t first_mini_game_lesson = 6;
constexpr std::int32_t mini_game_lessons_num = 14;
// Packet types the lessons subscribe to. The pick-lock ones, 62 to 65, are given directly where
// those lessons are built in mini_game_lessons.
constexpr int packet_complete = 18;
constexpr int packet_help = 19;
constexpr int packet_activity = 20;
constexpr int packet_taught = 21;
constexpr int packet_pipe_test = 59;

float remind_interval() {
    // Looked up anew on each call, so the skin present at that moment decides; 30 seconds is the
    // fallback both without a skin and without the value.
    popcap::Skin* common = popcap::common_skin();
    return common ? common->float_value("menu/tutor/TutorLesson_MiniGame", "remind_interval", 30.0f)
                  : 30.0f;
}

} // namespace

// The client starts without a sender; each lesson's attach supplies it from the manager.
MiniGameLessonBase::MiniGameLessonBase(std::int32_t id) : TutorLesson(id), m_client(nullptr) {}

lib::MiniGameBase* MiniGameLessonBase::hosted_game() const {
    gui::TutorLessonsManager* tutor = manager();
    gui::MiniGameScreen* screen = tutor ? tutor->mini_game_screen() : nullptr;
    return screen ? screen->mini_game() : nullptr;
}

std::int32_t MiniGameLessonBase::hosted_type() const {
    gui::TutorLessonsManager* tutor = manager();
    gui::MiniGameScreen* screen = tutor ? tutor->mini_game_screen() : nullptr;
    // -1 equals no lesson's type, so comparing types also covers the case of no game.
    return screen && screen->mini_game() ? screen->mini_game_type() : -1;
}

float MiniGameLessonBase::now() const {
    return manager() ? manager()->host_time() : 0.0f;
}

TutorTooltipPtr MiniGameLessonBase::centred(const std::wstring& text) const {
    popcap::Control* control = manager() ? manager()->control() : nullptr;
    if (!control)
        return {};
    return gui::make_centered_tooltip(text, gui::control_rect(*control), gui::close_self);
}

std::wstring MiniGameLessonBase::text_of(const std::string& key) {
    if (popcap::Skin* language = popcap::skin())
        return language->text(key);
    // Widens the key char by char, which is enough for the plain ASCII keys used here.
    return std::wstring(key.begin(), key.end());
}

TutorLesson_MiniGame::TutorLesson_MiniGame(std::int32_t id)
    : MiniGameLessonBase(id), m_mini_game_type(id - first_mini_game_lesson) {}

void TutorLesson_MiniGame::attach() {
    m_client.set_sender(manager() ? manager()->game_packet_sender() : nullptr);
    // Solving the game and the taught packet both end the lesson; activity only postpones it.
    m_client.subscribe(packet_complete, [this](const logic::GameAction&) { done(); });
    m_client.subscribe(packet_activity, [this](const logic::GameAction&) { remind(); });
    m_client.subscribe(packet_taught, [this](const logic::GameAction&) { done(); });
}

void TutorLesson_MiniGame::done() {
    // All fourteen lessons hear the same packets, so without this test finishing one game would
    // mark the lessons of every other game learned.
    if (hosted_type() != m_mini_game_type)
        return;
    close_shown_tooltips();
    mark_learned();
}

void TutorLesson_MiniGame::remind() {
    // Activity at second 100 with an interval of 30 keeps the lesson quiet until second 130. The
    // type is not tested: lessons of other games move their times too, which does no harm because
    // collect_regions checks the type.
    if (hosted_game())
        m_remind_time = now() + remind_interval();
}

TutorTooltips TutorLesson_MiniGame::collect_regions() {
    lib::MiniGameBase* game = hosted_game();
    // m_remind_time starts at 0, so the clock does not hold back the first showing. Nothing
    // appears while a select or context press is held, so a tooltip does not interrupt the player
    // in the middle of an action.
    if (!game || hosted_type() != m_mini_game_type || now() < m_remind_time ||
        game->select_down() || game->context_down())
        return {};
    return build();
}

TutorTooltips TutorLesson_MiniGame::build() {
    // Not null here, because collect_regions, the only caller, has already checked it.
    lib::MiniGameBase* game = hosted_game();
    const std::wstring text =
        text_of(game->tutor_lesson_path(lib::mini_game_type_name(m_mini_game_type)));
    TutorTooltipPtr tooltip;
    const auto* walk = dynamic_cast<const walk::Walk*>(game);
    // The walk game gets a tooltip pointing at its hero. Any other game, or a walk without persons
    // or a hero, falls through to the centred one.
    if (walk && !walk->persons.empty())
        if (const walk::WalkHero* hero = walk->hero()) {
            const math::Point2<int> target(int(hero->position().x), int(hero->position().y));
            gui::TutorRegion region;
            if (const boost::shared_ptr<Sexy::Image> image = hero->image()) {
                // The region's corner is set so that the image is centred on the hero: an 80 by
                // 120 image at 400, 300 starts at 360, 240. Without an image the region keeps its
                // defaults and the tooltip still points at the hero.
                region.x = target.x - image->GetWidth() / 2;
                region.y = target.y - image->GetHeight() / 2;
                region.image = image;
            }
            tooltip = gui::make_pointer_tooltip(text, target, region, gui::close_self);
        }
    if (!tooltip)
        tooltip = centred(text);
    // centred gives null when there is no root control, so this must come before the callback is
    // set.
    if (!tooltip)
        return {};
    // Back after the interval unless the player's activity puts it off again.
    tooltip->set_on_close([this] { remind(); });
    return {tooltip};
}

TutorLesson_MiniGameHelp::TutorLesson_MiniGameHelp() : MiniGameLessonBase(43) {
    set_delay(0);
}

void TutorLesson_MiniGameHelp::attach() {
    m_client.set_sender(manager() ? manager()->game_packet_sender() : nullptr);
    m_client.subscribe(packet_help, [this](const logic::GameAction&) { m_help_requested = true; });
}

TutorTooltips TutorLesson_MiniGameHelp::collect_regions() {
    if (!m_help_requested)
        return {};
    // A request made while no game is hosted is lost.
    m_help_requested = false;
    lib::MiniGameBase* game = hosted_game();
    if (!game)
        return {};
    // Unlike the per-game lessons, this one follows whatever type is hosted and ignores reminder
    // times and learned state of the others.
    const TutorTooltipPtr tooltip =
        centred(text_of(game->tutor_lesson_path(lib::mini_game_type_name(hosted_type()))));
    return tooltip ? TutorTooltips{tooltip} : TutorTooltips();
}

TutorLesson_PipeTest::TutorLesson_PipeTest() : MiniGameLessonBase(34) {}

void TutorLesson_PipeTest::attach() {
    m_client.set_sender(manager() ? manager()->game_packet_sender() : nullptr);
    // The flag is never cleared, so a press still counts if the tooltip could not be made at once;
    // closing the tooltip is what ends the lesson.
    m_client.subscribe(packet_pipe_test,
                       [this](const logic::GameAction&) { m_test_pressed = true; });
}

TutorTooltips TutorLesson_PipeTest::collect_regions() {
    if (hosted_type() != lib::mini_game_pipe_move || !m_test_pressed)
        return {};
    return tooltip_text();
}

TutorTooltips TutorLesson_PipeTest::tooltip_text() {
    const TutorTooltipPtr tooltip = centred(text_of("menu/tutor/TutorLesson_PipeTest"));
    if (!tooltip)
        return {};
    // Learned on closing, not on showing, so a tooltip that was never closed does not use the
    // lesson up.
    tooltip->set_on_close([this] { mark_learned(); });
    return {tooltip};
}

TutorLesson_RadioTransmitting::TutorLesson_RadioTransmitting() : MiniGameLessonBase(42) {
    set_delay(0);
}

void TutorLesson_RadioTransmitting::attach() {
    // No packet is subscribed to; collect_regions looks at the radio's state itself.
    m_client.set_sender(manager() ? manager()->game_packet_sender() : nullptr);
}

TutorTooltips TutorLesson_RadioTransmitting::collect_regions() {
    const bool radio_hosted = hosted_type() == lib::mini_game_radio;
    // m_started is set once and stays set, so the sequence cannot begin again after its last step
    // has cleared m_showing. Once begun, it goes on even if the radio stops transmitting, and it
    // pauses while another game is hosted.
    if (!m_started && radio_hosted) {
        const auto* radio = dynamic_cast<const radio::Radio*>(hosted_game());
        if (radio && radio->state() == radio::Radio::transmitting)
            m_started = m_showing = true;
    }
    if (!radio_hosted || !m_showing)
        return {};
    return build();
}

TutorTooltips TutorLesson_RadioTransmitting::build() {
    static const char* const words[] = {"text", "alphabet", "switch"};
    // m_step picks the word that names both the skin node and the picture. Step 1 gives
    // "alphabet", so the text and position come from the node ending in "/alphabet" and the image
    // is "alphabet_region_without_dark".
    const std::string word = m_step >= 0 && m_step < 3 ? words[m_step] : "";
    const std::string node = "menu/tutor/TutorLesson_RadioTransmitting/" + word;
    popcap::Skin* common = popcap::common_skin();
    popcap::Skin* language = popcap::skin();
    gui::TutorRegion region;
    // Positions come from the common skin and the picture from the language skin, so either may be
    // absent on its own; the missing part keeps its default.
    if (common) {
        const math::Point2<int> at = common->position(node + "/region_without_dark");
        region.x = at.x;
        region.y = at.y;
    }
    if (language)
        region.image =
            language->shared_image("data/Gui/MiniGames/Radio/" + word + "_region_without_dark");
    const math::Point2<int> target = common ? common->position(node) : math::Point2<int>();
    const TutorTooltipPtr tooltip =
        gui::make_pointer_tooltip(text_of(node), target, region, gui::close_self);
    // Only closing advances the sequence. Closing the tooltips of steps 0 and 1 leads to the next
    // word; closing that of step 2 makes m_step 3 and finishes the lesson.
    tooltip->set_on_close([this] {
        if (++m_step == 3) {
            mark_learned();
            m_showing = false;
        }
    });
    return {tooltip};
}

TutorLessonByEvent::TutorLessonByEvent(std::int32_t id, std::int32_t packet_type,
                                       std::string text_key)
    : MiniGameLessonBase(id), m_packet_type(packet_type), m_text_key(std::move(text_key)) {
    set_delay(0);
}

void TutorLessonByEvent::attach() {
    m_client.set_sender(manager() ? manager()->game_packet_sender() : nullptr);
    // The packet only sets a flag; the tooltip is made at the next collection. The hosted game is
    // not checked, so the packet type alone ties the lesson to its game.
    m_client.subscribe(m_packet_type, [this](const logic::GameAction&) { m_triggered = true; });
}

TutorTooltips TutorLessonByEvent::collect_regions() {
    return m_triggered ? tooltip_text() : TutorTooltips();
}

TutorTooltips TutorLessonByEvent::tooltip_text() {
    // Without a root control nothing is shown, but m_triggered stays set, so a later collection
    // tries again.
    const TutorTooltipPtr tooltip = centred(text_of(m_text_key));
    if (!tooltip)
        return {};
    tooltip->set_on_close([this] { mark_learned(); });
    return {tooltip};
}

gui::TutorLessonList mini_game_lessons(gui::TutorLessonsManager&) {
    gui::TutorLessonList lessons;
    // Fourteen lessons, ids 6 to 19. The bounds must agree with the id-to-type subtraction in the
    // TutorLesson_MiniGame constructor.
    for (std::int32_t i = 0; i < mini_game_lessons_num; ++i)
        lessons.push_back(boost::make_shared<TutorLesson_MiniGame>(first_mini_game_lesson + i));
    lessons.push_back(boost::make_shared<TutorLesson_PipeTest>());
    lessons.push_back(boost::make_shared<TutorLesson_RadioTransmitting>());
    lessons.push_back(boost::make_shared<TutorLesson_MiniGameHelp>());
    // The pick-lock keys are spelled with a capital T, as the skins carry them.
    lessons.push_back(boost::make_shared<TutorLessonByEvent>(
        37, 62, "menu/Tutor/TutorLesson_PickLock_warning_angle"));
    lessons.push_back(boost::make_shared<TutorLessonByEvent>(
        38, 63, "menu/Tutor/TutorLesson_PickLock_warning_depth"));
    lessons.push_back(boost::make_shared<TutorLessonByEvent>(
        39, 64, "menu/Tutor/TutorLesson_PickLock_iteration_success"));
    lessons.push_back(
        boost::make_shared<TutorLessonByEvent>(40, 65, "menu/Tutor/TutorLesson_PickLock_foul"));
    return lessons;
}

void install_mini_game_lessons() {
    // Hands over the function and not a list, so lessons and their flags, steps and times come
    // fresh from each call of the factory.
    gui::MiniGameScreen::set_lessons_factory(&mini_game_lessons);
}

} // namespace tarvo::game
