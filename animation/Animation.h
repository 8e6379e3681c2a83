#pragma once
// A loaded .a3d animation: meshes with their controllers, geometry, morphs and materials;
// named object transformations; cameras with the track that picks the current one; and the
// sound entries of its sound list. It is shared by its caches and every playback and never
// copied per playback: posing it at a time writes the pose into the shared scene and its
// per-time chunk caches, so it is posed and drawn by the main thread only.
#include "animation/Camera.h"
#include "animation/DiscreteInterpolator.h"
#include "animation/Material.h"
#include "animation/Matrix4.h"
#include "animation/MeshMorph.h"
#include "animation/TextureCache.h"
#include "animation/TransformationController.h"
#include "animation/VisibilityController.h"
#include "base/util/Math.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap::a3d {

class Animation {
public:
    using Vertex = a3d::Vertex;
    using CameraTrack = g::DiscreteInterpolator<g::DiscreteKey<std::string>>;

    struct StaticMesh {
        std::vector<Vertex> vertices;
        std::vector<std::int32_t> indices;
        math::Vector3<float> centre;
    };

    struct Mesh {
        g::TransformationController transformation;
        g::DiscreteTransformationController discrete_transformation;
        Material material;
        StaticMesh static_mesh;
        MeshMorph morph;
        bool use_discrete_transformation = false;
        // Null: always visible.
        boost::shared_ptr<g::VisibilityController> visibility;
        std::int32_t depth_bias = 0;
        std::string depth_object;
    };

    struct SoundInfo {
        std::string name;
        std::vector<std::int32_t> loaded_sound_ids;
        bool fade_in = false;
        bool looped = false;
        float start = 0;
        // 0: never stopped by time.
        float stop = 0;
    };

    // One drawn mesh in screen space: vertices 3k, 3k + 1, 3k + 2 form triangle k.
    struct RenderChunk {
        std::vector<Sexy::TriangleVertex> vertices;
        const Material* material = nullptr;
        float depth = -1000000;
        float alpha = 0;
    };

    // One drawn mesh in model space, with the matrices the display applies.
    struct RenderChunkUT {
        std::vector<Sexy::TriangleVertex> vertices;
        const Material* material = nullptr;
        math::Matrix4<float> world = math::Matrix4<float>::identity();
        math::Matrix4<float> map1_matrix = math::Matrix4<float>::identity();
        math::Matrix4<float> map2_matrix = math::Matrix4<float>::identity();
        float depth = 0;
        float alpha = 0;
    };

    Animation();
    // Unloads the loaded sounds; the meshes' maps give their textures back.
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Every mesh's material, in mesh order.
    void bind_textures(const ImageLoader& loader, const std::string& folder, std::int32_t mode);
    // The sound list: appended in file order, then the sounds-looped flag.
    void read_sounds(io::IStream& in);
    void write_sounds(io::OStream& out) const;

    // The first mesh whose first map matches the name.
    ImagePtr texture(const std::string& name) const;
    // True when at least one mesh took the image.
    bool set_texture(const std::string& name, const ImagePtr& image);

    // Posing and the chunk caches; each does nothing when t equals its remembered time.
    void set_time(float t);
    void get_render_chunks(float t);
    void get_render_chunks_ut(float t);
    float duration() const;
    bool is_looped() const;
    bool has_object(const std::string& name) const;
    // The identity for a name it does not hold; y flipped to screen orientation.
    math::Matrix4<float> get_object_transformation(const std::string& name, float t);

    // Drawing with colour (r, g, b, a), a draw mode override (-1: each material's) and a mode
    // filter (-1: every chunk).
    void render(Sexy::Graphics& g, const math::Matrix4<float>& transform, float t, int r, int gr,
                int b, int a, int draw_mode, int mode_filter);
    // At (x, y), scaled, every chunk.
    void render(Sexy::Graphics& g, float x, float y, float t, float scale, int r, int gr, int b,
                int a, int draw_mode);
    void render_t(Sexy::Graphics& g, const math::Matrix4<float>& transform, float t, int r, int gr,
                  int b, int a, int draw_mode, int mode_filter);
    void render_ut(Sexy::Graphics& g, const math::Matrix4<float>& transform, float t, int r, int gr,
                   int b, int a, int draw_mode, int mode_filter);
    // The box of the screen-space chunks at t, (0, 0, 0, 0) without any.
    math::Rect dimensions(float t);
    // The packed colour (alpha in bits 24-31) drawn at p, 0 outside the box or where nothing is.
    std::uint32_t get_pixel(const math::Point2<float>& p, float t);

