/*
 * Turns functions that give a colour for each pixel into PNG files, with optional lines of text on
 * top. plate and soft_region return such functions, and write_buttons feeds plates to
 * write_picture, which fills an image, draws the captions over it, encodes it and writes the file.
 * A pixel holds alpha in its top byte, then red, green and blue. Fonts are loaded at the first
 * caption that needs them and kept for the whole run.
 */
#include "tools/democontent/DemoPictures.h"

#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

// Each part must be within 0 to 255, as nothing is clamped: a green of 256 would spill into red.
// For example, rgb(10, 8, 6) is 0xFF0A0806.
DemoPixel rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<DemoPixel>(r) << 16 | static_cast<DemoPixel>(g) << 8 |
           static_cast<DemoPixel>(b);
}

DemoPixel mix(DemoPixel a, DemoPixel b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto channel = [&](int shift) {
        const float x = float((a >> shift) & 0xFF), y = float((b >> shift) & 0xFF);
        // Adding 0.5 rounds to the nearest value: halfway from 100 to 201 gives 151. The alpha of
        // a and b is ignored.
        return DemoPixel(int(x + (y - x) * t + 0.5f)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

namespace {

// The fonts as written under root, read once a run.
Sexy::ImageFont* demo_font(const std::string& root, const std::string& name) {
    // The map owns the fonts, so callers must not delete the pointer they get. A font that failed
    // to load stays here too, and writing its file later in the same run does not bring it back.
    static std::map<std::string, std::unique_ptr<Sexy::ImageFont>> fonts;
    const std::string path = root + "/Data/Fonts/" + name + ".txt";
    auto found = fonts.find(path);
    if (found == fonts.end())
        found = fonts.emplace(path, std::make_unique<Sexy::ImageFont>(path)).first;
    if (!found->second->IsLoaded()) {
        std::fprintf(stderr, "democontent: %s\n", found->second->GetError().c_str());
        return nullptr;
    }
    return found->second.get();
}

} // namespace

std::function<DemoPixel(int, int)> soft_region(int w, int h, int radius) {
    return [w, h, radius](int x, int y) {
        // Moves the point to the nearest one in the rectangle inset by radius. Both sides must be
        // at least twice the radius, since std::clamp needs its bounds in order.
        const float cx = std::clamp(float(x) + 0.5f, float(radius), float(w - radius));
        const float cy = std::clamp(float(y) + 0.5f, float(radius), float(h - radius));
        // This is the depth inside the edge, negative outside and at most radius, so a radius
        // under 4 never reaches full alpha. Two pixels in, alpha is 127.
        const float inside = float(radius) - std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
        const int alpha = int(std::clamp(inside / 4.0f, 0.0f, 1.0f) * 255.0f);
        return DemoPixel(alpha) << 24 | 0xFFFFFFu;
    };
}

std::function<DemoPixel(int, int)> plate(int w, int h, int radius, const Plate& p) {
    return [w, h, radius, p](int x, int y) -> DemoPixel {
        // The distance outside the rounded rectangle, in whole pixels.
        const int cx = std::max({radius - x, x - (w - 1 - radius), 0});
        const int cy = std::max({radius - y, y - (h - 1 - radius), 0});
        const int d2 = cx * cx + cy * cy;
        if (d2 > radius * radius)
            return 0;
        // The squared distance gives the corners their two-pixel border; the plain edge tests keep
        // it on the sides even when radius is below 2.
        if (d2 > (radius - 2) * (radius - 2) || x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
            return p.border;
        // Hides the mix above and blends in whole numbers by row: from 70 to 40 with h = 49, row
        // 24 gives 55. A height of 1 never divides by zero here, as the border test has already
        // returned.
        const auto mix = [y, h](DemoPixel a, DemoPixel b, int shift) {
            const int from = a >> shift & 0xFF, to = b >> shift & 0xFF;
            return static_cast<DemoPixel>(from + (to - from) * y / (h - 1)) << shift;
        };
        return 0xFF000000u | mix(p.top, p.bottom, 16) | mix(p.top, p.bottom, 8) |
               mix(p.top, p.bottom, 0);
    };
}

bool write_buttons(const std::string& root, const std::string& prefix, int w, int h,
                   const std::wstring& label) {
    static const char* const states[4] = {"normal", "active", "selected", "disabled"};
    // Each row pairs by index with the state's name above, as top, bottom and border; index 3 also
    // gets the grey label.
    static const Plate plates[4] = {
        {rgb(70, 110, 190), rgb(40, 70, 140), rgb(180, 200, 240)},
        {rgb(100, 145, 225), rgb(60, 95, 175), rgb(240, 244, 255)},
        {rgb(35, 60, 120), rgb(55, 90, 160), rgb(180, 200, 240)},
        {rgb(110, 110, 110), rgb(80, 80, 80), rgb(140, 140, 140)},
    };
    for (int i = 0; i < 4; ++i) {
        std::vector<DemoCaption> captions;
        if (!label.empty())
            captions.push_back({"DejaVuSansBold18", label, w / 2, (h - 22) / 2,
                                i == 3 ? rgb(170, 170, 170) : rgb(255, 255, 255)});
        if (!write_picture(root, prefix + "_" + states[i] + ".png", w, h,
                           plate(w, h, h / 4, plates[i]), captions))
            return false;
    }
    return true;
}

bool write_picture(const std::string& root, const std::string& name, int w, int h,
                   const std::function<DemoPixel(int, int)>& pixel,
                   const std::vector<DemoCaption>& captions) {
    // Widening w before the multiplication keeps the product from overflowing int.
    std::vector<DemoPixel> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
    Sexy::MemoryImage image;
    image.SetBits(px.data(), w, h);
    Sexy::Graphics g(&image);
    for (const DemoCaption& caption : captions) {
        Sexy::ImageFont* font = demo_font(root, caption.font);
        // A missing font ends the call before anything is written, so no picture appears without
        // its captions.
        if (!font)
            return false;
        const int width = font->StringWidth(caption.text);
        // DrawString takes the baseline, so the ascent is added to the caption's top.
        font->DrawString(&g, caption.centre_x - width / 2, caption.top + font->GetAscent(),
                         caption.text,
                         Sexy::Color(caption.color >> 16 & 0xFF, caption.color >> 8 & 0xFF,
                                     caption.color & 0xFF, caption.color >> 24),
                         Sexy::Rect(0, 0, w, h));
    }
    std::vector<unsigned char> png;
    std::string error;
    // Reads the pixels back from image, not from px, because the captions were drawn into the
    // image.
    if (!ImageLib::codec::encode_png(image.GetBits(), w, h, &png, &error)) {
        std::fprintf(stderr, "democontent: cannot encode %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    return write_demo_file(root, name, png.data(), png.size());
}
