#pragma once
// Star bursts as entries of the desktop's renderer list: the plain one, the one that rides
// along with an opening object while the scene scrolls, the explosion that throws stars out of
// a point and grows them (the level waits for it), and the fade-in of a bought trophy on the
// trophy screen. Also the pop-up score's text.
#include "Gui/render/BasicRenderer.h"
#include "Gui/scene/effects/StarEffect.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "logic/game/TrophyShopItem.h"
#include "logic/level/Obj.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace tarvo::game::logic {
class GamePacketSender;
}

namespace tarvo::game::gui {

class TextRenderer;

// The common base of the star renderers.
class EffectRendererBasic : public BasicGameRenderer {
public:
    using BasicGameRenderer::BasicGameRenderer;
};

// Finished once its last star is gone.
class EffectRendererSimple : public EffectRendererBasic {
public:
    EffectRendererSimple(popcap::Control* control, StarList stars, std::int32_t layer,
                         std::int32_t order);

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    StarEffect& effect() { return m_effect; }
    // The stars' picture lives as long as the renderer.
    void keep_image(const boost::shared_ptr<Sexy::Image>& image) { m_image = image; }

private:
    StarEffect m_effect;
    boost::shared_ptr<Sexy::Image> m_image;
};

// The stars keep their place on the object while its plane or window scrolls. on_finished runs
// once when the renderer goes.
class OpenObjRenderer : public EffectRendererSimple {
public:
    OpenObjRenderer(popcap::Control* control, StarList stars, const math::Point2<float>& position,
                    const logic::ObjPlacement& placement, boost::function<void()> on_finished,
                    std::int32_t order);
    ~OpenObjRenderer() override;

    void update(float dt) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Stars thrown out of a point, read from a common-skin node ("star_fname", "num_rows",
// "play_time", "stars_num", "star_speed_interval", "star_accel_interval", "scaling_speed",
// "scaling_accel"); they grow at a speed of their own, never below scale 1. While a star lives
// the level's query whether the effects are done answers no. on_finished runs once when the
// renderer goes.
class ExplosionRenderer : public EffectRendererSimple {
public:
    ExplosionRenderer(popcap::Control* control, const math::Point2<float>& position,
                      const std::string& skin_node, std::int32_t layer, std::int32_t order,
                      boost::function<void()> on_finished);
    ~ExplosionRenderer() override;

    void update(float dt) override;
    float scale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// On the topmost layer, with no callback: where a coin ends.
boost::shared_ptr<ExplosionRenderer> create_explosion_renderer(popcap::Control* control,
                                                               const math::Point2<float>& position,
                                                               const std::string& skin_node);

// A bought trophy fading in (over a second, from the alpha given) with its stars. It lives until
// a newer trophy of its group is shown (packet 51), and leaves one draw out when the trophy
// screen draws a trophy of its group itself (packet 52).
class TrophyAppearRenderer : public BasicRenderer {
public:
    TrophyAppearRenderer(logic::GamePacketSender* sender, const core::TrophyShopItem& trophy,
                         StarList stars, const boost::shared_ptr<Sexy::Image>& image,
                         const math::Point2<int>& position, std::int32_t depth, float alpha);
    ~TrophyAppearRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;

    float alpha() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The contour factor of a picture drawn with the transform.
inline float contour_factor(const ImageTransform& transform) {
    return transform.alpha;
}

// The opening object's stars (make_open_obj_stars) on the placement's plane, order 530000000.
boost::shared_ptr<OpenObjRenderer> create_open_obj_effect(popcap::Control* control,
                                                          const Sexy::Image& image,
                                                          const math::Point2<float>& position,
                                                          const logic::ObjPlacement& placement,
                                                          boost::function<void()> on_finished);
// The trophy's outline stars (make_take_obj_stars, factor 0), fading in from alpha 0.
boost::shared_ptr<TrophyAppearRenderer>
create_trophy_appear_effect(logic::GamePacketSender* sender, const core::TrophyShopItem& trophy,
                            const boost::shared_ptr<Sexy::Image>& image,
                            const math::Point2<int>& position, std::int32_t depth);
// Stars along a region's outline as a common-skin node describes them (ContourStarsParams); the
// renderer is made even without stars, and then ends at once.
boost::shared_ptr<EffectRendererSimple>
create_contour_stars(popcap::Control* control, std::int32_t layer, std::int32_t order,
                     const Sexy::Image& image, const ImageRegion& region,
                     const ImageTransform& transform, const math::Point2<float>& position,
                     const std::string& skin_node);

// The language text "menu/game/pop_up_score" with "%score%" replaced, or "+", the score and
// "!" without it.
std::wstring pop_up_score_text(int score);
// The text of a score that later scores of the same spot join.
class PopUpScoreRenderer : public TextRenderer {
public:
    PopUpScoreRenderer(popcap::Control* control, int score, const math::Point2<float>& position,
                       Sexy::Font* font, int r, int g, int b, int a);
    int score() const { return m_score; }
    // Shows the sum with more, from full alpha for a whole life.
    void add(int more);

private:
    int m_score;
};

// That text on the topmost layer at the point, in the common skin's font "pop_up_score" and
// colour "menu/game/text_colors/pop_up_score".
boost::shared_ptr<PopUpScoreRenderer>
create_pop_up_score_renderer(popcap::Control* control, int score,
                             const math::Point2<int>& position);
// Adds a score's text at a desktop point, or adds the score to a live text that the new one
// would overlap and that holds the level's end alike: scores paid together (the coins of one
// prize) show one sum rather than texts piled on each other. hold_level_end keeps the level
// from ending until the text has gone.
void add_pop_up_score(popcap::Control* control, int score, const math::Point2<int>& at,
                      bool hold_level_end);
boost::shared_ptr<BasicGameRenderer> create_pop_up_score(popcap::Control* control, int score,
                                                         const math::Point2<int>& position);

} // namespace tarvo::game::gui
