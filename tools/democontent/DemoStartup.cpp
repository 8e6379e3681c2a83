#include "tools/democontent/DemoStartup.h"

#include "platform/sexy/graphics/ImageCodecs.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Pixel = std::uint32_t;

Pixel rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<Pixel>(r) << 16 | static_cast<Pixel>(g) << 8 |
           static_cast<Pixel>(b);
}

// A picture drawn pixel by pixel; each one is told apart by its colours in screenshots.
bool write_picture(const std::string& root, const char* name, int w, int h,
                   const std::function<Pixel(int, int)>& pixel) {
    std::vector<Pixel> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
    std::vector<unsigned char> png;
    std::string error;
    if (!ImageLib::codec::encode_png(px.data(), w, h, &png, &error)) {
        std::fprintf(stderr, "democontent: cannot encode %s: %s\n", name, error.c_str());
        return false;
    }
    return write_demo_file(root, name, png.data(), png.size());
}

bool in_disc(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The layout of the start-up screens, on the language property manager.
const char* const layout = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                           "<menu>\n"
                           "  <main position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
                           "  <loading position=\"0; 0\" dimensions=\"1024; 768\">\n"
                           "    <progress position=\"312; 600\"/>\n"
                           "    <continue position=\"412; 660\" dimensions=\"200; 48\"/>\n"
                           "  </loading>\n"
                           "</menu>\n";

} // namespace

bool write_demo_startup(const std::string& root) {
    if (!write_demo_file(root, "Data/properties_en.xml", layout))
        return false;
    // The publisher: an amber disc on deep blue. The developer: a white ring on green.
    const bool logos =
        write_picture(root, "Data/logo/publisher.png", 256, 192,
                      [](int x, int y) {
                          return in_disc(x, y, 128, 96, 60) ? rgb(240, 180, 40) : rgb(20, 40, 120);
                      }) &&
        write_picture(root, "Data/logo/developer.png", 256, 192, [](int x, int y) {
            return in_disc(x, y, 128, 96, 70) && !in_disc(x, y, 128, 96, 50) ? rgb(250, 250, 250)
                                                                             : rgb(30, 120, 50);
        });
    // The loading screen: a dark violet backdrop and an orange bar that grows with the steps.
    const bool loading =
        write_picture(root, "Data/Gui/Screens/loading.png", 1024, 768,
                      [](int x, int y) { return rgb(40 + y / 24, 20, 60 + x / 32); }) &&
        write_picture(root, "Data/Gui/Screens/loading_progress.png", 400, 24, [](int x, int y) {
            return y == 0 || y == 23 ? rgb(255, 255, 255) : rgb(250, 130 + x / 4, 20);
        });
    // The main menu's background: teal stripes.
    const bool menu =
        write_picture(root, "Data/Gui/Screens/main_menu.png", 1024, 768, [](int x, int y) {
            return (x + y) / 64 % 2 ? rgb(20, 110, 120) : rgb(30, 150, 160);
        });
    return logos && loading && menu;
}
