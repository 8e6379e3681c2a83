#pragma once
// Frame layouts of sprite sheets: for each frame index, the rectangle of the sheet that holds
// the frame's pixels and where that rectangle goes inside the whole frame, and the size of a
// whole frame. A regular layout cuts the sheet into a grid of equal cells, column by column; an
// optimized layout lists every frame, as the "<image>_anim.dat" file beside the sheet holds it.
#include "base/util/Math.h"
#include "render/AnimationFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class AnimationData {
public:
    virtual ~AnimationData() = default;
    virtual std::int32_t frame_count() const = 0;
    // The size of a whole frame cell.
    virtual math::Dimensions2<int> frame_size() const = 0;
    // An index at or beyond the count (or negative) gives an all-zero frame.
    virtual const AnimationFrame& frame(std::uint32_t index) const = 0;
};

// The common part of both layouts: the records and the cell size.
class AnimationFramesData : public AnimationData {
public:
    std::int32_t frame_count() const override;
    math::Dimensions2<int> frame_size() const override;
    const AnimationFrame& frame(std::uint32_t index) const override;

protected:
    std::vector<AnimationFrame> m_frames;
    math::Dimensions2<int> m_frame_size;
};

class AnimationRegularData : public AnimationFramesData {
public:
    // The image's size and its grid of columns and rows.
    explicit AnimationRegularData(const Sexy::Image& image);
    AnimationRegularData(const math::Dimensions2<int>& sheet, const math::Dimensions2<int>& grid);

    // Frames run column by column: frame k lies in column k / rows and row k % rows. A grid
    // without columns or rows has no frames and a frame size of 0 by 0.
    void set_layout(const math::Dimensions2<int>& sheet, const math::Dimensions2<int>& grid);
};

class AnimationOptimizedData : public AnimationFramesData {
public:
    AnimationOptimizedData() = default;

    // False when the file is missing or cannot be opened; a damaged file is logged with its
    // name and gives false too, keeping the frames read before the damage.
    bool load(const std::string& path);
    // False when the file cannot be written.
    bool save(const std::string& path) const;
    void add_frame(const AnimationFrame& frame);
    void set_frame_size(int width, int height);
};

} // namespace tarvo::popcap
