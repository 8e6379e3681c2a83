/*
 * Plays, places and draws the flame of a light source and derives the light's intensity from it.
 * ObjLightSourceDrawer::update drives the rest: it picks an animation, lets ObjFireDrawer load and
 * advance the flame, checks again whether enough cycles have passed to move on, and then reads the
 * intensity curve at the flame's time. The two classes meet in the cycle counter, which runs on
 * across changes of animation, so the moment of a switch is kept as an absolute count. Drawing
 * only shows what the last update loaded and positioned, so an update has to come first.
 */
#include "Gui/scene/objects/ObjLightSourceDrawer.h"

#include "Core/ObjImagesCache.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/objects/ObjShape.h"
#include "Gui/scene/objects/TransformImage.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/PresentationData.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/DrawingFunctions.h"

#include <cmath>
#include <string>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel fire_log("Game::ObjFireDrawer", log_bit_info);
[[maybe_unused]] LogChannel light_source_log("Game::ObjLightSourceDrawer", log_bit_info);

using popcap::config_debug_out;
popcap::ConfigValueReadOnly<bool>
    config_disable_fire_draw("debug/@obj_fire_drawer_disable_fire_draw", false);
popcap::ConfigValueReadOnly<bool> config_fire_debug_out("debug/@obj_fire_drawer_debug_out", false);

const logic::LightSourceAnimation*
animation_at(const boost::shared_ptr<logic::LightSourcePresentationData>& data,
             std::uint32_t index) {
    // The bound check also catches no_animation, so callers can pass the current index without
    // testing it first.
    if (!data || index >= data->light_source_animations.size())
        return nullptr;
    return &data->light_source_animations[index];
}

// Whole durations in the render's time; 0 for a zero duration.
long whole_cycles(const popcap::a3d::AnimationRender& render) {
    // The render's time can run past its duration, so the cycle number comes from a division: time
    // 2.5 with duration 1 gives 2.
    const float duration = render.duration();
    return duration > 0 ? long(std::floor(render.time() / duration)) : 0;
}

} // namespace

float KeyCurve::value(float x) const {
    if (m_keys.empty())
        return 0.0f;
    // upper_bound finds the first key strictly after x, so an x equal to a key takes that key as
    // the left end and returns its value exactly.
    const auto next = m_keys.upper_bound(x);
    if (next == m_keys.end())
        return m_keys.rbegin()->second;
    if (next == m_keys.begin())
        return next->second;
    const auto before = std::prev(next);
    // Map keys are distinct, so the divisor is above zero. With value 0 at key 0 and 1 at key 2, x
    // = 0.5 gives 0 + 0.5 * 1 / 2 = 0.25.
    return before->second +
           (x - before->first) * (next->second - before->second) / (next->first - before->first);
}

std::int32_t wrap_index(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (high - low <= 0)
        return value;
    // The range is shifted to start at 0 for the two-argument overload and shifted back
    // afterwards. With low 0 and high 3, a value of 3 comes back as 0, which is how the last
    // animation is followed by the first.
    return low + wrap_index(int(value - low), int(high - low));
}

ObjFireDrawer::ObjFireDrawer() = default;
ObjFireDrawer::~ObjFireDrawer() = default;

// The cycle count survives a reset, because the owner's switch threshold is measured against it.
// The update with a zero step loads and places the new flame at once, so it can be drawn before
// the next regular update.
void ObjFireDrawer::reset(popcap::Control* control, ObjInterface& obj, std::uint32_t index) {
    m_spot.reset();
    m_render.reset();
    m_name.clear();
    update(control, obj, index, 0.0f);
}

