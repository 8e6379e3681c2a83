#pragma once
// The clicked animation of a scene object, played where the object stands, and the brush's
// picture riding on a brush stroke that wipes a taken object off.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/level/Obj.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class DisappearanceByBrushRenderer;

// Plays the level's presentation of that name for the given play time on the placement's plane
// at its draw level; finished when the presentation is unknown or its drawer is over.
class AnimationRenderer : public BasicGameRenderer {
public:
    AnimationRenderer(popcap::Control* control, BasicStrDup<char> presentation,
                      const logic::ObjPlacement& placement, float play_time);
    ~AnimationRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    bool has_drawer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The brush's picture at the stroke's brush position plus the shift; it goes with its stroke.
class BrushRenderer : public BasicGameRenderer {
public:
    static constexpr std::int32_t default_order = draw_keys::brush_order;

    BrushRenderer(popcap::Control* control, std::int32_t layer,
                  const boost::weak_ptr<DisappearanceByBrushRenderer>& target,
                  const boost::shared_ptr<Sexy::Image>& image, const math::Point2<int>& shift);

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

private:
    boost::weak_ptr<DisappearanceByBrushRenderer> m_target;
    boost::shared_ptr<Sexy::Image> m_image;
    math::Point2<int> m_shift;
};

} // namespace tarvo::game::gui
