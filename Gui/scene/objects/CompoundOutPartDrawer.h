#pragma once
// One part of a compound presentation: a picture or a 3D animation at an offset from the
// compound's origin, mirrored with the compound's flips. The part can be hidden while its
// picture flies in, and appears with a fade-in and a burst of contour stars once it is set.
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Sexy {
class Graphics;
class MemoryImage;
} // namespace Sexy
namespace tarvo::popcap {
class Control;
}
namespace tarvo::popcap::a3d {
class AnimationRender;
}
namespace tarvo::game::lib {
class ImagesCache;
}
namespace tarvo::game::logic {
namespace presentation_data {
struct CompoundPart;
}
struct ObjPlacement;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class CompoundOutPartDrawer {
public:
    enum State { shown = 0, hidden = 1, appearing = 2 };

    // The part's file under the objects images folder: a picture (through the cache, else the
    // skin's shared images) or, failing that, a 3D animation. A part that loads neither draws
    // nothing, hits nothing and has an empty box.
    CompoundOutPartDrawer(const logic::presentation_data::CompoundPart& part,
                          const ImageTransform& transform, lib::ImagesCache* cache);
    ~CompoundOutPartDrawer();
    CompoundOutPartDrawer(const CompoundOutPartDrawer&) = delete;
    CompoundOutPartDrawer& operator=(const CompoundOutPartDrawer&) = delete;
    CompoundOutPartDrawer(CompoundOutPartDrawer&&) noexcept;
    CompoundOutPartDrawer& operator=(CompoundOutPartDrawer&&) noexcept;

    void set_shown();
    void set_hidden();
    bool is_shown() const;
    State state() const;

    void update(float dt);
    // position: the compound's draw position; snap_to_pixels draws the picture at whole pixels.
    void draw(Sexy::Graphics& g, const math::Point2<float>& position, bool snap_to_pixels);
    // The part's alpha (picture) or visibility (3D) at the point; 0 without either.
    int hit_test(const math::Point2<float>& position, const math::Point2<float>& point);
    math::Rect box(const math::Point2<float>& position);
    // Where the picture's top-left and the animation's origin go for a compound at position.
    math::Point2<float> image_position(const math::Point2<float>& position) const;
    math::Point2<float> render_position(const math::Point2<float>& position) const;
    // The level editor's part drag: the offset that puts the picture's top-left at the point for a
    // compound at position.
    void move_image_to(const math::Point2<float>& position, const math::Point2<float>& top_left);

    float duration() const;
    float time() const;
    bool has_render() const;
    const boost::shared_ptr<Sexy::MemoryImage>& image() const;
    // The alpha of the last fade-in; -1 before any.
    float appearance_alpha() const;

    // A 3D part starts again from time 0 and shows; a picture part appears.
    void restart(popcap::Control* control, const logic::ObjPlacement& placement);
    // The fade-in and the contour stars ("menu/obj_drawer/Presentation/CompoundOutPartDrawer"
    // with "/appearance_by_alpha_params" and "/effect_contour_stars_params"), the stars on the
    // placement's plane just in front of the compound.
    void start_appearance(popcap::Control* control, const logic::ObjPlacement& placement);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
