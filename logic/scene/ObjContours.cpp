/*
 * Draws the coloured outline around a picture's visible pixels into a new image that exceeds the
 * given rectangle by the contour width on every side. create_contour picks one of three methods: a
 * hard one based on a visibility threshold, an exact smooth one based on weighted distance, and a
 * cheaper smooth one that spreads alpha as a wave. They share Frame, which holds the output and
 * converts between picture and output coordinates, and the helpers that divide the caller's factor
 * out of stored alphas. Contour parameters, the threshold and the vector values at the end are
 * read from the common skin.
 */
#include "logic/scene/ObjContours.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <tuple>
#include <vector>

namespace tarvo::game::gui {

namespace {

// The common skin's threshold of a visible pixel, read once for the run.
float visible_pixel_alpha() {
    // A missing skin returns 0 without setting read, so a later call tries again; only a value
    // really read from the skin is kept.
    static bool read = false;
    static float value = 0;
    if (!read) {
        popcap::Skin* skin = popcap::common_skin();
        if (!skin) {
            soft_check("common_skin()");
            return 0;
        }
        value = skin->float_variator_("menu/game", "visible_pixel_alpha", false, 0.0f);
        read = true;
    }
    return value;
}

// Side neighbours only, as x and y offsets. A diagonal move therefore costs two steps in both the
// search and the wave below.
const int neighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The output of a contour: its size, the picture's placement and the source alphas.
struct Frame {
    // A reversed rectangle counts as empty. A 10 by 6 rectangle with width 3 gives a 16 by 12
    // output, the picture starting at (3, 3).
    Frame(Sexy::MemoryImage* image, const math::RectI& rect, unsigned width)
        : source(image), rect(rect), w(int(width)), rw(std::max(rect.right - rect.left, 0)),
          rh(std::max(rect.bottom - rect.top, 0)), W(rw + 2 * w), H(rh + 2 * w),
          output(new Sexy::MemoryImage) {
        output->Create(W, H);
        bits = output->GetBits();
    }

    // The stored alpha of a source pixel; 0 outside the image.
    std::uint32_t stored_alpha(int x, int y) const {
        // The rectangle may reach past the image, so callers pass picture coordinates unchecked
        // and read such places as transparent.
        if (!source || x < 0 || y < 0 || x >= source->GetWidth() || y >= source->GetHeight())
            return 0;
        return source->GetBits()[x + y * source->GetWidth()] >> 24;
    }
    // Takes output coordinates; subtracting w from each gives the position within the rectangle.
    bool over_rect(int ox, int oy) const {
        return ox >= w && ox < w + rw && oy >= w && oy < w + rh;
    }
    std::size_t index(int ox, int oy) const { return std::size_t(ox) + std::size_t(oy) * W; }
    // Replaces the pixel without blending. Alpha is masked to its low byte, so 256 would become 0:
    // callers bring it into range first.
    void put(int ox, int oy, const Sexy::Color& color, int alpha) {
        bits[index(ox, oy)] =
            (std::uint32_t(alpha) & 0xFFu) << 24 | (std::uint32_t(color.m_red) & 0xFFu) << 16 |
            (std::uint32_t(color.m_green) & 0xFFu) << 8 | (std::uint32_t(color.m_blue) & 0xFFu);
    }
    // Goes last in each drawing path, because put writes straight into the buffer and the image
    // has to be told that its bits changed.
    ContourImagePtr done() {
        output->BitsChanged();
        return output;
    }

