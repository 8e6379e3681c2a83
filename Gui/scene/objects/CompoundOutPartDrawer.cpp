/*
 * Draws, measures and hit-tests one part of a compound presentation, held either as a still
 * picture or as an animation. A part starts shown; restart plays an animation from time zero or
 * fades a picture in, and update turns appearing into shown when the fade is over. draw, hit_test
 * and box take the compound's position and add the part's offset through image_position or
 * render_position, so the three agree on where a mirrored part lies. Those two differ because a
 * mirrored picture is placed with the help of its size and an animation is not.
 */
#include "Gui/scene/objects/CompoundOutPartDrawer.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/objects/TransformImage.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "animation/AnimationRender.h"
#include "base/log/Log.h"
#include "logic/level/Obj.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel part_log("Game.CompoundOutPartDrawer", log_bit_info);

using P = math::Point2<float>;

const std::string skin_node = "menu/obj_drawer/Presentation/CompoundOutPartDrawer";

bool flips_vertically(const ImageTransform& transform) {
    return transform.carried_flag_3;
}

} // namespace

struct CompoundOutPartDrawer::Impl {
    // Kept unmirrored; the flips are applied when a position is worked out.
    P offset;
    ImageTransform transform;
    State state = shown;
    // At most one of image and render is set. With neither, the part draws nothing, its hit value
    // is 0 and its box is the default one.
    boost::shared_ptr<Sexy::MemoryImage> image;
    boost::shared_ptr<popcap::a3d::AnimationRender> render;
    // Kept after the fade ends, so appearance_alpha goes on reporting its value.
    boost::shared_ptr<AppearanceByAlpha> appearance;
};

CompoundOutPartDrawer::CompoundOutPartDrawer(const logic::presentation_data::CompoundPart& part,
                                             const ImageTransform& transform,
                                             lib::ImagesCache* cache)
    : m(std::make_unique<Impl>()) {
    m->offset = P(part.shift.x, part.shift.y);
    m->transform = transform;
    const std::string path = core::objects_image_path(part.file_name);
    popcap::Skin* skin = popcap::skin();
    // A given cache is the only source: if it has no picture under the path, the skin is not asked
    // instead.
    const boost::shared_ptr<Sexy::Image> loaded = cache  ? cache->load_image(path)
                                                  : skin ? skin->shared_image(path)
                                                         : nullptr;
    if (loaded) {
        // A copy: the mirrored part must not change the shared picture.
        m->image = lib::copy_to_memory_image(loaded.get());
        if (m->image) {
            flip_image(m->image.get(), flips_horizontally(transform), flips_vertically(transform));
            // The pixels were edited in place, so the image is told that data made from the old
            // ones is out of date.
            m->image->BitsChanged();
        }
        // A path that loaded as a picture does not go on to the animation, even if the copy
        // failed.
        return;
    }
    const boost::shared_ptr<popcap::a3d::Animation> animation = cache ? cache->load_a3d(path)
                                                                : skin
                                                                    ? skin->get_a3d_animation(path)
                                                                    : nullptr;
    if (animation) {
        m->render = boost::make_shared<popcap::a3d::AnimationRender>();
        m->render->set_animation(animation);
        m->render->set_mirror(flips_horizontally(transform));
    }
}

CompoundOutPartDrawer::~CompoundOutPartDrawer() = default;
// A drawer that was moved from has a null m, so it may only be destroyed or assigned to.
CompoundOutPartDrawer::CompoundOutPartDrawer(CompoundOutPartDrawer&&) noexcept = default;
CompoundOutPartDrawer& CompoundOutPartDrawer::operator=(CompoundOutPartDrawer&&) noexcept = default;

// Also cuts a running fade short, since draw goes by the state and not by the appearance.
void CompoundOutPartDrawer::set_shown() {
    m->state = shown;
}

void CompoundOutPartDrawer::set_hidden() {
    m->state = hidden;
}

bool CompoundOutPartDrawer::is_shown() const {
    return m->state == shown;
}

CompoundOutPartDrawer::State CompoundOutPartDrawer::state() const {
    return m->state;
}

void CompoundOutPartDrawer::update(float dt) {
    switch (m->state) {
    case shown:
        // Only a shown animation advances; a hidden one keeps its time and goes on from there when
        // shown again.
        if (m->render)
            m->render->update(dt);
        break;
    case hidden:
        break;
    case appearing:
        if (m->appearance) {
            m->appearance->update(dt);
            if (m->appearance->is_finished())
                m->state = shown;
        } else {
            m->state = shown;
        }
        break;
    }
}

void CompoundOutPartDrawer::draw(Sexy::Graphics& g, const P& position, bool snap_to_pixels) {
    const P at = image_position(position);
    switch (m->state) {
    case hidden:
        return;
    case appearing:
        if (m->appearance) {
            // The conversion to int drops the fraction, so 10.7 becomes 10.
            if (snap_to_pixels)
                m->appearance->draw(g, math::Point2<int>(int(at.x), int(at.y)));
            else
                m->appearance->draw(g, at);
        }
        return;
    case shown:
        if (m->image)
            lib::draw_image_at(g, m->image.get(), at, snap_to_pixels);
        if (m->render) {
            m->render->set_position(render_position(position));
            m->render->draw(g);
        }
        return;
    }
}

