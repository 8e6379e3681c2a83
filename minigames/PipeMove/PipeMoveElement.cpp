/*
 * Moves one pipe piece through its states: loose, gliding into a place, standing there, welded,
 * gliding out and loose again. Presses and releases set flags or start a step; update then carries
 * it on, with one mover for the picture and one for its shadow. The image state and m_attached are
 * separate: a piece can stand in its place unwelded until on_welded sets m_attached and has the
 * game link the joints. The chosen place travels in m_pending from the search to the weld. The
 * game finds the places and keeps the links of both neighbours in step.
 */
#include "minigames/PipeMove/PipeMoveElement.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/PipeMove/PipeMove.h"
#include "minigames/PipeMove/PipeMoveSettings.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tarvo::pipe_move {

namespace {

using popcap::config_debug_out;
using popcap::config_screen_lx;
using popcap::config_screen_ly;

constexpr int hand_cursor = 1;
// A piece let go beside the standing pipe without fitting.
const Sexy::Color misfit_color(235, 70, 60, 255);
constexpr int dragging_cursor = 2;
// Lowest alpha, out of 255, at which a pixel of the picture catches the cursor.
constexpr int hit_alpha = 10;

const char* const sound_catch = "data/Sound/Game/PipeMove/element_catch";
const char* const sound_start_attaching = "data/Sound/Game/PipeMove/element_start_attaching";
const char* const sound_attached = "data/Sound/Game/PipeMove/element_attached";
const char* const sound_start_welding = "data/Sound/Game/PipeMove/element_start_welding";
const char* const sound_start_detaching = "data/Sound/Game/PipeMove/element_start_detaching";
const char* const sound_detached = "data/Sound/Game/PipeMove/element_detached";

math::Point2<float> to_float(const math::Point2<int>& p) {
    return {float(p.x), float(p.y)};
}

// One channel toward its target by at most step.
int approach(int value, int target, float step) {
    // Lands on the target instead of stepping past it: from 100 toward 200 with step 25.5 the
    // result is 125, from 190 it is 200.
    const float v = float(value);
    const float t = float(target);
    if (std::fabs(t - v) <= step)
        return target;
    return truncate_to_int(t > v ? v + step : v - step);
}

// The share of a move that fits before the inner edge meets the outer one: outer 800, inner 790
// and shift 40 give 10 / 40 = 0.25. A zero shift is caught by one of the two tests before the
// division.
float f_shift(float outer, float inner, float shift) {
    if (shift < 0)
        game::lib::soft_check("shift >= 0");
    if (inner >= outer)
        return 0;
    if (outer >= shift + inner)
        return 1;
    return (outer - inner) / shift;
}

} // namespace

// Screen directions, with y growing downward, so top is (0, -1). An unknown side gives (0, 0),
// which matches no side in side_of_direction.
math::Vector2<int> side_direction(int side) {
    switch (side) {
    case side_top:
        return {0, -1};
    case side_left:
        return {-1, 0};
    case side_bottom:
        return {0, 1};
    case side_right:
        return {1, 0};
    default:
        return {0, 0};
    }
}

// Only the four unit vectors match; a diagonal, a longer vector or (0, 0) gives -1.
int side_of_direction(const math::Vector2<int>& direction) {
    for (int side = 0; side < sides_num; ++side) {
        const math::Vector2<int> d = side_direction(side);
        if (d.x == direction.x && d.y == direction.y)
            return side;
    }
    return -1;
}

// Cuts toward zero (3.9 gives 3, -3.9 gives -3). Converting a float outside the int range is
// undefined in C++, so NaN becomes 0 and large values are clamped; 2147483520 is the greatest
// float below 2 to the power 31.
int truncate_to_int(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483520.0f)
        return std::numeric_limits<int>::min();
    return int(value);
}

// Points outside the picture read as fully transparent, so callers may pass any offset without
// checking it.
int image_alpha(Sexy::MemoryImage* image, int x, int y) {
    if (!image || x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight())
        return 0;
    const std::uint32_t* bits = image->GetBits();
    if (!bits)
        return 0;
    // Rows follow each other without gaps, and alpha is the top byte of each 32-bit pixel.
    return int(bits[std::size_t(y) * std::size_t(image->GetWidth()) + std::size_t(x)] >> 24);
}

