#include "tools/democontent/DemoFouls.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cstdio>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Drop {
    float x, y, r;
};

// Ink: a few round drops run together, with a soft rim so that the eraser's edge shows.
DemoPixel ink_at(const std::vector<Drop>& drops, int x, int y) {
    float cover = 0;
    for (const Drop& d : drops) {
        const float distance = std::hypot(float(x) - d.x, float(y) - d.y);
        const float inside = std::fmin(1.0f, std::fmax(0.0f, (d.r - distance) / 6.0f));
        cover = std::fmax(cover, inside);
    }
    const auto alpha = static_cast<std::uint32_t>(cover * 235.0f);
    return (alpha << 24) | 0x101838u;
}

// The drops of one blot: a big one in the middle and a ring of smaller ones, spread by a
// fixed generator so that every run draws the same blots.
std::vector<Drop> blot_drops(int w, int h, std::uint32_t seed) {
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 16) & 0x7FFF) / 32767.0f;
    };
    const float cx = float(w) * 0.5f, cy = float(h) * 0.5f;
    const float big = float(std::min(w, h)) * 0.3f;
    std::vector<Drop> drops{{cx, cy, big}};
    for (int i = 0; i < 9; ++i) {
        const float angle = 6.2831853f * (float(i) + next() * 0.6f) / 9.0f;
        const float reach = big * (0.8f + next() * 0.6f);
        drops.push_back({cx + std::cos(angle) * reach, cy + std::sin(angle) * reach,
                         big * (0.25f + next() * 0.3f)});
    }
    for (int i = 0; i < 5; ++i) {
        const float angle = 6.2831853f * next();
        const float reach = big * (1.5f + next() * 0.4f);
        drops.push_back({cx + std::cos(angle) * reach, cy + std::sin(angle) * reach,
                         big * (0.06f + next() * 0.08f)});
    }
    return drops;
}

// The nodes go inside the fouls node, once; a skin without one is left as it is.
bool add_fouls_skin_nodes(const std::string& root) {
    const std::string name = "Data/common_skin.xml";
    std::string skin;
    if (!read_demo_file(root + "/" + name, skin)) {
        std::fprintf(stderr, "democontent: cannot read %s for the fouls\n", name.c_str());
        return false;
    }
    const std::size_t fouls = skin.find("<fouls");
    if (fouls == std::string::npos || skin.find("<FoulBlot") != std::string::npos)
        return true;
    const std::size_t end = skin.find('>', fouls);
    if (end == std::string::npos)
        return true;
    if (skin[end - 1] == '/')
        skin.replace(end - 1, 2, ">\n" DEMO_FOULS_SKIN_NODES "    </fouls>");
    else
        skin.insert(end + 1, "\n" DEMO_FOULS_SKIN_NODES);
    return write_demo_file(root, name, skin);
}

} // namespace

bool write_demo_fouls(const std::string& root) {
    struct Blot {
        int w, h;
        std::uint32_t seed;
    };
    const Blot blots[] = {{400, 360, 11u}, {360, 400, 23u}, {440, 320, 37u}};
    for (int i = 0; i < 3; ++i) {
        const Blot& b = blots[i];
        const std::vector<Drop> drops = blot_drops(b.w, b.h, b.seed);
        const std::string name = "Data/Gui/Game/Fouls/FoulBlot/blot_" + std::to_string(i) + ".png";
        if (!write_picture(root, name, b.w, b.h,
                           [&drops](int x, int y) { return ink_at(drops, x, y); }))
            return false;
    }
    // The demo's levels raise ghosts: three a level, as the campaign allows, each to be
    // kicked away.
    return replace_in_demo_file(root, "Data/common_skin.xml",
                                "  <!-- A new campaign starts with 100 coins; a foul costs\n"
                                "       10 points of the level's score. -->\n"
                                "  <game score_initial=\"100\" visible_pixel_alpha=\"128\">\n"
                                "    <fouls type=\"score\" value=\"10\"/>\n",
                                "  <!-- A new campaign starts with 100 coins. Bad clicks in\n"
                                "       quick succession are a foul: a ghost of the three a\n"
                                "       level flies out of the panel to be kicked away. -->\n"
                                "  <game score_initial=\"100\" visible_pixel_alpha=\"128\">\n"
                                "    <fouls type=\"ghosts\"/>\n") &&
           add_fouls_skin_nodes(root) &&
           // A click on nothing: two low notes falling.
           write_demo_file(root, "Data/Sound/Game/bad_click.wav",
                           demo_wav({196.0, 146.83}, 0.06, 0.2));
}
