#pragma once
// A taken object's picture flying from the scene to the place on a panel that wanted it (a
// task group's item, a task list line). While it flies the level does not end; once it lands,
// or when the flight is dropped on its way, its target hears that it has landed, so that the
// target's item always completes.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::game::logic {
class GamePacketClient;
}

namespace tarvo::game::gui {

class MovingImage;

class TakeObjFlightRenderer : public BasicGameRenderer {
public:
    // Where the picture goes: asked every update (the panel may move); told when it lands.
    class Target {
    public:
        virtual ~Target() = default;
        // The landing point; fallback when the target has gone.
        virtual math::Point2<float> point(const math::Point2<float>& fallback) = 0;
        virtual void set_landed(bool landed) = 0;
    };

    // top_left: the picture's top-left on the desktop; the flight starts at its centre and
    // moves by the keys of the common skin's node, whose "sound_moving_start_file_path" plays.
    // The target is told at once that its picture has not landed.
    TakeObjFlightRenderer(popcap::Control* control, std::int32_t layer, std::int32_t order,
                          const boost::shared_ptr<Sexy::Image>& picture,
                          const math::Point2<float>& top_left, std::unique_ptr<Target> target,
                          const std::string& skin_path);
    ~TakeObjFlightRenderer() override;

    // Once the fade after the landing is over.
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    bool arrived() const;
    const MovingImage& moving() const;

protected:
    logic::GamePacketClient& packets();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
