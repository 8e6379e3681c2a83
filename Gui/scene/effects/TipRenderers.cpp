/*
 * Runs two hints that point the player to something in the scene. The loupe copies the scene
 * around its target into a texture once, plays an animation with it over the object and may take
 * the cursor and the control from the player until it is destroyed. The contour stars are laid out
 * once and then shifted in each update by as much as their object or place has moved on the
 * screen. Objects are held through weak pointers that are locked anew at each use, and a hint tied
 * to an object is finished once that object is gone. The factories at the end gather the picture,
 * scale and position that the constructors need.
 */
#include "Gui/scene/effects/TipRenderers.h"

#include "Gui/render/DrawKeys.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"
#include "base/log/Log.h"
#include "logic/game/CursorManager.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/scene/MaterialObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

LogChannel tip_loupe_log("Lantern.TipLoupeRenderer", log_bit_info);

const char* const loupe_node = "menu/game/tip/loupe";
const char* const loupe_animation_path = "data/Gui/Game/Tip/Loupe/animation.a3d";
// The texture of the loupe animation that the constructor replaces with its snapshot of the scene.
const char* const loupe_texture = "PRINTSCREEN";
const char* const loupe_sound = "data/Sound/Game/Tip/loupe/start";
const char* const stars_sound = "data/Sound/Game/Tip/stars_by_contour/start";
const std::int32_t loupe_order = draw_keys::tip_loupe_order;
const std::int32_t stars_order = draw_keys::tip_stars_by_contour_order;

// The live object of a live renderer; empty otherwise.
boost::shared_ptr<logic::MaterialObj> target_obj(const boost::weak_ptr<ObjRenderer>& target) {
    // The result is also empty when the object is not a MaterialObj, so the hints treat such a
    // target as one that has gone.
    const boost::shared_ptr<ObjRenderer> renderer = target.lock();
    return renderer ? boost::dynamic_pointer_cast<logic::MaterialObj>(renderer->object().lock())
                    : boost::shared_ptr<logic::MaterialObj>();
}

P box_centre(ObjRenderer& renderer) {
    const math::Rect box = renderer.obj_drawer().visible_box();
    return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
}

// Without a desktop or a game there is nothing to convert with, and the point comes back
// unchanged.
P scene_position(popcap::Control* control, int window, int plane, const P& at) {
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    return game ? scene_to_screen(*game, window, plane, at) : at;
}

} // namespace

// Each value starts from the struct's default, which also serves as the fallback for its key. The
// skin is read again on each call, so loupe_fits() and a loupe created later each do their own
// reading.
TipLoupeSettings read_tip_loupe_settings() {
    TipLoupeSettings s;
    popcap::Skin* common = popcap::common_skin();
    if (!common)
        return s;
    s.hide_cursor = common->bool_value(loupe_node, "hide_cursor", s.hide_cursor);
    s.hiding_time = common->float_value(loupe_node, "hiding_time", s.hiding_time);
    s.cancel_by_click_time_min =
        common->float_value(loupe_node, "cancel_by_click_time_min", s.cancel_by_click_time_min);
    const std::string size = common->string_value(loupe_node, "increasing_fragment_size", "");
    // An empty string is not parsed, so that the default size survives a missing key.
    if (!size.empty())
        s.increasing_fragment_size = lib::string_to_vector2i(size, true);
    return s;
}

// TipLoupeRenderer

struct TipLoupeRenderer::Impl {
    logic::GamePacketClient client;
    boost::weak_ptr<ObjRenderer> target;
    popcap::a3d::AnimationRender animation;
    TipLoupeSettings settings;
    bool hiding = false;
    float hiding_progress = 0;
};

