/*
 * Models one roller as a cylinder seen from the front. The constructor draws each character of the
 * roller's text into an image of its own; start_rolling sets the drum, shadow and reflex pictures
 * going, update turns the angle until the drum picture has finished and then settles on the next
 * character. Drawing cuts a character into horizontal strips and projects them onto the cylinder.
 * The free geometry functions keep no state, and the roller reaches settings, images, text and
 * sound through its lock, which must outlive it.
 */
#include "minigames/CombinationLock/CombinationLock.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/TriangleVertex.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "popcap/gui/StringSpot.h"
#include "support/DrawingFunctions.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace tarvo::combination_lock {

namespace {

using popcap::config_debug_out;

// The front of the cylinder. Screen height is the centre minus radius * cos(angle), so angle 0 is
// the upper rim, half_pi the middle and pi the lower rim; a growing angle moves a character down.
constexpr float half_pi = 1.5707964f;
constexpr float two_pi = 6.2831855f;
constexpr unsigned max_strips = 128;

// Right and bottom are strict, so a strip that just touches those edges goes through cut_to, which
// leaves its rectangle as it is.
bool inside(const CylinderStrip& s, const math::RectI& w) {
    return s.left >= float(w.left) && s.right < float(w.right) && s.top >= float(w.top) &&
           s.bottom < float(w.bottom);
}

// The strip must have a width and a height above zero, since both are divisors here;
// cylinder_strips checks that first.
void cut_to(CylinderStrip& s, const math::RectI& w) {
    // A strip wholly outside the window becomes empty at the window's edge.
    const float x0 = std::clamp(s.left, float(w.left), float(w.right));
    // Clamping from x0 upwards keeps the right edge from falling left of the left one.
    const float x1 = std::clamp(s.right, x0, float(w.right));
    const float y0 = std::clamp(s.top, float(w.top), float(w.bottom));
    const float y1 = std::clamp(s.bottom, y0, float(w.bottom));
    // Texture per pixel, so the picture is cut rather than squeezed. A strip from 10 to 20 with v
    // from 0 to 0.5, cut at 14, has dv = 0.05 and starts at v = 0.2.
    const float du = (s.u1 - s.u0) / (s.right - s.left);
    const float dv = (s.v1 - s.v0) / (s.bottom - s.top);
    const float u0 = s.u0 + (x0 - s.left) * du;
    const float u1 = s.u0 + (x1 - s.left) * du;
    const float v0 = s.v0 + (y0 - s.top) * dv;
    const float v1 = s.v0 + (y1 - s.top) * dv;
    // Assigned in one go at the end, because the lines above still measure from the old edges.
    s = {x0, y0, x1, y1, u0, v0, u1, v1};
}

// The framework's rectangle outline, which takes integer corners.
void outline(Sexy::Graphics& g, float left, float top, float right, float bottom,
             const Sexy::Color& colour) {
    g.SetColor(colour);
    g.DrawRect(int(left), int(top), int(right - left), int(bottom - top));
}

// The spot gets a raw pointer, and the roller keeps no shared pointer to the drum, shadow or
// reflex image.
std::unique_ptr<popcap::AnimationSpot> drum_spot(Sexy::Image* image, float play_time,
                                                 const math::Point2<int>& position) {
    auto spot = std::make_unique<popcap::AnimationSpot>();
    spot->set_image(image);
    spot->set_play_time(play_time);
    // The end of this single run is what ends the roll in update.
    spot->set_loop(false);
    spot->set_position(position);
    // The drum has to stay visible while the roller rests.
    spot->set_hide_when_finished(false);
    spot->play();
    spot->stop();
    return spot;
}

} // namespace

// Height / radius is the angle the character covers; half of it above the front centres the
// character. A height of 40 on a radius of 50 covers 0.8, so the top edge lies at 1.5708 - 0.4 =
// 1.1708. A height of 0 gives half_pi.
float rest_angle(float height, float radius) {
    return half_pi - (height / radius) * 0.5f;
}

// A chord of length pitch spans the angle 2 * asin(pitch / (2 * radius)). A pitch of 50 on a
// radius of 50 gives 2 * asin(0.5) = 1.0472, a sixth of a turn.
float step_angle(float pitch, float radius) {
    float ratio = pitch * 0.5f / radius;
    if (pitch > 2 * radius) {
        game::lib::soft_check("ly <= 2*m_roller_radius");
        // asin is defined up to 1: a pitch above the diameter puts the characters half a turn
        // apart.
        ratio = 1;
    }
    return 2 * std::asin(ratio);
}

