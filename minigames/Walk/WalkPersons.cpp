/*
 * Moves, turns and draws the people of the walk: a hero led by the cursor or cheat keys, and
 * enemies that follow a list of points and turn to the hero when he is near. Targets are set for
 * position and angle, and WalkPerson::update closes in on both a step per call. The hero's and the
 * enemy's updates run that step first and choose new targets afterwards, which the next update
 * then acts on. Enemy actions set targets in start() and test exact equality in finished(), so the
 * step has to land exactly on its target.
 */
#include "minigames/Walk/WalkPersons.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/Walk/Walk.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace tarvo::walk {

// The result lies in [0, walk_two_pi); NaN and infinities give 0. The order of the loops matters:
// a tiny negative can round to walk_two_pi itself on the addition, and the second loop takes it
// back down.
float wrap_angle(float a) {
    if (!std::isfinite(a))
        return 0;
    while (a < 0)
        a += walk_two_pi;
    while (a >= walk_two_pi)
        a -= walk_two_pi;
    return a;
}

float angle_of(const Vec2& v) {
    return std::atan2(v.y, v.x);
}

Vec2 direction_of(float a) {
    return Vec2(std::cos(a), std::sin(a));
}

// Gives 1 when the shorter way from a to b is towards growing angles, else -1. From 6.0 to 0.2 the
// difference is -5.8, more than half a turn, so the result is 1, through zero.
int turn_direction(float a, float b) {
    const float diff = wrap_angle(b) - wrap_angle(a);
    return (diff >= 0) != (std::fabs(diff) > walk_pi) ? 1 : -1;
}

WalkPerson::WalkPerson() : m_vision(*this) {}
WalkPerson::~WalkPerson() = default;

void WalkPerson::set_game(Walk* walk) {
    m_game = walk;
    // m_game has to be set by now: the hero's and the enemy's reset() read the settings through it
    // and do nothing without it.
    reset();
}

Walk* WalkPerson::game() const {
    if (!m_game)
        soft_check("m_game");
    return m_game;
}

void WalkPerson::turn_to(float a, float speed) {
    m_target_angle = wrap_angle(a);
    m_rotation_speed = speed;
}

// The targets are set along with the position and angle, so no earlier walk or turn goes on after
// the jump.
void WalkPerson::place(const Vec2& p, float a) {
    m_position = m_target = p;
    m_angle = wrap_angle(a);
    turn_to(a, 0);
}

void WalkPerson::update(float dt) {
    ProfileScope scope("WalkPerson::update()");
    if (!(m_position == m_target)) {
        const Vec2 d = m_target - m_position;
        const float len = length(d);
        const float step = m_speed_params.speed_max_abs * dt;
        // A target within one step is taken as it is, since rounding could keep a computed point
        // from ever equalling it. With speed 100 and dt 0.1 the step is 10, so a target 4 away is
        // reached at once.
        const Vec2 wanted = len <= step ? m_target : m_position + d / len * step;
        if (m_game) {
            const boost::shared_ptr<Sexy::Image> img = image();
            m_position = m_game->collisions().position_dst(img.get(), m_position, wanted);
        } else {
            m_position = wanted;
        }
    }
    if (m_angle != m_target_angle) {
        const int s = turn_direction(m_angle, m_target_angle);
        // The gap is folded to the same short way that s points: 6.0 and 0.2 give 5.8, then about
        // 0.48.
        float g = std::fabs(m_angle - m_target_angle);
        if (g > walk_pi)
            g = walk_two_pi - g;
        const float step = dt * m_rotation_speed;
        if (step >= g)
            m_angle = m_target_angle;
        else
            m_angle = wrap_angle(m_angle + float(s) * step);
    }
}

