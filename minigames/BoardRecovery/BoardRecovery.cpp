/*
 * Runs a game of tracing lines from one end to the other. The game passes presses, releases and
 * time to its lines, and each line moves between normal, in process and complete on its own. A
 * press on an end starts the line's brush, each update feeds it the cursor, and the line falls
 * back to normal when the stroke breaks or the button is released, or completes when the cursor
 * reaches the opposite end. Lines and ends keep references to their owners and read positions and
 * images through the game, so the settings must be in place while they are used.
 */
#include "minigames/BoardRecovery/BoardRecovery.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagesCache.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::board_recovery {

namespace {

// Declared with the game; no one reads it.
popcap::ConfigValueReadOnly<float> config_time_for_hint("board_recovery/@time_for_hint", 30.0f);

// Play after the last line before the game reports completion.
constexpr float complete_delay = 1.0f;

// Far beyond any brush a board is drawn with; each stroke step grows with its square.
constexpr float max_brush_size = 256.0f;

} // namespace

// Settings.

void BoardRecoverySettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    graphics_dir = read.text(path + "/@graphics_dir");
    end_graphics_source = read.text(path + "/@end_graphics_source");
    brush_size = read.number<float>(path + "/@brush_size", 0, max_brush_size, 0);
    // Emptied so that loading again does not append to the old lines.
    lines.clear();
    for (unsigned n = 0;; ++n) {
        const std::string node = path + "/lines/line" + std::to_string(n);
        // Both ends are required for a line to exist; the indicator's position is not part of this
        // test.
        if (!values.exists(node + "/@end0_position") || !values.exists(node + "/@end1_position"))
            break;
        Line line;
        line.end0_position = read.point_i(node + "/@end0_position");
        line.end1_position = read.point_i(node + "/@end1_position");
        line.indicator_pos = read.point_i(node + "/@indicator_pos");
        lines.push_back(line);
    }
}

// Ends.

math::Point2<int> BoardRecoveryLine::End::position() const {
    const BoardRecoverySettings::Line& r = m_line.record();
    return m_index == 0 ? r.end0_position : r.end1_position;
}

// The rectangle is half open: an image 32 pixels wide at x = 100 covers 100 to 131. The "-normal"
// image is measured whatever look is drawn, so the target does not change size with the state.
// Without that image the end cannot be hit.
bool BoardRecoveryLine::End::is_hover() const {
    const auto image =
        m_line.m_game.load_image(m_line.m_game.settings()->end_graphics_source + "-normal");
    if (!image)
        return false;
    const math::Point2<int> p = position();
    const math::Point2<int> mouse = m_line.m_game.settings()->cursor_position();
    return mouse.x >= p.x && mouse.y >= p.y && mouse.x < p.x + image->GetWidth() &&
           mouse.y < p.y + image->GetHeight();
}

void BoardRecoveryLine::End::draw(Sexy::Graphics& g) const {
    const char* suffix = "-normal";
    // The look follows the line's state: hover matters only before a stroke, and during one only
    // the end it started from is "-active".
    switch (m_line.m_state) {
    case state_normal:
        suffix = is_hover() ? "-selected" : "-normal";
        break;
    case state_process:
        suffix = m_line.m_active_end == m_index ? "-active" : "-normal";
        break;
    default:
        suffix = "-complete";
        break;
    }
    const auto image =
        m_line.m_game.load_image(m_line.m_game.settings()->end_graphics_source + suffix);
    if (!image) {
        soft_check("image_");
        return;
    }
    const math::Point2<int> p = position();
    g.DrawImage(image.get(), p.x, p.y);
}

// Lines.

BoardRecoveryLine::BoardRecoveryLine(BoardRecovery& game, unsigned index)
    : m_game(game), m_index(index), m_brush_params(game.settings()->brush_size, 255.0f, 0.0f) {
    // The ends keep a reference to this line, so the line must stay at the address where it was
    // made; the game holds it through a shared pointer for that.
    m_ends[0] = boost::make_shared<End>(*this, 0);
    m_ends[1] = boost::make_shared<End>(*this, 1);
    // The picture to uncover, one for each line: index 0 loads "line0" from the graphics
    // directory.
    m_brush_effect.set_image(
        game.load_image(game.settings()->graphics_dir + "/line" + std::to_string(index)));
}

// Looked up on each call rather than stored. The index is in range because create_game makes one
// line for each settings record.
const BoardRecoverySettings::Line& BoardRecoveryLine::record() const {
    return m_game.settings()->lines[m_index];
}

// Every line receives every press, so a line first has to find the mouse on one of its own ends. A
// complete line ignores presses, and if its ends overlap, end 0 wins.
void BoardRecoveryLine::on_lbutton_press() {
    if (m_state == state_process) {
        soft_check("BoardRecoveryLine::on_lbutton_press(), state_process");
        return;
    }
    if (m_state != state_normal)
        return;
    int end = -1;
    if (m_ends[0]->is_hover())
        end = 0;
    else if (m_ends[1]->is_hover())
        end = 1;
    if (end < 0)
        return;
    m_active_end = end;
    m_state = state_process;
    // The stroke starts at the cursor, not at the end's corner, so the first segment begins where
    // the player pressed.
    m_brush_effect.start(m_game.settings()->cursor_position(), m_brush_params);
}

// Only a stroke in process is dropped. After the line is complete, letting the button go changes
// nothing.
void BoardRecoveryLine::on_lbutton_release() {
    if (m_state != state_process)
        return;
    m_state = state_normal;
    m_brush_effect.stop();
}

