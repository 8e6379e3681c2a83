#include "tools/democontent/DemoPictures.h"

#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tools/democontent/DemoWriter.h"

#include <cstdio>
#include <map>
#include <memory>

DemoPixel rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<DemoPixel>(r) << 16 | static_cast<DemoPixel>(g) << 8 |
           static_cast<DemoPixel>(b);
}

namespace {

// The fonts as written under root, read once a run.
Sexy::ImageFont* demo_font(const std::string& root, const std::string& name) {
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

bool write_picture(const std::string& root, const std::string& name, int w, int h,
                   const std::function<DemoPixel(int, int)>& pixel,
                   const std::vector<DemoCaption>& captions) {
    std::vector<DemoPixel> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
    Sexy::MemoryImage image;
    image.SetBits(px.data(), w, h);
    Sexy::Graphics g(&image);
    for (const DemoCaption& caption : captions) {
        Sexy::ImageFont* font = demo_font(root, caption.font);
        if (!font)
            return false;
        const int width = font->StringWidth(caption.text);
        font->DrawString(&g, caption.centre_x - width / 2, caption.top + font->GetAscent(),
                         caption.text,
                         Sexy::Color(caption.color >> 16 & 0xFF, caption.color >> 8 & 0xFF,
                                     caption.color & 0xFF, caption.color >> 24),
                         Sexy::Rect(0, 0, w, h));
    }
    std::vector<unsigned char> png;
    std::string error;
    if (!ImageLib::codec::encode_png(image.GetBits(), w, h, &png, &error)) {
        std::fprintf(stderr, "democontent: cannot encode %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    return write_demo_file(root, name, png.data(), png.size());
}
