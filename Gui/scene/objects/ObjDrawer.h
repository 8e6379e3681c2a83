#pragma once
// Draws one scene object or editor place: its current presentation through a drawer kept per
// presentation it has shown (a state shown again reuses its drawer and its playing time), its
// shadow, and the flame of its light source; answers the boxes and hit tests of its shape.
#include "Gui/scene/objects/ObjLightSourceDrawer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "base/util/Math.h"
#include "base/util/StrDup.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}
namespace tarvo::popcap {
class AnimationSpot;
class Control;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class ObjInterface;
class ObjShape;

class ObjDrawer {
public:
    // The largest uint32: no light-source animation.
    static constexpr std::uint32_t no_animation = ObjLightSourceDrawer::no_animation;

    // The control is the desktop that shows the object; it is not owned.
    explicit ObjDrawer(popcap::Control* control);
    ~ObjDrawer();
    ObjDrawer(const ObjDrawer&) = delete;
    ObjDrawer& operator=(const ObjDrawer&) = delete;

    // Every update: the presentation shown now, where, how, with which parts; cache null loads
    // through the skin.
    void set_presentation(BasicStrDup<char> name, const math::Point2<float>& position,
                          const ImageTransform& transform, const std::vector<bool>& parts_present,
                          float dt, lib::ImagesCache* cache);
    void update_shadow(BasicStrDup<char> shadow_id, const ImageTransform& transform, float dt);
    void draw_shadow(Sexy::Graphics& g, const math::Point2<float>& position);
    void update_light_source(ObjInterface& obj, float dt);
    // Flame below, presentation, flame above.
    void draw(Sexy::Graphics& g, ObjInterface& obj, bool with_contour);
    void draw_presentation(Sexy::Graphics& g, bool with_contour);

    boost::shared_ptr<PresentationDrawer> current_drawer() const;
    boost::shared_ptr<PresentationDrawer> find_drawer(BasicStrDup<char> name) const;
    // Keeps a ready drawer under its presentation id.
    void add_drawer(const boost::shared_ptr<PresentationDrawer>& drawer);
    void clear();
    boost::shared_ptr<ObjShape> make_shape();

    bool has_presentation() const;
    bool has_position() const;
    const math::Point2<float>& position() const;
    // All 0 before the first presentation.
    math::Rect visible_box() const;
    // The presentation's pixel alpha at the point reaches "visible_pixel_alpha".
    bool hit_test(const math::Point2<float>& point) const;
    // "menu/game" "visible_pixel_alpha", read once per run.
    static int visible_pixel_alpha();
    // The next visible_pixel_alpha reads the skin again (for tests that change the skin).
    static void forget_visible_pixel_alpha();
    math::Point2<float> map_point(const math::Point2<float>& point) const;
    // The next presentation set restarts its drawer.
    void reset_presentation();

    bool has_shadow_image() const;
    // The shadow picture made for the current shadow id and transform; empty without one.
    const boost::shared_ptr<Sexy::MemoryImage>& shadow_image() const;
    // The spot that draws the shadow picture, where it was drawn last.
    const popcap::AnimationSpot& shadow_spot() const;
    // The light source: its animation (no_animation when none) and its intensity (0 when off).
    std::uint32_t light_animation_index() const;
    float light_intensity() const;
    const ObjLightSourceDrawer& light_source() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
