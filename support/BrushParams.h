#pragma once
// A round brush with a soft edge, given by three numbers, and its mask: the pixel offsets the
// brush covers with the alpha it lays on each. Stamping masks along strokes is the callers'.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap {
class Skin;
}

namespace tarvo::game::gui {

struct BrushParams {
    float size = 0; // diameter in pixels
    float alpha_max = 255;
    float smooth_len = 0; // the soft edge's width inside the rim

    BrushParams() = default;
    BrushParams(float size_, float alpha_max_, float smooth_len_)
        : size(size_), alpha_max(alpha_max_), smooth_len(smooth_len_) {}

    // "size" is required; "alpha_max" defaults to 255 and "smooth_len" to half the size. A
    // node without "size" answers false and changes nothing.
    bool read_common_skin(const std::string& node_path);
    bool read_skin(popcap::Skin& skin, const std::string& node_path);
    bool read_xml_file(const std::string& xml_path, const std::string& node_path);
    // Version 2: size, alpha max, smooth len. Versions 0 (size) and 1 (and alpha max) read too.
    void write(io::OStream& out) const;
    void read(io::IStream& in);
    // For strokes recorded on a picture of another size; the alpha stays.
    void scale(float k);
};

bool operator==(const BrushParams& a, const BrushParams& b);

} // namespace tarvo::game::gui

namespace tarvo::game::lib {

struct BrushMaskPoint {
    math::Point2<int> offset; // from the brush centre
    int alpha = 0;
};

// Column by column from the left, each column from the top; not changed once built.
using BrushMask = std::vector<BrushMaskPoint>;

// The alpha at distance d from the centre: alpha max in the core, falling as 1 - t^2 across
// the soft edge, 0 beyond the rim. smooth_length must be positive for points of the edge.
float brush_alpha(float d, float size, float alpha_max, float smooth_length);

boost::shared_ptr<const BrushMask> create_brush_mask(const gui::BrushParams& params);

} // namespace tarvo::game::lib