    const std::vector<RenderChunk>& chunks() const { return m_chunks; }
    const std::vector<RenderChunkUT>& chunks_ut() const { return m_chunks_ut; }
    const Camera* current_camera() const { return m_current_camera; }
    const std::string& current_camera_name() const { return m_current_camera_name; }
    void reset_times();

    std::map<std::string, boost::shared_ptr<Camera>> m_cameras;
    boost::shared_ptr<CameraTrack> m_camera_track;
    std::vector<Mesh> m_meshes;
    std::map<std::string, g::TransformationController> m_named_objects;
    bool m_render_untransformed = false;
    std::vector<boost::shared_ptr<SoundInfo>> m_sounds;
    bool m_sounds_looped = false;
    // What dropped meshes shared with the file's other objects: a visibility controller that
    // a controller list elsewhere may also name lives as long as the animation.
    std::vector<boost::shared_ptr<g::VisibilityController>> m_kept_from_dropped;

private:
    // The controllers duration and looping look at, the camera track aside.
    template <class F> void for_each_timed_controller(F&& f) const;
    math::Matrix4<float> world_matrix(const Mesh& mesh) const;
    bool is_drawn(const Mesh& mesh) const;
    float chunk_alpha(const Mesh& mesh) const;
    // The source vertices of a mesh at its current pose; false for a mesh with none.
    bool source_vertices(const Mesh& mesh, std::vector<Vertex>& out,
                         math::Vector3<float>* centre) const;
    math::Matrix4<float> object_matrix(g::TransformationController& object, float t);

    Camera* m_current_camera = nullptr;
    std::string m_current_camera_name;
    float m_chunk_time = -1;
    float m_chunk_time_ut = -1;
    float m_last_set_time = -1;
    std::vector<RenderChunk> m_chunks;
    std::vector<RenderChunkUT> m_chunks_ut;
    std::vector<Vertex> m_scratch;
};

using AnimationPtr = boost::shared_ptr<Animation>;

// The records of the .a3d file. source names the file in the messages of dropped meshes.
void read_animation(io::IStream& in, Animation& animation, const std::string& source = "");
void write_animation(io::OStream& out, const Animation& animation);
// Reading resets the mesh first; false when the mesh's data do not hold together (indices past
// its vertices, frames of different sizes, frame numbers past its frames, numbers that are
// not finite), with the reason in problem.
bool read_mesh(io::IStream& in, Animation::Mesh& mesh, std::string* problem = nullptr);
void write_mesh(io::OStream& out, const Animation::Mesh& mesh);
void read_static_geometry(io::IStream& in, Animation::StaticMesh& mesh);
void write_static_geometry(io::OStream& out, const Animation::StaticMesh& mesh);
void read_morph_geometry(io::IStream& in, MeshMorph& morph);
void write_morph_geometry(io::OStream& out, const MeshMorph& morph);
void read_vertex(io::IStream& in, Vertex& vertex);
void write_vertex(io::OStream& out, const Vertex& vertex);
void read_material(io::IStream& in, Material& material);
void write_material(io::OStream& out, const Material& material);
void read_map(io::IStream& in, Map& map);
void write_map(io::OStream& out, const Map& map);
void read_color(io::IStream& in, Sexy::Color& color);
void write_color(io::OStream& out, const Sexy::Color& color);
void read_sound_info(io::IStream& in, Animation::SoundInfo& info);
void write_sound_info(io::OStream& out, const Animation::SoundInfo& info);

} // namespace tarvo::popcap::a3d