void WalkPerson::draw(Sexy::Graphics& g) {
    const boost::shared_ptr<Sexy::Image> img = image();
    if (!img) {
        soft_check("image_");
        return;
    }
    const int w = img->GetWidth();
    const int h = img->GetHeight();
    if (m_scale == 1.0f) {
        g.DrawImageF(img.get(), m_position.x - float(w) * 0.5f, m_position.y - float(h) * 0.5f);
    } else {
        // The frame scales around its centre.
        const int sw = int(float(w) * m_scale);
        const int sh = int(float(h) * m_scale);
        g.DrawImage(img.get(), int(m_position.x) - sw / 2, int(m_position.y) - sh / 2, sw, sh);
    }
    if (walk_draw_person_circle()) {
        const float r = WalkCollisions::person_radius(img.get());
        g.SetColor(Sexy::Color(255, 255, 0));
        for (int k = 0; k < 20; ++k) {
            const Vec2 a = m_position + direction_of(walk_two_pi * float(k) / 20) * r;
            const Vec2 b = m_position + direction_of(walk_two_pi * float(k + 1) / 20) * r;
            g.DrawLine(int(a.x), int(a.y), int(b.x), int(b.y));
        }
    }
}

// The hero.

boost::shared_ptr<Sexy::Image> WalkHero::image() const {
    return m_image;
}

void WalkHero::reset() {
    if (!m_game)
        return;
    const WalkSettings& s = m_game->settings();
    place(s.hero_start.position, s.hero_start.angle);
    set_speed_params(s.hero_speed_params);
    if (!m_image)
        m_image = m_game->load_image(s.graphics_dir + "/hero");
}

// His own position and angle become the targets, which ends both the walk and the turn on the
// spot.
void WalkHero::on_select_release() {
    m_moving_by_mouse = false;
    set_target(position());
    turn_to(angle(), 0);
}

void WalkHero::on_context_press() {
    if (m_game && walk_cheating() && m_game->mode() == Walk::play)
        place(m_game->cursor_position(), angle());
}

void WalkHero::update(float dt) {
    ProfileScope scope("WalkHero::update()");
    WalkPerson::update(dt);
    Walk* walk = game();
    if (!walk)
        return;
    if (walk->mode() != Walk::play) {
        if (walk->mode() != Walk::edit)
            soft_check("game().mode() == Walk::edit");
        // Outside play he is put back on every update, so a changed hero_start shows at once.
        place(walk->settings().hero_start.position, walk->settings().hero_start.angle);
        return;
    }
    if (!walk_hero_disable_moving_by_mouse() && m_moving_by_mouse) {
        set_target(walk->cursor_position());
        walk->settings().report_player_action();
        // With the cursor exactly on the hero there is no heading: angle_of would give 0 and turn
        // him there.
        if (!(target() == position()))
            turn_to(angle_of(target() - position()), speed_params().rotation_speed_abs);
    }
    if (walk_cheating()) {
        const float t = float(double(dt) * 0.66 * double(walk_pi));
        // The length of one step, so he halts soon after the key is let go. These targets replace
        // the cursor's from above.
        const Vec2 ahead = direction_of(angle()) * (speed_params().speed_max_abs * dt);
        if (walk->key_down(walk_key_up))
            set_target(position() + ahead);
        if (walk->key_down(walk_key_down)) {
            set_target(position() - ahead);
            set_angle(angle());
        }
        if (walk->key_down(walk_key_left))
            set_angle(angle() - t);
        if (walk->key_down(walk_key_right))
            set_angle(angle() + t);
    }
}

// The actions.

void PersonActionMove::start() {
    m_person.set_target(m_destination);
    m_person.turn_to(angle_of(m_destination - m_person.position()),
                     m_person.speed_params().rotation_speed_abs);
}

bool PersonActionMove::finished() const {
    return m_person.position() == m_destination;
}

void PersonActionRotation::start() {
    if (!(m_rotation.dtime > 0))
        soft_check("m_rotation.dtime > 0");
    // A dangle of 1.5 over a dtime of 0.5 gives speed 3. A dtime of 0 or less gives infinite
    // speed, which ends the turn in one update of positive dt.
    const float speed = m_rotation.dtime > 0 ? std::fabs(m_rotation.dangle) / m_rotation.dtime
                                             : std::numeric_limits<float>::infinity();
    m_person.turn_to(m_person.angle() + m_rotation.dangle, speed);
}

bool PersonActionRotation::finished() const {
    return m_person.angle() == m_person.target_angle();
}

// The enemy.