// Adds one half and cuts: 10.4 gives 10 and 10.5 gives 11.
math::Point2<int> grid_point(const math::Point2<float>& point) {
    return {truncate_to_int(point.x + 0.5f), truncate_to_int(point.y + 0.5f)};
}

// How much of a shift the inner range can make without leaving the outer one; only the edge in the
// direction of travel matters.
float shift_fraction(float outer0, float outer1, float inner0, float inner1, float shift) {
    if (!(outer0 <= outer1))
        game::lib::soft_check("external_0 <= external_1");
    if (!(inner0 <= inner1))
        game::lib::soft_check("internal_0 <= internal_1");
    if (shift >= 0)
        return f_shift(outer1, inner1, shift);
    // A move to the left or up is mirrored into a positive one. With outer 0, inner 5 and shift
    // -20 this is f_shift(0, -5, 20) = 0.25, so the range moves 5 and stops at the edge.
    return f_shift(-outer0, -inner0, -shift);
}

// Position mover.

void PositionMover::start(const math::Point2<float>& displacement,
                          const game::lib::ValueMoverParams& params) {
    // The mover runs from 0 to 1 and the displacement is scaled by it, so one mover serves both
    // axes.
    m_last_progress = 0;
    m_displacement = displacement;
    m_mover.start(0, 1, params);
}

void PositionMover::update(float dt) {
    if (finished())
        return;
    m_mover.update(dt);
    // Adds only the progress made since the last step: a displacement of 40 going from 0.25 to 0.5
    // adds 10. Setting the point outright would wipe out what update_cursor_follower adds while
    // the piece glides out.
    const float a = m_mover.m_value;
    m_point.x += m_displacement.x * (a - m_last_progress);
    m_point.y += m_displacement.y * (a - m_last_progress);
    m_last_progress = a;
}

// A mover that was never started counts as finished, so update leaves the point alone.
bool PositionMover::finished() const {
    return !m_mover.m_started || m_mover.m_complete;
}

// Welding spark.

class PipeMoveElement::AttachingEffect {
public:
    // One spark per connection. connection.first is this piece's own joint, so side and index
    // refer to m_sides here, not to the neighbour.
    AttachingEffect(PipeMoveElement& piece, const Connection& connection)
        : m_piece(piece), m_side(connection.first.side), m_index(connection.first.index) {
        const PipeMoveSettings& s = piece.m_game.settings();
        m_image = piece.m_game.load_image(s.attaching_animation_image_path);
        m_spot.set_image(m_image.get());
        m_spot.set_play_time(s.attaching_animation_play_time);
        m_spot.set_loop(true);
        m_spot.set_hide_when_finished(false);
    }

    void update(float dt) {
        if (!m_image)
            return;
        // The first update after creation starts the animation.
        if (!m_spot.is_playing()) {
            m_spot.set_time(0);
            m_spot.play();
        }
        const math::Point2<float> c = centre();
        const Sexy::Rect& frame = m_spot.source_rect();
        // The spot is placed by its corner, so half a frame is taken off to centre it: a 32 by 32
        // frame around (100, 50) goes to (84, 34).
        m_spot.set_float_position(c.x - float(frame.m_width) * 0.5f,
                                  c.y - float(frame.m_height) * 0.5f);
        m_spot.on_update(dt);
    }

    void draw(Sexy::Graphics& g) {
        if (m_image)
            m_spot.on_draw(&g);
        // Counted even without a picture, so the number tells welding joints rather than images
        // drawn.
        m_piece.m_game.count_welding_effect();
    }

    // Along the joint from its first point to its second as the weld proceeds.
    math::Point2<float> centre() const {
        // For a joint from (39, 10) to (39, 30) and a progress of 0.25 the spark stands at (39,
        // 15) from the piece's corner. An index outside the list gives the corner itself.
        const ElementSide& side = m_piece.m_sides[m_side];
        if (m_index < 0 || std::size_t(m_index) >= side.joints.size())
            return m_piece.m_position;
        const SideJoint& j = side.joints[std::size_t(m_index)];
        const float p = m_piece.m_weld_progress;
        return {m_piece.m_position.x + float(j.first.x) + float(j.second.x - j.first.x) * p,
                m_piece.m_position.y + float(j.first.y) + float(j.second.y - j.first.y) * p};
    }

private:
    PipeMoveElement& m_piece;
    int m_side;
    int m_index;
    // Keeps the strip alive while m_spot uses the raw pointer; declared before it, so it is
    // released after it.
    boost::shared_ptr<Sexy::Image> m_image;
    popcap::AnimationSpot m_spot;
};

