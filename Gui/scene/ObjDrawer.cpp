/*
 * Gives the drawer of a scene object its neutral answers: empty pointers, a default box, zero
 * light. The control handed in is stored in Impl, and no setter here changes the state. ObjShape
 * passes its own questions on to has_presentation(), visible_box() and hit_test(), so what they
 * return also decides what the shape reports.
 */
#include "Gui/scene/ObjDrawer.h"

#include "Gui/scene/ObjInterface.h"

// The object drawer's parts arrive one by one; until then it draws nothing and hits nothing.
namespace tarvo::game::gui {

float KeyCurve::value(float) const {
    return 0.0f;
}

// The last two arguments take no part: wrap_index(7, 0, 5) gives 7, so a caller that indexes with
// the result has to keep it in range itself.
std::int32_t wrap_index(std::int32_t value, std::int32_t, std::int32_t) {
    return value;
}

struct ObjDrawer::Impl {
    popcap::Control* control = nullptr;
    math::Point2<float> position;
};

ObjDrawer::ObjDrawer(popcap::Control* control) : m(new Impl) {
    m->control = control;
}
ObjDrawer::~ObjDrawer() = default;

void ObjDrawer::set_presentation(BasicStrDup<char>, const math::Point2<float>&,
                                 const ImageTransform&, const std::vector<bool>&, float,
                                 lib::ImagesCache*) {}
void ObjDrawer::update_shadow(BasicStrDup<char>, const ImageTransform&, float) {}
void ObjDrawer::draw_shadow(Sexy::Graphics&, const math::Point2<float>&) {}
void ObjDrawer::update_light_source(ObjInterface&, float) {}
void ObjDrawer::draw(Sexy::Graphics&, ObjInterface&, bool) {}
void ObjDrawer::draw_presentation(Sexy::Graphics&, bool) {}
// The pointer is empty, as are those of find_drawer() and make_shape(), so callers must test it
// before use.
boost::shared_ptr<PresentationDrawer> ObjDrawer::current_drawer() const {
    return {};
}
boost::shared_ptr<PresentationDrawer> ObjDrawer::find_drawer(BasicStrDup<char>) const {
    return {};
}
void ObjDrawer::add_drawer(const boost::shared_ptr<PresentationDrawer>&) {}
void ObjDrawer::clear() {}
boost::shared_ptr<ObjShape> ObjDrawer::make_shape() {
    return {};
}
bool ObjDrawer::has_presentation() const {
    return false;
}
bool ObjDrawer::has_position() const {
    return false;
}
// The reference points into Impl and ends with the drawer; has_position() tells whether the point
// means anything.
const math::Point2<float>& ObjDrawer::position() const {
    return m->position;
}
math::Rect ObjDrawer::visible_box() const {
    return math::Rect();
}
bool ObjDrawer::hit_test(const math::Point2<float>&) const {
    return false;
}
int ObjDrawer::visible_pixel_alpha() {
    return 0;
}
math::Point2<float> ObjDrawer::map_point(const math::Point2<float>&) const {
    return {};
}
void ObjDrawer::reset_presentation() {}
bool ObjDrawer::has_shadow_image() const {
    return false;
}
std::uint32_t ObjDrawer::light_animation_index() const {
    return no_animation;
}
float ObjDrawer::light_intensity() const {
    return 0.0f;
}

} // namespace tarvo::game::gui