// Fills at most one of m_spot and m_render. If there is no desktop or neither form of the file
// loads, both stay empty and update() tries again on its next call.
void ObjFireDrawer::load(popcap::Control* control, const std::string& file_name,
                         std::int32_t num_rows, bool additive, float play_time) {
    SceneDesktop* desktop = scene_desktop(control);
    if (!desktop)
        return;
    core::ObjImagesCache& cache = desktop->obj_images_cache();
    // An animation wins over a picture; a name with another extension is a picture only (read as
    // an animation it would only log a damaged file).
    const std::string ext = to_lower_copy(path_ext(file_name));
    const auto animation = ext.empty() || ext == ".a3d"
                               ? cache.load_a3d(core::objects_image_path(file_name))
                               : nullptr;
    const boost::shared_ptr<Sexy::Image> image =
        animation ? nullptr : cache.load_object_image(file_name);
    if (animation) {
        m_render.reset(new popcap::a3d::AnimationRender);
        m_render->set_animation(animation);
    } else if (image) {
        // The row count is set on the image itself, and update() later reads the cel size from
        // that image to place the flame.
        lib::set_image_rows(image.get(), num_rows);
        m_spot.reset(new popcap::AnimationSpot);
        m_spot->set_image(image.get());
        m_spot->set_play_time(play_time);
        m_spot->set_additive(additive);
        m_spot->set_loop(true);
        m_spot->play();
    }
}

// The early exits differ: without presentation data or an ObjShape the flame is left as it was, a
// light that is off drops it, and a missing animation entry keeps the old one.
void ObjFireDrawer::update(popcap::Control* control, ObjInterface& obj, std::uint32_t index,
                           float dt) {
    const boost::shared_ptr<logic::PresentationData> presentation = obj.presentation_data();
    const boost::shared_ptr<logic::LightSourcePresentationData> light = obj.light_source_data();
    const logic::LightSourceAnimation* animation = animation_at(light, index);
    const auto* shape = dynamic_cast<const ObjShape*>(obj.shape().get());
    if (!presentation || !shape)
        return;
    const bool light_on = obj.is_light_on();
    if (!light_on) {
        m_spot.reset();
        m_render.reset();
        m_name.clear();
        return;
    }
    if (!animation)
        return;
    // The index is compared as well as the name, since two entries may use the same file with
    // different rows, play time or blending.
    if (animation->file_name != m_name || std::int32_t(index) != m_index) {
        m_spot.reset();
        m_render.reset();
        m_index = std::int32_t(index);
        m_name = animation->file_name;
    }
    if (!has_flame())
        load(control, animation->file_name, animation->num_rows, animation->additive,
             animation->play_time);

    const logic::ObjDrawingParams& transform = obj.placement().extra_drawing_params;
    const float s = transform.scale;
    const bool flip = flips_horizontally(transform);
    const math::Point2<float> fire_point =
        presentation->light_source ? presentation->light_source->fire_point : math::Point2<float>();
    const math::Point2<float> f = shape->map_point(fire_point);
    math::Point2<float> j(animation->junction_point.x, animation->junction_point.y);
    // Flame and object keep in step when they share a cycle length.
    const bool in_step = obj.presentation_duration() == cycle_length();

    if (m_spot) {
        const Sexy::Image* image = m_spot->image();
        const float w = float(image->GetCelWidth());
        const float h = float(image->GetCelHeight());
        // Mirroring moves the junction point to the other side of the cel: in a cel 40 wide, x =
        // 10 becomes 30.
        if (flip)
            j.x = w - j.x;
        m_spot->set_mirror(flip);
        m_spot->set_scale(s);
        // Scaled about its centre, the junction point sits on the fire point.
        m_spot->set_float_position(f.x - j.x * s - w * (1 - s) * 0.5f,
                                   f.y - j.y * s - h * (1 - s) * 0.5f);
        const float before = m_spot->time();
        if (in_step)
            set_cycle_time(obj.presentation_time());
        else
            m_spot->update(dt);
        // Time going backwards means that the looping spot has wrapped, for example from 0.9 to
        // 0.1. One update counts one cycle at most, however large dt is.
        if (m_spot->time() < before)
            ++m_cycles;
    } else if (m_render) {
        // The render's junction point is measured from its origin rather than from a cel's edge,
        // so mirroring negates it and no centre correction is needed.
        if (flip)
            j.x = -j.x;
        m_render->set_mirror(flip);
        m_render->set_scale(s);
        m_render->set_position(f.x - j.x * s, f.y - j.y * s);
        const float before = m_render->time();
        const long cycles_before = whole_cycles(*m_render);
        if (in_step)
            set_cycle_time(obj.presentation_time());
        else
            m_render->update(dt);
        // A cycle can end in two ways here: the time jumps back, as when it follows the object's,
        // or it runs on past a multiple of the duration, as from 0.9 to 1.1 with duration 1.
        if (m_render->time() < before || whole_cycles(*m_render) != cycles_before)
            ++m_cycles;
    }
}

