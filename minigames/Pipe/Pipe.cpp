/*
 * Runs a board of pipe pieces that the player turns by quarter turns until each required pair of
 * cells is joined. Settings are loaded and checked first, and create_game builds one element per
 * cell from them, row by row. A press starts a turn on the element under the cursor, which then
 * lifts, plays its turn strip and lowers over later updates. One flow search, Impl::walk, answers
 * both whether the game is solved and which cells light up. Elements hold a reference to the game
 * and fetch the settings through it, so they must not be used after reset.
 */
#include "minigames/Pipe/Pipe.h"

#include "Gui/minigame/MiniGameTable.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "base/xml/XmlValues.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ImagesCache.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <map>
#include <stdexcept>

namespace tarvo::pipe {

using math::Point2;

namespace {

constexpr float pi = 3.14159265358979f;
// Bounds the search for an unsolved start, since a board whose fixed cells already solve it would
// stay complete after any reshuffle.
constexpr int solved_start_reshuffles = 10;
constexpr int hand_cursor = 1;
// Far more cells than a screen shows; a larger board is a typing error, not a game.
constexpr int max_board_side = 256;
const char* const rotation_sound = "data/Sound/Game/Pipe/rotation";
// The up image shows one still frame; a pass this long never ends in play.
constexpr float still_play_time = 1.0e6f;

// Negative because situations count clockwise: one quarter turn gives about -1.571 radians and
// moves an end from up to right.
float quarter_angle(int quarter_turns) {
    return -static_cast<float>(quarter_turns) * pi / 2;
}

[[noreturn]] void refuse(const std::string& key, const std::string& value, const std::string& why) {
    game::lib::refuse_setting(key, "\"" + value + "\": " + why);
}

int direction_of(char letter, const std::string& key, const std::string& value) {
    switch (letter) {
    case 'U':
        return up;
    case 'R':
        return right;
    case 'D':
        return down;
    case 'L':
        return left;
    default:
        refuse(key, value, "a pipe connection is written with the letters U, R, D and L");
    }
}

// (column, row) from text written row;column.
Point2<int> cell_from_row_column(const Point2<int>& p) {
    return Point2<int>(p.y, p.x);
}

int frame_width(const Sexy::Image& image) {
    return image.GetCelWidth();
}
int frame_height(const Sexy::Image& image) {
    return image.GetCelHeight();
}

} // namespace

// Adding 4 before the second remainder handles negative input: -1 gives 3, where a plain % in C++
// would give -1.
int wrap(int n) {
    return ((n % 4) + 4) % 4;
}

int opposite(int direction) {
    return wrap(direction + 2);
}

// The offsets are ordered up, right, down, left, with y growing downwards. wrap, opposite and the
// turning arithmetic all depend on this clockwise order.
Point2<int> step(int direction) {
    static const Point2<int> steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    return steps[wrap(direction)];
}

// Settings.

void PipeSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const auto text = [&values](const std::string& key) {
        return popcap::config_get_string(values, key);
    };
    const game::lib::SettingsReader read(values);
    const auto point = [&read](const std::string& key) { return read.point_i(key); };
    constexpr int max_frames = 1000;
    constexpr float longest = 60;
    board_position = point(path + "/board/@pos");
    // This value is written rows;columns, so x holds the rows and y the columns, the reverse of
    // the cell coordinates used elsewhere.
    const Point2<int> rows_cols = point(path + "/board/@rows_cols");
    rows = rows_cols.x;
    columns = rows_cols.y;
    // Checked before the cells are read, because the sizes set how many are stored and are
    // multiplied to index them. Zero is allowed and gives an empty board.
    if (rows < 0 || columns < 0 || rows > max_board_side || columns > max_board_side) {
        const std::string key = path + "/board/@rows_cols";
        refuse(key, text(key),
               "a pipe board has 0 to " + std::to_string(max_board_side) + " rows and columns");
    }
    cells_images_dir = text(path + "/board/@cells_images_dir");

