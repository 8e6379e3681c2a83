/*
 * Runs a board of picture tiles that the player turns by quarters. A press finds the tile under
 * the mouse and sends it through lifting, turning and settling back to resting, one step per
 * update; presses on a moving tile do not start another turn. The tile's quarter count changes
 * only when it settles, while the angle on the way comes from a mover. Settings must be in place
 * before the board is built, as tiles read their position, folder and timing through the game.
 */
#include "minigames/PuzzleRotation/PuzzleRotation.h"

#include "Gui/minigame/MiniGameTable.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/log/Log.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ImagesCache.h"
#include "support/SettingsReaders.h"
#include "support/ValueMover.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <stdexcept>

namespace tarvo::puzzle_rotation {

namespace {

constexpr float pi = 3.14159265358979f;
// The spot shows one still frame; a pass this long never ends in play.
constexpr float still_play_time = 1.0e6f;
// Reshuffles of a board that came out solved.
constexpr int solved_start_retries = 10;
constexpr int hand_cursor = 1;
// Beyond any board a player can see; the set-up grows with the square of it.
constexpr int max_grid_side = 16;
constexpr float max_lift_time = 60.0f;
const char* const rotation_sound = "data/Sound/Game/Game/rotation";

// 0 comes from the select press and 1 from the context press, which turn a tile opposite ways.
int turn_step(int direction) {
    return direction == 0 ? 1 : -1;
}

// The % operator keeps the sign, so -1 needs the added 4 to become 3; 4 becomes 0.
int wrap_quarters(int n) {
    return ((n % 4) + 4) % 4;
}

} // namespace

// Radians, negative for positive counts: 1 gives -pi/2. The count is not wrapped here, so 4 gives
// a full -2 pi, which press() relies on.
float rotation_angle(int quarter_turns) {
    return -static_cast<float>(quarter_turns) * pi / 2;
}

// Settings.

void PuzzleRotationSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    graphics_dir = read.required_text(path + "/@graphics_dir");
    board_pos = read.point_i(path + "/@board_pos");
    const std::string grid_key = path + "/@board_rows_cols";
    // x holds the rows and y the columns, the reverse of what a point suggests; loops and bounds
    // checks below follow this.
    board_rows_cols = read.point_i(grid_key);
    if (board_rows_cols.x < 1 || board_rows_cols.y < 1 || board_rows_cols.x > max_grid_side ||
        board_rows_cols.y > max_grid_side)
        read.refuse(grid_key, "the rotation puzzle needs 1 to " + std::to_string(max_grid_side) +
                                  " rows and columns");
    const std::string cell_key = path + "/@cell_size";
    cell_size = read.point_i(cell_key);
    // element_under_mouse() divides by both sizes, so neither may be 0.
    if (cell_size.x <= 0 || cell_size.y <= 0)
        read.refuse(cell_key, "\"" + read.text(cell_key) +
                                  "\"; the rotation puzzle needs a cell width and height above 0");
    // 0 is allowed for both times and makes that step last a single update.
    time_up = read.number(path + "/@time_up", 0.0f, max_lift_time, 0.0f);
    time_down = read.number(path + "/@time_down", 0.0f, max_lift_time, 0.0f);
    rotation = read.motion(path + "/rotation");
}

// Tiles.

PuzzleRotationElement::PuzzleRotationElement(PuzzleRotation& game_, int column, int row)
    : game(game_), grid_pos(column, row), spot(std::make_unique<popcap::AnimationSpot>()) {}

PuzzleRotationElement::~PuzzleRotationElement() = default;

// Files are named column first: column 2, row 1 reads "Elements/2_1_down", "2_1_down_active" and
// "2_1_up". A missing picture is reported and the matching drawing is skipped, while the tile
// still takes presses.
void PuzzleRotationElement::load_images() {
    const std::string stem = game.settings()->graphics_dir + "/Elements/" +
                             std::to_string(grid_pos.x) + "_" + std::to_string(grid_pos.y);
    image_down = game.load_image(stem + "_down");
    if (!image_down)
        soft_check("m_image_down");
    image_down_active = game.load_image(stem + "_down_active");
    if (!image_down_active)
        soft_check("m_image_down_active");
    image_up = game.load_image(stem + "_up");
    if (!image_up) {
        soft_check("m_image_up");
        return;
    }
    // The spot is given a bare pointer, while image_up holds the image for the tile's lifetime.
    spot->set_image(image_up.get());
    spot->set_loop(true);
    spot->set_play_time(still_play_time);
    const math::Point2<float> c = centre();
    spot->set_float_position(c.x - static_cast<float>(image_up->GetWidth()) / 2,
                             c.y - static_cast<float>(image_up->GetHeight()) / 2);
    spot->play();
}

// With the board at x 100 and cells 64 wide, column 2 has its centre at 100 + 2.5 * 64 = 260.
math::Point2<float> PuzzleRotationElement::centre() const {
    const PuzzleRotationSettings& s = *game.settings();
    return math::Point2<float>(
        static_cast<float>(s.board_pos.x) +
            (static_cast<float>(grid_pos.x) + 0.5f) * static_cast<float>(s.cell_size.x),
        static_cast<float>(s.board_pos.y) +
            (static_cast<float>(grid_pos.y) + 0.5f) * static_cast<float>(s.cell_size.y));
}

