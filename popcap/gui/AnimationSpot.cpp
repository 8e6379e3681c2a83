/*
 * Plays and draws a sprite sheet animation, with the state held in the frame player and this class
 * steering it. Setting an image fetches its frame layout from the skin; updates then advance the
 * clock and let the player choose the source rectangle, which drawing and bounds use. Drawing
 * takes the cheapest of three paths that can express the current placement. The image has to be
 * set before the play time, and a float position after anything that moves the spot.
 */
#include "popcap/gui/AnimationSpot.h"

#include "animation/AnimationData.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpotImpl.h"
#include "render/TexturedTriangle.h"

#include <algorithm>

namespace tarvo::popcap {

namespace {

const Sexy::Color white(255, 255, 255, 255);

} // namespace

AnimationSpot::AnimationSpot() : m_impl(std::make_unique<Impl>(this)) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
AnimationSpot::~AnimationSpot() = default;

std::unique_ptr<AnimationSpot> AnimationSpot::clone() const {
    auto copy = std::make_unique<AnimationSpot>();
    copy->copy_settings(*this);
    return copy;
}

// Forgets the current frame (-1 and an empty source rectangle), so bounds() is empty until
// update_frame() takes one. Without a skin or a layout the image is kept, but the size stays as it
// was and on_draw() shows nothing.
void AnimationSpot::set_image(Sexy::Image* image) {
    Impl& d = *m_impl;
    d.m_image = image;
    Skin* s = skin();
    d.m_data = image && s ? s->animation_data(image) : boost::shared_ptr<AnimationData>();
    d.m_frame = -1;
    d.m_source = Sexy::Rect(0, 0, 0, 0);
    if (d.m_data)
        set_size(d.m_data->frame_size());
}

Sexy::Image* AnimationSpot::image() const {
    return m_impl->m_image;
}

void AnimationSpot::set_play_time(float seconds) {
    m_impl->set_play_time(seconds);
}

float AnimationSpot::play_time() const {
    return static_cast<float>(m_impl->m_duration / 1000.0);
}

void AnimationSpot::set_loop(bool loop) {
    m_impl->m_loop = loop;
}

bool AnimationSpot::loop() const {
    return m_impl->m_loop;
}

void AnimationSpot::set_mirror(bool mirror) {
    m_impl->m_mirrored = mirror;
}

bool AnimationSpot::mirror() const {
    return m_impl->m_mirrored;
}

void AnimationSpot::set_additive(bool additive) {
    m_impl->m_additive = additive;
}

bool AnimationSpot::additive() const {
    return m_impl->m_additive;
}

void AnimationSpot::set_hide_when_finished(bool hide) {
    m_impl->m_hide_when_finished = hide;
}

bool AnimationSpot::hide_when_finished() const {
    return m_impl->m_hide_when_finished;
}

void AnimationSpot::set_direction(int direction) {
    m_impl->m_direction = direction;
}

int AnimationSpot::direction() const {
    return m_impl->m_direction;
}

void AnimationSpot::set_color(const Sexy::Color& color) {
    m_impl->m_color = color;
}

const Sexy::Color& AnimationSpot::color() const {
    return m_impl->m_color;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, which alpha() returns as about
// 0.502. Clamping comes last, so 1.2 (306) ends as 255.
void AnimationSpot::set_alpha(float fraction) {
    const int alpha = static_cast<int>(fraction * 255.0f + 0.5f);
    m_impl->m_color.m_alpha = std::clamp(alpha, 0, 255);
}

float AnimationSpot::alpha() const {
    const int alpha = m_impl->m_color.m_alpha;
    return alpha == 255 ? 1.0f : static_cast<float>(alpha) / 255.0f;
}

void AnimationSpot::set_angle(float radians) {
    m_impl->m_rotation = radians;
}

float AnimationSpot::angle() const {
    return m_impl->m_rotation;
}

void AnimationSpot::set_scale(float scale) {
    m_impl->m_scale = scale;
}

float AnimationSpot::scale() const {
    return m_impl->m_scale;
}

void AnimationSpot::set_transform(const math::Matrix4F& matrix) {
    m_impl->m_matrix = matrix;
    // An exact comparison, made once here so that on_draw() need only test a flag.
    m_impl->m_matrix_is_identity = matrix == math::Matrix4F::identity();
}

const math::Matrix4F& AnimationSpot::transform() const {
    return m_impl->m_matrix;
}

void AnimationSpot::set_float_position(float x, float y) {
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    set_position(math::Point2<int>(ix, iy));
    // Stored after set_position(), because on_position_changed() zeroes both fractions.
    m_impl->m_sub_x = x - static_cast<float>(ix);
    m_impl->m_sub_y = y - static_cast<float>(iy);
}

math::Point2<float> AnimationSpot::float_position() const {
    const math::Point2<int> p = position();
    return {static_cast<float>(p.x) + m_impl->m_sub_x, static_cast<float>(p.y) + m_impl->m_sub_y};
}

void AnimationSpot::on_position_changed() {
    m_impl->m_sub_x = 0;
    m_impl->m_sub_y = 0;
}

void AnimationSpot::load_from_skin(const std::string& node) {
    Skin* s = skin();
    if (!s)
        return;
    set_position(s->position(node));
    set_image(s->image(node));
    set_play_time(s->float_value(node, "play_time"));
    set_loop(s->bool_value(node, "loop", false));
    // Only ever switched on: a node without the flag leaves an additive spot additive.
    if (s->bool_value(node, "additive", false))
        set_additive(true);
}

void AnimationSpot::copy_settings(const AnimationSpot& other) {
    Impl& d = *m_impl;
    // Running state and image are cleared first, so a source without an image leaves this spot
    // without one too.
    d.m_playing = d.m_finished = d.m_paused = false;
    d.m_time = d.m_duration = 0;
    d.m_image = nullptr;
    d.m_data.reset();
    d.m_frame = -1;
    d.m_source = Sexy::Rect(0, 0, 0, 0);
    if (other.image())
        set_image(other.image());
    set_play_time(other.play_time());
    set_loop(other.loop());
    if (other.additive())
        set_additive(true);
    set_alpha(other.alpha());
    set_hide_when_finished(other.hide_when_finished());
    set_direction(other.direction());
    // After set_image(), which may have set the size to that of a frame.
    set_size(other.size());
    const math::Point2<float> p = other.float_position();
    set_float_position(p.x, p.y);
    set_angle(other.angle());
    set_scale(other.scale());
    set_transform(other.transform());
}

// Restarts from time 0 even when already playing, and lifts a pause.
void AnimationSpot::play() {
    if (!m_impl->m_image)
        return;
    set_time(0);
    m_impl->m_playing = true;
    m_impl->m_finished = false;
    m_impl->m_paused = false;
}

// Counts as finished, so the spot goes on being drawn at time 0 unless it hides when finished.
void AnimationSpot::stop() {
    m_impl->m_playing = false;
    m_impl->m_finished = true;
    set_time(0);
}

// m_playing stays set, so a paused spot is still drawn while on_update() leaves its clock alone.
void AnimationSpot::pause() {
    m_impl->m_paused = true;
}

void AnimationSpot::resume() {
    m_impl->m_paused = false;
}

bool AnimationSpot::is_playing() const {
    return m_impl->m_playing && !m_impl->m_paused;
}

bool AnimationSpot::is_finished() const {
    return m_impl->m_finished;
}

// Takes the frame for the new time at once, so a spot that is not playing shows it too.
void AnimationSpot::set_time(float seconds) {
    m_impl->m_time = milliseconds(seconds);
    m_impl->update_frame();
    update(0);
}

float AnimationSpot::time() const {
    return static_cast<float>(m_impl->m_time / 1000.0);
}

int AnimationSpot::current_frame() const {
    const Impl& d = *m_impl;
    // Guards the division below while no frame period is set.
    if (d.m_frame_period == 0)
        return 0;
    // The cap covers a clock standing at the very end: with 8 frames of 100 ms, time 800 gives 8,
    // which becomes 7. The direction plays no part here.
    return std::min(d.m_time / d.m_frame_period, frame_count() - 1);
}

int AnimationSpot::frame_count() const {
    return m_impl->m_data ? m_impl->m_data->frame_count() : 0;
}

const boost::shared_ptr<AnimationData>& AnimationSpot::animation_data() const {
    return m_impl->m_data;
}

const Sexy::Rect& AnimationSpot::source_rect() const {
    return m_impl->m_source;
}

math::Rect AnimationSpot::bounds() const {
    const Impl& d = *m_impl;
    if (!d.m_data || d.m_frame < 0 || d.m_frame >= frame_count())
        return math::Rect();
    const math::Matrix4F m = d.frame_matrix();
    const float w = static_cast<float>(d.m_source.m_width);
    const float h = static_cast<float>(d.m_source.m_height);
    const math::Vector3<float> corners[4] = {{0, 0, 0}, {0, h, 0}, {w, 0, 0}, {w, h, 0}};
    math::Rect r;
    for (int i = 0; i < 4; ++i) {
        const math::Vector3<float> p = math::transform_point(corners[i], m);
        // The first corner sets all four sides; otherwise the rectangle's initial values would
        // count as a point, and corners between x 40 and 60 could yield a box starting at 0.
        if (i == 0 || p.x < r.x0)
            r.x0 = p.x;
        if (i == 0 || p.y < r.y0)
            r.y0 = p.y;
        if (i == 0 || p.x > r.x1)
            r.x1 = p.x;
        if (i == 0 || p.y > r.y1)
            r.y1 = p.y;
    }
    return r;
}

bool AnimationSpot::on_update(float dt) {
    Impl& d = *m_impl;
    if (!d.m_image || !d.m_playing || d.m_paused)
        return false;
    // False from the player means the pass ended. That is reported as a change without taking
    // another frame.
    if (!d.update(dt))
        return true;
    return d.update_frame();
}

void AnimationSpot::on_draw(Sexy::Graphics* g) {
    ProfileScope scope("AnimationSpot::on_draw()");
    Impl& d = *m_impl;
    // A spot that was never played or stopped has neither flag set and stays invisible, even with
    // an image.
    if (!is_visible() || !d.m_image || !d.m_data ||
        !(d.m_playing || (d.m_finished && !d.m_hide_when_finished)))
        return;
    const int old_mode = g->GetDrawMode();
    if (d.m_additive)
        g->SetDrawMode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    // Any difference from opaque white counts, so a white tint with alpha 128 also turns
    // colorizing on.
    const bool tint = d.m_color != white;
    const bool old_colorize = g->GetColorizeImages();
    const Sexy::Color old_color = g->GetColor();
    if (tint) {
        g->SetColor(d.m_color);
        g->SetColorizeImages(true);
    }
    // The extra matrix takes precedence, and frame_matrix() supplies the whole placement for it.
    if (!d.m_matrix_is_identity) {
        const math::Matrix4F m = d.frame_matrix();
        DrawImageTransform3F(g, d.m_image, d.m_source.m_x, d.m_source.m_y, d.m_source.m_width,
                             d.m_source.m_height, m.m);
    } else if (d.m_rotation != 0 || d.m_scale != 1 || d.m_sub_x != 0 || d.m_sub_y != 0) {
        // Rotation, scale or a fraction of a pixel needs the float transform; a spot at exactly
        // 10.0 with angle 0 and scale 1 falls through to the plain draw.
        g->DrawImageTransformF(d.m_image, d.frame_transform(), d.m_source, 0, 0);
    } else {
        const math::Point2<int> p = position();
        // Whole pixels only. The mirror flag goes to the frame offset as well as to the draw call.
        const math::Point2<int> offset = d.frame_offset(d.m_mirrored);
        g->DrawImageMirror(d.m_image, p.x + offset.x, p.y + offset.y, d.m_source, d.m_mirrored);
    }
    // The graphics context is shared with whatever draws next, so each setting changed above is
    // put back.
    if (tint) {
        g->SetColor(old_color);
        g->SetColorizeImages(old_colorize);
    }
    if (d.m_additive)
        g->SetDrawMode(old_mode);
}

} // namespace tarvo::popcap