// The piece.

PipeMoveElement::PipeMoveElement(PipeMove& game, const boost::shared_ptr<Sexy::MemoryImage>& image,
                                 const boost::shared_ptr<Sexy::MemoryImage>& shadow,
                                 const math::Point2<float>& position, int order)
    : m_game(game), m_image(image), m_shadow(shadow) {
    // Either picture may be missing; its spot then stays without an image, and the drawing methods
    // skip it.
    for (popcap::AnimationSpot* spot : {&m_image_spot, &m_shadow_spot}) {
        Sexy::Image* picture = spot == &m_image_spot ? m_image.get() : m_shadow.get();
        if (!picture)
            continue;
        spot->set_image(picture);
        spot->set_play_time(1);
        spot->set_hide_when_finished(false);
        spot->play();
    }
    const PipeMoveSettings& s = m_game.settings();
    m_position = position;
    m_shadow_position = {position.x + float(s.up_shadow_shift.x),
                         position.y + float(s.up_shadow_shift.y)};
    m_order = order;
    const int w = width();
    const int h = height();
    // Ends are inclusive pixels, hence the minus one: a piece 40 wide has its right side at x 39.
    m_sides[side_top] = {{0, 0}, {w - 1, 0}, side_direction(side_top), {}};
    m_sides[side_left] = {{0, 0}, {0, h - 1}, side_direction(side_left), {}};
    m_sides[side_bottom] = {{0, h - 1}, {w - 1, h - 1}, side_direction(side_bottom), {}};
    m_sides[side_right] = {{w - 1, 0}, {w - 1, h - 1}, side_direction(side_right), {}};
    // Starts at the target, so a new piece does not fade in from another tint.
    m_color = target_color();
}

PipeMoveElement::~PipeMoveElement() = default;

int PipeMoveElement::width() const {
    return m_image ? m_image->GetWidth() : 0;
}

int PipeMoveElement::height() const {
    return m_image ? m_image->GetHeight() : 0;
}

// Links name a joint by side and by its index in this list, so joints must not be removed or
// reordered once pieces are linked.
void PipeMoveElement::add_joints(const std::vector<JointRecord>& joints) {
    for (const JointRecord& joint : joints) {
        const int side = side_of_direction(joint.direction);
        if (side < 0) {
            game::lib::soft_check("success");
            continue;
        }
        m_sides[side].joints.push_back({joint.first, joint.second, joint.color, JointId()});
    }
}

// May be called again for the same piece, as create_elements does to refresh the tint once both
// ends are known.
void PipeMoveElement::fix_at(const math::Point2<int>& place) {
    const PipeMoveSettings& s = m_game.settings();
    // Written directly rather than through set_order, so no layering check runs while the board is
    // still being built.
    m_order = 0;
    m_attached = true;
    m_fixed = true;
    m_image_state = image_state_attached;
    m_position = to_float(place);
    m_shadow_position = {float(place.x + s.down_shadow_shift.x),
                         float(place.y + s.down_shadow_shift.y)};
    m_color = target_color();
}

// The check looks at the whole board at once, so a caller must bring m_image_state and m_catched
// up to date before it changes the order.
void PipeMoveElement::set_order(int order) {
    m_order = order;
    m_game.check_draw_order();
}

math::Rect PipeMoveElement::image_rect() const {
    // Where draw puts the frame, unscaled: known before the first draw too.
    const bool moving =
        m_image_state == image_state_attaching || m_image_state == image_state_detaching;
    const math::Point2<int> g = grid_position();
    const math::Point2<float> p = moving ? m_position : to_float(g);
    return {p.x, p.y, p.x + float(width()), p.y + float(height())};
}