// The scale at which the raised picture covers the same area as the resting one: 100 x 100 down
// and 125 x 125 up give sqrt(10000 / 15625) = 0.8. Starting and ending there keeps the tile from
// jumping in size when the pictures are swapped.
float PuzzleRotationElement::rest_scale() const {
    // Without both images there is no area to cover: the tile neither lifts nor settles.
    if (!image_down || !image_up || image_up->GetWidth() <= 0 || image_up->GetHeight() <= 0)
        return 1;
    const double down = double(image_down->GetWidth()) * double(image_down->GetHeight());
    const double up = double(image_up->GetWidth()) * double(image_up->GetHeight());
    return static_cast<float>(std::sqrt(down / up));
}

void PuzzleRotationElement::press(int direction_) {
    // A tile in motion ignores the turn, so direction and rotation hold still until it has
    // settled.
    if (rotatable && state == resting) {
        direction = direction_;
        state = lifting;
        scale = rest_scale();
        // The lift starts where the resting picture is, not at the spot's last scale.
        spot->set_scale(scale);
        spot->set_angle(rotation_angle(rotation));
        // The target is deliberately not wrapped: from 3 quarters a step of +1 runs from -3 pi/2
        // to -2 pi. Wrapped to 0 it would spin three quarters the other way.
        mover.start(rotation_angle(rotation), rotation_angle(rotation + turn_step(direction)),
                    game.settings()->rotation);
        game.press_sound();
        game.postpone_tutor();
    }
    // Every press on a tile, moving or not, puts the tutor's reminder off.
    game.postpone_tutor();
}

// Moves on by at most one state per call. Without 3D drawing the lifting and settling steps end at
// their first update, leaving just the turn.
void PuzzleRotationElement::update(float dt) {
    const PuzzleRotationSettings& s = *game.settings();
    const float s0 = rest_scale();
    const bool accelerated = game::gui::is_3d();
    switch (state) {
    case lifting:
        // No lifting time: the tile is up in its first frame.
        scale = s.time_up > 0 ? scale + dt * (1 - s0) / s.time_up : 1;
        // A rest scale of 1 or more, from a resting picture as large as the raised one, also ends
        // the lift at once.
        if (scale >= 1 || !accelerated)
            state = turning;
        else
            spot->set_scale(scale);
        break;
    case turning:
        mover.update(dt);
        if (mover.m_complete) {
            state = settling;
            scale = 1;
            // Puts the spot at the exact final angle, since it was not kept up to date during the
            // turn and settling is drawn through it.
            spot->set_angle(rotation_angle(turn_step(direction) + rotation));
        }
        break;
    case settling:
        // Shrinks from 1 to the rest scale in time_down seconds: with 0.8 and 0.5 s the scale
        // falls by 0.4 per second.
        scale = s.time_down > 0 ? scale + dt * (s0 - 1) / s.time_down : s0;
        if (s0 >= scale || !accelerated) {
            state = resting;
            // The turn is recorded only here, wrapped into 0..3; the next press starts from this
            // count.
            rotation = wrap_quarters(rotation + turn_step(direction));
        } else {
            spot->set_scale(scale);
        }
        break;
    default:
        break;
    }
    // Stands after the switch so that a tile which has just settled can ask for the hand in the
    // same update.
    if (rotatable && state == resting && game.element_under_mouse() == this)
        game.want_hand_cursor();
}

void PuzzleRotationElement::draw_resting(Sexy::Graphics& g, bool under_mouse) const {
    Sexy::Image* image = under_mouse ? image_down_active.get() : image_down.get();
    if (!image)
        return;
    const math::Point2<float> c = centre();
    g.DrawImageRotated(image, static_cast<int>(c.x) - image->GetWidth() / 2,
                       static_cast<int>(c.y) - image->GetHeight() / 2,
                       double(rotation_angle(rotation)));
}

// A turning tile is drawn at full size straight from the mover's angle; lifting and settling go
// through the spot, which carries the scale.
void PuzzleRotationElement::draw_moving(Sexy::Graphics& g) const {
    if (!image_up)
        return;
    if (state == turning) {
        const math::Point2<float> c = centre();
        g.DrawImageRotated(image_up.get(), static_cast<int>(c.x) - image_up->GetWidth() / 2,
                           static_cast<int>(c.y) - image_up->GetHeight() / 2,
                           double(mover.m_value));
        return;
    }
    // The stretch mode belongs to the shared graphics object, so it is put back for whatever is
    // drawn next.
    const bool fast = g.GetFastStretch();
    g.SetFastStretch(false);
    spot->on_draw(&g);
    g.SetFastStretch(fast);
}

// The game.

struct PuzzleRotation::Impl {
    explicit Impl(PuzzleRotation& g) : game(g) {}

