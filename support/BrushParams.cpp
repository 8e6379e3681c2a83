/*
 * Fills the three brush numbers from a skin, an XML file or a saved stream, and turns them into a
 * list of pixel offsets with alphas. The readers take the size first, because the default soft
 * edge is half of it. create_brush_mask asks brush_alpha for each pixel of a square around the
 * centre and keeps those that come out visible.
 */
#include "support/BrushParams.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/xml/XmlValues.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <cmath>
#include <cstdint>

namespace tarvo::game::gui {

bool BrushParams::read_common_skin(const std::string& node_path) {
    popcap::Skin* skin = popcap::common_skin();
    return skin && read_skin(*skin, node_path);
}

bool BrushParams::read_skin(popcap::Skin& skin, const std::string& node_path) {
    if (!skin.value_exists(node_path, "size"))
        return false;
    size = skin.float_value(node_path, "size");
    alpha_max = skin.float_value(node_path, "alpha_max", 255.0f);
    smooth_len = skin.float_value(node_path, "smooth_len", size * 0.5f);
    return true;
}

bool BrushParams::read_xml_file(const std::string& xml_path, const std::string& node_path) {
    popcap::XmlAttributesReader values;
    if (!values.load(xml_path) || !values.exists(node_path + "/@size"))
        return false;
    size = lib::attr_float(values, node_path + "/@size");
    alpha_max = lib::attr_float(values, node_path + "/@alpha_max", 255.0f);
    smooth_len = lib::attr_float(values, node_path + "/@smooth_len", size * 0.5f);
    return true;
}

void BrushParams::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(2));
    io::write_pod4(out, size);
    io::write_pod4(out, alpha_max);
    io::write_pod4(out, smooth_len);
}

// Fields a version lacks get their defaults here, so nothing the object held before the read
// remains. The order must match write.
void BrushParams::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, size);
    alpha_max = 255;
    if (version >= 1)
        io::read_pod4(in, alpha_max);
    smooth_len = size * 0.5f;
    if (version >= 2)
        io::read_pod4(in, smooth_len);
}

void BrushParams::scale(float k) {
    size *= k;
    smooth_len *= k;
}

bool operator==(const BrushParams& a, const BrushParams& b) {
    return a.size == b.size && a.alpha_max == b.alpha_max && a.smooth_len == b.smooth_len;
}

} // namespace tarvo::game::gui

namespace tarvo::game::lib {

float brush_alpha(float d, float size, float alpha_max, float smooth_length) {
    const float r = size * 0.5f;
    const float inner = r - smooth_length;
    if (d > r)
        return 0;
    // This test comes before the division: with a smooth length of 0 the core reaches the rim, and
    // every point has returned by now.
    if (d <= inner)
        return alpha_max;
    // With size 10, smooth length 4 and alpha max 200, the rim is at 5 and the core ends at 1; at
    // d = 3, t is 0.5 and the alpha 150.
    const float t = (d - inner) / smooth_length;
    return alpha_max * (1 - t * t);
}

boost::shared_ptr<const BrushMask> create_brush_mask(const gui::BrushParams& params) {
    // One pixel beyond the truncated radius, so the square covers the whole rim: size 10 gives
    // offsets from -6 to 6.
    const int reach = static_cast<int>(params.size * 0.5f) + 1;
    boost::shared_ptr<BrushMask> mask(new BrushMask);
    mask->reserve(std::size_t(2 * reach + 1) * std::size_t(2 * reach + 1));
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            const float d = std::sqrt(static_cast<float>(x * x + y * y));
            const int a =
                static_cast<int>(brush_alpha(d, params.size, params.alpha_max, params.smooth_len));
            // The alpha was truncated to a whole number, so points below 1 are left out as well.
            if (a > 0)
                mask->push_back({{x, y}, a});
        }
    }
    return mask;
}

} // namespace tarvo::game::lib