// Neither argument is checked; the joint must exist.
const JointId& PipeMoveElement::joint_link(int side, int index) const {
    return m_sides[side].joints[std::size_t(index)].link;
}

// Uses only the side and index of id; the piece it names is not consulted.
const JointId& PipeMoveElement::joint_link(const JointId& id) const {
    return joint_link(id.side, id.index);
}

bool PipeMoveElement::hit_test(const math::Point2<int>& cursor) const {
    const math::Point2<int> g = grid_position();
    // Goes by the picture unscaled, even while a held piece is drawn larger.
    return image_alpha(m_image.get(), cursor.x - g.x, cursor.y - g.y) >= hit_alpha;
}

Sexy::Color PipeMoveElement::target_color() const {
    const PipeMoveSettings& s = m_game.settings();
    // The misfit tint outranks the network's, and a piece keeps it until update clears the flag.
    if (m_misfit)
        return misfit_color;
    const PipeMove::ElementPtr begin = m_game.begin_element();
    const PipeMove::ElementPtr end = m_game.end_element();
    // Both ends must be known before any network tint shows; a board lacking one keeps the plain
    // colour throughout.
    if (!m_attached || !begin || !end)
        return s.not_attached_color;
    const PipeMove::ElementPtr self = m_game.find_element(*this);
    // Each question walks the network from this piece, so links set or cut anywhere in it show at
    // the next update.
    const bool b = m_game.connected(self, begin);
    const bool e = m_game.connected(self, end);
    if (b && e)
        return s.connected_with_begin_and_end_color;
    if (b)
        return s.connected_with_begin_color;
    if (e)
        return s.connected_with_end_color;
    return s.not_attached_color;
}

float PipeMoveElement::image_scale() const {
    const float up = m_game.settings().up_scale;
    const float p = m_position_mover.progress();
    switch (m_image_state) {
    case image_state_not_attached:
        return m_catched ? up : 1;
    case image_state_attaching:
        return up + (1 - up) * p;
    case image_state_detaching:
        return 1 + (up - 1) * p;
    default:
        return 1;
    }
}

void PipeMoveElement::play(const char* sound) {
    m_game.element_sound(sound);
}

// Taking the neighbour's order puts the piece into the layer of the standing pipe, below the loose
// ones. Where several joints meet, the first connection decides.
int PipeMoveElement::neighbour_order(const AttachVariant& variant) const {
    if (variant.connections.empty())
        return m_order;
    const PipeMove::ElementPtr other = variant.connections.front().second.element.lock();
    return other ? other->order() : m_order;
}

void PipeMoveElement::on_catch() {
    if (m_attached) {
        // A welded piece does not move yet: it is only marked as held, and update pulls it out
        // once the cursor has gone far enough from the grab point.
        if (m_game.busy() || m_fixed)
            return;
        // Set before the order, because the layering check accepts a welded piece above loose ones
        // only while it is held.
        m_catched = true;
        set_order(m_game.max_order() + 1);
        m_grab_point = m_game.cursor_position();
        return;
    }
    if (m_image_state != image_state_not_attached)
        return;
    if (m_catched) {
        game::lib::soft_check("!m_catched");
        return;
    }
    m_catched = true;
    set_order(m_game.max_order() + 1);
    m_following = true;
    // Following starts from the present cursor, so the piece does not jump to it on the first
    // step.
    m_last_cursor = m_game.cursor_position();
    play(sound_catch);
}

void PipeMoveElement::on_release() {
    if (!m_catched)
        return;
    // Covers a piece waiting in its place and also a welded one clicked without being pulled; the
    // latter is welded again at the place in m_pending, which brings its raised order back down.
    if (m_image_state == image_state_attached)
        start_welding(m_pending);
    else if (m_image_state == image_state_attaching)
        m_weld_on_arrival = true;
    else if (m_game.touches_standing(*this, m_game.settings().attach_radius)) {
        // The colour is set at once instead of fading in.
        m_misfit = true;
        m_color = misfit_color;
    }
    m_catched = false;
    m_following = false;
}

