/*
 * Draws one object from three separate pieces: its current presentation, its shadow and its light
 * source. set_presentation picks a drawer by name from a map, creates it from the catalogue if it
 * is not there, updates it, and restarts it when it differs from the one shown before. The
 * position stored by that call serves drawing, boxes and hit tests until the next call. The shadow
 * has its own update and draw calls and takes its position at draw time. What is missing, be it
 * desktop, data or picture, leads to empty results.
 */
#include "Gui/scene/objects/ObjDrawer.h"

#include "Core/ObjImagesCache.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/objects/ObjShape.h"
#include "Gui/scene/objects/TransformImage.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/objects/ObjsDataManager.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/StrDupLess.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel obj_drawer_log("Game.ObjDrawer", log_bit_info);

popcap::ConfigValueReadOnly<bool> config_draw_visible_box("debug/@draw_image_visible_box", false);

// Shared by all drawers. The flag tells whether the skin was read, since 0 is also a possible
// value.
bool visible_pixel_alpha_read = false;
int visible_pixel_alpha_value = 0;

} // namespace

struct ObjDrawer::Impl {
    explicit Impl(popcap::Control* c) : control(c), light_source(c) {}

    // Looked up on each call; empty while the control leads to no scene desktop.
    boost::shared_ptr<logic::ObjsDataManager> objs_data_manager() const {
        SceneDesktop* desktop = scene_desktop(control);
        return desktop ? desktop->scene_objs_data_manager()
                       : boost::shared_ptr<logic::ObjsDataManager>();
    }
    // The current drawer with a position to draw it at.
    boost::shared_ptr<PresentationDrawer> placed() const {
        // Before the first set_presentation, or once current has expired, this is empty, and the
        // queries built on it answer false, an empty box or a default point.
        return has_position ? current.lock() : boost::shared_ptr<PresentationDrawer>();
    }

    popcap::Control* control;
    boost::shared_ptr<GameInterface> game_interface;
    std::map<BasicStrDup<char>, boost::shared_ptr<PresentationDrawer>, lib::StrDupLess> drawers;
    // The map holds the owning reference. Clearing the map or replacing the entry lets this
    // expire, unless a caller still holds the pointer from current_drawer().
    boost::weak_ptr<PresentationDrawer> current;
    // The key current is kept under in drawers, while that holds; empty otherwise. Every update
    // names the presentation again: the map is searched by text only when the name changed.
    BasicStrDup<char> current_key;
    math::Point2<float> position;
    bool has_position = false;
    ObjLightSourceDrawer light_source;
    // The id and transform that shadow_image was built for; update_shadow compares them to decide
    // whether to build again.
    BasicStrDup<char> shadow_id;
    ImageTransform shadow_transform;
    // Owns the picture that shadow_spot receives as a plain pointer. It is declared before the
    // spot, so it is destroyed after it.
    boost::shared_ptr<Sexy::MemoryImage> shadow_image;
    popcap::AnimationSpot shadow_spot;
};

ObjDrawer::ObjDrawer(popcap::Control* control) : m(new Impl(control)) {
    if (SceneDesktop* desktop = scene_desktop(control))
        m->game_interface = desktop->scene_game_interface();
    // Drawers always get an interface to ask; off a level it answers neutral values.
    if (!m->game_interface)
        m->game_interface = boost::make_shared<GameInterfaceDummy>();
}
ObjDrawer::~ObjDrawer() = default;

