#pragma once
// The drawer of a 3D-animated presentation: the .a3d animation at the object's position, its
// colour following how much of the torch light covers another object, its speed following the
// cursor's. While it plays and has not yet played the level's minimum time it keeps the level
// (and a person's next step) waiting.
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "logic/game/GamePacketClient.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::popcap::a3d {
class AnimationRender;
}
namespace tarvo::game::logic {
struct GameAction;
}

namespace tarvo::game::gui {

class PresentationDrawerA3D : public PresentationDrawer {
public:
    PresentationDrawerA3D();
    ~PresentationDrawerA3D() override;

    void set_precompute_data(const presentation_drawer::PrecomputeData& data) override;
    void restart() override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    math::Rect bounding_box(const math::Point2<float>& pos) override;
    unsigned hit_test(const math::Point2<float>& point) override;
    math::Point2<float> flip_point(const math::Point2<float>& point) override;
    void update(GameInterface& gi, float dt, lib::ImagesCache* cache) override;

    float animation_duration() const;
    float animation_time() const;
    float play_duration() const override { return animation_duration(); }
    float play_time() const override { return animation_time(); }
    bool play_finished() const override;
    const boost::shared_ptr<popcap::a3d::AnimationRender>& animation() const { return m_animation; }
    const Sexy::Color& color() const { return m_color; }
    // Clears the answer of the effects-done query while the minimum play time is not reached.
    void on_query_effects_done(const logic::GameAction& packet) const;

private:
    boost::shared_ptr<popcap::a3d::AnimationRender> m_animation;
    logic::GamePacketClient m_packet_client;
    Sexy::Color m_color{255, 255, 255, 255};
    float m_min_play_time = 0;
};

} // namespace tarvo::game::gui
