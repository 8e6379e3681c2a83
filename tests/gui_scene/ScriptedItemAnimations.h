#pragma once
// Item animations written in code for the panels of compound objects and task groups: per
// state a duration and the track of the "position" object, a quad showing the "CONTENT"
// picture.
#include "animation/Animation.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>

#include <map>
#include <string>

namespace tarvo::test {

// Model y up: the screen sees "position" at (0, -y).
inline g::TransformationController position_track(float y0, float y1, float duration) {
    g::TransformationController object;
    using Track = g::TransformationController::Vector3Track;
    object.m_position_track.reset(new Track);
    object.m_position_track->m_keys.insert({{0, y0, 0}, 0});
    object.m_position_track->m_keys.insert({{0, y1, 0}, duration});
    object.m_position_track->m_begin_time = 0;
    object.m_position_track->m_end_time = duration;
    object.set_from(0);
    object.set_to(duration);
    object.m_loop_mode = g::Controller::loop_clamp;
    return object;
}

// The skin's animation library as a script: animations built in code, by path.
class ScriptedAnimations : public LayoutsOnly {
public:
    boost::shared_ptr<Animation> load_animation(const std::string& path, int) override {
        auto found = scripted.find(path);
        return found == scripted.end() ? nullptr : found->second;
    }
    // Appearing animations bring the item out from the centre to 50 pixels above it in a
    // second; the others hold it there.
    void add(const std::string& path, float duration, bool moving) {
        auto a = boost::make_shared<Animation>();
        Animation::Mesh quad =
            quad_mesh(-10, -10, 10, 10, 1, texture_image(2, 2, 0xFFFFFFFFu), "CONTENT");
        quad.transformation.set_to(duration);
        a->m_meshes.push_back(quad);
        a->m_named_objects["position"] = position_track(moving ? 0 : 50, 50, duration);
        scripted[path] = a;
    }
    void add_items(const std::string& dir) {
        const std::map<std::string, float> durations = {{"active", 1},
                                                        {"active_appearing", 1},
                                                        {"active_disappearing", 1},
                                                        {"active_selected", 1},
                                                        {"active_selection", 0.5f},
                                                        {"active_deselection", 0.5f},
                                                        {"inactive", 1},
                                                        {"inactive_appearing", 1},
                                                        {"inactive_disappearing", 1},
                                                        {"completion", 0.5f},
                                                        {"complete", 1},
                                                        {"complete_appearing", 1},
                                                        {"complete_disappearing", 1},
                                                        {"appearing", 1},
                                                        {"disappearing", 1}};
        for (const auto& [name, duration] : durations)
            add(dir + "/" + name + ".a3d", duration,
                name.find("appearing") != std::string::npos &&
                    name.find("disappearing") == std::string::npos);
    }

    std::map<std::string, boost::shared_ptr<Animation>> scripted;
};

} // namespace tarvo::test