    PuzzleRotation& game;
    // Used only while the board is built, so a replacement from set_random() has to be given
    // before create_game().
    Random random = [] { return os::rand(); };
    boost::shared_ptr<PuzzleRotationSettings> settings;
    // Row by row: the tile at a column and row sits at column + row * columns.
    std::vector<boost::shared_ptr<PuzzleRotationElement>> elements;
    // A missing background is told once, not on every frame.
    bool background_missing_told = false;
};

PuzzleRotation::PuzzleRotation()
    : MiniGameWith("dynamic_pointer_cast<PuzzleRotationSettings>(settings)"),
      m(std::make_unique<Impl>(*this)) {}

PuzzleRotation::~PuzzleRotation() = default;

void PuzzleRotation::set_random(const Random& random) {
    m->random = random;
}

// Needs no prepared data, as the tiles load their pictures through the game's cache.
void PuzzleRotation::create_game(
    const boost::shared_ptr<PuzzleRotationSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    build_board();
}

void PuzzleRotation::reset() {
    m->settings.reset();
    m->elements.clear();
}

void PuzzleRotation::build_board() {
    const math::Point2<int> size = m->settings->board_rows_cols;
    // Rows outside and columns inside produce the order that element_under_mouse() indexes by.
    for (int r = 0; r < size.x; ++r)
        for (int c = 0; c < size.y; ++c) {
            auto element = boost::make_shared<PuzzleRotationElement>(*this, c, r);
            element->rotatable = true;
            element->rotation = m->random() % 4;
            element->load_images();
            m->elements.push_back(element);
        }
    // Stops as soon as the board is unsolved. The limit guards against an endless loop with a
    // random source that keeps giving solved boards; after the last try the board stays as it is.
    for (int retry = 0; retry < solved_start_retries && is_complete(); ++retry)
        for (const auto& element : m->elements)
            if (element->rotatable)
                element->rotation = m->random() % 4;
}

const PuzzleRotationSettings* PuzzleRotation::settings() const {
    return m->settings.get();
}

const std::vector<boost::shared_ptr<PuzzleRotationElement>>& PuzzleRotation::elements() const {
    return m->elements;
}

PuzzleRotationElement* PuzzleRotation::element_under_mouse() const {
    const PuzzleRotationSettings* s = m->settings.get();
    if (!s)
        return nullptr;
    const math::Point2<int> mouse = s->cursor_position();
    const math::Point2<int> p(mouse.x - s->board_pos.x, mouse.y - s->board_pos.y);
    // Must come before the division, which rounds toward zero: -5 / 64 is 0 and would pass for the
    // first column.
    if (p.x < 0 || p.y < 0)
        return nullptr;
    const int column = p.x / s->cell_size.x;
    const int row = p.y / s->cell_size.y;
    if (row >= s->board_rows_cols.x || column >= s->board_rows_cols.y)
        return nullptr;
    // On a board of 3 rows and 4 columns, column 2 in row 1 is tile 2 + 1 * 4 = 6.
    return m->elements[std::size_t(column + row * s->board_rows_cols.y)].get();
}

boost::shared_ptr<Sexy::Image> PuzzleRotation::load_image(const std::string& path) {
    return cache().load_image(path);
}

void PuzzleRotation::want_hand_cursor() {
    set_cursor_type(hand_cursor);
}

void PuzzleRotation::press_sound() {
    play_sound(rotation_sound, false);
}

void PuzzleRotation::postpone_tutor() const {
    if (m->settings)
        m->settings->report_player_action();
}

void PuzzleRotation::on_update(float dt) {
    if (!m->settings)
        return;
    for (const auto& element : m->elements)
        element->update(dt);
}

void PuzzleRotation::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    const std::string background_path = m->settings->graphics_dir + "/background";
    if (const auto background = cache().load_image(background_path))
        g.DrawImage(background.get(), 0, 0);
    else if (!m->background_missing_told) {
        m->background_missing_told = true;
        soft_check("background");
    }
    // Looked up once per frame and compared by address, so at most one tile shows its active
    // picture.
    PuzzleRotationElement* under_mouse = element_under_mouse();
    // Resting tiles first, moving ones over them, because a raised or half-turned tile can reach
    // beyond its cell.
    for (const auto& element : m->elements)
        if (element->state == PuzzleRotationElement::resting)
            element->draw_resting(g, element.get() == under_mouse);
    for (const auto& element : m->elements)
        if (element->state != PuzzleRotationElement::resting)
            element->draw_moving(g);
}

bool PuzzleRotation::is_complete() const {
    // Without its settings the game was never built: the player leaves it by closing.
    if (!m->settings)
        return false;
    // An empty list would pass as solved; the settings check above covers the state after reset(),
    // where the tiles are gone too.
    for (const auto& element : m->elements)
        if (!element->is_solved())
            return false;
    return true;
}

void PuzzleRotation::on_select_press() {
    press(0);
}

void PuzzleRotation::on_context_press() {
    press(1);
}

void PuzzleRotation::press(int direction) {
    if (PuzzleRotationElement* element = element_under_mouse())
        element->press(direction);
}

void install_row() {
    game::gui::set_mini_game_row(game::lib::mini_game_puzzle_rotation,
                                 game::gui::MiniGameRowOf<PuzzleRotation>().row());
}

} // namespace tarvo::puzzle_rotation
