/*
 * Moves, turns and draws one gear that the player drags between axes. A gear goes from free
 * through attaching to attached, and through detaching back to free; update follows the mouse,
 * advances the glide between these states, drops stale links and sets the alpha, in that order. A
 * turn enters through rotate, and propagate hands it to attached neighbours, whose follow turns
 * them and passes it on. GearLinks remembers which neighbours have already meshed, while
 * mesh_offset and gap_offset compute where the teeth of one gear meet the gaps of another.
 */
#include "minigames/Gears/Gear.h"

#include "base/log/Log.h"
#include "minigames/Gears/Gears.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>

namespace tarvo::gears {

namespace {

constexpr float pi = 3.1415927f;
constexpr float two_pi = 6.2831855f;
constexpr int hand_cursor = 1;
constexpr int dragging_cursor = 2;
const char* const connected_sound = "data/Sound/Game/Gears/gears_connected";
const char* const catch_attached_sound = "data/Sound/Game/Gears/element_catch_attached";
const char* const catch_free_sound = "data/Sound/Game/Gears/element_catch_free";
const char* const release_attaching_sound = "data/Sound/Game/Gears/element_release_attaching";
const char* const release_free_sound = "data/Sound/Game/Gears/element_release_free";

using P = math::Point2<float>;

P operator+(const P& a, const P& b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(const P& a, const P& b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(const P& a, float k) {
    return {a.x * k, a.y * k};
}
float length_squared(const P& a) {
    return a.x * a.x + a.y * a.y;
}
float direction(const P& v) {
    return std::atan2(v.y, v.x);
}
P unit(const P& v) {
    const float l = std::sqrt(length_squared(v));
    return l > 0 ? v * (1 / l) : P();
}

// lo <= result < hi; without a loop, so that a value far out (or not a number) cannot hang.
float wrap(float x, float lo, float hi) {
    const float range = hi - lo;
    // fmod keeps the sign of x - lo, so a value below lo needs one range added: wrap(-1, 0,
    // two_pi) first gives -1 and then 5.2832.
    float r = lo + std::fmod(x - lo, range);
    if (r < lo)
        r += range;
    // Adding the range to a tiny negative remainder can round up to hi itself, which the result
    // must not reach.
    if (r >= hi)
        r -= range;
    return r;
}

int sign(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

float nearest(float f) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::trunc(f + 0.5f * static_cast<float>(sign(f)));
}

// The kind is used as an index without a check, so it must be valid.
unsigned teeth(const Gears& game, int kind) {
    return game.settings()->gears[std::size_t(kind)].n;
}

// A square of 2 * trunc(r) + 2 pixels, for pictures centred on a gear of outer radius r.
int square_side(float outer_radius) {
    return 2 * truncate_to_int(outer_radius) + 2;
}

} // namespace

// Links.

GearLink* GearLinks::find(const Gear* gear) {
    // A link whose gear is gone locks to null and so cannot match a live gear.
    for (GearLink& link : m_links)
        if (link.gear.lock().get() == gear)
            return &link;
    return nullptr;
}

// The reference points into the vector and holds only until links are next added or removed.
GearLink& GearLinks::get_or_add(const boost::shared_ptr<Gear>& gear) {
    if (GearLink* link = find(gear.get()))
        return *link;
    GearLink link;
    link.gear = gear;
    // The place at which the link was made; prune drops the link once the gear is elsewhere.
    link.position = gear->position();
    m_links.push_back(link);
    return m_links.back();
}

void GearLinks::mark_connected(const boost::shared_ptr<Gear>& gear) {
    get_or_add(gear).connected = true;
}

bool GearLinks::is_connected(const Gear* gear) const {
    for (const GearLink& link : m_links)
        if (link.gear.lock().get() == gear)
            return link.connected;
    return false;
}

// Decides whether the driver's teeth have caught this gear. c is where the nearest gap lies, w0
// and w1 are where it is wanted before and after the driver's turn. Once set, connected is not
// taken back here; the link has to be removed for that.
bool GearLinks::update(const boost::shared_ptr<Gear>& gear, float c, float w0, float w1) {
    GearLink& link = get_or_add(gear);
    const bool was = link.ahead;
    link.ahead = sign(c - w0) == sign(w1 - w0);
    // The offsets passed in are wrapped to below pi, so pi cannot be a real earlier value and no
    // comparison is made with it.
    if (link.previous_before != pi) {
        // The wanted offset turned back or wrapped since the last step.
        if (sign(w0 - link.previous_after) != sign(link.previous_after - link.previous_before)) {
            if (was)
                link.connected = true;
            else
                link.ahead = true;
        }
    }
    link.previous_before = w0;
    link.previous_after = w1;
    if (!was || link.ahead) {
        // The wanted offset swept over the gap in this step.
        if (sign(c - w0) == sign(w1 - w0) && std::fabs(w1 - w0) >= std::fabs(c - w0))
            link.connected = true;
    } else {
        // The gap that was ahead has been passed.
        link.connected = true;
    }
    return link.connected;
}

void GearLinks::prune() {
    for (std::size_t i = 0; i < m_links.size();) {
        const boost::shared_ptr<Gear> gear = m_links[i].gear.lock();
        // Exact comparison is enough, as a resting gear's position is not recomputed.
        if (!gear || gear->position().x != m_links[i].position.x ||
            gear->position().y != m_links[i].position.y) {
            // The last link fills the hole and i stays, so that the moved link is examined too.
            // The order of the links is not kept.
            m_links[i] = m_links.back();
            m_links.pop_back();
        } else {
            ++i;
        }
    }
}

// Tooth offsets.

float mesh_offset(const Gear& a, const Gear& b, const P& p, float theta) {
    // Takes a as standing at p, which may be a place it has yet to reach, turned by theta. The
    // result is the offset from the line of centres that b's nearest gap must have for a's nearest
    // tooth to fit into it.
    const GearsSettings& s = *a.game().settings();
    const float r_a = s.radius(a.kind());
    const float at = direction(b.position() - p);
    // Lengths along the circle divided by the radius give angles: tw is a tooth, pitch a tooth
    // with its gap.
    const float tw = s.tooth_l0 / r_a;
    const float pitch = tw + s.tooth_d / r_a;
    // The centre of a's tooth 0.
    const float e = theta + tw * 0.5f;
    // The tooth whose centre is nearest to the line towards b.
    const float k = nearest((at - e) / pitch);
    const float g = wrap(e + pitch * k - at, -pi, pi);
    // Meshed gears turn in opposite directions and by the inverse ratio of their teeth. A tooth
    // 0.1 off the line on a gear of 10 teeth asks for -0.05 on one of 20.
    return wrap(-g * static_cast<float>(teeth(a.game(), a.kind())) /
                    static_cast<float>(teeth(a.game(), b.kind())),
                -pi, pi);
}

float gap_offset(const Gear& /*a*/, const Gear& b, const P& p) {
    // The offset b's nearest gap really has, seen from b towards p. mesh_offset minus this value
    // is the turn b still needs.
    const GearsSettings& s = *b.game().settings();
    const float r_b = s.radius(b.kind());
    const float at = direction(p - b.position());
    const float tw = s.tooth_l0 / r_b;
    const float gw = s.tooth_d / r_b;
    const float pitch = tw + gw;
    // The centre of b's first gap.
    const float e = b.angle() + tw + gw * 0.5f;
    // With tooth and gap of 0.2 each and an angle of 0, the first gap is centred at 0.3. For a
    // line at 1.0 the nearest gap is number 2, at 1.1, so the offset is 0.1.
    const float k = nearest((at - e) / pitch);
    return wrap(e + pitch * k - at, -pi, pi);
}

// The gear.

Gear::Gear(Gears& game, int kind) : m_game(game), m_kind(kind) {
    const GearsSettings& s = *game.settings();
    // An invalid kind gets an empty image name instead of an index outside the list.
    const std::string path =
        s.gears_images_dir + "/" + (s.valid_kind(kind) ? s.gears[std::size_t(kind)].image : "");
    m_image = game.skin_image(path);
    m_shadow = game.skin_image(path + "_shadow");
    // Without a shadow picture a disc of the outer radius stands in. Alpha is the top byte, as in
    // hit_test, so the disc is black with an alpha of 150.
    if (!m_shadow) {
        const float r = s.outer_radius(kind);
        const int side = square_side(r);
        auto shadow = boost::make_shared<Sexy::MemoryImage>();
        shadow->Create(side, side);
        std::uint32_t* bits = shadow->GetBits();
        const float c = static_cast<float>(side) * 0.5f;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dx = static_cast<float>(x) - c;
                const float dy = static_cast<float>(y) - c;
                bits[y * side + x] = dx * dx + dy * dy <= r * r ? 0x96000000u : 0u;
            }
        shadow->BitsChanged();
        m_shadow = shadow;
    }
}

Gear::~Gear() = default;

void Gear::update(float dt) {
    // rotate and follow let the angle run past a full turn, so it is brought back once per update.
    m_angle = wrap(m_angle, 0, two_pi);
    const GearsSettings& s = *m_game.settings();
    if (m_held) {
        const P mouse = m_game.mouse_position();
        if (m_state != free_state) {
            // While a held gear is still lifting off, both ends of its glide follow the mouse. The
            // target lies off the start by the free shadow shift, so the gear moves away while its
            // shadow ends up where the gear was.
            m_move_start = mouse + m_grab_offset;
            m_move_target = m_move_start - s.gear_shadow_shift.free;
        } else {
            m_position = mouse + m_grab_offset;
        }
    }
    // Runs after the mouse has moved the ends of the glide, so the position belongs to this frame.
    if (m_state == attaching || m_state == detaching)
        update_motion(dt);
    m_links.prune();
    if (m_held) {
        m_game.request_cursor(dragging_cursor);
    } else if ((is_free() || is_attached()) && m_game.gear_under_mouse() == this) {
        // Gears on the start and finish axes cannot be taken off, so they show no hand.
        const int axis = m_game.axis_of(*this);
        if (axis != s.ends.start_point && axis != s.ends.finish_point)
            m_game.request_cursor(hand_cursor);
    }
    // Last, because the alpha depends on the state, progress and position set above.
    update_alpha();
}

// Progress goes from 0 to 1 over the whole way and speed is progress per unit of time, so the
// length of the way does not change the duration.
void Gear::update_motion(float dt) {
    const GearAttach& a = m_game.settings()->gear_attach;
    // Without braking (b = 0) the stopping distance is no number: the glide never brakes.
    bool brake = false;
    if (a.back_acceleration > 0) {
        const float stop_time = m_speed / a.back_acceleration;
        // The way needed to brake to a stop. A speed of 2 with a back_acceleration of 4 stops
        // after 0.5 and covers 1 - 0.5 = 0.5, so braking begins at half way.
        const float stopping =
            m_speed * stop_time - stop_time * stop_time * a.back_acceleration * 0.5f;
        brake = m_progress + stopping >= 1;
    }
    if (brake) {
        m_speed -= dt * a.back_acceleration;
    } else {
        m_speed += dt * a.acceleration;
        if (a.speed_max <= m_speed)
            m_speed = a.speed_max;
    }
    float step = dt * m_speed;
    // Braked to a stop: the braking path ended on the target, so the glide lands there rather
    // than creeping back and forth short of it.
    if (brake && m_speed <= 0) {
        m_speed = 0;
        step = 1 - m_progress;
    }
    m_progress += step;
    // The clamp makes an overshooting glide end at exactly 1, which the equality tests below rely
    // on.
    if (m_progress > 1)
        m_progress = 1;
    m_position = m_move_start + (m_move_target - m_move_start) * m_progress;
    if (m_state == attaching) {
        // While this gear glides in, attached neighbours that are not driven are turned so that
        // the teeth fit on arrival. Driven ones are left to their own motion.
        for (const boost::weak_ptr<Gear>& weak : m_game.neighbour_gears(*this, false)) {
            const boost::shared_ptr<Gear> n = weak.lock();
            if (!n || !n->is_attached() || m_game.is_driven(*n))
                continue;
            // Both offsets are taken for the target rather than the present position, since that
            // is where the teeth have to fit.
            const float wanted = mesh_offset(*this, *n, m_move_target, m_angle);
            const float current = gap_offset(*this, *n, m_move_target);
            const float diff = wanted - current;
            const float before = m_progress - step;
            // Turns by this step's share of the way left, which spreads the correction evenly over
            // the glide: from 0.5 a step of 0.1 takes a fifth of it. The last step takes all that
            // remains and avoids a division by zero.
            n->rotate(m_progress >= 1 || before >= 1 ? diff : diff * step / (1 - before));
            // Both gears record the link, so whichever drives later, follow applies the tooth
            // ratio at once and does not search for a gap.
            if (m_progress == 1) {
                m_links.mark_connected(n);
                n->m_links.mark_connected(m_game.shared_gear(*this));
            }
        }
    }
    if (m_progress == 1) {
        if (m_state == detaching) {
            // The lift moved the gear away from the grabbed point. Without a new offset the next
            // update would make it jump back by the free shadow shift.
            m_grab_offset = m_position - m_game.mouse_position();
            m_state = free_state;
        } else {
            m_state = attached_state;
        }
    }
}

void Gear::update_alpha() {
    const GearsSettings& s = *m_game.settings();
    const float m = s.alpha_min;
    switch (m_state) {
    case free_state: {
        const float r = s.outer_radius(m_kind);
        const int axis = m_game.nearest_free_axis(*this);
        m_alpha = 255;
        // Near a free axis the gear fades, down to alpha_min on the axis itself. With an outer
        // radius of 40 and an alpha_min of 155, a distance of 20 gives 20 * 100 / 40 + 155 = 205;
        // at 40 the value reaches 255, so there is no jump.
        if (axis >= 0) {
            const float e2 = length_squared(m_game.axis_position(axis) - m_position);
            if (e2 < r * r)
                m_alpha = std::sqrt(e2) * (255 - m) / r + m;
        }
        break;
    }
    case attaching:
        m_alpha = m + (255 - m) * m_progress;
        break;
    case attached_state:
        m_alpha = 255;
        break;
    // Detaching, the reverse of attaching: from 255 down to alpha_min, where the fade of a free
    // gear over its axis takes over.
    default:
        m_alpha = m + (255 - m) * (1 - m_progress);
        break;
    }
}

void Gear::rotate(float delta) {
    const float old = m_angle;
    m_angle += delta;
    propagate(old, nullptr);
}

// Expects the angle to be changed already, with old_angle as it was before. The gear the turn came
// from is left out, otherwise two meshed gears would hand the turn back and forth without end.
void Gear::propagate(float old_angle, const Gear* from) {
    for (const boost::weak_ptr<Gear>& weak : m_game.neighbour_gears(*this, true)) {
        const boost::shared_ptr<Gear> n = weak.lock();
        if (n && n.get() != from && n->is_attached())
            n->follow(*this, old_angle);
    }
}

void Gear::follow(Gear& driver, float driver_previous_angle) {
    const float old = m_angle;
    const boost::shared_ptr<Gear> a = m_game.shared_gear(driver);
    float delta = 0;
    bool just_connected = false;
    if (!m_links.is_connected(&driver)) {
        const float w0 = mesh_offset(driver, *this, driver.position(), driver_previous_angle);
        const float w1 = mesh_offset(driver, *this, driver.position(), driver.angle());
        const float c = gap_offset(driver, *this, driver.position());
        if (m_links.update(a, c, w0, w1)) {
            // Brings the gap exactly onto the tooth at the moment of contact.
            delta = w1 - c;
            just_connected = true;
            m_game.sound(connected_sound);
        }
    }
    // The step that makes contact already has its correction, so the ratio applies from the next
    // one. A driver of 10 teeth turning by 0.2 moves a gear of 20 teeth by -0.1.
    if (m_links.is_connected(&driver) && !just_connected)
        delta = -(driver.angle() - driver_previous_angle) *
                static_cast<float>(teeth(m_game, driver.kind())) /
                static_cast<float>(teeth(m_game, m_kind));
    m_angle += delta;
    // A gear that did not move passes nothing on, so the turn stops at teeth that have not met
    // yet.
    if (m_angle != old)
        propagate(old, &driver);
}

void Gear::grab() {
    const GearsSettings& s = *m_game.settings();
    if (is_attached()) {
        const int axis = m_game.axis_of(*this);
        // Gears on the start and finish axes stay where they are, though the sound plays for them
        // too.
        if (axis != s.ends.start_point && axis != s.ends.finish_point)
            m_game.detach(*this);
        m_game.sound(catch_attached_sound);
    }
    if (!is_free())
        return;
    m_held = true;
    // Keeps the point that was grabbed under the pointer during the drag.
    m_grab_offset = m_position - m_game.mouse_position();
    m_game.sound(catch_free_sound);
}

// A gear let go while still detaching is not free yet: it finishes its glide without the mouse and
// becomes free where it ends.
void Gear::release() {
    if (!m_held)
        return;
    m_held = false;
    if (is_free() && m_game.can_attach(*this))
        m_game.attach(*this);
    // Chosen after the attempt to attach, since the state shows whether it began.
    m_game.sound(m_state == attaching ? release_attaching_sound : release_free_sound);
}

void Gear::start_attach(const P& target) {
    m_move_start = m_position;
    m_move_target = target;
    m_state = attaching;
    m_progress = 0;
    m_speed = m_game.settings()->gear_attach.initial_speed;
}

void Gear::start_detach() {
    m_move_start = m_position;
    m_move_target = m_position - m_game.settings()->gear_shadow_shift.free;
    // The gear is held from the start of the lift, so a drag goes on from an axis without a second
    // click.
    m_held = true;
    m_grab_offset = m_position - m_game.mouse_position();
    m_state = detaching;
    m_progress = 0;
    m_speed = m_game.settings()->gear_attach.initial_speed;
    // Only this gear's own links go here. The neighbours drop theirs in prune once this gear's
    // position has changed.
    m_links.clear();
}

// Puts the gear in place without a glide. No link is marked, so follow has to find the contact
// with each neighbour.
void Gear::set_attached_at(const P& p) {
    m_position = p;
    m_move_start = p;
    m_move_target = p;
    m_state = attached_state;
    m_progress = 1;
    m_alpha = 255;
}

// The offset blends with the progress, so the shadow does not jump when the state changes. A free
// shift of 10 and an attached one of 2 give 6 half way through attaching.
P Gear::shadow_position() const {
    const GearShadowShift& shift = m_game.settings()->gear_shadow_shift;
    switch (m_state) {
    case attaching:
        return m_position + shift.free + (shift.attached - shift.free) * m_progress;
    case attached_state:
        return m_position + shift.attached;
    case detaching:
        return m_position + shift.attached + (shift.free - shift.attached) * m_progress;
    default:
        return m_position + shift.free;
    }
}

// Tests the picture's own pixels, so a click through a hole or between teeth misses. Without a
// picture, the circle of the gear's radius counts.
bool Gear::hit_test(const P& m) const {
    const P v = m - m_position;
    if (!m_image) {
        const float r = m_game.settings()->radius(m_kind);
        return length_squared(v) <= r * r;
    }
    const int w = m_image->GetWidth();
    const int h = m_image->GetHeight();
    // Turns the point back by the gear's angle, because the pixels are stored unturned.
    const float a = direction(v) - m_angle;
    const float l = std::sqrt(length_squared(v));
    const int x = truncate_to_int(static_cast<float>(w) * 0.5f + std::cos(a) * l);
    const int y = truncate_to_int(static_cast<float>(h) * 0.5f + std::sin(a) * l);
    // Must come before the pixel is read, as x and y index the bits directly.
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(m_image.get());
    const std::uint32_t* bits = memory ? memory->GetBits() : nullptr;
    // Only nearly opaque pixels count, which leaves out soft edges. A picture that is not a
    // MemoryImage has no bits to read here and is never hit.
    return bits && (bits[y * w + x] >> 24) >= 250;
}

// The box of the unturned picture, without its right and bottom edges.
bool Gear::bounding_box_contains(const P& m) const {
    if (!m_image)
        return false;
    const float w = static_cast<float>(m_image->GetWidth());
    const float h = static_cast<float>(m_image->GetHeight());
    if (std::abs(m_image->GetWidth() - m_image->GetHeight()) > 2)
        soft_check("abs(image_size_i.x() - image_size_i.y()) <= 2");
    const float left = m_position.x - w * 0.5f;
    const float top = m_position.y - h * 0.5f;
    return left <= m.x && m.x < left + w && top <= m.y && m.y < top + h;
}

void Gear::draw_picture(Sexy::Graphics& g, Sexy::Image* image, const P& centre,
                        bool with_alpha) const {
    if (!image)
        return;
    const float w = static_cast<float>(image->GetWidth());
    const float h = static_cast<float>(image->GetHeight());
    // The alpha is a float and is cut to the range a colour takes.
    const int alpha = with_alpha ? std::max(0, std::min(255, truncate_to_int(m_alpha))) : 255;
    g.SetColorizeImages(true);
    g.SetColor(Sexy::Color(255, 255, 255, alpha));
    // Angles here are measured with y pointing down, opposite to the direction in which
    // DrawImageRotatedF turns, hence the minus.
    g.DrawImageRotatedF(image, centre.x - w * 0.5f, centre.y - h * 0.5f, -double(m_angle));
    g.SetColorizeImages(false);
}

void Gear::draw_shadow(Sexy::Graphics& g) const {
    draw_picture(g, m_shadow.get(), shadow_position(), true);
}

void Gear::draw(Sexy::Graphics& g) {
    draw_picture(g, m_image.get(), m_position, true);
    if (!m_game.debug_draw())
        return;
    // Built at the first debug drawing and then kept; it is drawn turned with the gear, so one
    // image serves for all angles.
    if (!m_outline)
        build_outline_image();
    draw_picture(g, m_outline.get(), m_position, false);
}

// Draws the teeth from the same lengths and the same zero angle that mesh_offset uses, so the
// outline shows the shape the meshing works with, whatever the picture looks like. An invalid kind
// has no teeth and yields only the centre mark.
void Gear::build_outline_image() {
    const GearsSettings& s = *m_game.settings();
    const float big_r = s.outer_radius(m_kind);
    const float r = s.radius(m_kind);
    const unsigned n = s.valid_kind(m_kind) ? s.gears[std::size_t(m_kind)].n : 0;
    const float tw = s.tooth_l0 / r;
    const float gw = s.tooth_d / r;
    const float h = s.tooth_h;
    const float l1 = s.tooth_l1;
    const int side = square_side(big_r);
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(side, side);
    Sexy::Graphics g(image.get());
    g.SetColor(Sexy::Color(255, 255, 255));
    const P c(static_cast<float>(side) * 0.5f, static_cast<float>(side) * 0.5f);
    g.DrawRect(truncate_to_int(c.x) - 1, truncate_to_int(c.y) - 1, 3, 3);
    const auto line = [&g](const P& from, const P& to) {
        g.DrawLine(truncate_to_int(from.x), truncate_to_int(from.y), truncate_to_int(to.x),
                   truncate_to_int(to.y));
    };
    const auto on_pitch = [&](float a) { return c + P(std::cos(a), std::sin(a)) * r; };
    // Tooth i starts at i * (tw + gw) and its gap ends where tooth i + 1 begins, so the lines join
    // up.
    for (unsigned i = 0; i < n; ++i) {
        const float a0 = static_cast<float>(i) * (tw + gw);
        const float a1 = a0 + tw;
        const float a2 = a1 + gw;
        const P v = on_pitch(a0);
        const P e = on_pitch(a1);
        const P j = on_pitch(a2);
        // The tooth rises by h from the middle of its base chord, pointing away from the centre,
        // and its top of length l1 lies parallel to that chord.
        const P mid = (v + e) * 0.5f;
        const P o = unit(mid - c);
        const P q = unit(e - v);
        const P t = mid + o * h;
        const P u = t - q * (l1 * 0.5f);
        const P x = t + q * (l1 * 0.5f);
        line(v, u);
        line(u, x);
        line(x, e);
        line(e, j);
    }
    image->BitsChanged();
    m_outline = image;
}

} // namespace tarvo::gears
