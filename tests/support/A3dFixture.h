#pragma once
// Small animations built in code, and a fixture scene written as files: "scene.a3d" with its
// sound list "scene.snd" and two textures, as a content tool would leave them.
#include "animation/Animation.h"
#include "animation/AnimationSounds.h"
#include "animation/LinearController.h"
#include "base/io/OFStream.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/shared_ptr.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvo::test {

using popcap::a3d::Animation;

inline boost::shared_ptr<Sexy::MemoryImage> texture_image(int w, int h, std::uint32_t argb) {
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage());
    image->Create(w, h);
    std::fill_n(image->GetBits(), w * h, argb);
    image->BitsChanged();
    return image;
}

inline popcap::a3d::Vertex vertex(float x, float y, float z, float u, float v) {
    popcap::a3d::Vertex r;
    r.position = {x, y, z};
    r.u = u;
    r.v = v;
    return r;
}

// A rectangle (model y up) at depth z, textured, white, two-sided, never moving.
inline Animation::Mesh quad_mesh(float x0, float y0, float x1, float y1, float z,
                                 const popcap::a3d::ImagePtr& texture,
                                 const std::string& name = "quad.png") {
    Animation::Mesh mesh;
    mesh.static_mesh.vertices = {vertex(x0, y0, z, 0, 1), vertex(x1, y0, z, 1, 1),
                                 vertex(x0, y1, z, 0, 0), vertex(x1, y1, z, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    mesh.static_mesh.centre = {(x0 + x1) / 2, (y0 + y1) / 2, z};
    mesh.material.set_alpha(1);
    mesh.material.set_diffuse_color({1, 1, 1, 1});
    mesh.material.set_draw_flag(true);
    mesh.material.first_map().set_name(name);
    mesh.material.first_map().set_texture(texture);
    // No key range, no loop: code-built meshes hold still.
    mesh.transformation.set_from(0);
    mesh.transformation.set_to(0);
    mesh.transformation.m_loop_mode = g::Controller::loop_clamp;
    return mesh;
}

// The scene of the drawing tests: a red quad sliding from x 200 to 600 over one second (at
// screen y 300 to 400) and a blue triangle morphing from flat to tall at the right.
inline void build_scene(Animation& a) {
    Animation::Mesh quad = quad_mesh(-50, -50, 50, 50, 1, {}, "quad.png");
    using Track = g::TransformationController::Vector3Track;
    quad.transformation.m_position_track.reset(new Track);
    quad.transformation.m_position_track->m_keys.insert({{250, -350, 0}, 0});
    quad.transformation.m_position_track->m_keys.insert({{650, -350, 0}, 1});
    quad.transformation.m_position_track->m_begin_time = 0;
    quad.transformation.m_position_track->m_end_time = 1;
    a.m_meshes.push_back(quad);

    Animation::Mesh tri;
    tri.material.set_alpha(1);
    tri.material.set_diffuse_color({1, 1, 1, 1});
    tri.material.set_draw_flag(true);
    tri.material.first_map().set_name("tri.jpg");
    tri.transformation.set_from(0);
    tri.transformation.set_to(0);
    tri.morph.m_frames = {
        {vertex(800, -600, 0, 0, 0), vertex(950, -600, 0, 1, 0), vertex(875, -580, 0, 0.5f, 1)},
        {vertex(800, -600, 0, 0, 0), vertex(950, -600, 0, 1, 0), vertex(875, -380, 0, 0.5f, 1)}};
    tri.morph.m_frame_centres = {{875, -590, 0}, {875, -490, 0}};
    tri.morph.m_indices = {0, 1, 2};
    tri.morph.m_frame_track.m_keys.insert({0, 0});
    tri.morph.m_frame_track.m_keys.insert({1, 1});
    // Morph time = animation time, through the morph's own controller.
    using MorphTime = g::MethodLinearController<popcap::a3d::MeshMorph, float,
                                                &popcap::a3d::MeshMorph::set_morph_time>;
    Refs<g::Controller> morph_time(new MorphTime);
    auto* mt = static_cast<MorphTime*>(morph_time.get());
    mt->m_interpolator.reset(new MorphTime::Interpolator);
    mt->m_interpolator->m_keys.insert({0, 0});
    mt->m_interpolator->m_keys.insert({1, 1});
    mt->m_interpolator->m_begin_time = 0;
    mt->m_interpolator->m_end_time = 1;
    mt->m_loop_mode = g::Controller::loop_clamp;
    mt->set_from(0);
    mt->set_to(1);
    tri.morph.add_controller(morph_time);
    a.m_meshes.push_back(tri);

    g::TransformationController marker;
    marker.set_from(0);
    marker.set_to(0);
    a.m_named_objects["marker"] = marker;
}

// The scene's files in folder; returns the .a3d path.
inline std::string write_scene(const std::string& folder) {
    Animation a;
    build_scene(a);
    auto sound = boost::shared_ptr<Animation::SoundInfo>(new Animation::SoundInfo);
    sound->name = "chime";
    sound->start = 0.25f;
    sound->stop = 0.75f;
    a.m_sounds.push_back(sound);
    a.m_sounds_looped = true;
    const std::string path = folder + "/scene.a3d";
    {
        io::OFStream out(path.c_str());
        popcap::a3d::write_animation(out, a);
    }
    {
        io::OFStream out((folder + "/scene.snd").c_str());
        a.write_sounds(out);
    }
    ImageLib::Image red(8, 8), blue(8, 8);
    std::fill(red.m_bits.begin(), red.m_bits.end(), 0xFFFF0000u);
    std::fill(blue.m_bits.begin(), blue.m_bits.end(), 0xFF0000FFu);
    ImageLib::WritePNGImage(folder + "/quad.png", &red);
    ImageLib::WritePNGImage(folder + "/tri.png", &blue);
    return path;
}

// A sound layer that records what the playback asks of it. Sounds load by path from the set
// of known files; instances play until released or ended by the test.
class FakeSounds : public popcap::a3d::SoundService {
public:
    FakeSounds() { popcap::a3d::set_sound_service(this); }
    ~FakeSounds() override { popcap::a3d::set_sound_service(nullptr); }

    std::int32_t load_sound(const std::string& base_path, bool) override {
        loads.push_back(base_path);
        if (!loadable.empty() && !loadable.count(base_path))
            return invalid_sound_id;
        return next_id++;
    }
    void unload_sound(std::int32_t id) override { unloaded.push_back(id); }
    double sound_length(std::int32_t) override { return length; }
    std::int32_t play_sound(std::int32_t id, bool looping) override {
        const std::int32_t instance = next_instance++;
        started.push_back({id, looping});
        playing.insert(instance);
        return instance;
    }
    void release_sound_instance(std::int32_t instance) override {
        released.push_back(instance);
        playing.erase(instance);
    }
    void fade_in_sound_instance(std::int32_t instance, double) override {
        faded_in.push_back(instance);
    }
    void fade_out_sound_instance(std::int32_t instance, bool, double) override {
        faded_out.push_back(instance);
        playing.erase(instance);
    }
    void set_sound_instance_position(std::int32_t instance, float seconds) override {
        positions[instance] = seconds;
    }
    bool is_sound_instance_playing(std::int32_t instance) override {
        return playing.count(instance) != 0;
    }
    // Every one-shot instance of a playback has played out; looped ones go on.
    template <class Playback> void end_all_but_looped(const Playback& playback) {
        std::set<std::int32_t> looped;
        for (const auto& s : playback.started_sounds())
            if (s.first->looped && playing.count(s.second))
                looped.insert(s.second);
        playing = looped;
    }

    std::set<std::string> loadable; // empty: every path loads
    double length = 1;
    std::int32_t next_id = 1;
    std::int32_t next_instance = 1;
    std::vector<std::string> loads;
    std::vector<std::int32_t> unloaded;
    std::vector<std::pair<std::int32_t, bool>> started;
    std::set<std::int32_t> playing;
    std::vector<std::int32_t> released, faded_in, faded_out;
    std::map<std::int32_t, float> positions;
};

} // namespace tarvo::test