// Order matters: the state step comes first and sees the movers as the last update left them, then
// come the weld, the tint, the movers and last the cursor.
void PipeMoveElement::update(float dt) {
    const PipeMoveSettings& s = m_game.settings();
    switch (m_image_state) {
    case image_state_not_attached:
        if (m_catched) {
            m_pending.connections.clear();
            const AttachVariants variants =
                m_game.attach_variants_when_idle(*this, s.attach_radius);
            // The first place in the map is the one with the least x, then the least y, not the
            // nearest.
            if (!variants.empty())
                start_attaching({variants.begin()->first, variants.begin()->second});
        }
        break;
    case image_state_attached:
        if (m_weld_on_arrival) {
            m_weld_on_arrival = false;
            start_welding(m_pending);
        }
        if (m_catched) {
            const math::Point2<int> c = m_game.cursor_position();
            const long long dx = c.x - m_grab_point.x;
            const long long dy = c.y - m_grab_point.y;
            const long long r = s.detach_radius;
            // Reaching the radius is enough: with radius 20 an offset of (12, 16) gives 144 + 256
            // = 400 and pulls the piece out.
            if (dx * dx + dy * dy >= r * r)
                start_detaching();
        }
        break;
    case image_state_attaching:
        if (m_position_mover.finished() && m_shadow_mover.finished()) {
            // The glide adds up many small floats, so the exact place is written at the end.
            m_position = to_float(m_pending.place);
            // The pull is measured from where the cursor is on arrival. The piece has slid away
            // under it, and an older point could pull it out again at once.
            m_grab_point = m_game.cursor_position();
            if (m_weld_on_arrival) {
                m_weld_on_arrival = false;
                start_welding(m_pending);
            } else {
                // Still held: the piece waits in its place without links until it is released or
                // pulled out.
                on_attached(m_pending);
            }
        }
        break;
    case image_state_detaching:
        if (m_position_mover.finished() && m_shadow_mover.finished())
            on_detached(grid_position());
        break;
    default:
        break;
    }

    if (!m_effects.empty()) {
        // Each update adds its share of the whole time: dt 0.1 of 0.5 adds 0.2. A time of zero
        // finishes the weld in one update.
        m_weld_progress += s.attaching_time > 0 ? dt / s.attaching_time : 1.0f;
        if (m_weld_progress >= 1) {
            m_effects.clear();
            on_welded(m_pending);
        } else {
            // A copy: an effect's update never changes the list, but stays safe if it did.
            const auto effects = m_effects;
            for (const auto& effect : effects)
                effect->update(dt);
        }
    }

    // The tint goes once the piece is taken up again or the pipe beside it is pulled away.
    if (m_misfit && (m_catched || m_image_state != image_state_not_attached ||
                     !m_game.touches_standing(*this, s.attach_radius)))
        m_misfit = false;
    const Sexy::Color target = target_color();
    // A zero time makes the colour jump.
    const float step = s.color_change_time > 0 ? dt * 255.0f / s.color_change_time : 1e9f;
    // The step is sized for a full run from 0 to 255 in color_change_time, so smaller differences
    // finish sooner: dt 0.02 of 0.5 allows about 10 per channel.
    m_color = Sexy::Color(approach(m_color.GetRed(), target.GetRed(), step),
                          approach(m_color.GetGreen(), target.GetGreen(), step),
                          approach(m_color.GetBlue(), target.GetBlue(), step),
                          approach(m_color.GetAlpha(), target.GetAlpha(), step));

    m_position_mover.update(dt);
    m_shadow_mover.update(dt);
    update_cursor_follower();

    // During the pipe test the pieces leave the cursor shape alone.
    if (m_game.pipe_test())
        return;
    if (m_catched) {
        m_game.element_cursor(dragging_cursor);
    } else if (!m_fixed &&
               (m_image_state == image_state_not_attached ||
                m_image_state == image_state_attached) &&
               !m_game.busy() && m_game.element_under_cursor().get() == this) {
        // Only the topmost piece under the cursor asks for the hand, and only when it could be
        // picked up now.
        m_game.element_cursor(hand_cursor);
    }
}

