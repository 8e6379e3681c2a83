#pragma once
// A row or a column of ririvir elements lifted off the board and moving along its own axis: the
// line the player drags, a column falling after a consumption, or a column sliding away once the
// game is complete. Its offset is the pixel, along the axis, of element 0's top-left corner.
#include "Gui/minigame/RirivirMover.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::ririvir {

class Ririvir;
class RirivirElement;

class RirivirLine {
public:
    RirivirLine(Ririvir* game, bool held);

    // 1: a column (step (0, 1)); anything else: a row (step (1, 0)).
    math::Point2<int> direction() const;
    math::Point2<int> cross_direction() const;
    math::Point2<float> element_position(int i) const;
    // Where element 0 lands.
    math::Point2<int> target_cell() const;
    float target_offset() const;
    bool is_held() const { return held; }

    // The sign of the speed is taken from the direction to the target now.
    void start_move(int target, bool attach);
    // True when the line landed on its target in this step (attach set).
    bool update(float dt);
    void draw(Sexy::Graphics& g);

    Ririvir* game;
    int orientation = 0;
    bool held = false;
    float offset = 0;
    int index = 0;
    std::vector<boost::shared_ptr<RirivirElement>> elements;
    bool moving = false;
    int target = 0;
    bool attach = false;
    RirivirMover mover;
};

} // namespace tarvo::ririvir