void ObjFireDrawer::draw(Sexy::Graphics& g) {
    if (!config_disable_fire_draw.value()) {
        if (m_spot)
            m_spot->draw(&g);
        else if (m_render)
            m_render->draw(g);
    }
    // The overlay is independent of the switch above, so it can show a flame whose drawing is
    // disabled. has_flame() also guarantees that m_render is set below whenever m_spot is not.
    if (!config_fire_debug_out.value() || !has_flame())
        return;
    const math::Rect b = box();
    g.SetColor(Sexy::Color(0, 0, 0));
    g.DrawRect(int(b.x0), int(b.y0), int(b.x1) - int(b.x0), int(b.y1) - int(b.y0));
    for (int y = int(b.y0); y < int(b.y1); ++y) {
        for (int x = int(b.x0); x < int(b.x1); ++x) {
            const math::PointF p{float(x), float(y)};
            const int visibility =
                m_spot ? lib::pixel_visibility(*m_spot, p) : lib::pixel_visibility(*m_render, p);
            if (visibility == 0)
                continue;
            // The visibility serves as alpha, so fainter pixels of the flame give fainter dots on
            // the black-framed box.
            g.SetColor(Sexy::Color(255, 255, 255, visibility));
            g.FillRect(x, y, 1, 1);
        }
    }
}

math::Rect ObjFireDrawer::box() const {
    if (m_spot)
        return m_spot->bounds();
    if (m_render)
        return m_render->out_box();
    return math::Rect();
}

float ObjFireDrawer::cycle_length() const {
    if (m_spot)
        return m_spot->play_time();
    if (m_render)
        return m_render->duration();
    return 0.0f;
}

float ObjFireDrawer::cycle_time() const {
    if (m_spot)
        return m_spot->time();
    if (m_render) {
        const float duration = m_render->duration();
        // The intensity curve is read at a time within one cycle, so a running time is folded
        // back: 5 with duration 2 gives 1. A zero duration would make fmod return NaN.
        return duration > 0 ? std::fmod(m_render->time(), duration) : 0.0f;
    }
    return 0.0f;
}

void ObjFireDrawer::set_cycle_time(float t) {
    if (m_spot)
        m_spot->set_time(t);
    else if (m_render)
        m_render->set_time(t);
}

ObjLightSourceDrawer::ObjLightSourceDrawer(popcap::Control* control) : m_control(control) {}

void ObjLightSourceDrawer::update(ObjInterface& obj, float dt) {
    const auto data = obj.light_source_data();
    if (!data)
        return;
    // The fire drawer needs a valid index. no_animation is beyond the list too, so this also
    // covers the first update and the one after the light comes back on.
    if (m_animation_index >= data->light_source_animations.size())
        choose_animation(obj);
    m_fire.update(m_control, obj, m_animation_index, dt);
    // The second check runs after the flame has advanced, so a cycle completed just now can switch
    // the animation in the same update, and the intensity below already belongs to the new one.
    choose_animation(obj);
    if (!obj.is_light_on())
        m_intensity = 0.0f;
    else
        m_intensity =
            m_intensity_curve.empty() ? 1.0f : m_intensity_curve.value(m_fire.cycle_time());
}