WalkEnemy::WalkEnemy(const WalkEnemyPath& path) {
    m_path.points = path.points;
    m_path.circular = path.circular;
    if (m_path.points.empty()) {
        soft_check("!m_path.points.empty()");
        return;
    }
    const float a =
        m_path.points.size() >= 2 ? angle_of(m_path.points[1].pos - m_path.points[0].pos) : 0.0f;
    place(m_path.points[0].pos, a);
    m_point_index = 0;
}

boost::shared_ptr<Sexy::Image> WalkEnemy::image() const {
    return m_image;
}

// Unlike the hero's, this reset leaves position and path progress as they are.
void WalkEnemy::reset() {
    if (!m_game)
        return;
    set_speed_params(m_game->settings().enemy_speed_params);
    m_image = m_game->load_image(m_game->settings().graphics_dir + "/enemy");
}

// Changes m_direction at the ends of an open path: three points go 0, 1, 2, 1, 0, while a circular
// path goes 0, 1, 2, 0. The count check keeps both count - 2 and 1 valid as indices.
int WalkEnemy::next_path_point(int i) {
    const int count = int(m_path.points.size());
    if (count < 2)
        return i;
    i += m_direction;
    if (m_path.circular) {
        if (i >= count)
            i = 0;
        else if (i < 0)
            i = count - 1;
    } else if (i >= count) {
        m_direction = -1;
        i = count - 2;
    } else if (i < 0) {
        m_direction = 1;
        i = 1;
    }
    return i;
}

// Each call uses up one step: first the current point's rotations in order, then the move to the
// next point, where -1 makes rotation 0 the next one. A lone point with no rotations left gives
// null, and the enemy stands.
boost::shared_ptr<PersonAction> WalkEnemy::next_path_action() {
    const int count = int(m_path.points.size());
    if (m_point_index >= 0 && m_point_index < count &&
        m_rotation_index + 1 < int(m_path.points[std::size_t(m_point_index)].rotations.size())) {
        ++m_rotation_index;
        return boost::make_shared<PersonActionRotation>(
            *this,
            m_path.points[std::size_t(m_point_index)].rotations[std::size_t(m_rotation_index)]);
    }
    if (count > 1) {
        m_point_index = next_path_point(m_point_index);
        m_rotation_index = -1;
        return boost::make_shared<PersonActionMove>(*this,
                                                    m_path.points[std::size_t(m_point_index)].pos);
    }
    return {};
}

void WalkEnemy::update(float dt) {
    ProfileScope scope("WalkEnemy::update()");
    WalkPerson::update(dt);
    if (!m_action || m_action->finished()) {
        // An interrupted path action comes before a new one; it is started again because facing
        // the hero replaced its target angle.
        if (m_action_prev) {
            m_action = m_action_prev;
            m_action_prev.reset();
        } else {
            m_action = next_path_action();
        }
        if (m_action) {
            m_action->start();
            m_action_from_path = true;
        }
    }
    const WalkHero* hero = m_game && !m_game->persons.empty()
                               ? dynamic_cast<const WalkHero*>(m_game->persons.front().get())
                               : nullptr;
    if (!hero)
        return;
    const float radius = m_game->settings().enemy.turn_to_hero_radius;
    const Vec2 to_hero = hero->position() - position();
    if (!(length_sq(to_hero) < radius * radius))
        return;
    // The path action is set aside only when it is the current one, so the turns made on later
    // updates don't overwrite it. Its target position stays, and the enemy keeps walking while it
    // turns.
    if (m_action_from_path) {
        if (m_action_prev)
            soft_check("!m_action_prev");
        m_action_prev = m_action;
        m_action_from_path = false;
    }
    const float d = angle_of(to_hero) - angle();
    // The difference can pass a full turn, hence the second fabs: a heading of -3.0 less an angle
    // of 6.0 is -9.0, which folds to about 2.72.
    float w = std::fabs(d);
    if (w > walk_pi)
        w = std::fabs(walk_two_pi - w);
    const float dtime = w / m_game->settings().enemy.turn_to_hero_speed;
    if (dtime != 0) {
        m_action = boost::make_shared<PersonActionRotation>(*this, WalkRotation{d, dtime});
        m_action->start();
    } else {
        // Already facing the hero: the resumed path action must not turn it away again (it
        // would twitch between the two every other frame); it resumes once the hero has left.
        m_action.reset();
        turn_to(angle(), 0);
    }
}

} // namespace tarvo::walk