TipLoupeRenderer::TipLoupeRenderer(popcap::Control* control,
                                   const boost::weak_ptr<ObjRenderer>& target)
    : BasicGameRenderer(control, 0, 0), m(std::make_unique<Impl>()) {
    // The layer and order given to the base are placeholders, replaced below once the target
    // proves alive. If the target is gone or the animation does not load, no animation is set and
    // is_finished() is true from the start.
    m->target = target;
    m->settings = read_tip_loupe_settings();
    SceneDesktop* desktop = scene_desktop(control);
    if (desktop)
        m->client.set_sender(desktop->scene_packet_sender());
    m->client.subscribe(logic::GamePacketType::scene_click, [this](const logic::GameAction&) {
        // A click counts only once the animation has played for the minimum time; it then starts
        // the fade in update() and does not remove the loupe at once.
        if (m->animation.time() >= m->settings.cancel_by_click_time_min) {
            m->hiding = true;
            m->hiding_progress = 0;
        }
    });
    const boost::shared_ptr<ObjRenderer> renderer = target.lock();
    const boost::shared_ptr<logic::MaterialObj> obj = target_obj(target);
    if (renderer && obj) {
        layer = obj->placement().plane_index;
        order = loupe_order;
        const popcap::a3d::AnimationPtr animation = popcap::a3d::load_animation_or_log(
            loupe_animation_path, popcap::a3d::texture_missing_log);
        if (animation) {
            const P centre = box_centre(*renderer);
            const math::Vector2<int> size = m->settings.increasing_fragment_size;
            auto snapshot = boost::make_shared<Sexy::MemoryImage>();
            // At least 1 by 1, so a zero or negative size from the skin still makes a valid image.
            snapshot->Create(std::max(size.x, 1), std::max(size.y, 1));
            snapshot->Clear();
            if (desktop) {
                Sexy::Graphics g(snapshot.get());
                // Shifts the scene so that the object's centre falls on the middle of the
                // snapshot. With a size of 200 by 160 and a centre of (500.7, 300.2) the shift is
                // (-400, -220), which brings the screen point (500, 300) to (100, 80).
                g.Translate(size.x / 2 - int(std::trunc(centre.x)),
                            size.y / 2 - int(std::trunc(centre.y)));
                desktop->draw_scene_picture(g);
            }
            // The snapshot is never taken again: the loupe goes on showing the scene as it was
            // when the hint began, even if the object moves.
            animation->set_texture(loupe_texture, snapshot);
            m->animation.set_animation(animation);
            m->animation.set_position(centre);
            if (m->settings.hide_cursor && desktop) {
                // Both are given back only in the destructor, so the player stays without control
                // during the fade too, and for as long as anyone keeps the finished renderer
                // alive.
                desktop->set_player_has_control(false);
                if (logic::CursorManager* cursors = desktop->scene_cursors())
                    cursors->hide();
            }
        }
    }
    popcap::play_random_sound_variant(loupe_sound, false);
}

TipLoupeRenderer::~TipLoupeRenderer() {
    // The click handler captures this, so it has to be cut off before the members go.
    m->client.disconnect_all();
    if (m->settings.hide_cursor)
        if (SceneDesktop* desktop = scene_desktop(control)) {
            if (logic::CursorManager* cursors = desktop->scene_cursors())
                cursors->show();
            desktop->set_player_has_control(true);
        }
}

// Ends for any of four reasons: there is no animation, it has played to its end, the target is
// gone, or the fade after a click is complete.
bool TipLoupeRenderer::is_finished() {
    return !m->animation.has_animation() || m->animation.is_finished() || !target_obj(m->target) ||
           (m->hiding && m->hiding_progress >= 1);
}

void TipLoupeRenderer::draw(Sexy::Graphics& g) {
    m->animation.draw(g);
}

void TipLoupeRenderer::draw_under(Sexy::Graphics&) {}

void TipLoupeRenderer::update(float dt) {
    if (m->hiding) {
        // A hiding time of 0 or less completes the fade in one update and avoids the division.
        // With a time of 0.4 and dt = 0.1 each update adds 0.25, so the first one draws with alpha
        // int(0.75 * 255) = 191.
        m->hiding_progress += m->settings.hiding_time > 0 ? dt / m->settings.hiding_time : 1.0f;
        m->hiding_progress = std::min(m->hiding_progress, 1.0f);
        m->animation.set_color(255, 255, 255, int((1 - m->hiding_progress) * 255));
    }
    // Follows the object as it moves; once the renderer is gone the animation keeps its last
    // place.
    if (const boost::shared_ptr<ObjRenderer> renderer = m->target.lock())
        m->animation.set_position(box_centre(*renderer));
    m->animation.update(dt);
}

bool TipLoupeRenderer::visible_while_paused() const {
    return true;
}

bool TipLoupeRenderer::is_hiding() const {
    return m->hiding;
}

float TipLoupeRenderer::hiding_progress() const {
    return m->hiding_progress;
}

popcap::a3d::AnimationRender& TipLoupeRenderer::animation() {
    return m->animation;
}

// TipStarsByContourRenderer

struct TipStarsByContourRenderer::Impl {
    // follows_object decides which fields count: target when it is true, otherwise the window,
    // plane and place. last_position is the screen position the stars have been shifted to so far.
    boost::weak_ptr<ObjRenderer> target;
    bool follows_object = false;
    int window_index = 0;
    int plane_index = 0;
    P place_position;
    P last_position;
};