void BoardRecoveryLine::update(float dt) {
    if (m_state != state_process)
        return;
    const BoardRecoverySettings& s = *m_game.settings();
    // The brush paints up to the current cursor before the far end is tested, so the picture
    // includes the step that completes the line.
    const bool broken = m_brush_effect.update(dt, s.cursor_position());
    s.report_player_action();
    if (broken) {
        m_state = state_normal;
        m_brush_effect.stop();
    }
    // Reaching the other end completes the line even in the step that broke the stroke.
    if (m_ends[1 - m_active_end]->is_hover()) {
        m_state = state_complete;
        m_brush_effect.stop();
        // Reported once for each line, since a complete line returns at the top of later updates.
        s.report_milestone();
    }
}

void BoardRecoveryLine::draw(Sexy::Graphics& g) {
    // The picture shows only during a stroke and after success, so a dropped attempt disappears at
    // once. It covers the board from its corner and is drawn at 0, 0.
    if (m_state == state_process || m_state == state_complete) {
        if (const auto image = m_brush_effect.image())
            g.DrawImage(image.get(), 0, 0);
        else
            soft_check("m_brush_effect.image()");
    }
    m_ends[0]->draw(g);
    m_ends[1]->draw(g);
    const std::string path = m_game.settings()->graphics_dir + "/indicator_" +
                             std::to_string(m_index) + (m_state == state_complete ? "_on" : "_off");
    const auto image = m_game.load_image(path);
    if (!image) {
        soft_check("image");
        return;
    }
    g.DrawImage(image.get(), record().indicator_pos.x, record().indicator_pos.y);
}

// The game.

struct BoardRecovery::Impl {
    boost::shared_ptr<BoardRecoverySettings> settings;
    std::vector<boost::shared_ptr<BoardRecoveryLine>> lines;
    // Play summed while every line is complete.
    float complete_time = 0;
};

BoardRecovery::BoardRecovery()
    : MiniGameWith("dynamic_pointer_cast<BoardRecoverySettings>(settings)"),
      m(std::make_unique<Impl>()) {}

// Placed where Impl is complete, as destroying the unique_ptr requires.
BoardRecovery::~BoardRecovery() = default;

void BoardRecovery::create_game(
    const boost::shared_ptr<BoardRecoverySettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    // Must come before the lines are made: their constructor reads the brush size and the graphics
    // directory through the game.
    m->settings = settings;
    // A board without lines would complete on its own.
    if (m->settings->lines.empty()) {
        // reset() lets go of m->settings, so this second reference keeps the object alive for the
        // call that refuses it. The game is already empty by then.
        const boost::shared_ptr<BoardRecoverySettings> refused = m->settings;
        reset();
        refused->refuse_setting("/lines/line0/@end0_position",
                                "is missing: the board needs a line with both ends");
    }
    for (unsigned i = 0; i < m->settings->lines.size(); ++i)
        m->lines.push_back(boost::make_shared<BoardRecoveryLine>(*this, i));
}

// The play time goes back to zero too, or the next board would skip part of its wait.
void BoardRecovery::reset() {
    m->settings.reset();
    cache().clear();
    m->lines.clear();
    m->complete_time = 0;
}

const BoardRecoverySettings* BoardRecovery::settings() const {
    return m->settings.get();
}

const std::vector<boost::shared_ptr<BoardRecoveryLine>>& BoardRecovery::lines() const {
    return m->lines;
}

// Lines and ends ask for their images by path each time they draw or test the mouse, and the
// game's cache answers them all.
boost::shared_ptr<Sexy::Image> BoardRecovery::load_image(const std::string& path) {
    return cache().load_image(path);
}

namespace {
// An empty list counts as complete, which is why create_game refuses a board without lines.
bool all_complete(const std::vector<boost::shared_ptr<BoardRecoveryLine>>& lines) {
    for (const auto& line : lines)
        if (line->state() != BoardRecoveryLine::state_complete)
            return false;
    return true;
}
} // namespace

void BoardRecovery::on_update(float dt) {
    ProfileScope profile("BoardRecovery::on_update()");
    if (!m->settings)
        return;
    for (const auto& line : m->lines)
        line->update(dt);
    // The step that completes the last line already counts. With dt = 0.25, four steps make 1.0,
    // which is not above the delay, so the fifth reports completion.
    if (all_complete(m->lines))
        m->complete_time += dt;
}

bool BoardRecovery::is_complete() const {
    // Without its settings the game was never built: the player leaves it by closing.
    if (!m->settings)
        return false;
    return all_complete(m->lines) && m->complete_time > complete_delay;
}

void BoardRecovery::on_select_press() {
    for (const auto& line : m->lines)
        line->on_lbutton_press();
}

void BoardRecovery::on_select_release() {
    for (const auto& line : m->lines)
        line->on_lbutton_release();
}

// Order sets what covers what: the background lies below, and later lines are drawn over earlier
// ones.
void BoardRecovery::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    if (const auto background = cache().load_image(m->settings->graphics_dir + "/background"))
        g.DrawImage(background.get(), 0, 0);
    for (const auto& line : m->lines)
        line->draw(g);
}

// The row needs no extra wiring here, as the game uses neither the host's screen nor a test
// button.
void install_row() {
    game::gui::set_mini_game_row(game::lib::mini_game_board_recovery,
                                 game::gui::MiniGameRowOf<BoardRecovery>().row());
}

} // namespace tarvo::board_recovery
