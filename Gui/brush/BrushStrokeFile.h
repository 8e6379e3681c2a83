#pragma once
// The stroke file: the cell size of the picture a stroke was recorded on, the brush and the
// stroke's timed positions, as one object stream. Readers take files with the stream header
// or without it.
#include "animation/InterpolatorsManager.h"
#include "support/BrushParams.h"

#include <cstdint>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::gui {

struct BrushStroke {
    std::int32_t cell_width = 0;
    std::int32_t cell_height = 0;
    BrushParams params;
    g::InterpolatorsData keys;
};

bool operator==(const BrushStroke& a, const BrushStroke& b);

// The body behind the stream header. Reading fails the stream on short or damaged bytes.
void write_brush_stroke(io::OStream& out, const BrushStroke& stroke);
void read_brush_stroke(io::IStream& in, BrushStroke& stroke);

// The whole file: the stream header, then the body.
std::string brush_stroke_file_bytes(const BrushStroke& stroke);
// Through the pak file layer. A file that is missing, short, or holds numbers that are not
// finite raises io::Failure naming it.
BrushStroke load_brush_stroke_file(const std::string& path);
// Through the safe writer: the previous file stays whole when the write fails, which raises
// io::Failure naming the file.
void save_brush_stroke_file(const std::string& path, const BrushStroke& stroke);

} // namespace tarvo::game::gui
