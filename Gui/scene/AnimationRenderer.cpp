/*
 * Defines two renderers that report themselves finished from construction on and whose update and
 * draw calls have no effect. RendererList::add refuses a finished renderer, so neither of them
 * joins such a list.
 */
#include "Gui/scene/AnimationRenderer.h"

#include "Gui/scene/ObjDisappearanceRenderers.h"

namespace tarvo::game::gui {

struct AnimationRenderer::Impl {};

// The placement supplies the draw key: its plane index becomes the layer and its level the order
// within that layer.
AnimationRenderer::AnimationRenderer(popcap::Control* control, BasicStrDup<char>,
                                     const logic::ObjPlacement& placement, float)
    : BasicGameRenderer(control, placement.plane_index, placement.level),
      m(std::make_unique<Impl>()) {}
AnimationRenderer::~AnimationRenderer() = default;
bool AnimationRenderer::is_finished() {
    return true;
}
void AnimationRenderer::draw(Sexy::Graphics&) {}
void AnimationRenderer::draw_under(Sexy::Graphics&) {}
void AnimationRenderer::update(float) {}
bool AnimationRenderer::visible_while_paused() const {
    return true;
}
bool AnimationRenderer::has_drawer() const {
    return false;
}

// Only the layer is chosen by the caller; the order is the class's default. The target comes as a
// weak pointer, so it does not keep that renderer alive.
BrushRenderer::BrushRenderer(popcap::Control* control, std::int32_t layer,
                             const boost::weak_ptr<DisappearanceByBrushRenderer>& target,
                             const boost::shared_ptr<Sexy::Image>& image,
                             const math::Point2<int>& shift)
    : BasicGameRenderer(control, layer, default_order), m_target(target), m_image(image),
      m_shift(shift) {}
bool BrushRenderer::is_finished() {
    return true;
}
void BrushRenderer::draw(Sexy::Graphics&) {}
void BrushRenderer::draw_under(Sexy::Graphics&) {}
void BrushRenderer::update(float) {}
bool BrushRenderer::visible_while_paused() const {
    return true;
}

} // namespace tarvo::game::gui