// The state is not looked at: a hidden part still gives hits here and a box below, so a caller
// that cares must ask is_shown.
int CompoundOutPartDrawer::hit_test(const P& position, const P& point) {
    if (m->image) {
        const P at = image_position(position);
        const int x = int(point.x - at.x);
        const int y = int(point.y - at.y);
        // The bounds are tested before get_pixel, so it is asked only for pixels inside the
        // picture.
        if (x < 0 || y < 0 || x >= m->image->GetWidth() || y >= m->image->GetHeight())
            return 0;
        return m->image->get_pixel(x, y).m_alpha;
    }
    if (m->render) {
        // The render is moved to be measured and then put back, so asking leaves its position
        // unchanged; box does the same.
        const P previous = m->render->position();
        m->render->set_position(render_position(position));
        const int visibility = lib::pixel_visibility(*m->render, point);
        m->render->set_position(previous);
        return visibility;
    }
    return 0;
}

math::Rect CompoundOutPartDrawer::box(const P& position) {
    if (m->image) {
        const P at = image_position(position);
        return math::Rect(at.x, at.y, at.x + float(m->image->GetWidth()),
                          at.y + float(m->image->GetHeight()));
    }
    if (m->render) {
        const P previous = m->render->position();
        m->render->set_position(render_position(position));
        const math::Rect out = m->render->out_box();
        m->render->set_position(previous);
        return out;
    }
    return math::Rect();
}

// A flip mirrors the picture about the compound's position. For position x 200, offset 10 and
// width 30, the plain picture spans 210 to 240; flipped, x is -30 - 10 = -40 and it spans 160 to
// 190.
P CompoundOutPartDrawer::image_position(const P& position) const {
    const float w = m->image ? float(m->image->GetWidth()) : 0.0f;
    const float h = m->image ? float(m->image->GetHeight()) : 0.0f;
    const float x = flips_horizontally(m->transform) ? -w - m->offset.x : m->offset.x;
    const float y = flips_vertically(m->transform) ? -h - m->offset.y : m->offset.y;
    return P(position.x + x, position.y + y);
}

// The inverse of image_position: it finds the offset that brings the top left corner to the given
// point. For a flipped picture 30 wide, position x 200 and corner 160, dx is -40 and the offset
// becomes -30 + 40 = 10.
void CompoundOutPartDrawer::move_image_to(const P& position, const P& top_left) {
    const float w = m->image ? float(m->image->GetWidth()) : 0.0f;
    const float h = m->image ? float(m->image->GetHeight()) : 0.0f;
    const float dx = top_left.x - position.x, dy = top_left.y - position.y;
    m->offset.x = flips_horizontally(m->transform) ? -w - dx : dx;
    m->offset.y = flips_vertically(m->transform) ? -h - dy : dy;
}

// No width or height enters here: with a horizontal flip, position x 200 and offset 10 give 190.
P CompoundOutPartDrawer::render_position(const P& position) const {
    const float x = flips_horizontally(m->transform) ? -m->offset.x : m->offset.x;
    const float y = flips_vertically(m->transform) ? -m->offset.y : m->offset.y;
    return P(position.x + x, position.y + y);
}

float CompoundOutPartDrawer::duration() const {
    return m->render ? m->render->duration() : 0.0f;
}

float CompoundOutPartDrawer::time() const {
    return m->render ? m->render->time() : 0.0f;
}

bool CompoundOutPartDrawer::has_render() const {
    return bool(m->render);
}

const boost::shared_ptr<Sexy::MemoryImage>& CompoundOutPartDrawer::image() const {
    return m->image;
}

// -1 tells that no fade has been started on this part.
float CompoundOutPartDrawer::appearance_alpha() const {
    return m->appearance ? m->appearance->alpha() : -1.0f;
}

void CompoundOutPartDrawer::restart(popcap::Control* control,
                                    const logic::ObjPlacement& placement) {
    // An animation is its own entrance: it goes back to its start and is shown at once, even if it
    // was hidden. Everything else goes through the fade.
    if (m->render) {
        m->render->set_time(0);
        m->state = shown;
        return;
    }
    start_appearance(control, placement);
}

void CompoundOutPartDrawer::start_appearance(popcap::Control* control,
                                             const logic::ObjPlacement& placement) {
    m->state = appearing;
    AlphaFadeParams params;
    // Without the common skin the parameters keep their defaults.
    if (popcap::Skin* common = popcap::common_skin())
        params.read_appearance(*common, skin_node + "/appearance_by_alpha_params");
    m->appearance = boost::make_shared<AppearanceByAlpha>(m->image, 0.0f, params);
    if (!m->image)
        return;
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    const P draw_position = game ? placement_to_screen(*game, placement) : placement.position;
    // The same place that draw works out for this position, so the stars lie along the picture as
    // it fades in.
    const P at = image_position(draw_position);
    const ImageRegion region{{0, 0}, {0, 0, m->image->GetWidth(), m->image->GetHeight()}};
    // level + 1 gives the stars a draw level one past the object's own on the same plane.
    auto stars =
        create_contour_stars(control, placement.plane_index, placement.level + 1, *m->image, region,
                             m->transform, at, skin_node + "/effect_contour_stars_params");
    if (desktop)
        desktop->add_renderer(stars);
}

} // namespace tarvo::game::gui