    required_connections.clear();
    // Pairs are numbered from 0 without gaps; the first number lacking either cell ends the list.
    // The order in a pair matters: flow starts at cell0 and has to reach cell1.
    for (int n = 0;; ++n) {
        const std::string node = path + "/board/need_connect" + std::to_string(n);
        if (!values.exists(node + "/@cell0") || !values.exists(node + "/@cell1"))
            break;
        const Point2<int> cell0 = cell_from_row_column(point(node + "/@cell0"));
        const Point2<int> cell1 = cell_from_row_column(point(node + "/@cell1"));
        for (int k = 0; k < 2; ++k) {
            const Point2<int>& c = k == 0 ? cell0 : cell1;
            if (c.x < 0 || c.y < 0 || c.x >= columns || c.y >= rows) {
                const std::string key = node + (k == 0 ? "/@cell0" : "/@cell1");
                refuse(key, text(key),
                       "the cell (row;column) lies off the board of " + std::to_string(rows) +
                           " rows and " + std::to_string(columns) + " columns");
            }
        }
        required_connections.emplace_back(cell0, cell1);
    }

    // The element keys do not use path, so boards under different paths share one set of element
    // kinds.
    const std::string size_key = "pipe/elements/@size";
    element_size = point(size_key);
    // element_at_cursor divides by both sizes, so neither may be zero.
    if (element_size.x <= 0 || element_size.y <= 0)
        refuse(size_key, text(size_key), "a pipe cell needs a width and a height above 0");
    time_up = read.number<float>("pipe/elements/@time_up", 0, longest, 0);
    time_down = read.number<float>("pipe/elements/@time_down", 0, longest, 0);
    time_activation = read.number<float>("pipe/elements/@time_activation", 0, longest, 0);

    element_kinds.clear();
    std::map<std::string, int> kind_by_id;
    for (int n = 0;; ++n) {
        const std::string node = "pipe/elements/element" + std::to_string(n);
        if (!values.exists(node + "/@id"))
            break;
        PipeElementSettings kind;
        kind.id = text(node + "/@id");
        const std::string rows_key = node + "/@rows_in_animations";
        // The range lets negative numbers through so that the check below can refuse them with its
        // own message.
        kind.rows_in_animations = read.number<int>(rows_key, -max_frames, max_frames, 0);
        if (kind.rows_in_animations < 1)
            refuse(rows_key, text(rows_key), "a turn strip needs at least one frame");
        kind.animation_time = read.number<float>(node + "/@animation_time", 0, longest, 0);
        for (int k = 0;; ++k) {
            const std::string key = node + "/@connection" + std::to_string(k);
            if (!values.exists(key))
                break;
            const std::string value = text(key);
            if (value.empty())
                refuse(key, value, "a pipe connection is written with the letters U, R, D and L");
            // One letter is an open end, where flow can start or finish. Two letters are a passage
            // that carries flow between two sides: UR joins up and right in situation 0.
            if (value.size() == 1)
                kind.open_ends.push_back(direction_of(value[0], key, value));
            else
                kind.passages.emplace_back(direction_of(value[0], key, value),
                                           direction_of(value[1], key, value));
        }
        // If two kinds share an id, the later one wins for the cells that name it.
        kind_by_id[kind.id] = static_cast<int>(element_kinds.size());
        element_kinds.push_back(kind);
    }
    if (element_kinds.empty())
        refuse("pipe/elements/element0/@id", "", "the pipe games need at least one element kind");

    cells.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::string node =
                path + "/board/cell_" + std::to_string(r) + "_" + std::to_string(c);
            PipeCell cell;
            const auto found = kind_by_id.find(text(node + "/@element_id"));
            // A cell with an unknown or absent id gets kind 0, which exists because an empty kind
            // list was refused above.
            cell.kind = found == kind_by_id.end() ? 0 : found->second;
            // A fixed cell lies in one of the four quarter turns.
            cell.situation = read.number<int>(node + "/@situation", 0, 3, -1);
            // Cells are stored row by row, so cell (r, c) sits at r * columns + c. create_game and
            // Impl::index use the same layout.
            cells.push_back(cell);
        }
}

// Elements.

