/*
 * Helpers for interface code: data folder paths, index and random arithmetic, pixel-level image
 * changes and small drawing calls. The shared state here is the data folder text, which
 * set_data_folder stores normalized and data_folder_path puts in front of relative names.
 * adjusted_image builds a recoloured copy and takes its contrast centre from
 * image_channel_statistics, whereas flip_image changes the image it is given. The drawing helpers
 * work on a copy of the Graphics, so the caller's clip, font and colour stay as they were.
 */
#include "popcap/GuiFunctions.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "render/Box2F.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::game::gui {

namespace {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::string& data_folder_text() {
    static std::string folder;
    return folder;
}

float limit(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

// Removes "segment/.." pairs from the left; ".." segments brought to the front stay.
void collapse_parent_segments(std::string& path) {
    const bool drive = path.size() > 2 && path[0] != '/' && path[1] == ':';
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = path.find("/..", from);
        if (at == std::string::npos)
            return;
        // Only a whole ".." segment followed by a slash counts; a name that merely begins with two
        // dots is stepped over.
        if (at + 3 >= path.size() || path[at + 3] != '/') {
            from = at + 3;
            continue;
        }
        const std::size_t slash = at == 0 ? std::string::npos : path.rfind('/', at - 1);
        const std::size_t start = slash != std::string::npos ? slash + 1 : (drive ? 2 : 0);
        const std::string segment = start < at ? path.substr(start, at - start) : std::string();
        // A leading ".." has nothing before it to cancel, so "../../a/" keeps both and the search
        // moves past them.
        if (segment == ".." || (segment == "." && slash == std::string::npos)) {
            from = at + 3;
            continue;
        }
        if (start >= at && slash == std::string::npos) {
            // ".." of the root (or of a drive) is the root itself: the path must not turn
            // relative.
            path.erase(at, 3);
            // For "c:/../x/" the three characters at index 2 go, leaving "c:/x/", and the search
            // resumes at the same slash.
            from = at;
            continue;
        }
        // In "c:/a/b/../d/" this removes "b/../" and leaves "c:/a/d/". The search then restarts at
        // the slash before the removed part, because that slash may now begin another "/..".
        path.erase(start, at + 4 - start);
        from = start > 0 ? start - 1 : 0;
    }
}

// Each value must already lie within 0 to 255: fractions are cut off, and a larger number would
// spill into the neighbouring channel.
std::uint32_t pack(float a, float r, float g, float b) {
    return std::uint32_t(int(a)) << 24 | std::uint32_t(int(r)) << 16 | std::uint32_t(int(g)) << 8 |
           std::uint32_t(int(b));
}

} // namespace

void set_data_folder(const std::string& path) {
    // An empty path stays empty, and data_folder_path then returns its argument unchanged.
    data_folder_text() = path;
    normalize_path(data_folder_text());
}

const std::string& data_folder() {
    return data_folder_text();
}

std::string data_folder_path(const std::string& relative) {
    return data_folder_text() + relative;
}

void normalize_path(std::string& path) {
    if (path.empty())
        return;
    // Any path starting with a dot is anchored at the current directory, so a leading ".." has
    // real folders to cancel.
    if (path[0] == '.')
        path = os::current_directory() + "/" + path;
    path = os::normalize_path(path);
    for (char& c : path)
        c = char(os::cp1251_to_lower((unsigned char)c));
    // The slash must be added before collapsing, which recognises ".." only with a slash after it.
    if (path.back() != '/')
        path += '/';
    collapse_parent_segments(path);
    if (path.empty())
        path = ".";
}

int wrap_index(int a, int n) {
    if (n <= 0)
        return a;
    // The remainder takes the sign of a: for a = -1 and n = 5 it is -1, which becomes 4.
    a %= n;
    return a < 0 ? a + n : a;
}

float random_range(float a, float b) {
    return popcap::random_range(a, b);
}

int pixel_offset(int x, int y, int row_length) {
    return x + y * row_length;
}

int image_pixel_offset(int x, int y, const Sexy::Image* image) {
    return x + y * image->GetWidth();
}

// The tint values are not compared, since adjusted_image reads them only when colourise is set.
bool is_neutral_adjustment(const ColourAdjustmentParameters& p, bool consider_mirrors) {
    return p.hue == 0 && p.contrast == 0 && p.brightness == 0 && p.saturation == 0 &&
           p.alpha == 0 && !p.colourise && !(consider_mirrors && (p.mirror_x || p.mirror_y));
}