void ObjDrawer::set_presentation(BasicStrDup<char> name, const math::Point2<float>& position,
                                 const ImageTransform& transform,
                                 const std::vector<bool>& parts_present, float dt,
                                 lib::ImagesCache* cache) {
    m->position = position;
    m->has_position = true;
    // Holds the previous drawer for the whole call, so it can still be compared and deactivated
    // after the map has changed.
    const boost::shared_ptr<PresentationDrawer> old = m->current.lock();
    // An empty current_key means the key is unknown, so an empty name must not match it and goes
    // through the map instead.
    boost::shared_ptr<PresentationDrawer> drawer =
        old && !name.empty() && name == m->current_key ? old : find_drawer(name);
    BasicStrDup<char> key = drawer ? name : BasicStrDup<char>();
    if (drawer) {
        drawer->set_transform_and_update(*m->game_interface, dt, transform, parts_present, cache);
    } else if (const auto manager = m->objs_data_manager()) {
        // The first showing of a name creates its drawer here. Without data for the name the
        // drawer stays empty, and a presentation shown before is dropped below.
        if (const auto data = manager->presentation_data(name)) {
            // The factory's own first update stands for this frame.
            drawer = create_presentation_drawer(*m->game_interface, data, transform, parts_present,
                                                cache, true);
            if (drawer) {
                // The drawer's own id takes precedence over the requested name, in line with
                // add_drawer, which also files by that id.
                key = drawer->m_presentation_id.empty() ? name : drawer->m_presentation_id;
                m->drawers[key] = drawer;
            }
        }
    }
    // Only a drawer the map holds under this name is found again without a search.
    m->current_key = key == name ? key : BasicStrDup<char>();
    // The same drawer plays on without a restart; two empty pointers also end here. The key is
    // stored before this return because add_drawer may have cleared it while the drawer stayed the
    // same.
    if (drawer == old)
        return;
    // The old drawer is deactivated before the new one restarts. The restart also applies to a
    // drawer kept from an earlier showing, and it comes after this frame's update.
    if (old)
        old->deactivate();
    if (drawer)
        drawer->restart();
    m->current = drawer;
}

void ObjDrawer::update_shadow(BasicStrDup<char> shadow_id, const ImageTransform& transform,
                              float dt) {
    // The picture is transformed again only when the id or the transform changes; otherwise just
    // the spot is updated.
    if (shadow_id != m->shadow_id || transform != m->shadow_transform) {
        const auto manager = m->objs_data_manager();
        SceneDesktop* desktop = scene_desktop(m->control);
        if (manager && desktop && manager->shadow_data_exists(shadow_id)) {
            const auto image = desktop->obj_images_cache().shadow(shadow_id.str());
            // Stored even if the picture did not load, so a failed load is not repeated until the
            // id or the transform changes.
            m->shadow_id = shadow_id;
            m->shadow_transform = transform;
            // A shadow that does not load shows none rather than the previous id's.
            m->shadow_image = image ? transform_image(image.get(), transform, false)
                                    : boost::shared_ptr<Sexy::MemoryImage>();
            if (m->shadow_image) {
                m->shadow_spot.set_image(m->shadow_image.get());
                m->shadow_spot.set_play_time(1.0f);
                m->shadow_spot.set_loop(true);
                m->shadow_spot.set_mirror(flips_horizontally(transform));
                m->shadow_spot.play();
            } else {
                m->shadow_spot.stop();
            }
        } else {
            // The requested id is not kept here. An empty id differs from a non-empty request, so
            // a shadow asked for before the desktop or its data is available is tried again on the
            // next update.
            m->shadow_id = BasicStrDup<char>();
            m->shadow_transform = transform;
            m->shadow_image.reset();
            m->shadow_spot.stop();
        }
    }
    m->shadow_spot.set_angle(transform.angle);
    m->shadow_spot.set_scale(transform.scale);
    m->shadow_spot.update(dt);
}

void ObjDrawer::draw_shadow(Sexy::Graphics& g, const math::Point2<float>& position) {
    if (!m->shadow_image)
        return;
    m->shadow_spot.set_float_position(position.x, position.y);
    m->shadow_spot.draw(&g);
}

void ObjDrawer::update_light_source(ObjInterface& obj, float dt) {
    m->light_source.update(obj, dt);
}

void ObjDrawer::draw(Sexy::Graphics& g, ObjInterface& obj, bool with_contour) {
    m->light_source.draw_below(g, obj);
    draw_presentation(g, with_contour);
    m->light_source.draw_above(g, obj);
}

void ObjDrawer::draw_presentation(Sexy::Graphics& g, bool with_contour) {
    // The position needs no check: current is set only in set_presentation, which sets the
    // position too, and nothing clears the position afterwards.
    const boost::shared_ptr<PresentationDrawer> drawer = m->current.lock();
    if (!drawer)
        return;
    drawer->draw(g, m->position);
    if (with_contour)
        drawer->draw_contour(g, m->position);
    if (!config_draw_visible_box.value())
        return;
    const math::Rect box = visible_box();
    g.SetColor(Sexy::Color(255, 255, 255));
    // Both edges are cut to whole pixels before subtracting, so the frame ends on the cut edge:
    // edges 10.6 and 20.2 give x 10 and width 10, while cutting the difference of 9.6 would give
    // 9.
    g.DrawRect(int(box.x0), int(box.y0), int(box.x1) - int(box.x0), int(box.y1) - int(box.y0));
}