PipeElement::PipeElement(PipeConnection& game_, const Point2<int>& cell_,
                         const PipeElementSettings& kind_, int situation_, bool turnable_)
    : game(game_), cell(cell_), kind(kind_), turnable(turnable_),
      up_spot(std::make_unique<popcap::AnimationSpot>()), situation(situation_) {
    // The game must already hold its settings here, which is why create_game stores them before it
    // builds elements.
    const PipeSettings& s = *game.settings();
    const std::string stem = s.cells_images_dir + "/" + kind.id + "_";
    const Point2<int> size = s.element_size;
    // Strip n shows the clockwise turn from situation n to n + 1, and a counterclockwise turn
    // plays the same strip backwards. Fixed elements get empty spots, as they never turn.
    for (int n = 0; n < 4; ++n) {
        strip_spots[std::size_t(n)] = std::make_unique<popcap::AnimationSpot>();
        if (!turnable)
            continue;
        auto strip = game.image(stem + std::to_string(n));
        strips[std::size_t(n)] = strip;
        if (!strip)
            continue;
        // Set before the position is worked out, because the frame height depends on the number of
        // rows in the image.
        strip->m_num_rows = kind.rows_in_animations;
        popcap::AnimationSpot& spot = *strip_spots[std::size_t(n)];
        spot.set_image(strip.get());
        spot.set_play_time(kind.animation_time);
        // Centres a frame of another size on its cell: an 80 wide frame on a 64 wide cell starts 8
        // to the left of the cell.
        spot.set_position(Point2<int>(
            s.board_position.x + cell.x * size.x - (frame_width(*strip) - size.x) / 2,
            s.board_position.y + cell.y * size.y - (frame_height(*strip) - size.y) / 2));
    }
    down_image = game.image(stem + "down");
    if (turnable) {
        up_image = game.image(stem + "up");
        if (up_image) {
            up_spot->set_image(up_image.get());
            up_spot->set_loop(true);
            up_spot->set_play_time(still_play_time);
            up_spot->play();
            const Point2<float> c = centre();
            up_spot->set_float_position(c.x - static_cast<float>(frame_width(*up_image)) * 0.5f,
                                        c.y - static_cast<float>(frame_height(*up_image)) * 0.5f);
        }
    }
    activation_image = game.image(stem + "activation");
}

PipeElement::~PipeElement() = default;

Point2<float> PipeElement::centre() const {
    const PipeSettings& s = *game.settings();
    return Point2<float>(
        static_cast<float>(s.board_position.x) +
            (static_cast<float>(cell.x) + 0.5f) * static_cast<float>(s.element_size.x),
        static_cast<float>(s.board_position.y) +
            (static_cast<float>(cell.y) + 0.5f) * static_cast<float>(s.element_size.y));
}

// The scale at which the up image covers the same area as the down image, so that lifting starts
// without a jump in size. For up 100 x 100 and down 80 x 80 it is 1 / sqrt(1.5625) = 0.8.
float PipeElement::lowered_scale() const {
    // Without both images there is no area to cover: the element neither grows nor shrinks.
    if (!down_image || !up_image)
        return 1;
    const double up_area = double(frame_width(*up_image)) * double(frame_height(*up_image));
    const double down_area = double(frame_width(*down_image)) * double(frame_height(*down_image));
    if (up_area <= 0 || down_area <= 0)
        return 1;
    return static_cast<float>(1.0 / std::sqrt(up_area / down_area));
}

// Direction 0 turns clockwise and 1 counterclockwise. Returns true when the request was taken, and
// false for a fixed element or one that is lifting or lowering.
bool PipeElement::request_turn(int direction) {
    if (!turnable)
        return false;
    if (state == idle) {
        turn_direction = direction;
        state = lifting;
        progress = lowered_scale();
        queued_turns = 0;
        up_spot->set_scale(progress);
        up_spot->set_angle(quarter_angle(situation));
        game.turn_sound();
        game.report_player_action();
        return true;
    }
    if (state == turning) {
        // A press the other way does not reverse the running strip; it just drops the queued
        // turns. Presses the same way queue up to three more quarter turns.
        if (direction != turn_direction)
            queued_turns = 0;
        else if (queued_turns < 3)
            ++queued_turns;
        return true;
    }
    return false;
}

void PipeElement::play_strip(bool backwards) {
    // For a backwards turn the caller lowers situation first: going from 2 to 1 plays strip 1 from
    // its end.
    popcap::AnimationSpot& spot = *strip_spots[std::size_t(wrap(situation))];
    spot.stop();
    spot.set_direction(backwards ? 1 : 0);
    spot.play();
    // Backwards from the strip's own end, whatever its play time.
    spot.set_time(backwards ? spot.play_time() : 0.0f);
}