std::vector<CylinderStrip> cylinder_strips(float width, float height, const math::RectI& window,
                                           float angle, float radius, unsigned rows) {
    // With 0 rows the loop does not run and the result is empty, so the division by n below has no
    // effect.
    const unsigned n = std::min(rows, max_strips);
    std::vector<CylinderStrip> strips;
    strips.reserve(n);
    const math::Point2<int> c = window.center();
    const float cx = float(c.x), cy = float(c.y);
    const float delta = (height / radius) / float(n);
    for (unsigned i = 0; i < n; ++i) {
        const float t0 = angle + float(i) * delta;
        const float t1 = t0 + delta;
        // Strips of equal angle get unequal heights, which makes the surface look round. On a
        // radius of 100, an angle of 0.5 covers about 12 pixels from the upper rim but about 48
        // from the front.
        CylinderStrip s{cx - width * 0.5f,
                        cy - radius * std::cos(t0),
                        cx + width * 0.5f,
                        cy - radius * std::cos(t1),
                        0,
                        float(i) / float(n),
                        1,
                        float(i + 1) / float(n)};
        // Beyond pi the surface runs upwards again and bottom is no longer below top. Such strips,
        // and those without height, must not reach the divisions in cut_to.
        if (s.right > s.left && s.bottom > s.top && !inside(s, window))
            cut_to(s, window);
        strips.push_back(s);
    }
    return strips;
}

CombinationLockRoller::CombinationLockRoller(CombinationLock& lock_, int i) : lock(lock_) {
    const CombinationLockSettings& s = *lock.settings();
    const math::Point2<int> position = s.roller_positions[std::size_t(i)];
    if (const boost::shared_ptr<Sexy::Image> drum = lock.load_image(s.rollers_image)) {
        // Must come before the window is measured: the window is one cell of the drum picture, and
        // the number of rows decides the cell's height.
        game::lib::set_image_rows(drum.get(), int(s.rollers_image_rows));
        m_roller_drawer = drum_spot(drum.get(), s.rotation_time, position);
        if (m_roller_drawer->animation_data()) {
            m_window = {position.x, position.y, position.x + drum->GetCelWidth(),
                        position.y + drum->GetCelHeight()};
        } else {
            game::lib::soft_check("m_roller_drawer.animation_data()");
        }
    } else {
        game::lib::soft_check("image");
    }
    // Shadow and reflex get the drum's rows, time and place, so the three pictures run in step.
    // One that did not load stays null and is skipped.
    for (const std::string& path : {s.shadow_path(), s.reflex_path()}) {
        const boost::shared_ptr<Sexy::Image> image = lock.load_image(path);
        if (!image) {
            // "Did not load: " in the content authors' log language.
            game::lib::soft_check("\xcd\xe5 \xe7\xe0\xe3\xf0\xf3\xe7\xe8\xeb\xe0\xf1\xfc: " + path);
            continue;
        }
        game::lib::set_image_rows(image.get(), int(s.rollers_image_rows));
        auto spot = drum_spot(image.get(), s.rotation_time, position);
        if (path == s.reflex_path()) {
            spot->set_additive(true);
            reflex = std::move(spot);
        } else {
            shadow = std::move(spot);
        }
    }
    Sexy::Font* font = popcap::skin()->font(s.rollers_font);
    const std::wstring text = lock.roller_text(i);
    if (text.empty())
        game::lib::soft_check("!str.empty()");
    // One entry per character, in text order, so that an index into the images is also an index
    // into roller_text, as the lock's comparison needs.
    for (const wchar_t c : text) {
        popcap::StringSpot spot;
        spot.set_font(font);
        spot.set_text(std::wstring(1, c));
        // White, so that the tint alone decides the colour when the character is drawn.
        spot.set_color(Sexy::Color(255, 255, 255, 255));
        const math::Point2<int> size = spot.text_size();
        // A glyph with no pixels makes no image: the roller shows nothing for it.
        if (size.x <= 0 || size.y <= 0) {
            // The null entry keeps the later characters at their indices.
            images.emplace_back();
            continue;
        }
        spot.set_size({size.x, size.y});
        auto image = boost::make_shared<Sexy::MemoryImage>();
        image->Create(size.x, size.y);
        Sexy::Graphics g(image.get());
        spot.draw(&g);
        images.push_back(image);
    }
    m_roller_radius = s.radius;
    index = images.empty() ? -1 : 0;
    if (index == 0)
        m_angle = rest(0);
}

CombinationLockRoller::~CombinationLockRoller() = default;

float CombinationLockRoller::step() const {
    return step_angle(lock.settings()->symbol_pitch, m_roller_radius);
}

// k must be a valid index into the images. A character without an image counts as having no
// height.
float CombinationLockRoller::rest(int k) const {
    const Sexy::Image* image = images[std::size_t(k)].get();
    return rest_angle(image ? float(image->GetCelHeight()) : 0.0f, m_roller_radius);
}