boost::shared_ptr<PresentationDrawer> ObjDrawer::current_drawer() const {
    return m->current.lock();
}

boost::shared_ptr<PresentationDrawer> ObjDrawer::find_drawer(BasicStrDup<char> name) const {
    const auto found = m->drawers.find(name);
    return found != m->drawers.end() ? found->second : boost::shared_ptr<PresentationDrawer>();
}

// Replaces a drawer already kept under the same id, but does not show the new one; that takes a
// set_presentation with its name.
void ObjDrawer::add_drawer(const boost::shared_ptr<PresentationDrawer>& drawer) {
    if (drawer)
        m->drawers[drawer->m_presentation_id] = drawer;
    // It may replace the current one under the same key.
    m->current_key = BasicStrDup<char>();
}

void ObjDrawer::clear() {
    m->drawers.clear();
    // Emptying the map is not enough, since a caller may still hold the current drawer and keep
    // the weak pointer alive. The position is kept.
    m->current.reset();
    m->current_key = BasicStrDup<char>();
    m->shadow_id = BasicStrDup<char>();
    m->shadow_image.reset();
    m->shadow_spot.stop();
    m->shadow_spot.set_image(nullptr);
}

boost::shared_ptr<ObjShape> ObjDrawer::make_shape() {
    // The shape gets a plain pointer, which does not keep this drawer alive.
    return boost::make_shared<ObjShape>(this);
}

bool ObjDrawer::has_presentation() const {
    const boost::shared_ptr<PresentationDrawer> drawer = m->placed();
    return drawer && drawer->m_presentation_data;
}

bool ObjDrawer::has_position() const {
    return m->has_position;
}

const math::Point2<float>& ObjDrawer::position() const {
    return m->position;
}

math::Rect ObjDrawer::visible_box() const {
    const boost::shared_ptr<PresentationDrawer> drawer = m->placed();
    return drawer ? drawer->bounding_box(m->position) : math::Rect();
}

bool ObjDrawer::hit_test(const math::Point2<float>& point) const {
    const boost::shared_ptr<PresentationDrawer> drawer = m->placed();
    if (!drawer)
        return false;
    // The drawer tests points relative to its own origin: with the object at (100, 50), the point
    // (130, 60) is tested as (30, 10). An alpha equal to the threshold counts as a hit.
    const math::Point2<float> local(point.x - m->position.x, point.y - m->position.y);
    return int(drawer->hit_test(local)) >= visible_pixel_alpha();
}

int ObjDrawer::visible_pixel_alpha() {
    if (!visible_pixel_alpha_read) {
        popcap::Skin* skin = popcap::common_skin();
        if (!skin) {
            soft_check("common_skin()");
            // The flag stays unset, so the next call tries the skin again instead of keeping this
            // 0.
            return 0;
        }
        visible_pixel_alpha_value = skin->int_value("menu/game", "visible_pixel_alpha");
        visible_pixel_alpha_read = true;
    }
    return visible_pixel_alpha_value;
}

void ObjDrawer::forget_visible_pixel_alpha() {
    visible_pixel_alpha_read = false;
}

// Takes a point relative to the presentation's origin and returns it on the desktop. The flip
// comes first, because it works on the local point; adding the position before it would mirror the
// position as well.
math::Point2<float> ObjDrawer::map_point(const math::Point2<float>& point) const {
    const boost::shared_ptr<PresentationDrawer> drawer = m->placed();
    if (!drawer)
        return {};
    const math::Point2<float> flipped = drawer->flip_point(point);
    return math::Point2<float>(flipped.x + m->position.x, flipped.y + m->position.y);
}

void ObjDrawer::reset_presentation() {
    // The drawer stays in the map. With current empty, the next set_presentation sees a change
    // even for the same name, and so restarts it.
    m->current.reset();
    m->current_key = BasicStrDup<char>();
}

bool ObjDrawer::has_shadow_image() const {
    return bool(m->shadow_image);
}

const boost::shared_ptr<Sexy::MemoryImage>& ObjDrawer::shadow_image() const {
    return m->shadow_image;
}

const popcap::AnimationSpot& ObjDrawer::shadow_spot() const {
    return m->shadow_spot;
}

std::uint32_t ObjDrawer::light_animation_index() const {
    return m->light_source.animation_index();
}

float ObjDrawer::light_intensity() const {
    return m->light_source.intensity();
}

const ObjLightSourceDrawer& ObjDrawer::light_source() const {
    return m->light_source;
}

} // namespace tarvo::game::gui
