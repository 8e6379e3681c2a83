/*
 * Shows a finished level's scores, bonus rows and place, with buttons to continue, restart or see
 * the records. The results are kept in members and read again at each drawing: texts() turns them
 * into strings with positions and skin nodes, which the drawing paints, while the place goes
 * through a text spot of its own. Restarting becomes possible once set_desktop has supplied the
 * callback. Both buttons that open another screen first ask may_open_screen().
 */
#include "Gui/modal/LevelCompleteScreen.h"

#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/modal/LevelRecordsScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"

#include <sstream>

namespace tarvo::game::gui {

namespace {

const std::string node = LevelCompleteScreen::skin_path_name;

// As a wide-character stream writes an int.
std::wstring number(int value) {
    std::wostringstream out;
    out << value;
    return out.str();
}

// Without a session controller nothing is pushed, and the button that led here has no effect.
void push_modal_over(popcap::ScreenSystem* system, const SessionControllerBase::ScreenPtr& screen) {
    if (SessionControllerBase* controller = session_controller_of(system))
        controller->push_modal_screen(screen);
}

} // namespace

boost::shared_ptr<LevelCompleteScreen>
LevelCompleteScreen::create(popcap::ScreenSystem* system, const core::LevelActionID& level,
                            boost::function<void()> on_continue) {
    return boost::shared_ptr<LevelCompleteScreen>(
        new LevelCompleteScreen(system, level, std::move(on_continue)));
}

LevelCompleteScreen::LevelCompleteScreen(popcap::ScreenSystem* system,
                                         const core::LevelActionID& level,
                                         boost::function<void()> on_continue)
    : ScreenWithTextAndButtons(system, skin_path_name), m_level(level),
      m_place_spot(std::make_unique<popcap::TextSpot>()) {
    // The creator closes the screen: the desktop pops it and finishes the level.
    m_buttons.push_back(&add_button(
        "continue",
        [on_continue] {
            if (on_continue)
                on_continue();
        },
        false));
    m_buttons.push_back(&add_button(
        "restart", [this] { open_restart_question(); }, false));
    // The last element is the restart button just added. It stays hidden until set_desktop()
    // brings something to restart with. The order of these pushes matters, as set_desktop() finds
    // the button by its index.
    m_buttons.back()->hide();
    m_buttons.push_back(&add_button(
        "records", [this] { open_records(); }, false));
    if (popcap::Skin* skin = popcap::skin()) {
        // Place, size, colour and font of the spot are fixed here once; its text is set at each
        // drawing.
        const std::string rank = node + "/result/top_rank";
        m_place_spot->set_position(skin->position(rank));
        m_place_spot->set_size(skin->dimensions(rank));
        m_place_spot->set_color(skin->color(rank));
        m_place_spot->set_font(skin->find_font(rank + "/font"));
        m_place_spot->set_alignment(1);
    }
}

LevelCompleteScreen::~LevelCompleteScreen() = default;

// The flag lets texts() list the total. The place does not depend on it: it is drawn or left out
// by its own limit.
void LevelCompleteScreen::set_result(int score, int place) {
    m_result_set = true;
    m_score = score;
    m_place = place;
}

void LevelCompleteScreen::set_desktop(boost::function<void()> restart_level) {
    m_restart_level = std::move(restart_level);
    // The button appears even for an empty callback, but open_restart_question() then ignores the
    // click. at() throws if the buttons were not added up to this index.
    m_buttons.at(restart_button)->set_visible(true);
}

bool LevelCompleteScreen::may_open_screen() const {
    popcap::ScreenSystem* system = screen_system();
    // A click is ignored while the system's queue still holds something or while another screen is
    // on top, so a screen is not opened over one already covering this.
    return system && system->is_queue_empty() && system->top_screen() == this;
}

void LevelCompleteScreen::open_records() {
    if (may_open_screen())
        push_modal_over(screen_system(), LevelRecordsScreen::create(screen_system(), m_level));
}

void LevelCompleteScreen::open_restart_question() {
    if (!m_restart_level || !may_open_screen())
        return;
    // The question gets its own copy of the restart callback, so the restart can still run after
    // this screen has been popped and perhaps destroyed.
    auto question = ConfirmLevelRestartScreen::create(screen_system(), m_restart_level);
    // Confirmed, the question pops itself first; this pops the screen under it, so both are
    // gone before the level restarts. This screen is still on the stack then.
    question->set_on_confirm([this] { pop_top_screen(); });
    push_modal_over(screen_system(), question);
}

// Each entry names the skin node that gives its font and colour, so a label and its value share
// one style. Without a skin the list is empty.
std::vector<LevelCompleteScreen::Text> LevelCompleteScreen::texts() {
    std::vector<Text> out;
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return out;
    const std::string score = node + "/level_score";
    out.push_back({skin->text(score), skin->position(score), score});
    out.push_back({number(m_level_score), skin->position(score + "/value"), score});
    const std::string table = node + "/table_bonuses";
    out.push_back(
        {skin->text(table + "/title"), skin->position(table + "/title"), table + "/title"});
    if (!m_rows.empty()) {
        const math::Dimensions2<int> step = skin->dimensions(table + "/strings_interval");
        const math::Point2<int> title_at = skin->position(table + "/column0");
        const math::Point2<int> amount_at = skin->position(table + "/column1");
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            // Row i is moved i times by the interval, in both columns alike. With an interval of 0
            // by 20 and column0 at (50, 100), the title of row 2 lands at (50, 140).
            const math::Point2<int> shift(int(i) * step.width, int(i) * step.height);
            out.push_back({m_rows[i].title,
                           math::Point2<int>(title_at.x + shift.x, title_at.y + shift.y), table});
            out.push_back({number(m_rows[i].amount),
                           math::Point2<int>(amount_at.x + shift.x, amount_at.y + shift.y), table});
        }
    }
    // The total is left out until set_result() has been called, whereas the level score above is
    // listed regardless.
    if (m_result_set) {
        const std::string total = node + "/result/total_level_score";
        out.push_back({skin->text(total), skin->position(node + "/result"), total});
        out.push_back({number(m_score), skin->position(node + "/result/value"), total});
    }
    return out;
}