void ObjLightSourceDrawer::choose_animation(ObjInterface& obj) {
    const auto data = obj.light_source_data();
    if (!obj.is_light_on() || !data) {
        m_animation_index = no_animation;
        return;
    }
    const auto count = std::int32_t(data->light_source_animations.size());
    if (m_animation_index >= std::uint32_t(count)) {
        set_animation(obj, 0);
        m_switch_at = next_switch(obj);
    }
    // The index steps on cyclically, 0, 1, 2, 0 for three animations. With a single animation it
    // wraps to itself, set_animation() leaves the flame playing, and only the threshold moves.
    if (std::uint32_t(m_fire.cycles()) >= m_switch_at) {
        set_animation(obj,
                      std::uint32_t(wrap_index(std::int32_t(m_animation_index) + 1, 0, count)));
        m_switch_at = next_switch(obj);
    }
}

std::uint32_t ObjLightSourceDrawer::next_switch(ObjInterface& obj) const {
    const auto data = obj.light_source_data();
    if (!data)
        return 0;
    const auto& ranges = data->animations_changing;
    if (m_animation_index >= ranges.size() || ranges.size() != data->light_source_animations.size())
        return 0;
    const logic::AnimationChanging& range = ranges[m_animation_index];
    // The catalogue does not order the bounds; a maximum below the minimum means the minimum.
    const std::int32_t spread = range.times_max - range.times_min + 1;
    // With bounds 2 and 4 the spread is 3, so a random 7 adds 7 % 3 = 1 and gives 3 cycles. The
    // test on spread also prevents a modulo by zero.
    const std::int32_t times = range.times_min + (spread > 0 ? os::rand() % spread : 0);
    // Adding the cycles already done makes the threshold absolute: 3 more cycles after 10 means a
    // switch at 13.
    return std::uint32_t(times + m_fire.cycles());
}

// The curve is rebuilt along with the flame because its keys are times within that animation's
// cycle. Without lighting keys it stays empty, which update() treats as full intensity.
void ObjLightSourceDrawer::set_animation(ObjInterface& obj, std::uint32_t index) {
    if (index == m_animation_index)
        return;
    m_animation_index = index;
    m_intensity_curve.clear();
    if (const logic::LightSourceAnimation* animation = animation_at(obj.light_source_data(), index))
        for (const auto& key : animation->lighting_animation)
            m_intensity_curve.set_key(key.first, key.second);
    m_fire.reset(m_control, obj, index);
}

void ObjLightSourceDrawer::draw_below(Sexy::Graphics& g, ObjInterface& obj) {
    // Without a flame nothing is drawn: the object is not asked.
    if (!m_fire.has_flame() || !obj.is_light_on())
        return;
    const auto presentation = obj.presentation_data();
    if (presentation && presentation->light_source &&
        presentation->light_source->draw_order == logic::presentation_data::LightSource::below_obj)
        m_fire.draw(g);
}

void ObjLightSourceDrawer::draw_above(Sexy::Graphics& g, ObjInterface& obj) {
    // draw_below() tests the same draw_order for the other value, so at most one of the two draws
    // the flame.
    if (m_fire.has_flame() && obj.is_light_on()) {
        const auto presentation = obj.presentation_data();
        if (presentation && presentation->light_source &&
            presentation->light_source->draw_order ==
                logic::presentation_data::LightSource::above_obj)
            m_fire.draw(g);
    }
    // The debug text does not depend on the flame, so it also appears for a light that is off,
    // where the index reads 4294967295, the value of no_animation.
    if (!config_debug_out.value())
        return;
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->font("DebugFont") : nullptr;
    if (!font)
        return;
    const math::Point2<float> at = obj.placement().position;
    g.SetFont(font);
    g.SetColor(Sexy::Color(255, 255, 255));
    const int x = int(at.x);
    g.DrawString(L"state_index = " + std::to_wstring(m_animation_index), x, int(at.y));
    g.DrawString(L"intensity = " + std::to_wstring(m_intensity), x, int(at.y + 30));
    g.DrawString(L"time = " + std::to_wstring(m_fire.cycle_time()), x, int(at.y + 60));
}

} // namespace tarvo::game::gui
