#pragma once
// The mouse's way along each line of the demo board: between the middles of its end markers
// (44 pixels wide), straight for lines 0 and 1, a wave of one period for line 2, in steps of
// about 5 pixels, the press point first.
#include "minigames/BoardRecovery/BoardRecovery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvo::test {

inline std::vector<math::Point2<int>>
demo_board_path(const board_recovery::BoardRecoverySettings::Line& line, std::size_t index) {
    const float ax = float(line.end0_position.x + 22), ay = float(line.end0_position.y + 22);
    const float bx = float(line.end1_position.x + 22), by = float(line.end1_position.y + 22);
    const int steps = std::max(1, int(std::hypot(bx - ax, by - ay) / 5)) * (index == 2 ? 2 : 1);
    std::vector<math::Point2<int>> path;
    for (int n = 0; n <= steps; ++n) {
        const float t = float(n) / float(steps);
        const float y = index == 2 ? ay - 70 * std::sin(t * 6.2832f) : ay + (by - ay) * t;
        path.emplace_back(int(ax + (bx - ax) * t), int(y));
    }
    return path;
}

} // namespace tarvo::test