void PipeElement::update(float dt) {
    const PipeSettings& s = *game.settings();
    const bool accelerated = game::gui::is_3d();
    const float s0 = lowered_scale();
    switch (state) {
    case lifting:
        // Grows from s0 to 1 over time_up: with s0 = 0.8 and time_up = 0.2, a dt of 0.05 adds
        // 0.05. A time of 0 skips the growth and avoids dividing by zero.
        progress = s.time_up > 0 ? progress + dt * (1 - s0) / s.time_up : 1;
        // Without 3D support the scaling is skipped and the turn starts at once.
        if (progress >= 1 || !accelerated) {
            // A counterclockwise turn changes situation before its strip plays, a clockwise one
            // after it ends, because strips are indexed by the lower end of the turn.
            const bool backwards = turn_direction == 1;
            if (backwards)
                situation = wrap(situation - 1);
            play_strip(backwards);
            state = turning;
        } else {
            up_spot->set_scale(progress);
        }
        break;
    case turning: {
        popcap::AnimationSpot& spot = *strip_spots[std::size_t(wrap(situation))];
        spot.update(dt);
        if (spot.is_playing())
            break;
        // Queued turns chain strip to strip without lowering in between. The clockwise case first
        // commits the turn just finished, since situation still names its start.
        if (queued_turns > 0) {
            --queued_turns;
            if (turn_direction == 0) {
                situation = wrap(situation + 1);
                play_strip(false);
            } else {
                situation = wrap(situation - 1);
                play_strip(true);
            }
        } else {
            state = lowering;
            progress = 1;
            up_spot->set_scale(progress);
            // After a clockwise turn situation is still one behind, so the up image is drawn one
            // quarter further until lowering commits it.
            up_spot->set_angle(turn_direction == 0 ? quarter_angle(wrap(situation + 1))
                                                   : quarter_angle(situation));
        }
        // Without 3D support the nested call finishes the lowering within this frame. It also
        // handles the activation and cursor steps below, so this call returns instead of repeating
        // them.
        if (!accelerated) {
            update(0);
            return;
        }
        break;
    }
    case lowering:
        progress = s.time_down > 0 ? progress + dt * (s0 - 1) / s.time_down : s0;
        if (progress <= s0 || !accelerated) {
            state = idle;
            queued_turns = 0;
            // The clockwise turn is committed here, just as the element comes to rest and can
            // carry flow again.
            if (turn_direction == 0)
                situation = wrap(situation + 1);
        } else {
            up_spot->set_scale(progress);
        }
        break;
    default:
        break;
    }

    // Connections were computed before any element updated, so an element that came to rest in
    // this very call still counts as unconnected and lights up from the next frame at the
    // earliest.
    if (state != idle || !game.is_cell_connected_this_frame(cell)) {
        activation_level = 0;
    } else {
        // The end cell of a pair lights fully at once; other connected cells fade in over
        // time_activation. With a time of 0.5 and dt 0.1 the level rises by 51 per update.
        bool target = false;
        for (const auto& pair : s.required_connections)
            target = target || (pair.second.x == cell.x && pair.second.y == cell.y);
        if (target)
            activation_level = 255;
        else if (s.time_activation > 0)
            activation_level = std::min(255.0f, activation_level + dt * 255 / s.time_activation);
        else
            activation_level = 255;
    }

    if (turnable && state == idle && game.element_at_cursor() == this)
        game.want_hand_cursor();
}

void PipeElement::draw(Sexy::Graphics& g) {
    if (state == idle) {
        const Point2<float> c = centre();
        const double angle = double(quarter_angle(situation));
        const auto rotated = [&](Sexy::Image* image) {
            const int w = frame_width(*image);
            const int h = frame_height(*image);
            // The image is centred on the cell and turned about its own middle, so every situation
            // stays in place.
            g.DrawImageRotated(image, static_cast<int>(c.x) - w / 2, static_cast<int>(c.y) - h / 2,
                               angle, w / 2, h / 2);
        };
        if (down_image)
            rotated(down_image.get());
        if (activation_image && activation_level > 0) {
            // The overlay fades in with its level.
            const bool old_colorize = g.GetColorizeImages();
            // Colour and colorize mode belong to the shared graphics object, so both are put back
            // after the overlay.
            const Sexy::Color old_color = g.GetColor();
            g.SetColor(Sexy::Color(255, 255, 255, static_cast<int>(activation_level)));
            g.SetColorizeImages(true);
            rotated(activation_image.get());
            g.SetColorizeImages(old_colorize);
            g.SetColor(old_color);
        }
        return;
    }
    if (state == turning) {
        strip_spots[std::size_t(wrap(situation))]->on_draw(&g);
        return;
    }
    // What remains is lifting or lowering, both drawn with the scaled up image in its own colours.
    const bool old_colorize = g.GetColorizeImages();
    g.SetColorizeImages(false);
    up_spot->on_draw(&g);
    g.SetColorizeImages(old_colorize);
}