// Covers red, green and blue in that order; alpha is ignored, so transparent pixels weigh as much
// as opaque ones. An image without pixels returns infinite minimums with zero maximums and means.
ChannelStatistics image_channel_statistics(Sexy::MemoryImage* image) {
    ChannelStatistics s;
    for (int c = 0; c < 3; ++c) {
        s.min[c] = std::numeric_limits<float>::infinity();
        s.max[c] = 0;
        s.mean[c] = 0;
    }
    const std::uint32_t* bits = image->GetBits();
    const float count = float(image->GetWidth()) * float(image->GetHeight());
    if (!bits || count <= 0)
        return s;
    for (std::uint32_t p : image->bits_held()) {
        const float v[3] = {float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF)};
        for (int c = 0; c < 3; ++c) {
            s.min[c] = std::min(s.min[c], v[c]);
            s.max[c] = std::max(s.max[c], v[c]);
            s.mean[c] += v[c] / count;
        }
    }
    return s;
}

boost::shared_ptr<Sexy::MemoryImage>
adjusted_image(Sexy::MemoryImage* source, const ColourAdjustmentParameters& p, bool apply_mirrors) {
    boost::shared_ptr<Sexy::MemoryImage> result(new Sexy::MemoryImage(*source));
    result->GetBits();
    source->GetBits();
    const int w = result->GetWidth();
    const int h = result->GetHeight();
    std::vector<std::uint32_t>& out = result->bits_held();
    // Pixels are read from the source and written to the copy; mirroring within one buffer would
    // overwrite pixels still to be read.
    const std::vector<std::uint32_t>& in = source->bits_held();
    // If the pixel count does not match the size, the copy is returned unadjusted.
    if (out.empty() || in.size() != std::size_t(w) * std::size_t(h))
        return result;
    // Contrast pivots on the average of the three channel means, measured before any adjustment is
    // applied.
    float mean_level = 0;
    if (p.contrast != 0) {
        const ChannelStatistics s = image_channel_statistics(result.get());
        mean_level = (s.mean[0] + s.mean[1] + s.mean[2]) / 3;
    }
    float hue = p.hue;
    if (hue < 0)
        hue += 2;
    // Hue 0 gives d = 3 and leaves the channels in place; 2/3 gives d = 2 and turns (r, g, b) into
    // (b, r, g); 4/3 gives d = 1 and (g, b, r); 2 comes back to the start. Values between blend
    // neighbouring orders. Hue must lie within -2 to 2 to keep the blend weights between 0 and 1.
    const float d = 3 - 1.5f * hue;
    const bool mx = apply_mirrors && p.mirror_x;
    const bool my = apply_mirrors && p.mirror_y;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = mx ? w - 1 - x : x;
            const int sy = my ? h - 1 - y : y;
            const std::uint32_t s = in[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
            const float a = float(s >> 24);
            const float r = float((s >> 16) & 0xFF);
            const float g = float((s >> 8) & 0xFF);
            const float b = float(s & 0xFF);
            float c[3];
            // Colourising replaces the hue shift. Black stays black, a level of 127.5 gives the
            // tint itself and white stays white; a tint of 200 at level 191.25 gives 227.5.
            if (p.colourise) {
                const float level = (r + g + b) / 3;
                const float tint[3] = {float(p.tint_red), float(p.tint_green), float(p.tint_blue)};
                for (int i = 0; i < 3; ++i) {
                    if (level < 127.5f) {
                        c[i] = tint[i] * level / 127.5f;
                    } else {
                        const float k = (level - 127.5f) / 127.5f;
                        c[i] = 255 * k + (1 - k) * tint[i];
                    }
                }
            } else if (d > 2) {
                const float f = d - 2;
                c[0] = f * r + (1 - f) * b;
                c[1] = f * g + (1 - f) * r;
                c[2] = (1 - f) * g + f * b;
            } else if (d > 1) {
                const float f = d - 1;
                c[0] = (1 - f) * g + f * b;
                c[1] = f * r + (1 - f) * b;
                c[2] = (1 - f) * r + f * g;
            } else {
                const float f = 1 - d;
                c[0] = f * r + d * g;
                c[1] = f * g + d * b;
                c[2] = d * r + f * b;
            }
            // Only the upper end is limited here; darkening may leave negative values, which a
            // later limit raises to 0.
            for (float& v : c)
                v = std::min(v + p.brightness * 255, 255.0f);
            // With a mean of 100 and contrast 0.5, a value of 140 moves to 160.
            if (p.contrast != 0)
                for (float& v : c)
                    v = limit(v + p.contrast * (v - mean_level), 0, 255);
            // A saturation of -1 gives plain grey and 0 keeps the colour. The step runs even at 0,
            // because its limit guarantees the range that pack needs.
            const float grey = (c[0] + c[1] + c[2]) / 3;
            for (float& v : c)
                v = limit(grey + (v - grey) * (p.saturation + 1), 0, 255);
            const float alpha = limit(a * (p.alpha + 1), 0, 255);
            out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = pack(alpha, c[0], c[1], c[2]);
        }
    // The pixels were written straight into the vector, so the image has to be told.
    result->BitsChanged();
    return result;
}