std::wstring LevelCompleteScreen::place_text() {
    popcap::Skin* skin = popcap::skin();
    // The place number is appended to the key, as in "/result/top_rank/place1". Places past the
    // limit give an empty string without asking the skin.
    if (!skin || m_place > last_place_with_text)
        return std::wstring();
    return skin->text(node + "/result/top_rank/place" + std::to_string(m_place));
}

void LevelCompleteScreen::on_screen_control_draw(Sexy::Graphics* g) {
    ScreenWithTextAndButtons::on_screen_control_draw(g);
    popcap::Skin* skin = popcap::skin();
    if (!g || !skin)
        return;
    for (const Text& text : texts()) {
        Sexy::Font* font = skin->find_font(text.font_node + "/font");
        // An entry without a font or text is passed over, and the rest are still drawn.
        if (!font || text.text.empty())
            continue;
        g->SetFont(font);
        g->SetColor(skin->color(text.font_node));
        // The skin's position is the top of the text while DrawString takes the baseline, so the
        // ascent is added: y 100 with an ascent of 12 draws at 112.
        g->DrawString(text.text, text.position.x, text.position.y + font->GetAscent());
    }
    // The same limit as in place_text(): past it the spot is not drawn at all.
    if (m_place > last_place_with_text)
        return;
    m_place_spot->set_text(place_text());
    m_place_spot->draw(g);
}

bool level_complete_screen_enabled() {
    popcap::Skin* common = popcap::common_skin();
    // Enabled by default: both a missing common skin and a missing "enable" value give true.
    return !common || common->bool_value(node, "enable", true);
}

} // namespace tarvo::game::gui
