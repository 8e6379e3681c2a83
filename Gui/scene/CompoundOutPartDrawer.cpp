/*
 * Keeps a compound part's offset, transform and shown state. The state changes through set_shown
 * and set_hidden alone; update, draw, restart and start_appearance leave it untouched. The queries
 * for hits, box and times answer zero or default values.
 */
#include "Gui/scene/CompoundOutPartDrawer.h"

#include "Gui/scene/ElementEffects.h"
#include "animation/AnimationRender.h"
#include "logic/level/Obj.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/MemoryImage.h"

namespace tarvo::game::gui {

using P = math::Point2<float>;

// A new drawer starts out shown, with the image, the render and the appearance empty.
struct CompoundOutPartDrawer::Impl {
    P offset;
    ImageTransform transform;
    State state = shown;
    boost::shared_ptr<Sexy::MemoryImage> image;
    boost::shared_ptr<popcap::a3d::AnimationRender> render;
    boost::shared_ptr<ElementDisappearance> appearance;
};

CompoundOutPartDrawer::CompoundOutPartDrawer(const logic::presentation_data::CompoundPart& part,
                                             const ImageTransform& transform, lib::ImagesCache*)
    : m(std::make_unique<Impl>()) {
    // Only the shift is taken from the part, by value, so the part need not outlive the drawer.
    m->offset = P(part.shift.x, part.shift.y);
    m->transform = transform;
}

CompoundOutPartDrawer::~CompoundOutPartDrawer() = default;

void CompoundOutPartDrawer::set_shown() {
    m->state = shown;
}
void CompoundOutPartDrawer::set_hidden() {
    m->state = hidden;
}
bool CompoundOutPartDrawer::is_shown() const {
    // Any state other than shown counts as not shown.
    return m->state == shown;
}
CompoundOutPartDrawer::State CompoundOutPartDrawer::state() const {
    return m->state;
}
void CompoundOutPartDrawer::update(float) {}
void CompoundOutPartDrawer::draw(Sexy::Graphics&, const P&, bool) {}
int CompoundOutPartDrawer::hit_test(const P&, const P&) {
    // Zero for every point, whatever the state.
    return 0;
}
math::Rect CompoundOutPartDrawer::box(const P&) {
    return math::Rect();
}
P CompoundOutPartDrawer::image_position(const P& position) const {
    // The position comes back as given, without the stored offset.
    return position;
}
P CompoundOutPartDrawer::render_position(const P& position) const {
    return position;
}
float CompoundOutPartDrawer::duration() const {
    return 0;
}
float CompoundOutPartDrawer::time() const {
    return 0;
}
bool CompoundOutPartDrawer::has_render() const {
    return bool(m->render);
}
const boost::shared_ptr<Sexy::MemoryImage>& CompoundOutPartDrawer::image() const {
    // A reference to the drawer's own pointer: it may be empty, and it is valid only while the
    // drawer lives.
    return m->image;
}
void CompoundOutPartDrawer::restart(popcap::Control*, const logic::ObjPlacement&) {}
void CompoundOutPartDrawer::start_appearance(popcap::Control*, const logic::ObjPlacement&) {}

} // namespace tarvo::game::gui
