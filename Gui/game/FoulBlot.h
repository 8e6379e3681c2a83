#pragma once
// The blot foul's part of a saved game. Only its state is kept here: no blot is ever shown yet,
// so there is no blot picture to write, and one read back is not shown.
#include "base/util/Math.h"

#include <cstdint>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::gui {

// The blot picture beside a saved game: its folder, "/", its name without extension and
// "_foul_blot.png".
std::string blot_image_path(const std::string& save_path);

class FoulBlot {
public:
    // A level starts without blots.
    void reset();

    // The state: byte version 0, the foul count, the canvas corner (two int32), the visible and
    // the initial pixel counts (int32 each).
    void save(io::OStream& out) const;
    // A version above 0 fails the stream; the blot keeps its state unless the whole record read.
    void load(io::IStream& in);

    std::uint32_t count = 0;
    math::Point2<int> position;
    std::int32_t visible = 0;
    std::int32_t initial = 0;
};

} // namespace tarvo::game::gui
