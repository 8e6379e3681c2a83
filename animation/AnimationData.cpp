/*
 * Keeps the frame records of a sprite sheet in one vector beside one cell size, and answers
 * lookups from those two whatever layout filled them. The regular layout computes its records from
 * the sheet and grid sizes. The optimized layout takes them from a file or from add_frame, and can
 * write them back. Its load and save have to agree on one order: a version byte, the count, the
 * records, then the cell width and height.
 */
#include "animation/AnimationData.h"

#include "base/io/Containers.h"
#include "base/io/IFStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/pak/PakInterface.h"

#include <exception>

namespace tarvo::popcap {

std::int32_t AnimationFramesData::frame_count() const {
    return static_cast<std::int32_t>(m_frames.size());
}

math::Dimensions2<int> AnimationFramesData::frame_size() const {
    return m_frame_size;
}

const AnimationFrame& AnimationFramesData::frame(std::uint32_t index) const {
    // A negative int passed in becomes a huge unsigned value, so one test covers both ends: -1
    // arrives as 4294967295.
    if (index < m_frames.size())
        return m_frames[index];
    // One shared empty record, zeroed again for every caller.
    static AnimationFrame empty;
    empty = AnimationFrame();
    return empty;
}

AnimationRegularData::AnimationRegularData(const Sexy::Image& image) {
    set_layout(math::Dimensions2<int>(image.GetWidth(), image.GetHeight()),
               math::Dimensions2<int>(image.m_num_cols, image.m_num_rows));
}

AnimationRegularData::AnimationRegularData(const math::Dimensions2<int>& sheet,
                                           const math::Dimensions2<int>& grid) {
    set_layout(sheet, grid);
}

void AnimationRegularData::set_layout(const math::Dimensions2<int>& sheet,
                                      const math::Dimensions2<int>& grid) {
    m_frames.clear();
    const int columns = grid.width;
    const int rows = grid.height;
    if (columns <= 0 || rows <= 0) {
        m_frame_size = math::Dimensions2<int>(0, 0);
        return;
    }
    // Integer division drops the remainder: a sheet 100 wide with 3 columns gives cells of 33, and
    // the last pixel column belongs to no frame.
    const int fw = sheet.width / columns;
    const int fh = sheet.height / rows;
    m_frame_size = math::Dimensions2<int>(fw, fh);
    m_frames.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // Columns are the outer loop, which sets the frame numbering: with 2 columns and 3 rows, frame
    // 4 is column 1, row 1.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            AnimationFrame f;
            f.m_rect = math::RectI{i * fw, j * fh, i * fw + fw, j * fh + fh};
            m_frames.push_back(f);
        }
}

bool AnimationOptimizedData::load(const std::string& path) {
    if (!Sexy::p_exists(path.c_str()))
        return false;
    io::IFStream in;
    in.open(path.c_str(), mode_in, 0);
    if (!in.is_open() || in.fail())
        return false;
    // Set after the open test, so a file that does not open gives false without a log entry, while
    // an exception from the reads below reaches the catch and is logged.
    in.exceptions(io::default_exception_mask);
    try {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        m_frames.clear();
        std::int32_t count = 0;
        if (!io::read_count(in, count)) {
            log_error_channel.record() << "Damaged frame layout " << path
                                       << ": the frame count does not fit the file" << std::endl;
            return false;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            AnimationFrame f;
            read_animation_frame(in, f);
            m_frames.push_back(f);
        }
        io::read_pod4(in, m_frame_size.width);
        io::read_pod4(in, m_frame_size.height);
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Damaged frame layout " << path << ": " << e.what() << std::endl;
        return false;
    }
    return true;
}

bool AnimationOptimizedData::save(const std::string& path) const {
    // Made in memory and written in one safe write: a failed save leaves the old layout whole.
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(m_frames.size()));
    for (const AnimationFrame& f : m_frames)
        write_animation_frame(out, f);
    io::write_pod4(out, std::int32_t(m_frame_size.width));
    io::write_pod4(out, std::int32_t(m_frame_size.height));
    // The stream state is tested first, so a buffer that failed to fill never reaches the file.
    return !out.fail() && os::write_file_safely(path, buffer.data(), buffer.size());
}

void AnimationOptimizedData::add_frame(const AnimationFrame& frame) {
    m_frames.push_back(frame);
}

void AnimationOptimizedData::set_frame_size(int width, int height) {
    m_frame_size = math::Dimensions2<int>(width, height);
}

} // namespace tarvo::popcap