void CombinationLockRoller::start_rolling() {
    // Without a drum picture the roller never turns, and a click during a roll does not start
    // another.
    if (m_roller_drawer && !m_roller_drawer->is_playing()) {
        for (popcap::AnimationSpot* spot : {m_roller_drawer.get(), shadow.get(), reflex.get()})
            if (spot)
                spot->play();
        state = rolling;
        lock.roller_sound();
    }
    // Outside the test: a click that starts no roll still counts as player action.
    lock.postpone_tutor();
}

void CombinationLockRoller::update(float dt) {
    if (state != rolling)
        return;
    for (popcap::AnimationSpot* spot : {m_roller_drawer.get(), shadow.get(), reflex.get()})
        if (spot)
            spot->update(dt);
    // The drum exists here, because only start_rolling sets the rolling state and it requires one.
    const float play_time = m_roller_drawer->play_time();
    if (play_time > 0) {
        // The whole roll covers one step. With a step of 1.0472 and a play time of 0.5, a dt of
        // 0.1 adds about 0.21. A play time of 0 skips this, and the index still moves on once the
        // drum has finished.
        m_angle += dt * step() / play_time;
        m_angle = std::fmod(m_angle, two_pi);
        if (m_angle < 0)
            m_angle += two_pi;
    }
    if (m_roller_drawer->is_playing())
        return;
    state = idle;
    if (!images.empty()) {
        // After the last character comes the first: with three characters, index 2 goes to 0.
        index = (index + 1) % int(images.size());
        // The new character was drawn one step behind the old one and so has arrived near its
        // resting place. Setting the exact angle removes the error summed over the frames and
        // allows for characters of different height.
        m_angle = rest(index);
    }
}

// Half open, so windows side by side share no pixel and an empty window contains no point.
bool CombinationLockRoller::contains(const math::Point2<int>& p) const {
    return m_window.left <= p.x && p.x < m_window.right && m_window.top <= p.y &&
           p.y < m_window.bottom;
}

void CombinationLockRoller::draw(Sexy::Graphics& g) {
    if (m_roller_drawer)
        m_roller_drawer->draw(&g);
    if (index >= 0) {
        draw_character(g, index, m_angle);
        // The next character follows one step behind, which is higher up on the drum. With a
        // single character it follows itself.
        if (state == rolling)
            draw_character(g, (index + 1) % int(images.size()), m_angle - step());
    }
    if (shadow)
        shadow->draw(&g);
    if (reflex)
        reflex->draw(&g);
}

void CombinationLockRoller::draw_character(Sexy::Graphics& g, int k, float angle) {
    Sexy::Image* image = images[std::size_t(k)].get();
    // The radius is a divisor in the strip geometry, so nothing is drawn unless it is above zero.
    if (!image || m_roller_radius <= 0)
        return;
    const unsigned rows = lock.settings()->drawing_rows;
    const std::vector<CylinderStrip> strips =
        cylinder_strips(float(image->GetCelWidth()), float(image->GetCelHeight()), m_window, angle,
                        m_roller_radius, rows);
    const bool debug = config_debug_out;
    std::vector<Sexy::TriangleVertex> vertices;
    vertices.reserve(strips.size() * 6);
    // Two triangles per strip, sharing the diagonal from top right to bottom left.
    for (const CylinderStrip& s : strips) {
        vertices.emplace_back(s.left, s.top, s.u0, s.v0);
        vertices.emplace_back(s.right, s.top, s.u1, s.v0);
        vertices.emplace_back(s.left, s.bottom, s.u0, s.v1);
        vertices.emplace_back(s.right, s.top, s.u1, s.v0);
        vertices.emplace_back(s.left, s.bottom, s.u0, s.v1);
        vertices.emplace_back(s.right, s.bottom, s.u1, s.v1);
        if (debug) {
            const bool empty = !(s.right > s.left && s.bottom > s.top);
            outline(g, s.left, s.top, s.right, s.bottom,
                    empty ? Sexy::Color(255, 100, 0, 100) : Sexy::Color(255, 0, 0, 100));
        }
    }
    if (vertices.empty())
        return;
    // Clip and colour go to a copy, so the caller's graphics keep their state.
    Sexy::Graphics clipped(g);
    clipped.ClipRect(m_window.left, m_window.top, m_window.right - m_window.left,
                     m_window.bottom - m_window.top);
    clipped.SetColorizeImages(true);
    clipped.SetColor(tint);
    clipped.DrawTrianglesTex(image, vertices.data(), int(vertices.size() / 3));
    if (debug)
        outline(g, float(m_window.left), float(m_window.top), float(m_window.right),
                float(m_window.bottom), Sexy::Color(255, 255, 255, 255));
}

} // namespace tarvo::combination_lock
