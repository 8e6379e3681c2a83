/*
 * Plays a presentation's 3D animation, tinted, mirrored and scaled for its object. The animation
 * comes from the data prepared ahead or, failing that, is loaded by update; until there is one,
 * drawing does nothing and the box, hit and timing queries give empty answers. update works out
 * the colour and advances the time, and draw applies that colour at the given position. The drawer
 * also answers the packet that asks whether effects are done, from its playing time.
 */
#include "Gui/scene/presentation/PresentationDrawerA3d.h"
#include "Gui/render/BasicRenderer.h"

#include "Gui/render/GameInterface.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/TransformImage.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel a3d_log("Game.PresentationDrawerA3D", log_bit_info);

using popcap::config_debug_out;

using P = math::Point2<float>;

std::string animation_path(const logic::PresentationData& data) {
    return presentation_image_path(data) + ".a3d";
}

boost::shared_ptr<popcap::a3d::AnimationRender>
new_render(const boost::shared_ptr<popcap::a3d::Animation>& animation) {
    // A render of its own lets each drawer keep its own time, position and colour, even when
    // drawers share one loaded animation.
    auto render = boost::make_shared<popcap::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

float overlap_area(const math::Rect& a, const math::Rect& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    // Both sides are tested because two negative ones, from boxes apart on both axes, would
    // multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// The share of the other object's box that the torch light covers, as 0..255; -1 when it cannot
// be told (no such object, no light, an empty box).
int torch_coverage(GameInterface& gi, const logic::presentation_data::ColorDependence& dependence) {
    ObjDrawer* other = gi.obj_drawer(dependence.obj_data_id);
    const LightImage light = gi.light_image();
    if (!other || !light.image)
        return -1;
    const math::Rect box = other->visible_box();
    const math::Rect lit = math::Rect::from_xywh(light.position.x, light.position.y,
                                                 light.image->GetWidth(), light.image->GetHeight());
    // The share is taken of the largest overlap the two sizes allow, so a small light wholly
    // inside a big box counts as full. A box of 100 by 50 and a light of 80 by 80 allow 80 * 50 =
    // 4000; an overlap of 40 by 50 is half of that and gives 127.
    const float most =
        std::min(box.x1 - box.x0, lit.x1 - lit.x0) * std::min(box.y1 - box.y0, lit.y1 - lit.y0);
    // The negated form also refuses a NaN area, which a test for most <= 0 would let through.
    if (!(most > 0))
        return -1;
    return int(overlap_area(box, lit) / most * 255.0f);
}

} // namespace

PresentationDrawerA3D::PresentationDrawerA3D() : m_packet_client(game_packet_sender()) {
    m_packet_client.subscribe(
        logic::GamePacketType::query_effects_done,
        [this](const logic::GameAction& packet) { on_query_effects_done(packet); });
}

PresentationDrawerA3D::~PresentationDrawerA3D() {
    // The handler holds this drawer's pointer, so the subscription must end before the members it
    // reads are destroyed.
    m_packet_client.disconnect_all();
}

void PresentationDrawerA3D::set_precompute_data(const presentation_drawer::PrecomputeData& data) {
    PresentationDrawer::set_precompute_data(data);
    // The path comes from the presentation data, so that must be set before this call; without it
    // only the transform is taken over.
    if (!m_presentation_data)
        return;
    // The prepared cache is read only here: the worker is done with it.
    auto& prepared = const_cast<presentation_drawer::PrecomputeData&>(data);
    // When this load gives nothing, m_animation stays as it was, and update tries to load if it is
    // still empty.
    if (auto animation = prepared.m_cache.load_a3d(animation_path(*m_presentation_data)))
        m_animation = new_render(animation);
}

void PresentationDrawerA3D::restart() {
    if (m_animation)
        m_animation->set_time(0);
}

void PresentationDrawerA3D::draw(Sexy::Graphics& g, const P& pos) {
    if (!m_animation)
        return;
    m_animation->set_position(pos);
    m_animation->set_color(m_color.m_red, m_color.m_green, m_color.m_blue, m_color.m_alpha);
    m_animation->draw(g);
    if (!config_debug_out.value())
        return;
    if (popcap::Skin* skin = popcap::skin())
        if (Sexy::Font* font = skin->find_font("DebugFont")) {
            g.SetFont(font);
            g.SetColor(Sexy::Color(255, 255, 255));
            g.DrawString(L"animation_3d->time = " + std::to_wstring(m_animation->time()),
                         int(pos.x), int(pos.y));
        }
}

math::Rect PresentationDrawerA3D::bounding_box(const P& pos) {
    if (!m_animation)
        return math::Rect();
    // The box depends on the render's position, which is moved for the question and then put back,
    // so asking does not disturb the drawing state.
    const P previous = m_animation->position();
    m_animation->set_position(pos);
    const math::Rect box = m_animation->out_box();
    m_animation->set_position(previous);
    return box;
}

unsigned PresentationDrawerA3D::hit_test(const P& point) {
    if (!m_animation)
        return 0;
    const P previous = m_animation->position();
    // The point is relative to the object, so the render is asked as if it stood at the origin.
    m_animation->set_position(P(0, 0));
    const int visibility = lib::pixel_visibility(*m_animation, point);
    m_animation->set_position(previous);
    // A negative visibility counts as a miss; cast directly, -1 would become a huge unsigned
    // value.
    return unsigned(std::max(visibility, 0));
}

P PresentationDrawerA3D::flip_point(const P& point) {
    // Mirrors about the object's position: (10, 5) flipped horizontally becomes (-10, 5).
    return P(flips_horizontally(m_transform) ? -point.x : point.x,
             m_transform.carried_flag_3 ? -point.y : point.y);
}

void PresentationDrawerA3D::update(GameInterface& gi, float dt, lib::ImagesCache* cache) {
    // Kept for the effects query, which arrives as a packet without the game interface at hand.
    m_min_play_time = gi.a3d_play_time_min_before_level_complete();
    if (!m_presentation_data)
        return;
    const logic::PresentationData& data = *m_presentation_data;
    if (!m_animation) {
        const std::string path = animation_path(data);
        auto animation =
            cache ? cache->load_a3d(path) : popcap::a3d::load_animation_or_log(path, 1);
        // After a failed load m_animation stays empty, so the next update tries again.
        if (!animation)
            return;
        m_animation = new_render(animation);
    }
    m_animation->set_mirror(flips_horizontally(m_transform));
    m_animation->set_scale(m_transform.scale);

    m_color = Sexy::Color(255, 255, 255, 255);
    if (data.color_dependence) {
        // Starts fully transparent, so an animation that depends on the torch stays unseen when
        // the coverage cannot be told (-1).
        m_color = Sexy::Color(0, 0, 0, 0);
        const int k = torch_coverage(gi, *data.color_dependence);
        // An additive picture is dimmed through its colour, any other through its alpha: a
        // coverage of 127 gives (127, 127, 127, 255) or (255, 255, 255, 127).
        if (k >= 0)
            m_color = data.additive ? Sexy::Color(k, k, k, 255) : Sexy::Color(255, 255, 255, k);
    }

    float factor = 1.0f;
    // The cursor's speed may set the pace: a factor of 0.5 turns a step of 0.02 s into 0.01 s of
    // animation.
    if (data.playing_speed_dependence)
        factor = data.playing_speed_dependence->playing_speed(gi.cursor_speed());
    m_animation->update(factor * dt);
}

float PresentationDrawerA3D::animation_duration() const {
    return m_animation ? m_animation->duration() : 0.0f;
}

float PresentationDrawerA3D::animation_time() const {
    return m_animation ? m_animation->time() : 0.0f;
}

bool PresentationDrawerA3D::play_finished() const {
    // An animation that is not loaded does not count as played to its end.
    return m_animation && m_animation->is_finished();
}

void PresentationDrawerA3D::on_query_effects_done(const logic::GameAction& packet) const {
    // Passes false only while the animation is still running and short of the minimum time. With a
    // minimum of 2 s it is false at 1.5 s and true from 2 s on, even if the animation goes on;
    // without an animation it is true at once, so a failed load does not hold up the answer.
    answer_effects_query(packet, !(m_animation && !m_animation->is_finished() &&
                                   m_animation->time() < m_min_play_time));
}

} // namespace tarvo::game::gui