// The game.

struct PipeConnection::Impl {
    // Null before create_game and after reset; the game's queries test it before using the board.
    boost::shared_ptr<PipeSettings> settings;
    std::vector<boost::shared_ptr<PipeElement>> elements;
    // The connected cells as this frame's update found them.
    std::vector<bool> connected;

    std::size_t index(const Point2<int>& cell) const {
        return std::size_t(cell.y) * std::size_t(settings->columns) + std::size_t(cell.x);
    }
    bool on_board(const Point2<int>& cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < settings->columns && cell.y < settings->rows;
    }

    // The flow from source through resting elements. entered(Q, kind side) is asked for every
    // cell the flow enters; true ends the walk with success.
    template <class Entered> bool walk(const Point2<int>& source, Entered entered) const {
        const std::size_t count = elements.size();
        // One mark per cell and exit side, so a ring of pipes cannot loop forever, while a cell
        // with two passages can still be crossed by both. On a 3 x 3 board, cell (1, 2) with side
        // 3 is mark 7 + 27 = 34.
        std::vector<bool> marked(count * 4, false);
        std::vector<std::pair<Point2<int>, int>> stack;
        const PipeElement& a = *elements[index(source)];
        // Flow leaves the source through its open ends alone; its passages start nothing.
        for (int e : a.kind.open_ends) {
            const int side = wrap(e + a.situation);
            marked[index(source) + std::size_t(side) * count] = true;
            stack.emplace_back(source, side);
        }
        while (!stack.empty()) {
            const auto [p, d] = stack.back();
            stack.pop_back();
            const Point2<int> q(p.x + step(d).x, p.y + step(d).y);
            if (!on_board(q))
                continue;
            const PipeElement& e = *elements[index(q)];
            // A cell in motion blocks the flow, so picking up a piece breaks the path through it.
            if (e.state != idle)
                continue;
            const int entering = opposite(d);
            // The entry side is turned back into the kind's unturned sides. Flow moving right
            // enters from the left, side 3; in situation 1 that is the kind's side 2, down. The
            // callback must check that an end exists there, because it is asked even when the pipe
            // is closed on that side.
            if (entered(q, e, wrap(entering - e.situation)))
                return true;
            for (const auto& passage : e.kind.passages) {
                // In situation 1 a passage from up to right joins right and down, so flow entering
                // from below leaves to the right.
                const int a1 = wrap(passage.first + e.situation);
                const int b1 = wrap(passage.second + e.situation);
                int exit = -1;
                if (entering == a1)
                    exit = b1;
                else if (entering == b1)
                    exit = a1;
                if (exit < 0)
                    continue;
                const std::size_t mark = index(q) + std::size_t(exit) * count;
                if (!marked[mark]) {
                    marked[mark] = true;
                    stack.emplace_back(q, exit);
                }
            }
        }
        return false;
    }
};

namespace {

bool has_open_end(const PipeElementSettings& kind, int side) {
    for (int e : kind.open_ends)
        if (e == side)
            return true;
    return false;
}

// Counts passages as well as open ends, which lights up cells along the way, whereas completing a
// pair needs an open end.
bool has_end(const PipeElementSettings& kind, int side) {
    if (has_open_end(kind, side))
        return true;
    for (const auto& passage : kind.passages)
        if (passage.first == side || passage.second == side)
            return true;
    return false;
}

} // namespace

PipeConnection::PipeConnection()
    : MiniGameWith("dynamic_pointer_cast<PipeSettings>(settings)"), m(std::make_unique<Impl>()) {}

PipeConnection::~PipeConnection() = default;

void PipeConnection::create_game(
    const boost::shared_ptr<PipeSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    const PipeSettings& s = *m->settings;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            const PipeCell& cell =
                s.cells[std::size_t(r) * std::size_t(s.columns) + std::size_t(c)];
            // A negative situation marks a cell the player may turn; it starts in a random quarter
            // turn.
            const bool turnable = cell.situation < 0;
            const int situation = turnable ? os::rand() % 4 : cell.situation;
            m->elements.push_back(boost::make_shared<PipeElement>(
                *this, Point2<int>(c, r), s.element_kinds[std::size_t(cell.kind)], situation,
                turnable));
        }
    for (int n = 0; n < solved_start_reshuffles && is_complete(); ++n)
        for (const auto& element : m->elements)
            if (element->turnable)
                element->situation = os::rand() % 4;
    // Nothing counts as connected until the first update computes it.
    m->connected.assign(m->elements.size(), false);
}

