#pragma once
// A restore-places game's content generated into the harness folder "rp/": a background and
// one-colour squares as its animations, each playing for a set time and then holding
// ("item.a3d", "user_mark.a3d", its success and fail forms, "complete.a3d" with its named
// points, "complete_1.a3d"), and the settings node "test/places" built from the values a test
// changes.
#include "animation/Animation.h"
#include "base/io/OFStream.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {

template <class Base> class RestorePlacesContent : public Base {
protected:
    using Point = std::pair<float, float>;

    static constexpr std::uint32_t background_colour = 0xFF202020;
    static constexpr std::uint32_t item_colour = 0xFF00C000;
    static constexpr std::uint32_t mark_colour = 0xFF0000C0;
    static constexpr std::uint32_t success_colour = 0xFFE0E0E0;
    static constexpr std::uint32_t fail_colour = 0xFFC00000;
    static constexpr std::uint32_t complete_colour = 0xFFC0C000;
    // Seconds each animation plays before it holds.
    static constexpr float play_seconds = 0.25f;

    // Everything, with "complete.a3d" holding these points as "point_0", "point_1" ...
    void write_content(const std::vector<Point>& points) {
        Base::write_image("rp/background", 400, 300, background_colour);
        write_square("item", item_colour, 4);
        write_square("user_mark", mark_colour, 3);
        write_square("user_mark_success", success_colour, 3);
        write_square("user_mark_fail", fail_colour, 3);
        write_square("complete", complete_colour, 20, points);
        write_square("complete_1", complete_colour, 10);
    }

    // A square of side 2 * half about the origin in one colour, playing play_seconds; points
    // become named objects at those screen points.
    void write_square(const std::string& stem, std::uint32_t argb, float half,
                      const std::vector<Point>& points = {}) {
        Base::write_image("rp/" + stem + "_tex", 4, 4, argb);
        using popcap::a3d::Animation;
        Animation a;
        Animation::Mesh mesh;
        mesh.static_mesh.vertices = {vertex(-half, -half, 0, 1), vertex(half, -half, 1, 1),
                                     vertex(-half, half, 0, 0), vertex(half, half, 1, 0)};
        mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
        mesh.static_mesh.centre = {0, 0, 1};
        mesh.material.set_alpha(1);
        mesh.material.set_diffuse_color({1, 1, 1, 1});
        mesh.material.set_draw_flag(true);
        mesh.material.first_map().set_name(stem + "_tex.png");
        using Track = g::TransformationController::Vector3Track;
        mesh.transformation.m_scale_track.reset(new Track);
        mesh.transformation.m_scale_track->m_keys.insert({{1, 1, 1}, 0});
        mesh.transformation.m_scale_track->m_keys.insert({{1, 1, 1}, play_seconds});
        mesh.transformation.m_scale_track->m_begin_time = 0;
        mesh.transformation.m_scale_track->m_end_time = play_seconds;
        mesh.transformation.set_from(0);
        mesh.transformation.set_to(play_seconds);
        mesh.transformation.m_loop_mode = g::Controller::loop_clamp;
        a.m_meshes.push_back(mesh);
        for (std::size_t i = 0; i < points.size(); ++i) {
            g::TransformationController object;
            object.m_position_track.reset(new Track);
            // Model y grows upward.
            object.m_position_track->m_keys.insert({{points[i].first, -points[i].second, 0}, 0});
            object.set_from(0);
            object.set_to(0);
            object.m_loop_mode = g::Controller::loop_clamp;
            a.m_named_objects["point_" + std::to_string(i)] = object;
        }
        const std::string path = Base::dir / ("rp/" + stem + ".a3d");
        {
            io::OFStream out(path.c_str());
            popcap::a3d::write_animation(out, a);
        }
        io::OFStream sounds((Base::dir / ("rp/" + stem + ".snd")).c_str());
        a.write_sounds(sounds);
    }

    // The node of the game; random places when random, else the points of "complete.a3d".
    std::string node(bool random) const {
        std::ostringstream s;
        s << "<mini_games><test><places graphics_dir=\"rp\" background_file_path=\"rp/background\""
          << " lang_xml_path=\"" << (random ? "generate_random" : "texts/places") << "\""
          << " state_user_input_cursor_id=\"hand\" items_num=\"" << items_num << "\""
          << " permissible_error=\"" << permissible_error << "\" user_marks_showing_time=\""
          << showing_time << "\"" << extra << ">";
        if (!box.empty())
            s << "<items_box " << box << "/>";
        s << "<tries_text_params font_id=\"tries\" color=\"255;255;0\" position=\"0;0\" "
             "dimensions=\"400;20\"/></places></test></mini_games>";
        return s.str();
    }

    unsigned items_num = 2;
    float permissible_error = 20;
    float showing_time = 0.5f;
    // Further attributes of the node, each with its leading space.
    std::string extra = " iterations_success_need=\"2\"";
    // The attributes of "items_box", or none.
    std::string box;

private:
    static popcap::a3d::Vertex vertex(float x, float y, float u, float v) {
        popcap::a3d::Vertex r;
        r.position = {x, y, 1};
        r.u = u;
        r.v = v;
        return r;
    }
};

} // namespace tarvo::test
