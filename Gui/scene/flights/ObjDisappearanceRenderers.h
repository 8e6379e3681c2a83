#pragma once
// How a taken object leaves the scene instead of vanishing at once: its shadow fades, and the
// object either fades out among the stars laid along its outline or has its outline fade in
// around it and is then wiped off by a recorded brush stroke, with the brush's picture riding
// on the stroke.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "Gui/scene/effects/StarEffect.h"
#include "base/util/Math.h"
#include "logic/level/Obj.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class ObjDrawer;

// A picture at a scene point erased along a recorded brush stroke; finished with the stroke. A
// stroke file that cannot be read is logged with its name and the stroke is over at once.
class DisappearanceByBrushRenderer : public BasicGameRenderer {
public:
    DisappearanceByBrushRenderer(popcap::Control* control, std::int32_t layer, std::int32_t order,
                                 const boost::shared_ptr<Sexy::Image>& image,
                                 const math::Point2<float>& position,
                                 const std::string& stroke_path, float playing_time);
    ~DisappearanceByBrushRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // Where the brush is now, in scene coordinates.
    math::Point2<float> brush_position() const;
    const math::Point2<float>& position() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fades the taken object's shadow out over "menu/game/ObjDisappearanceBasicRenderer"
// "shadow_disappearance_time" seconds (1 when missing); finished when it is gone.
class ObjDisappearanceBasicRenderer : public BasicGameRenderer {
public:
    ObjDisappearanceBasicRenderer(popcap::Control* control, std::int32_t layer, std::int32_t order,
                                  ObjDrawer& drawer);
    ~ObjDisappearanceBasicRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // 1 at the start, 0 once the shadow is gone.
    float shadow_alpha() const;
    bool shadow_gone() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_basic;
};

// The object's outline fades in around it (skin node + "/contour_appearance_params" and
// "/contour_params"), then a brush stroke (the node's "data_path", "playing_time" and
// "brush_shift_from_center") wipes object and outline off. A null image takes the drawer's
// picture at its place.
class ObjDisappearanceByBrushWithContourRenderer : public ObjDisappearanceBasicRenderer {
public:
    ObjDisappearanceByBrushWithContourRenderer(popcap::Control* control, std::int32_t layer,
                                               std::int32_t order, ObjDrawer& drawer,
                                               const std::string& skin_path,
                                               const boost::shared_ptr<Sexy::Image>& image,
                                               const math::Point2<float>& position);
    ~ObjDisappearanceByBrushWithContourRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void update(float dt) override;

    // Hands the picture (with its outline, when there is one) to a brush stroke and its brush
    // picture, both added to the desktop.
    void start_brush();
    bool brush_started() const;
    bool has_outline() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The object fades out at "effect_take_obj/@alpha_speed" alpha units a second among the stars
// of its outline, following its plane as the scene scrolls. While it lives the level's query
// whether the effects are done answers no.
class ObjDisappearanceByContourAndAlphaRenderer : public ObjDisappearanceBasicRenderer {
public:
    ObjDisappearanceByContourAndAlphaRenderer(
        popcap::Control* control, std::int32_t layer, ObjDrawer& drawer, StarList stars,
        const logic::ObjPlacement& placement,
        std::int32_t order = draw_keys::disappearance_by_contour_and_alpha_order);
    ~ObjDisappearanceByContourAndAlphaRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void update(float dt) override;

    // 255 at the start; may go below 0 while the shadow still fades.
    float alpha() const;
    // The object's picture's top-left on the desktop now.
    math::Point2<float> position() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
