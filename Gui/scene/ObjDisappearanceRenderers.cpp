/*
 * Provides renderers that count as finished from the moment they are built and draw nothing. One
 * keeps a brush position; the other two extend a common base that answers for the shadow. Each
 * class has its own Impl, and the base calls its pointer m_basic, which keeps it apart from the m
 * of a derived class. By the add_renderer() rule in SceneDesktop.h a finished renderer never joins
 * the list, so code that makes one cannot count on later update() or draw() calls.
 */
#include "Gui/scene/ObjDisappearanceRenderers.h"

#include "Gui/scene/ObjDrawer.h"

namespace tarvo::game::gui {

struct DisappearanceByBrushRenderer::Impl {
    math::Point2<float> position;
};

DisappearanceByBrushRenderer::DisappearanceByBrushRenderer(popcap::Control* control,
                                                           std::int32_t layer, std::int32_t order,
                                                           const boost::shared_ptr<Sexy::Image>&,
                                                           const math::Point2<float>& position,
                                                           const std::string&, float)
    : BasicGameRenderer(control, layer, order), m(std::make_unique<Impl>()) {
    // Beyond what the base takes, only the position is kept; the image, the string and the float
    // are not used.
    m->position = position;
}
DisappearanceByBrushRenderer::~DisappearanceByBrushRenderer() = default;
bool DisappearanceByBrushRenderer::is_finished() {
    return true;
}
void DisappearanceByBrushRenderer::draw(Sexy::Graphics&) {}
void DisappearanceByBrushRenderer::draw_under(Sexy::Graphics&) {}
void DisappearanceByBrushRenderer::update(float) {}
bool DisappearanceByBrushRenderer::visible_while_paused() const {
    return true;
}
math::Point2<float> DisappearanceByBrushRenderer::brush_position() const {
    return m->position;
}
// Returns a reference into Impl, valid only while this renderer lives; brush_position() hands out
// a copy of the same point.
const math::Point2<float>& DisappearanceByBrushRenderer::position() const {
    return m->position;
}

struct ObjDisappearanceBasicRenderer::Impl {
    float alpha = 0;
};

// The drawer is not stored here, so this base asks nothing of its lifetime once construction is
// over.
ObjDisappearanceBasicRenderer::ObjDisappearanceBasicRenderer(popcap::Control* control,
                                                             std::int32_t layer, std::int32_t order,
                                                             ObjDrawer&)
    : BasicGameRenderer(control, layer, order), m_basic(std::make_unique<Impl>()) {}
ObjDisappearanceBasicRenderer::~ObjDisappearanceBasicRenderer() = default;
bool ObjDisappearanceBasicRenderer::is_finished() {
    return true;
}
void ObjDisappearanceBasicRenderer::draw(Sexy::Graphics&) {}
void ObjDisappearanceBasicRenderer::draw_under(Sexy::Graphics&) {}
void ObjDisappearanceBasicRenderer::update(float) {}
bool ObjDisappearanceBasicRenderer::visible_while_paused() const {
    return true;
}
// Reads the base's own alpha, which starts at 0 and so agrees with shadow_gone() answering true.
float ObjDisappearanceBasicRenderer::shadow_alpha() const {
    return m_basic->alpha;
}
bool ObjDisappearanceBasicRenderer::shadow_gone() const {
    return true;
}

struct ObjDisappearanceByBrushWithContourRenderer::Impl {};

ObjDisappearanceByBrushWithContourRenderer::ObjDisappearanceByBrushWithContourRenderer(
    popcap::Control* control, std::int32_t layer, std::int32_t order, ObjDrawer& drawer,
    const std::string&, const boost::shared_ptr<Sexy::Image>&, const math::Point2<float>&)
    : ObjDisappearanceBasicRenderer(control, layer, order, drawer), m(std::make_unique<Impl>()) {}
ObjDisappearanceByBrushWithContourRenderer::~ObjDisappearanceByBrushWithContourRenderer() = default;
bool ObjDisappearanceByBrushWithContourRenderer::is_finished() {
    return true;
}
void ObjDisappearanceByBrushWithContourRenderer::draw(Sexy::Graphics&) {}
void ObjDisappearanceByBrushWithContourRenderer::update(float) {}
void ObjDisappearanceByBrushWithContourRenderer::start_brush() {}
// True even before start_brush() is called, so a caller that waits for it goes on at once.
bool ObjDisappearanceByBrushWithContourRenderer::brush_started() const {
    return true;
}
bool ObjDisappearanceByBrushWithContourRenderer::has_outline() const {
    return false;
}

struct ObjDisappearanceByContourAndAlphaRenderer::Impl {
    float alpha = 0;
};

// The order comes last here, while the base takes it third, right after the layer. Both are
// std::int32_t, so swapping them in the base call would still compile.
ObjDisappearanceByContourAndAlphaRenderer::ObjDisappearanceByContourAndAlphaRenderer(
    popcap::Control* control, std::int32_t layer, ObjDrawer& drawer, StarList,
    const logic::ObjPlacement&, std::int32_t order)
    : ObjDisappearanceBasicRenderer(control, layer, order, drawer), m(std::make_unique<Impl>()) {}
ObjDisappearanceByContourAndAlphaRenderer::~ObjDisappearanceByContourAndAlphaRenderer() = default;
bool ObjDisappearanceByContourAndAlphaRenderer::is_finished() {
    return true;
}
void ObjDisappearanceByContourAndAlphaRenderer::draw(Sexy::Graphics&) {}
void ObjDisappearanceByContourAndAlphaRenderer::update(float) {}
// This alpha is separate from the one in the base that shadow_alpha() reads; changing either
// leaves the other as it was.
float ObjDisappearanceByContourAndAlphaRenderer::alpha() const {
    return m->alpha;
}
math::Point2<float> ObjDisappearanceByContourAndAlphaRenderer::position() const {
    return {};
}

} // namespace tarvo::game::gui
