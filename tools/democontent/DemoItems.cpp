#include "tools/democontent/DemoItems.h"

#include "animation/Animation.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

const char* const demo_items_folder = "Data/Gui/Game/ObjItems/group";

namespace {

namespace a3d = tarvo::popcap::a3d;
using Keys = std::vector<std::pair<float, float>>; // (value, time)

// Model y points up: the screen sees the item that far above the centre.
const float reach = 70;

enum Look { look_active, look_inactive, look_complete };

struct ItemAnimation {
    const char* name;
    Look look;
    Keys scale; // of the frame and the picture
    Keys out;   // the share of the reach "position" is at
};

// Appearing grows out of the centre, disappearing goes back into it; a selection swells the
// item, a completion pulses it.
const ItemAnimation animations[] = {
    {"active", look_active, {{1, 0}, {1, 1}}, {{1, 0}, {1, 1}}},
    {"active_appearing", look_active, {{0, 0}, {1, 0.4f}}, {{0, 0}, {1, 0.4f}}},
    {"active_disappearing", look_active, {{1, 0}, {0, 0.4f}}, {{1, 0}, {0, 0.4f}}},
    {"active_selected", look_active, {{1.25f, 0}, {1.25f, 1}}, {{1, 0}, {1, 1}}},
    {"active_selection", look_active, {{1, 0}, {1.25f, 0.2f}}, {{1, 0}, {1, 0.2f}}},
    {"active_deselection", look_active, {{1.25f, 0}, {1, 0.2f}}, {{1, 0}, {1, 0.2f}}},
    {"inactive", look_inactive, {{0.8f, 0}, {0.8f, 1}}, {{1, 0}, {1, 1}}},
    {"inactive_appearing", look_inactive, {{0, 0}, {0.8f, 0.4f}}, {{0, 0}, {1, 0.4f}}},
    {"inactive_disappearing", look_inactive, {{0.8f, 0}, {0, 0.4f}}, {{1, 0}, {0, 0.4f}}},
    {"completion", look_complete, {{1, 0}, {1.4f, 0.25f}, {1, 0.5f}}, {{1, 0}, {1, 0.5f}}},
    {"complete", look_complete, {{1, 0}, {1, 1}}, {{1, 0}, {1, 1}}},
    {"complete_appearing", look_complete, {{0, 0}, {1, 0.4f}}, {{0, 0}, {1, 0.4f}}},
    {"complete_disappearing", look_complete, {{1, 0}, {0, 0.4f}}, {{1, 0}, {0, 0.4f}}},
    {"appearing", look_active, {{0, 0}, {1, 0.4f}}, {{0, 0}, {1, 0.4f}}},
    {"disappearing", look_active, {{1, 0}, {0, 0.4f}}, {{1, 0}, {0, 0.4f}}},
};

const char* frame_picture(Look look) {
    switch (look) {
    case look_inactive:
        return "frame_inactive.png";
    case look_complete:
        return "frame_complete.png";
    default:
        return "frame_active.png";
    }
}

// A still named object whose keys last as long as the animation.
tarvo::g::TransformationController named_object(const Keys& out) {
    using Track = tarvo::g::TransformationController::Vector3Track;
    tarvo::g::TransformationController object;
    object.m_position_track.reset(new Track);
    for (const auto& [share, time] : out)
        object.m_position_track->m_keys.insert({{0, reach * share, 0}, time});
    const float end = out.back().second;
    object.m_position_track->m_begin_time = 0;
    object.m_position_track->m_end_time = end;
    object.set_from(0);
    object.set_to(end);
    object.m_loop_mode = tarvo::g::Controller::loop_clamp;
    return object;
}

// The frame, then the picture inside it (drawn in mesh order); both where the item stands.
void build_item_animation(const ItemAnimation& item, a3d::Animation& a) {
    a3d::Animation::Mesh frame = demo_textured_square(28, frame_picture(item.look));
    demo_scale_keys(frame, item.scale);
    a3d::Animation::Mesh content = demo_textured_square(22, "CONTENT.png");
    demo_scale_keys(content, item.scale);
    if (item.look == look_inactive)
        content.material.set_alpha(0.5f);
    a.m_meshes.push_back(frame);
    a.m_meshes.push_back(content);
    a.m_named_objects["position"] = named_object(item.out);
    a.m_named_objects["content"] = named_object({{0, 0}, {0, item.out.back().second}});
}

// A rounded square border in the colour, clear inside.
std::function<DemoPixel(int, int)> frame_pixel(DemoPixel colour) {
    return [colour](int x, int y) -> DemoPixel {
        const float cx = std::fabs(float(x) + 0.5f - 28), cy = std::fabs(float(y) + 0.5f - 28);
        const float corner = std::hypot(std::fmax(cx - 20, 0.0f), std::fmax(cy - 20, 0.0f));
        if (corner > 8)
            return 0;
        return std::fmax(cx, cy) > 22 || corner > 2 ? colour : (DemoPixel(90) << 24 | 0x202020u);
    };
}

} // namespace

bool write_demo_items(const std::string& root) {
    const std::string folder = std::string(demo_items_folder) + "/";
    // The picture stands in until the item's own replaces it.
    if (!write_picture(root, folder + "CONTENT.png", 8, 8,
                       [](int, int) { return rgb(200, 200, 200); }) ||
        !write_picture(root, folder + "frame_active.png", 56, 56, frame_pixel(rgb(230, 190, 70))) ||
        !write_picture(root, folder + "frame_inactive.png", 56, 56,
                       frame_pixel(rgb(130, 130, 140))) ||
        !write_picture(root, folder + "frame_complete.png", 56, 56, frame_pixel(rgb(90, 200, 110))))
        return false;
    for (const ItemAnimation& item : animations) {
        a3d::Animation a;
        build_item_animation(item, a);
        if (!write_demo_animation(root, folder + item.name, a))
            return false;
    }
    return true;
}