void PipeMoveElement::update_cursor_follower() {
    if (!m_following)
        return;
    const math::Point2<int> c = m_game.cursor_position();
    const math::Rect r = image_rect();
    const float dx = float(c.x - m_last_cursor.x);
    const float dy = float(c.y - m_last_cursor.y);
    // Each axis is limited by itself, so a piece pressed against the left edge still slides up and
    // down.
    const float kx =
        shift_fraction(0, float(static_cast<const int&>(config_screen_lx)), r.x0, r.x1, dx);
    const float ky =
        shift_fraction(0, float(static_cast<const int&>(config_screen_ly)), r.y0, r.y1, dy);
    m_position.x += dx * kx;
    m_position.y += dy * ky;
    // Picture and shadow move by the same amount, which keeps the distance between them.
    m_shadow_position.x += dx * kx;
    m_shadow_position.y += dy * ky;
    // Taken over even when the screen edge cut the move short. If the cursor goes 30 to the right
    // and the piece only 10, the piece follows at once when the cursor turns back, held 20 further
    // to the right.
    m_last_cursor = c;
}

void PipeMoveElement::start_attaching(const AttachVariant& variant) {
    const PipeMoveSettings& s = m_game.settings();
    m_pending = variant;
    if (m_attached)
        game::lib::soft_check("m_attached == false");
    m_attached = false;
    m_image_state = image_state_attaching;
    const math::Point2<float> d{float(variant.place.x) - m_position.x,
                                float(variant.place.y) - m_position.y};
    // The shadow closes in as the piece comes down: with an up shift of 12 and a down shift of 4
    // it travels 8 less than the picture.
    const float sx = float(s.down_shadow_shift.x - s.up_shadow_shift.x);
    const float sy = float(s.down_shadow_shift.y - s.up_shadow_shift.y);
    m_position_mover.start(d, s.shift_mover_params);
    m_shadow_mover.start({d.x + sx, d.y + sy}, s.shift_mover_params);
    set_order(neighbour_order(variant));
    play(sound_start_attaching);
    // The cursor no longer carries the piece, but m_catched stays set so that a release during the
    // glide is still noticed.
    m_following = false;
    s.report_player_action();
}

// Serves both the arrival of a held piece, with m_attached still false, and the end of a weld,
// where on_welded has set it already.
void PipeMoveElement::on_attached(const AttachVariant& variant) {
    const PipeMoveSettings& s = m_game.settings();
    m_image_state = image_state_attached;
    set_order(neighbour_order(variant));
    m_position = to_float(variant.place);
    m_shadow_position = {m_position.x + float(s.up_shadow_shift.x),
                         m_position.y + float(s.up_shadow_shift.y)};
    play(sound_attached);
}

void PipeMoveElement::start_welding(const AttachVariant& variant) {
    const PipeMoveSettings& s = m_game.settings();
    // Callers may pass m_pending itself; the assignment then leaves it unchanged.
    m_pending = variant;
    m_image_state = image_state_attached;
    set_order(neighbour_order(variant));
    m_position = to_float(variant.place);
    m_shadow_position = {m_position.x + float(s.up_shadow_shift.x),
                         m_position.y + float(s.up_shadow_shift.y)};
    m_weld_progress = 0;
    play(sound_start_welding);
    m_effects.clear();
    for (const Connection& c : variant.connections)
        m_effects.push_back(boost::make_shared<AttachingEffect>(*this, c));
    // Comes last, so that the search already finds this piece standing in its place and a loose
    // piece lying against it can start welding too.
    m_game.weld_fitting_piece();
}

void PipeMoveElement::on_welded(const AttachVariant& variant) {
    m_pending = variant;
    m_attached = true;
    on_attached(variant);
    // From here the joints are linked at both ends, and the tint follows from the network at the
    // next update.
    m_game.connect(*this, variant.connections);
}

// The links stay until on_detached, so pieces held up through this one do not fall before the
// glide has ended.
void PipeMoveElement::start_detaching() {
    const PipeMoveSettings& s = m_game.settings();
    m_attached = false;
    m_image_state = image_state_detaching;
    const math::Point2<int> c = m_game.cursor_position();
    // The way the cursor has gone since the grab, so the glide brings the piece back under the
    // point where it was taken.
    const math::Point2<float> d{float(c.x - m_grab_point.x), float(c.y - m_grab_point.y)};
    const float sx = float(s.down_shadow_shift.x - s.up_shadow_shift.x);
    const float sy = float(s.down_shadow_shift.y - s.up_shadow_shift.y);
    // Here the picture takes the shift difference and the shadow does not: with shifts 12 and 4
    // the picture ends 8 further up and left, as if lifted.
    m_position_mover.start({d.x + sx, d.y + sy}, s.shift_mover_params);
    m_shadow_mover.start(d, s.shift_mover_params);
    m_effects.clear();
    m_following = true;
    // The same cursor value ends the glide's distance and starts the follower's, so no movement is
    // counted twice.
    m_last_cursor = c;
    play(sound_start_detaching);
    s.report_player_action();
}