void PipeConnection::reset() {
    m->settings.reset();
    m->elements.clear();
    m->connected.clear();
}

const PipeSettings* PipeConnection::settings() const {
    return m->settings.get();
}

const std::vector<boost::shared_ptr<PipeElement>>& PipeConnection::elements() const {
    return m->elements;
}

PipeElement* PipeConnection::element_at(const Point2<int>& cell) const {
    if (!m->settings || !m->on_board(cell))
        return nullptr;
    return m->elements[m->index(cell)].get();
}

PipeElement* PipeConnection::element_at_cursor() const {
    const PipeSettings* s = m->settings.get();
    if (!s)
        return nullptr;
    const Point2<int> mouse = s->cursor_position();
    const Point2<int> p(mouse.x - s->board_position.x, mouse.y - s->board_position.y);
    // Tested before dividing, because integer division rounds towards zero: -5 / 64 is 0 and would
    // pick the first column. The far edges are caught in element_at.
    if (p.x < 0 || p.y < 0)
        return nullptr;
    return element_at(Point2<int>(p.x / s->element_size.x, p.y / s->element_size.y));
}

bool PipeConnection::is_complete() const {
    if (!m->settings)
        return false;
    // Every pair has to be joined, so a board without required pairs counts as complete.
    for (const auto& pair : m->settings->required_connections) {
        const Point2<int> target = pair.second;
        const bool joined =
            m->walk(pair.first, [&](const Point2<int>& q, const PipeElement& e, int kind_side) {
                return q.x == target.x && q.y == target.y && has_open_end(e.kind, kind_side);
            });
        if (!joined)
            return false;
    }
    return true;
}

bool PipeConnection::is_cell_connected(const Point2<int>& cell) const {
    if (!m->settings)
        return false;
    for (const auto& pair : m->settings->required_connections)
        if (m->walk(pair.first, [&](const Point2<int>& q, const PipeElement& e, int kind_side) {
                return q.x == cell.x && q.y == cell.y && has_end(e.kind, kind_side);
            }))
            return true;
    return false;
}

std::vector<bool> PipeConnection::connected_cells() const {
    std::vector<bool> connected(m->elements.size(), false);
    if (!m->settings)
        return connected;
    // One walk per pair that never stops early reaches what every per-cell walk would.
    for (const auto& pair : m->settings->required_connections)
        m->walk(pair.first, [&](const Point2<int>& q, const PipeElement& e, int kind_side) {
            if (has_end(e.kind, kind_side))
                connected[m->index(q)] = true;
            // Returning false keeps the walk going until the flow has reached all it can.
            return false;
        });
    return connected;
}

bool PipeConnection::is_cell_connected_this_frame(const Point2<int>& cell) const {
    if (!m->settings || !m->on_board(cell) || m->connected.size() != m->elements.size())
        return false;
    return m->connected[m->index(cell)];
}

boost::shared_ptr<Sexy::Image> PipeConnection::image(const std::string& path) {
    return cache().load_image(path);
}

void PipeConnection::turn_sound() {
    play_sound(rotation_sound, false);
}

void PipeConnection::report_player_action() const {
    if (m->settings)
        m->settings->report_player_action();
}

void PipeConnection::want_hand_cursor() {
    set_cursor_type(hand_cursor);
}

void PipeConnection::on_update(float dt) {
    ProfileScope profile("PipeConnection::update()");
    if (!m->settings)
        return;
    // Taken once before the loop so that all elements judge the same state of the board, whatever
    // order they update in.
    m->connected = connected_cells();
    for (const auto& element : m->elements)
        element->update(dt);
}

void PipeConnection::draw(Sexy::Graphics& g) {
    // Resting elements come first, so that lifted or turning ones, whose images may reach past
    // their cell, are drawn over their neighbours.
    for (const auto& element : m->elements)
        if (element->state == idle)
            element->draw(g);
    for (const auto& element : m->elements)
        if (element->state != idle)
            element->draw(g);
}

void PipeConnection::on_select_press() {
    if (PipeElement* element = element_at_cursor())
        element->request_turn(0);
}

void PipeConnection::on_context_press() {
    if (PipeElement* element = element_at_cursor())
        element->request_turn(1);
}

void install_row() {
    game::gui::set_mini_game_row(game::lib::mini_game_pipe,
                                 game::gui::MiniGameRowOf<PipeConnection>().row());
}

} // namespace tarvo::pipe
