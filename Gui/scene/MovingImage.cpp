/*
 * Keeps the state of a picture that goes from one point to another behind a private Impl, and
 * answers questions about it. init() supplies the picture and both ends, update() replaces the
 * destination, and the accessors read the Impl directly. A moved-from object has given its Impl
 * away, so it may only be destroyed or assigned to.
 */
#include "Gui/scene/MovingImage.h"

#include "Gui/scene/ElementEffects.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ValueMover.h"

namespace tarvo::game::gui {

using P = math::Point2<float>;

struct MovingImage::Impl {
    popcap::AnimationSpot spot;
    boost::shared_ptr<Sexy::Image> image;
    P start;
    P destination;
    lib::ValueMover mover;
    float total_rotation = 0;
    float shrink = 0;
    boost::shared_ptr<ElementDisappearance> disappearance;
    AlphaFadeParams disappearance_params;
};

MovingImage::MovingImage() : m(std::make_unique<Impl>()) {}
// Defaulted here rather than in the class, because destroying Impl needs its complete type.
MovingImage::~MovingImage() = default;
MovingImage::MovingImage(MovingImage&&) noexcept = default;
MovingImage& MovingImage::operator=(MovingImage&&) noexcept = default;

void MovingImage::init(const boost::shared_ptr<Sexy::Image>& image, const P& start,
                       const P& destination, const std::string&) {
    m->image = image;
    m->start = start;
    m->destination = destination;
}

// Only the destination changes: after init() from (0, 0) to (100, 0), update() with (50, 50) makes
// destination() return (50, 50), while start() and current_point() still give (0, 0).
void MovingImage::update(const P& destination, float) {
    m->destination = destination;
}

void MovingImage::draw(Sexy::Graphics&) {}

P MovingImage::current_point() const {
    return m->start;
}
P MovingImage::start() const {
    return m->start;
}
P MovingImage::destination() const {
    return m->destination;
}
bool MovingImage::is_arrived() const {
    return m->mover.m_complete;
}
// The pointer is tested first because it may be empty; without a disappearance the answer is
// false, even when is_arrived() is true.
bool MovingImage::is_finished() const {
    return m->disappearance && m->disappearance->is_finished();
}
float MovingImage::progress() const {
    return m->mover.m_value;
}
float MovingImage::angle() const {
    return m->spot.angle();
}
float MovingImage::scale() const {
    return m->spot.scale();
}
float MovingImage::alpha() const {
    return m->spot.alpha();
}
float MovingImage::total_rotation() const {
    return m->total_rotation;
}
float MovingImage::shrink() const {
    return m->shrink;
}
const boost::shared_ptr<Sexy::Image>& MovingImage::image() const {
    return m->image;
}

} // namespace tarvo::game::gui