void PipeMoveElement::on_detached(const math::Point2<int>& place) {
    // Cleared before disconnect, which looks for attached pieces without support and must not drop
    // this one again.
    m_attached = false;
    m_image_state = image_state_not_attached;
    // Each piece that comes loose goes on top, so pieces falling one after another lie in the
    // order they fell.
    set_order(m_game.max_order() + 1);
    m_position = to_float(place);
    play(sound_detached);
    m_effects.clear();
    // Last, because it may make other pieces fall, and each of those runs through this method as
    // well.
    m_game.disconnect(*this);
}

// No glide: a piece that lost its support becomes loose where it stands, and the pieces that hung
// on it follow through on_detached.
void PipeMoveElement::fall_loose(const math::Point2<int>& place) {
    const PipeMoveSettings& s = m_game.settings();
    m_shadow_position.x += float(s.up_shadow_shift.x - s.down_shadow_shift.x);
    m_shadow_position.y += float(s.up_shadow_shift.y - s.down_shadow_shift.y);
    on_detached(place);
}

void PipeMoveElement::draw_shadow(Sexy::Graphics& g) {
    ProfileScope scope("PipeMoveElement::draw_shadow()");
    if (!m_shadow)
        return;
    m_shadow_spot.set_scale(image_scale());
    // Fractions keep a glide smooth; at rest the shadow goes to whole pixels, as the picture does
    // in draw.
    if (m_image_state == image_state_attaching || m_image_state == image_state_detaching) {
        m_shadow_spot.set_float_position(m_shadow_position.x, m_shadow_position.y);
    } else {
        const math::Point2<int> p = shadow_grid_position();
        m_shadow_spot.set_float_position(float(p.x), float(p.y));
    }
    m_shadow_spot.on_draw(&g);
}

void PipeMoveElement::draw(Sexy::Graphics& g) {
    ProfileScope scope("PipeMoveElement::draw()");
    if (m_image) {
        ProfileScope image_scope("image draw");
        // Put back after drawing, so what comes next on g finds the flag as it was.
        const bool colorize = g.GetColorizeImages();
        g.SetColorizeImages(false);
        m_image_spot.set_scale(image_scale());
        m_image_spot.set_color(m_color);
        if (m_image_state == image_state_attaching || m_image_state == image_state_detaching) {
            m_image_spot.set_float_position(m_position.x, m_position.y);
        } else {
            const math::Point2<int> p = grid_position();
            m_image_spot.set_float_position(float(p.x), float(p.y));
        }
        m_image_spot.on_draw(&g);
        g.SetColorizeImages(colorize);
    }
    if (static_cast<const bool&>(config_debug_out)) {
        ProfileScope debug_scope("debug_out");
        const math::Rect r = image_rect();
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawRect(truncate_to_int(r.x0), truncate_to_int(r.y0), truncate_to_int(r.x1 - r.x0),
                   truncate_to_int(r.y1 - r.y0));
        const math::Point2<int> p = grid_position();
        for (const ElementSide& side : m_sides)
            for (const SideJoint& j : side.joints) {
                // Red marks a free joint and yellow a linked one.
                g.SetColor(j.link.empty() ? Sexy::Color(255, 0, 0) : Sexy::Color(255, 255, 0));
                g.DrawLine(p.x + j.first.x, p.y + j.first.y, p.x + j.second.x, p.y + j.second.y);
            }
    }
}

// Called apart from draw, once the standing pieces are painted, so a neighbour drawn later does
// not hide the sparks.
void PipeMoveElement::draw_attaching_effects(Sexy::Graphics& g) {
    for (const auto& effect : m_effects)
        effect->draw(g);
}

} // namespace tarvo::pipe_move