    Sexy::MemoryImage* source;
    math::RectI rect;
    // Members are initialised in this order, and W and H are computed from w, rw and rh, so they
    // must stay declared after them.
    int w, rw, rh, W, H;
    ContourImagePtr output;
    std::uint32_t* bits = nullptr;
};

// A missing source: the soft check, and an output with nothing drawn.
bool has_source(Sexy::MemoryImage* image) {
    if (image)
        return true;
    soft_check("image_actual");
    return false;
}

template <class T> T clamp_to(T value, T lo, T hi) {
    return std::min(std::max(value, lo), hi);
}

// A stored alpha without the caller's factor: A / (1 + k), A itself for k = 0.
float unscaled(std::uint32_t stored, float image_alpha_k) {
    if (image_alpha_k == 0)
        return float(stored);
    const float d = image_alpha_k + 1;
    if (d <= 0)
        soft_check("image_alpha_k + 1 > 0");
    return float(stored) / d;
}

// Caps at 255, since a negative factor enlarges the result: stored 200 with a factor of -0.5 gives
// 400, returned as 255. The smooth method relies on this cap to keep its alpha ratio at 1 or
// below.
float alpha_of(std::uint32_t stored, float image_alpha_k) {
    const float a = unscaled(stored, image_alpha_k);
    return a >= 255 ? 255.0f : a;
}

// The rounded twin of alpha_of: stored 101 with a factor of 1 gives 50.5, and the added half makes
// it 51.
int alpha_of_i(std::uint32_t stored, float image_alpha_k) {
    if (image_alpha_k == 0)
        return int(stored);
    const float a = unscaled(stored, image_alpha_k) + 0.5f;
    if (a >= 255)
        return 255;
    // 0 / 0 from a factor of -1: nothing to round.
    return std::isnan(a) ? 0 : int(a);
}

// Each visible pixel of the rectangle offers its squared distance to the invisible places around
// it, and each place keeps the smallest. The second pass turns that distance into alpha. Work
// grows with area times width squared.
ContourImagePtr hard_contour(Sexy::MemoryImage* image, const math::RectI& rect, float image_alpha_k,
                             const Sexy::Color& color, unsigned width, unsigned alpha_0,
                             unsigned alpha_1) {
    Frame f(image, rect, width);
    if (!has_source(image))
        return f.done();
    // Larger than any squared distance within the grid, so it can mark places that no visible
    // pixel reached.
    const std::uint32_t untouched = std::uint32_t(f.W) * f.W + std::uint32_t(f.H) * f.H;
    std::vector<std::uint32_t> dist2(std::size_t(f.W) * f.H, untouched);
    // The threshold is already scaled by the factor, so it is compared with stored alphas
    // directly, without a division per pixel.
    const float threshold = visible_alpha_threshold(image_alpha_k);
    auto visible = [&](int x, int y) { return float(f.stored_alpha(x, y)) >= threshold; };
    const int w = f.w;
    const std::uint32_t w2 = std::uint32_t(w) * w;
    for (int x = rect.left; x < rect.right; ++x)
        for (int y = rect.top; y < rect.bottom; ++y) {
            if (!visible(x, y))
                continue;
            for (int xx = x - w; xx <= x + w; ++xx)
                for (int yy = y - w; yy <= y + w; ++yy) {
                    // Places outside the image must be told apart explicitly: with a threshold of
                    // 0 their alpha of 0 would pass as visible and no contour would be drawn
                    // there.
                    const bool inside =
                        xx >= 0 && yy >= 0 && xx < image->GetWidth() && yy < image->GetHeight();
                    if (inside && visible(xx, yy))
                        continue;
                    const std::uint32_t d2 =
                        std::uint32_t((xx - x) * (xx - x) + (yy - y) * (yy - y));
                    // Cuts the square window to a circle: for width 3 the corner offset (3, 3)
                    // gives 18, above 9, and is dropped.
                    if (d2 > w2)
                        continue;
                    std::uint32_t& stored = dist2[f.index(xx - rect.left + w, yy - rect.top + w)];
                    stored = std::min(stored, d2);
                }
        }
    const int lo = int(std::min(alpha_0, alpha_1)), hi = int(std::max(alpha_0, alpha_1));
    for (int oy = 0; oy < f.H; ++oy)
        for (int ox = 0; ox < f.W; ++ox) {
            const std::uint32_t d2 = dist2[f.index(ox, oy)];
            if (d2 == untouched)
                continue;
            if (d2 > w2)
                soft_check("dist2 <= sqr(width)");
            // Runs linearly from alpha_0 at distance 0 to alpha_1 at the full width. With width 3,
            // alphas 255 and 55 and a squared distance of 4, it is 2 / 3 * -200 + 255, stored as
            // 121.
            const float a = std::sqrt(float(d2)) / float(w) * (float(alpha_1) - float(alpha_0)) +
                            float(alpha_0);
            f.put(ox, oy, color, clamp_to(int(a), lo, hi));
        }
    return f.done();
}

} // namespace

// Without force, both color and width must exist in the skin; otherwise the fields stay as they
// were and false is returned. With force, absent values take the defaults below.
bool ContourParams::read(const std::string& skin_path, bool force) {
    popcap::Skin* skin = popcap::common_skin();
    if (!skin) {
        soft_check("common_skin()");
        return false;
    }
    if (!force &&
        (!skin->value_exists(skin_path, "color") || !skin->value_exists(skin_path, "width")))
        return false;
    color = lib::string_to_color(skin->string_value(skin_path, "color", "255;255;255"));
    width = unsigned(skin->int_value(skin_path, "width", 3));
    alpha_0 = unsigned(skin->int_value(skin_path, "alpha_0", 255));
    alpha_1 = unsigned(skin->int_value(skin_path, "alpha_1", 255));
    smooth = skin->bool_value(skin_path, "smooth", true);
    return true;
}

// Converts the skin's threshold to the scale of stored alphas: 100 with a factor of 1 becomes 200.
// The cap keeps a stored 255 visible however large the factor is.
float visible_alpha_threshold(float image_alpha_k) {
    return std::min(visible_pixel_alpha() * (image_alpha_k + 1), 255.0f);
}

// The caller must pass x and y inside the image; unlike Frame::stored_alpha, this reads the pixel
// without a bounds test.
float pixel_alpha_orig(Sexy::MemoryImage& image, int x, int y, float image_alpha_k) {
    ProfileScope scope("pixel_alpha_orig()");
    return alpha_of(image.GetBits()[x + y * image.GetWidth()] >> 24, image_alpha_k);
}

int pixel_alpha_orig_i(Sexy::MemoryImage& image, int x, int y, float image_alpha_k) {
    ProfileScope scope("pixel_alpha_orig_i()");
    return alpha_of_i(image.GetBits()[x + y * image.GetWidth()] >> 24, image_alpha_k);
}

ContourImagePtr create_contour(Sexy::MemoryImage* image, const math::RectI& rect,
                               float image_alpha_k, const Sexy::Color& color, unsigned width,
                               unsigned alpha_0, unsigned alpha_1, bool smooth) {
    ProfileScope scope("create_contour()");
    if (!smooth)
        return hard_contour(image, rect, image_alpha_k, color, width, alpha_0, alpha_1);
    ProfileScope smooth_scope("create_contour::smooth");
    // In 64 bits: a large picture with a wide contour overflows 32.
    const std::uint64_t cost = std::uint64_t(std::max(rect.bottom - rect.top, 0)) *
                               std::uint64_t(std::max(rect.right - rect.left, 0)) * width * width;
    // The exact method visits a window of about width squared per pixel, hence this estimate. A
    // 200 by 100 rectangle costs 980000 at width 7 and stays exact; at width 8 it costs 1280000
    // and goes to the wave.
    if (cost > 1000000)
        return create_contour_smooth_one_wave(image, rect, image_alpha_k, color, width, alpha_0,
                                              alpha_1);
    return create_contour_smooth(image, rect, image_alpha_k, color, width, alpha_0, alpha_1);
}

ContourImagePtr create_contour(Sexy::MemoryImage* image, const math::RectI& rect,
                               float image_alpha_k, const ContourParams& params) {
    return create_contour(image, rect, image_alpha_k, params.color, params.width, params.alpha_0,
                          params.alpha_1, params.smooth);
}

// Works in three passes: a search marks places near the picture that are not fully opaque, each of
// them finds its nearest picture pixel by weighted distance, and that distance sets the alpha.
// Translucent picture pixels thus both cast a contour and receive one.
ContourImagePtr create_contour_smooth(Sexy::MemoryImage* image, const math::RectI& rect,
                                      float image_alpha_k, const Sexy::Color& color, unsigned width,
                                      unsigned alpha_0, unsigned alpha_1) {
    ProfileScope scope("create_contour_smooth()");
    Frame f(image, rect, width);
    if (!has_source(image))
        return f.done();
    const int w = f.w;
    const std::size_t count = std::size_t(f.W) * f.H;
    // Alphas over the output grid: the rectangle's pixels, 0 around them.
    std::vector<float> alpha(count, 0.0f);
    {
        ProfileScope frame_scope("frame_alphas");
        for (int y = 0; y < f.rh; ++y)
            for (int x = 0; x < f.rw; ++x)
                alpha[f.index(x + w, y + w)] =
                    alpha_of(f.stored_alpha(rect.left + x, rect.top + y), image_alpha_k);
    }
    std::vector<char> contour_point(count, 0);
    {
        ProfileScope bfs_scope("is_contour_point");
        std::vector<char> visited(count, 0);
        std::vector<std::pair<int, int>> queue;
        for (int x = 0; x < f.rw; ++x)
            for (int y = 0; y < f.rh; ++y)
                if (alpha[f.index(x + w, y + w)] > 0) {
                    visited[f.index(x + w, y + w)] = 1;
                    queue.emplace_back(x + w, y + w);
                }
        // A diagonal distance of w takes w * sqrt(2) side steps, which is what this computes, plus
        // one for the truncation. Width 3 gives 4.24, so 5 waves.
        const int waves = int(2 * float(w) / std::sqrt(2.0f)) + 1;
        int wave = 0;
        std::size_t wave_end = queue.size();
        for (std::size_t read = 0; read < queue.size(); ++read) {
            // The entry at wave_end is the first one of the next ring; everything queued by now
            // belongs to that ring.
            if (read == wave_end) {
                ++wave;
                wave_end = queue.size();
            }
            if (wave > waves)
                break;
            // Copied, not referenced: the emplace_back below may move the vector's storage.
            const auto [px, py] = queue[read];
            if (alpha[f.index(px, py)] < 255)
                contour_point[f.index(px, py)] = 1;
            for (const auto& n : neighbours) {
                const int nx = px + n[0], ny = py + n[1];
                if (nx < 0 || ny < 0 || nx >= f.W || ny >= f.H || visited[f.index(nx, ny)])
                    continue;
                // Marked on entry rather than on reading, so a place reached from two sides is
                // queued once.
                visited[f.index(nx, ny)] = 1;
                queue.emplace_back(nx, ny);
            }
        }
    }
    const float untouched = float(f.W) * float(f.W) + float(f.H) * float(f.H);
    std::vector<float> dist_weight(count, untouched);
    std::vector<float> weight(count, 0.0f);
    const float w2 = float(w) * float(w);
    {
        ProfileScope weight_scope("dist_weight");
        for (int px = 0; px < f.W; ++px)
            for (int py = 0; py < f.H; ++py) {
                const std::size_t p = f.index(px, py);
                if (!contour_point[p] || alpha[p] >= 255)
                    continue;
                // The share of the pixel the picture leaves uncovered; it scales the contour's
                // alpha at the end, so the contour fades in under translucent edges.
                weight[p] = 255 - alpha[p];
                for (int dx = -w; dx <= w; ++dx)
                    for (int dy = -w; dy <= w; ++dy) {
                        const int qx = px + dx, qy = py + dy;
                        if (!f.over_rect(qx, qy))
                            continue;
                        const float aq = alpha[f.index(qx, qy)];
                        if (aq <= 0)
                            continue;
                        const int d2 = dx * dx + dy * dy;
                        const float k = aq / 255;
                        // Equals the square of distance divided by opacity, so fainter pixels
                        // count as farther away. A pixel of alpha 51 at distance 1 has k = 0.2 and
                        // counts as distance 5, out of reach for width 3.
                        const float dw = float(d2) / (k * k);
                        // A translucent pixel must not take itself as its source, as its distance
                        // would be 0; it needs another pixel nearby.
                        if (d2 != 0 && dw <= w2)
                            dist_weight[p] = std::min(dist_weight[p], dw);
                    }
            }
    }
    {
        ProfileScope fill_scope("create_contour::\xe7\xe0\xef\xee\xeb\xed\xe5\xed\xe8\xe5 "
                                "\xea\xee\xed\xf2\xf3\xf0\xe0 \xef\xee min_dist2");
        const float lo = float(std::min(alpha_0, alpha_1)), hi = float(std::max(alpha_0, alpha_1));
        for (int oy = 0; oy < f.H; ++oy)
            for (int ox = 0; ox < f.W; ++ox) {
                const std::size_t p = f.index(ox, oy);
                const float dw = dist_weight[p];
                if (dw == untouched)
                    continue;
                if (dw > w2)
                    soft_check("dist_weight_2 <= sqr(width)");
                // The nearest possible distance is 1, so the ramp starts there with alpha_0 and
                // ends at w with alpha_1. With width 5 and a weighted square of 9, t is 0.5.
                // Widths below 2 have no ramp and would divide by zero.
                const float t = w >= 2 ? (std::sqrt(dw) - 1) / float(w - 1) : 0.0f;
                float a = (float(alpha_1) - float(alpha_0)) * t + float(alpha_0);
                a = clamp_to(a, lo, hi);
                f.put(ox, oy, color, int(weight[p] / 255 * a));
            }
    }
    return f.done();
}

// Replaces the window search by one best-first spread: picture pixels start with their own alpha,
// and each side step loses a fixed amount. Distance is thus counted in side steps, and the shape
// is less round than in the exact method.
ContourImagePtr create_contour_smooth_one_wave(Sexy::MemoryImage* image, const math::RectI& rect,
                                               float image_alpha_k, const Sexy::Color& color,
                                               unsigned width, unsigned alpha_0, unsigned alpha_1) {
    ProfileScope scope("create_contour_smooth_one_wave()");
    if (!has_source(image))
        return Frame(image, rect, width).done();
    ProfileScope image_scope("contour->create_image");
    Frame f(image, rect, width);
    const int w = f.w;
    const std::size_t count = std::size_t(f.W) * f.H;
    std::vector<int> rect_alpha(std::size_t(f.rw) * f.rh, 0);
    {
        ProfileScope frame_scope("frame_alphas");
        for (int y = 0; y < f.rh; ++y)
            for (int x = 0; x < f.rw; ++x)
                rect_alpha[std::size_t(x) + std::size_t(y) * f.rw] =
                    alpha_of_i(f.stored_alpha(rect.left + x, rect.top + y), image_alpha_k);
    }
    auto alpha_at = [&](int x, int y) {
        return rect_alpha[std::size_t(x) + std::size_t(y) * f.rw];
    };
    // Below anything the wave can write: a spreading value is at least 1 and a step at most 255,
    // so the lowest result is -254.
    const int untouched = -255;
    std::vector<int> wave_alpha(count, untouched);
    std::vector<char> seed(count, 0);
    // The loss per pixel that uses up a full alpha over the width: 85 for width 3, giving 170, 85
    // and 0 outside an opaque edge.
    const int step = w > 0 ? int(255u / unsigned(w)) : 255;
    {
        ProfileScope wave_scope("wave");
        // Highest priority first; of equal ones the last entered.
        using Entry = std::tuple<int, std::uint64_t, std::size_t>;
        std::priority_queue<Entry> queue;
        std::uint64_t entered = 0;
        {
            ProfileScope front_scope("front init");
            for (int x = 0; x < f.rw; ++x)
                for (int y = 0; y < f.rh; ++y) {
                    const int a = alpha_at(x, y);
                    if (a < 1)
                        continue;
                    const std::size_t p = f.index(x + w, y + w);
                    wave_alpha[p] = a;
                    seed[p] = 1;
                    bool front = false;
                    for (const auto& n : neighbours) {
                        const int nx = x + n[0], ny = y + n[1];
                        // Only pixels at the rectangle's edge or beside a fainter one can raise a
                        // neighbour; leaving the rest out keeps the queue short.
                        if (nx < 0 || ny < 0 || nx >= f.rw || ny >= f.rh || alpha_at(nx, ny) < a) {
                            front = true;
                            break;
                        }
                    }
                    if (front)
                        queue.emplace(a, entered++, p);
                }
        }
        std::vector<char> done(count, 0);
        while (!queue.empty()) {
            // Copied before pop, which destroys the entry that top refers to.
            const auto [v, order, p] = queue.top();
            (void)order;
            queue.pop();
            // A place raised again after it was queued has several entries. The highest comes out
            // first and is final, since values never grow along the wave; the older ones are
            // dropped here.
            if (done[p])
                continue;
            done[p] = 1;
            if (v < 1)
                continue;
            const int px = int(p % std::size_t(f.W)), py = int(p / std::size_t(f.W));
            for (const auto& n : neighbours) {
                const int nx = px + n[0], ny = py + n[1];
                if (nx < 0 || ny < 0 || nx >= f.W || ny >= f.H)
                    continue;
                const std::size_t q = f.index(nx, ny);
                // This can also raise a faint picture pixel: alpha 10 beside 255 becomes 170 at
                // width 3. It keeps its seed mark.
                if (wave_alpha[q] < v - step) {
                    wave_alpha[q] = v - step;
                    queue.emplace(v - step, entered++, q);
                }
            }
        }
    }
    {
        ProfileScope fill_scope("\xe7\xe0\xef\xee\xeb\xed\xe5\xed\xe8\xe5 "
                                "\xea\xee\xed\xf2\xf3\xf0\xe0 \xef\xee wave_alpha");
        // Here the two alphas only bound the result, so exchanging them changes nothing. With
        // width 3 and bounds 100 and 200, the rings 255, 170 and 85 become 200, 170 and 100.
        const int lo = int(std::min(alpha_0, alpha_1)), hi = int(std::max(alpha_0, alpha_1));
        for (int oy = 0; oy < f.H; ++oy)
            for (int ox = 0; ox < f.W; ++ox) {
                const std::size_t p = f.index(ox, oy);
                if (wave_alpha[p] == untouched)
                    continue;
                // Outside the picture one step is given back, so that the first ring beside an
                // opaque edge starts at 255 and not at 170.
                int a = seed[p] ? wave_alpha[p] : wave_alpha[p] + step;
                a = clamp_to(a, lo, hi);
                // alpha_at covers the rectangle only, hence the test. Multiplying before dividing
                // keeps the integer precision: 170 over a pixel of alpha 51 gives 204 * 170 / 255
                // = 136.
                if (f.over_rect(ox, oy))
                    a = (255 - alpha_at(ox - w, oy - w)) * a / 255;
                f.put(ox, oy, color, a);
            }
    }
    return f.done();
}

namespace {

// A missing skin and an empty value end alike: a soft check naming the place, then the empty text
// goes on to the caller's parser. The kind argument serves the message only.
std::string common_skin_text(const std::string& skin_path, const std::string& attr,
                             const char* kind) {
    popcap::Skin* skin = popcap::common_skin();
    const std::string text = skin ? skin->string_value(skin_path, attr, "") : std::string();
    if (text.empty())
        soft_check("Empty value for ", kind, " in skin_common. skin_path = ", skin_path,
                   " attr_name = ", attr);
    return text;
}

} // namespace

math::Vector2<int> skin_common_vector2i(const std::string& skin_path, const std::string& attr) {
    return lib::string_to_vector2i(common_skin_text(skin_path, attr, "Vector2I"), true);
}

math::Vector2<float> skin_common_vector2f(const std::string& skin_path, const std::string& attr) {
    return lib::string_to_vector2f(common_skin_text(skin_path, attr, "Vector2F"), true);
}

} // namespace tarvo::game::gui
