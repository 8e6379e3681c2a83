#include "tools/democontent/DemoStartup.h"

#include "animation/Animation.h"
#include "animation/TransformationController.h"
#include "base/io/OFStream.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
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

namespace a3d = tarvo::popcap::a3d;

a3d::Vertex corner(float x, float y, float u, float v) {
    a3d::Vertex r;
    r.position = {x, y, 1};
    r.u = u;
    r.v = v;
    return r;
}

// The middle logo: a textured square in the middle of the window that grows for three seconds
// (model y points up: the window's centre is at 512, -384).
bool write_logo_animation(const std::string& root) {
    a3d::Animation logo;
    a3d::Animation::Mesh mesh;
    mesh.static_mesh.vertices = {corner(-128, -128, 0, 1), corner(128, -128, 1, 1),
                                 corner(-128, 128, 0, 0), corner(128, 128, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    mesh.static_mesh.centre = {0, 0, 1};
    mesh.material.set_alpha(1);
    mesh.material.set_diffuse_color({1, 1, 1, 1});
    mesh.material.set_draw_flag(true);
    mesh.material.first_map().set_name("publisher_1_mark.png");
    mesh.transformation.m_position = {512, -384, 0};
    using Track = tarvo::g::TransformationController::Vector3Track;
    mesh.transformation.m_scale_track.reset(new Track);
    mesh.transformation.m_scale_track->m_keys.insert({{0.6f, 0.6f, 1}, 0});
    mesh.transformation.m_scale_track->m_keys.insert({{1.4f, 1.4f, 1}, 3});
    mesh.transformation.m_scale_track->m_begin_time = 0;
    mesh.transformation.m_scale_track->m_end_time = 3;
    mesh.transformation.set_from(0);
    mesh.transformation.set_to(3);
    mesh.transformation.m_loop_mode = tarvo::g::Controller::loop_clamp;
    logo.m_meshes.push_back(mesh);
    // Through the library's own file stream (with its header); an empty sound list beside it,
    // since the loader looks for one.
    const auto animation = [&logo](const std::string& path) {
        tarvo::io::OFStream out(path.c_str());
        a3d::write_animation(out, logo);
        if (out.fail())
            throw std::runtime_error("cannot write " + path);
    };
    const auto sounds = [&logo](const std::string& path) {
        tarvo::io::OFStream out(path.c_str());
        logo.write_sounds(out);
        if (out.fail())
            throw std::runtime_error("cannot write " + path);
    };
    // Purple rings on orange, told apart from the two pictures around it.
    return write_picture(root, "Data/logo/publisher_1_mark.png", 128, 128,
                         [](int x, int y) {
                             const int r2 = (x - 64) * (x - 64) + (y - 64) * (y - 64);
                             return r2 / 256 % 2 ? rgb(150, 40, 190) : rgb(250, 140, 30);
                         }) &&
           write_demo_saved(root, "Data/logo/publisher_1.a3d", animation) &&
           write_demo_saved(root, "Data/logo/publisher_1.snd", sounds);
}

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
        write_picture(root, "Data/logo/developer.png", 256, 192,
                      [](int x, int y) {
                          return in_disc(x, y, 128, 96, 70) && !in_disc(x, y, 128, 96, 50)
                                     ? rgb(250, 250, 250)
                                     : rgb(30, 120, 50);
                      }) &&
        write_logo_animation(root);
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