void flip_image(Sexy::MemoryImage* image, bool mirror_x, bool mirror_y) {
    if (!mirror_x && !mirror_y)
        return;
    if (!image->GetBits())
        return;
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    std::vector<std::uint32_t>& bits = image->bits_held();
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    if (mirror_x && mirror_y) {
        // Mirroring both ways is a half turn, which equals reversing the whole row-by-row pixel
        // vector.
        std::reverse(bits.begin(), bits.end());
        return;
    }
    if (mirror_x) {
        // Stopping at half the width keeps pairs from being swapped back; with w = 5 the middle
        // column stays put.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                std::swap(bits[at(x, y)], bits[at(w - 1 - x, y)]);
        return;
    }
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            std::swap(bits[at(x, y)], bits[at(x, h - 1 - y)]);
}

void draw_image_clipped(Sexy::Graphics* g, const Sexy::Rect& clip, Sexy::Image* image, float x,
                        float y) {
    Sexy::Graphics own(*g);
    own.ClipRect(clip);
    own.DrawImageF(image, x, y);
}

void draw_string_clipped(Sexy::Graphics* g, const std::wstring& text, int x, int y,
                         Sexy::Font* font, const Sexy::Color& color, const Sexy::Rect& clip) {
    Sexy::Graphics own(*g);
    own.ClipRect(clip);
    own.SetFont(font);
    own.SetColor(color);
    own.DrawString(text, x, y);
}

// Builds the rectangle from the four corners of the image's first cel, leaving out the cel's
// middle when it is larger. A cel smaller than the rectangle in either direction draws nothing.
void draw_frame_corners(Sexy::Graphics* g, Sexy::Image* image, const math::RectI& rect) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int cw = image->GetCelWidth();
    const int ch = image->GetCelHeight();
    if (cw < w || ch < h)
        return;
    Sexy::Graphics own(*g);
    // The second halves take the odd pixel: a width of 101 splits into 50 and 51, so the pieces
    // meet without a gap.
    const int w1 = w / 2, w2 = (w + 1) / 2, h1 = h / 2, h2 = (h + 1) / 2;
    own.DrawImage(image, rect.left, rect.top, Sexy::Rect(0, 0, w1, h1));
    own.DrawImage(image, rect.left, rect.top + h1, Sexy::Rect(0, ch - h2, w1, h2));
    own.DrawImage(image, rect.left + w1, rect.top, Sexy::Rect(cw - w2, 0, w2, h1));
    own.DrawImage(image, rect.left + w1, rect.top + h1, Sexy::Rect(cw - w2, ch - h2, w2, h2));
}

// Picks a point on the border of a 1024 by 768 area widened by half of w and h, so an object of
// that size centred there just touches the area from outside. For w = 100 and h = 60 the top edge
// runs from (-50, -30) to (1074, -30).
math::Point2<float> random_point_outside_screen(float w, float h) {
    const math::Point2<float> corners[4] = {{-w / 2, -h / 2},
                                            {1024 + w / 2, -h / 2},
                                            {1024 + w / 2, 768 + h / 2},
                                            {-w / 2, 768 + h / 2}};
    // Every edge may come, the left one too.
    const int e = os::rand() % 4;
    const math::Point2<float>& from = corners[e];
    // The modulo joins the last corner back to the first, which forms the left edge.
    const math::Point2<float>& to = corners[(e + 1) % 4];
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float t = popcap::random_unit() * length;
    // An edge of no length would make the division below fail, so its corner is returned.
    if (length <= 0)
        return from;
    return {from.x + dx / length * t, from.y + dy / length * t};
}

} // namespace tarvo::game::gui
