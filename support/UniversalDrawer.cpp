/*
 * Hides behind one interface whether a path gave a still picture, a sprite sheet or an a3d
 * animation. load fills either m_image or m_a3d, and set_animation_params turns a picture into a
 * sheet by adding m_spot on top of m_image. Position, colour, draw mode and the enabled flag are
 * kept in the drawer itself, so they can be set before load and are handed to whichever object is
 * created later. The queries and draw test m_spot before treating m_image as a still picture,
 * because a sheet has both.
 */
#include "support/UniversalDrawer.h"

#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/ResourceManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel drawer_log("Game.UniversalDrawer", log_bit_info);

const char* const params_prefix = "TODO: UniversalDrawer::set_animation_params: ";

// A drawer's path names a picture or an animation: the picture is only asked for where its file
// is, and never for a path that names the animation's file, so that an animation found next
// leaves no error about a missing or unreadable picture.
bool picture_file_at(const std::string& path) {
    const std::string a3d = ".a3d";
    // The size test keeps path.end() - 4 inside the string. Only the path's characters are
    // lowered, so "Star.A3D" counts as an animation file too.
    const bool animation_file =
        path.size() >= a3d.size() &&
        std::equal(a3d.begin(), a3d.end(), path.end() - a3d.size(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return !animation_file && popcap::image_file_exists_language_first(path);
}

} // namespace

UniversalDrawer::UniversalDrawer() = default;
UniversalDrawer::~UniversalDrawer() = default;

// Replaces whatever was loaded before but leaves the enabled flag alone. The sprite sheet is
// dropped as well, so set_animation_params has to be called again after each load that should play
// one.
bool UniversalDrawer::load(const std::string& path, lib::ImagesCache* cache, bool report) {
    popcap::Skin* skin = popcap::skin();
    m_image = !picture_file_at(path) ? nullptr
              : cache                ? cache->load_image(path)
              : skin                 ? skin->shared_image(path)
                                     : nullptr;
    m_spot.reset();
    m_a3d.reset();
    if (!m_image) {
        boost::shared_ptr<popcap::a3d::Animation> animation = cache  ? cache->load_a3d(path)
                                                              : skin ? skin->get_a3d_animation(path)
                                                                     : nullptr;
        // Without a cache a failed skin lookup falls back to the file itself: "fx/star" is tried
        // as "fx/star.a3d". With a cache its answer is final.
        if (!animation && !cache)
            animation =
                popcap::a3d::load_animation_or_log(path + ".a3d", popcap::a3d::texture_missing_log);
        if (animation) {
            m_a3d = boost::make_shared<popcap::a3d::AnimationRender>();
            m_a3d->set_animation(animation);
            // The new render object knows none of the earlier settings, so the stored ones are
            // applied here. A negative mode is not passed on.
            m_a3d->set_position(m_position);
            set_color(m_color);
            if (m_force_draw_mode >= 0)
                m_a3d->set_draw_mode(m_force_draw_mode);
        }
    }
    if (report && !m_image && !m_a3d)
        soft_check("UniversalDrawer \xed\xe5 \xf1\xec\xee\xe3 "
                   "\xe7\xe0\xe3\xf0\xf3\xe7\xe8\xf2\xfc \xed\xe8 m_a3d, "
                   "\xed\xe8 m_image \xef\xee \xef\xf3\xf2\xe8 = \"",
                   path, "\"");
    // An animation is sought only when there is no picture, so this is false only when both are
    // absent.
    return bool(m_image) != bool(m_a3d);
}

void UniversalDrawer::set_animation_params(const AnimationParams& params) {
    if (!m_image && !m_a3d) {
        lib::soft_check("UniversalDrawer::set_animation_params: \xed\xe5\xf2 \xed\xe8 m_a3d, "
                        "\xed\xe8 m_image");
        return;
    }
    if (!m_a3d) {
        // Each call builds a new spot, so playback state of an earlier one is lost, and the stored
        // position, colour and mode are copied in. The spot gets a raw image pointer; m_image
        // keeps the picture alive for it.
        m_spot = boost::make_shared<popcap::AnimationSpot>();
        if (params.num_rows != 0)
            lib::set_image_rows(m_image.get(), params.num_rows);
        m_spot->set_image(m_image.get());
        if (params.cycle_time > 0)
            m_spot->set_play_time(params.cycle_time);
        m_spot->set_loop(params.looped);
        m_spot->set_float_position(m_position.x, m_position.y);
        m_spot->set_color(m_color);
        m_spot->set_additive(m_force_draw_mode == 1);
        m_spot->set_visible(true);
        if (m_enabled)
            m_spot->play();
        return;
    }
    // An animation is not changed from here on. Each parameter that asks for something different
    // is only reported, and looped is compared with the animation's own setting.
    if (params.cycle_time != 0)
        lib::soft_check(std::string(params_prefix) + "cycle_time for a3d");
    if (params.num_rows != 0)
        lib::soft_check(std::string(params_prefix) + "num_rows for a3d");
    if (!m_a3d->has_animation() || m_a3d->is_looped() != params.looped)
        lib::soft_check(std::string(params_prefix) + "looped for a3d");
}

// Sets the play time of a sprite sheet. An animation keeps its own duration, and a positive time
// for it is only reported.
void UniversalDrawer::set_animation_cycle_time(float seconds) {
    if (m_spot)
        m_spot->set_play_time(seconds);
    if (m_a3d && seconds > 0)
        lib::soft_check("UniversalDrawer::set_animation_cycle_time for a3d not implemented!!!!!");
}

void UniversalDrawer::set_position(const math::Point2<float>& position) {
    m_position = position;
    if (m_a3d)
        m_a3d->set_position(position);
    if (m_spot)
        m_spot->set_float_position(position.x, position.y);
}

void UniversalDrawer::set_position(const math::Point2<int>& position) {
    m_position = math::Point2<float>(float(position.x), float(position.y));
    if (m_a3d)
        m_a3d->set_position(m_position);
    // The spot gets the integer point directly, while m_position holds the same value as floats
    // for the still picture and the animation.
    if (m_spot)
        m_spot->set_position(position);
}

void UniversalDrawer::set_color(const Sexy::Color& color) {
    m_color = color;
    if (m_a3d)
        m_a3d->set_color(color.m_red, color.m_green, color.m_blue, color.m_alpha);
    if (m_spot)
        m_spot->set_color(color);
}

// A still picture needs no call here, since draw reads m_force_draw_mode itself. A sprite sheet
// knows only additive or not, so any other mode is reported and drawn as not additive.
void UniversalDrawer::set_force_draw_mode(int mode) {
    m_force_draw_mode = mode;
    if (m_spot) {
        if (mode >= 0 && mode != Sexy::Graphics::DRAWMODE_NORMAL &&
            mode != Sexy::Graphics::DRAWMODE_ADDITIVE)
            lib::soft_check("m_force_draw_mode < 0 || m_force_draw_mode == "
                            "Graphics::DRAWMODE_NORMAL || m_force_draw_mode == "
                            "Graphics::DRAWMODE_ADDITIVE");
        m_spot->set_additive(mode == Sexy::Graphics::DRAWMODE_ADDITIVE);
    }
    if (m_a3d)
        m_a3d->set_draw_mode(mode);
}

void UniversalDrawer::enable() {
    m_enabled = true;
    if (m_spot)
        m_spot->play();
}

// Leaves the drawer disabled, and draw skips a disabled drawer, so nothing is shown until enable
// is called.
void UniversalDrawer::restart() {
    m_enabled = false;
    if (m_spot)
        m_spot->stop();
    if (m_a3d)
        m_a3d->set_time(0);
}

// A sprite sheet answers for itself, and an animation plays until it finishes. A still picture has
// no end, so it counts as playing while enabled.
bool UniversalDrawer::is_playing() const {
    if (m_spot)
        return m_spot->is_playing();
    if (m_a3d)
        return m_enabled && !m_a3d->is_finished();
    return m_enabled;
}

float UniversalDrawer::time() const {
    return m_spot ? m_spot->time() : m_a3d ? m_a3d->time() : 0.0f;
}

void UniversalDrawer::set_time(float seconds) {
    if (m_spot)
        m_spot->set_time(seconds);
    if (m_a3d)
        m_a3d->set_time(seconds);
}

float UniversalDrawer::duration() const {
    return m_spot ? m_spot->play_time() : m_a3d ? m_a3d->duration() : 0.0f;
}

bool UniversalDrawer::is_looped() const {
    bool looped = m_image && (!m_spot || m_spot->loop());
    if (m_a3d)
        looped = looped || m_a3d->is_looped();
    return looped;
}

// A still picture spans its full image size from m_position, matching where draw puts it.
math::Rect UniversalDrawer::bounding_box() const {
    if (m_image && !m_spot)
        return math::Rect(m_position.x, m_position.y, m_position.x + float(m_image->GetWidth()),
                          m_position.y + float(m_image->GetHeight()));
    if (m_spot)
        return m_spot->bounds();
    if (m_a3d)
        return m_a3d->out_box();
    return math::Rect();
}

void UniversalDrawer::update(float dt) {
    ProfileScope scope("UniversalDrawer::update()");
    if (!m_enabled)
        return;
    if (m_a3d)
        m_a3d->update(dt);
    if (m_spot)
        m_spot->update(dt);
}

void UniversalDrawer::draw(Sexy::Graphics& g) {
    ProfileScope scope("UniversalDrawer::draw()");
    if (!m_enabled)
        return;
    // The Graphics belongs to the caller, so mode, colour and colorize flag are saved and put back
    // after drawing. White needs no tint and leaves the colour state untouched.
    if (m_image && !m_spot) {
        const int old_mode = g.GetDrawMode();
        if (m_force_draw_mode >= 0)
            g.SetDrawMode(m_force_draw_mode);
        const bool tinted = m_color != Sexy::Color::White;
        const Sexy::Color old_color = g.GetColor();
        const bool old_colorize = g.GetColorizeImages();
        if (tinted) {
            g.SetColor(m_color);
            g.SetColorizeImages(true);
        }
        // Whole coordinates lose nothing in the cast to int and use DrawImage; (10, 20.5) goes
        // through DrawImageF.
        const bool whole =
            std::floor(m_position.x) == m_position.x && std::floor(m_position.y) == m_position.y;
        if (whole)
            g.DrawImage(m_image.get(), int(m_position.x), int(m_position.y));
        else
            g.DrawImageF(m_image.get(), m_position.x, m_position.y);
        if (tinted) {
            g.SetColor(old_color);
            g.SetColorizeImages(old_colorize);
        }
        g.SetDrawMode(old_mode);
    } else if (m_spot) {
        m_spot->draw(&g);
    }
    if (m_a3d)
        m_a3d->draw(g);
}

// Uses the same picture test as load. Unlike load, it asks for the animation even when a picture
// exists.
void preload(lib::ImagesCache& cache, const std::string& path) {
    if (picture_file_at(path))
        cache.load_image(path);
    cache.load_a3d(path);
}

} // namespace tarvo::game::gui