TipStarsByContourRenderer::TipStarsByContourRenderer(popcap::Control* control, StarList stars,
                                                     const boost::weak_ptr<ObjRenderer>& target)
    : EffectRendererSimple(control, std::move(stars), 0, stars_order), m(std::make_unique<Impl>()) {
    m->target = target;
    m->follows_object = true;
    // If the renderer is already gone the layer stays 0, and is_finished() is true at once.
    if (const boost::shared_ptr<ObjRenderer> renderer = target.lock())
        layer = renderer->layer;
    // Taken after the target and the mode are set, because position() reads both. Starting from
    // the current position keeps the first update from shifting stars whose target has not moved.
    m->last_position = position();
    popcap::play_random_sound_variant(stars_sound, false);
}

TipStarsByContourRenderer::TipStarsByContourRenderer(popcap::Control* control, StarList stars,
                                                     int window_index, int plane_index,
                                                     const P& place_position)
    : EffectRendererSimple(control, std::move(stars), plane_index, stars_order),
      m(std::make_unique<Impl>()) {
    m->window_index = window_index;
    m->plane_index = plane_index;
    m->place_position = place_position;
    m->last_position = position();
    popcap::play_random_sound_variant(stars_sound, false);
}

TipStarsByContourRenderer::~TipStarsByContourRenderer() = default;

P TipStarsByContourRenderer::position() const {
    if (!m->follows_object)
        return scene_position(control, m->window_index, m->plane_index, m->place_position);
    const boost::shared_ptr<logic::MaterialObj> obj = target_obj(m->target);
    // With the object gone there is no position to give; is_finished() reports the end in the same
    // case.
    if (!obj)
        return {0, 0};
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    return game ? placement_to_screen(*game, obj->placement()) : obj->placement().position;
}

bool TipStarsByContourRenderer::is_finished() {
    // The stars may still be in flight, but without their object they end at once. Otherwise the
    // base class decides.
    if (m->follows_object && !target_obj(m->target))
        return true;
    return EffectRendererSimple::is_finished();
}

void TipStarsByContourRenderer::update(float dt) {
    EffectRendererSimple::update(dt);
    const P p = position();
    // Only the difference is applied, so the stars keep their own flight: from (100, 50) to (104,
    // 47) they all shift by (4, -3).
    effect().move_by({p.x - m->last_position.x, p.y - m->last_position.y});
    m->last_position = p;
}

// Factories

boost::shared_ptr<TipLoupeRenderer> create_tip_loupe(popcap::Control* control,
                                                     const boost::weak_ptr<ObjRenderer>& target) {
    return boost::make_shared<TipLoupeRenderer>(control, target);
}

bool loupe_fits(ObjRenderer& renderer) {
    const math::Vector2<int> size = read_tip_loupe_settings().increasing_fragment_size;
    const math::Rect box = renderer.obj_drawer().visible_box();
    // The whole visible box has to fit, and an equal size passes. A fragment of 200 by 160 takes a
    // box of 180 by 160 but not one of 180 by 170.
    return float(size.x) >= box.x1 - box.x0 && float(size.y) >= box.y1 - box.y0;
}

boost::shared_ptr<TipStarsByContourRenderer>
create_tip_stars_for_object(popcap::Control* control, const boost::weak_ptr<ObjRenderer>& target,
                            const logic::MaterialObj& obj) {
    const boost::shared_ptr<ObjRenderer> renderer = target.lock();
    if (!renderer)
        return {};
    // Needed only to find the outline and released on return; the stars show a picture of their
    // own.
    const boost::shared_ptr<Sexy::MemoryImage> image =
        presentation_snapshot(renderer->obj_drawer());
    if (!image)
        return {};
    // obj supplies just the scale, while the picture and its corner come from the target, so obj
    // has to be the target's own object for the outline to match.
    StarList stars = make_tip_stars(*image, contour_factor(obj.placement().drawing_params),
                                    presentation_top_left(renderer->obj_drawer()));
    return boost::make_shared<TipStarsByContourRenderer>(control, std::move(stars), target);
}

boost::shared_ptr<TipStarsByContourRenderer> create_tip_stars_at(popcap::Control* control,
                                                                 const Sexy::Image* image,
                                                                 int window_index, int plane_index,
                                                                 const P& position, float factor) {
    // Callers have to expect an empty pointer here, as from create_tip_stars_for_object().
    if (!image)
        return {};
    // The position is used twice: as the place where the outline is laid out and as the scene
    // point whose movement the stars follow.
    return boost::make_shared<TipStarsByContourRenderer>(
        control, make_tip_stars(*image, factor, position), window_index, plane_index, position);
}

} // namespace tarvo::game::gui
