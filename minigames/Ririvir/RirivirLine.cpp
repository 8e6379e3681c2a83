/*
 * Converts between a moving line's pixel offset and the board's cells, and drives the offset
 * toward a target cell. start_move() fixes the target and the signs of the motion, then update()
 * steps the mover and tells the caller when an attaching line has landed. Putting the elements
 * back on the board is left to that caller.
 */
#include "minigames/Ririvir/RirivirLine.h"

#include "minigames/Ririvir/Ririvir.h"
#include "minigames/Ririvir/RirivirElement.h"

namespace tarvo::ririvir {

RirivirLine::RirivirLine(Ririvir* game_, bool held_) : game(game_), held(held_) {}

math::Point2<int> RirivirLine::direction() const {
    return orientation == 1 ? math::Point2<int>(0, 1) : math::Point2<int>(1, 0);
}

math::Point2<int> RirivirLine::cross_direction() const {
    return orientation == 1 ? math::Point2<int>(1, 0) : math::Point2<int>(0, 1);
}

math::Point2<float> RirivirLine::element_position(int i) const {
    const math::Point2<int> b = game->settings()->board_pos;
    const math::Point2<int> size = game->element_size();
    // With board_pos (100, 50), cells of 40 by 40 and a column of index 2 at offset 130, element 1
    // stands at (180, 170): index fixes x and offset slides y.
    if (orientation == 1)
        return {float(b.x + index * size.x), offset + float(i) * float(size.y)};
    return {offset + float(i) * float(size.x), float(b.y + index * size.y)};
}

math::Point2<int> RirivirLine::target_cell() const {
    const math::Point2<int> c = cross_direction(), d = direction();
    return {c.x * index + d.x * target, c.y * index + d.y * target};
}

float RirivirLine::target_offset() const {
    const math::Point2<int> p = game->cell_position(target_cell());
    return float(orientation == 1 ? p.y : p.x);
}

void RirivirLine::start_move(int target_, bool attach_) {
    moving = true;
    target = target_;
    attach = attach_;
    const float to = target_offset();
    // 1 toward a larger offset, -1 toward a smaller one, and 0 when the line already stands on its
    // target, which zeroes both initial speed and acceleration.
    const float s = float((to > offset) - (to < offset));
    const RirivirSettings& settings = *game->settings();
    mover.start(settings.line_initial_speed * s, settings.line_speed_max,
                settings.line_acceleration * s, settings.line_braking_path);
}

bool RirivirLine::update(float dt) {
    if (!moving)
        return false;
    const float to = target_offset();
    offset = mover.step(dt, offset, to);
    // The exact comparison relies on the mover returning the target itself on arrival. Without
    // attach an arrival is not reported, and moving stays set in both cases.
    return attach && offset == to;
}

void RirivirLine::draw(Sexy::Graphics& g) {
    for (const auto& element : elements)
        element->draw(g);
}

} // namespace tarvo::ririvir
