/*
 * Turns a brush stroke into bytes and back, and moves those bytes to and from disk. Loading takes
 * the whole file into memory, parses it there and then checks its numbers, so a caller gets a
 * complete stroke or an io::Failure that names the file. Saving builds all bytes first and hands
 * them over in one piece. The body's writer and reader must keep the same field order, as nothing
 * in the bytes written here names the fields.
 */
#include "Gui/brush/BrushStrokeFile.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/sexy/pak/PakInterface.h"

#include <cmath>
#include <ios>

namespace tarvo::game::gui {
namespace {

[[noreturn]] void raise(const std::string& path, const std::string& why) {
    const std::string text = "Brush stroke file \"" + path + "\": " + why;
    TARVO_THROW(io::Failure, text.c_str());
}

bool finite(float v) {
    return std::isfinite(v);
}

// Infinity and not-a-number are readable bit patterns, so parsing alone does not stop them. Times
// are checked as well as values, since the track's range is computed from them.
bool all_finite(const BrushStroke& s) {
    if (!finite(s.params.size) || !finite(s.params.alpha_max) || !finite(s.params.smooth_len))
        return false;
    for (const g::PositionPoint& p : s.keys.positions)
        if (!finite(p.time) || !finite(p.position.x) || !finite(p.position.y))
            return false;
    for (const auto* list : {&s.keys.angles, &s.keys.alphas})
        for (const g::ValuePoint& p : *list)
            if (!finite(p.time) || !finite(p.value))
                return false;
    return true;
}

// The file's bytes through the pak layer; false when it cannot be opened. Read in pieces up
// to its end, so that no size the file layer reports (as for a folder) is allocated up front.
bool read_pak_file(const std::string& path, std::string& bytes) {
    Sexy::PFILE* file = Sexy::p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char piece[4096];
    for (;;) {
        const std::size_t got = Sexy::p_fread(piece, 1, sizeof piece, file);
        // Appended before the length test, so the last short piece is kept: 10000 bytes arrive as
        // 4096, 4096 and 1808. A file of exactly 8192 takes a third read that brings 0.
        bytes.append(piece, got);
        if (got < sizeof piece)
            break;
    }
    Sexy::p_fclose(file);
    return true;
}

} // namespace

bool operator==(const BrushStroke& a, const BrushStroke& b) {
    return a.cell_width == b.cell_width && a.cell_height == b.cell_height && a.params == b.params &&
           a.keys == b.keys;
}

void write_brush_stroke(io::OStream& out, const BrushStroke& stroke) {
    // A leading version byte, written as 0. read_brush_stroke takes it off again before the sizes,
    // or each later field would be read one byte off.
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, stroke.cell_width);
    io::write_pod4(out, stroke.cell_height);
    stroke.params.write(out);
    g::write_interpolators_data(out, stroke.keys);
}

void read_brush_stroke(io::IStream& in, BrushStroke& stroke) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, stroke.cell_width);
    io::read_pod4(in, stroke.cell_height);
    stroke.params.read(in);
    g::read_interpolators_data(in, stroke.keys);
}

std::string brush_stroke_file_bytes(const BrushStroke& stroke) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    write_brush_stroke(out, stroke);
    // Built with an explicit length because the bytes contain zeros, the version byte among them.
    return std::string(buffer.data(), buffer.size());
}

BrushStroke load_brush_stroke_file(const std::string& path) {
    std::string bytes;
    if (!read_pak_file(path, bytes))
        raise(path, "cannot be opened");
    BrushStroke stroke;
    try {
        // In memory, so that every count read is checked against the bytes that are left.
        io::MemBuf buffer;
        buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
        // Reading starts from the first byte of what was just put in.
        buffer.pubseekpos(0, std::ios_base::in);
        io::IStream in(&buffer);
        in.read_header();
        read_brush_stroke(in, stroke);
    } catch (const io::Failure& e) {
        // A stream failure does not know the file, so it is raised again with the path in front
        // and the first reason kept.
        raise(path, std::string("short or damaged: ") + e.what());
    }
    // Stands outside the try block, so that its own failure is not caught and wrapped as a short
    // file.
    if (!all_finite(stroke))
        raise(path, "damaged: a number is not finite");
    return stroke;
}

void save_brush_stroke_file(const std::string& path, const BrushStroke& stroke) {
    // The bytes are complete before the disk is touched, so a failure while building them leaves
    // the old file alone.
    const std::string bytes = brush_stroke_file_bytes(stroke);
    if (!os::write_file_safely(os::resolve_path(path), bytes.data(), bytes.size()))
        raise(path, "cannot be written: " + os::error_text(os::last_error()));
}

} // namespace tarvo::game::gui
