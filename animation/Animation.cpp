/*
 * Poses an animation at a time and turns its meshes into depth-sorted lists of triangles. set_time
 * advances visibility, materials, transformations, morphs and the camera; both chunk builders call
 * it first, then expand the indexed vertices through source_vertices into the shared m_scratch.
 * get_render_chunks carries the vertices on to screen space, while get_render_chunks_ut leaves
 * them in model space with matrices beside them. These three steps remember their last time
 * separately and return at once for the same t, so changed scene data need reset_times before that
 * t is computed anew. Duration and looping are read from the controllers without posing.
 */
#include "animation/Animation.h"

#include "animation/AnimationSounds.h"
#include "base/util/ProfileScope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::popcap::a3d {

Animation::Animation() = default;

// The sound service must still be usable when the last owner lets go of the animation. Entries of
// m_sounds are dereferenced unchecked, so none may be null.
Animation::~Animation() {
    SoundService& sounds = sound_service();
    for (const auto& info : m_sounds)
        for (std::int32_t id : info->loaded_sound_ids)
            sounds.unload_sound(id);
}

// -1 stands for "no time yet", so a call with t = -1 straight after this does nothing. The camera
// is a raw pointer into m_cameras; dropping it together with its name makes the next set_time look
// it up again.
void Animation::reset_times() {
    m_current_camera = nullptr;
    m_current_camera_name.clear();
    m_chunk_time = -1;
    m_chunk_time_ut = -1;
    m_last_set_time = -1;
}

void Animation::bind_textures(const ImageLoader& loader, const std::string& folder,
                              std::int32_t mode) {
    for (Mesh& mesh : m_meshes)
        mesh.material.bind_textures(loader, folder, mode);
}

ImagePtr Animation::texture(const std::string& name) const {
    for (const Mesh& mesh : m_meshes)
        if (ImagePtr image = mesh.material.find_texture(name))
            return image;
    return ImagePtr();
}

bool Animation::set_texture(const std::string& name, const ImagePtr& image) {
    bool taken = false;
    // The replacement stands left of || on purpose: the other way round, the first mesh that took
    // the image would short-circuit the call for the meshes after it.
    for (Mesh& mesh : m_meshes)
        taken = mesh.material.replace_texture(name, image) || taken;
    return taken;
}

bool Animation::has_object(const std::string& name) const {
    return m_named_objects.count(name) != 0;
}

void Animation::set_time(float t) {
    // An exact comparison, with no tolerance. A t that is not a number never equals itself and is
    // posed again on each call.
    if (t == m_last_set_time)
        return;
    ProfileScope scope("a3d::Animation::set_time");
    // Visibility and material come first because they decide whether the rest is worth computing.
    // A mesh skipped here keeps an older transformation and morph, which does not show because
    // is_drawn rejects it by the same conditions.
    for (Mesh& mesh : m_meshes) {
        if (mesh.visibility) {
            mesh.visibility->update(t);
            if (mesh.visibility->visibility() == 0)
                continue;
        }
        mesh.material.update(t);
        if (mesh.material.alpha() == 0 || !mesh.material.first_map().texture())
            continue;
        mesh.transformation.update(t);
        if (mesh.use_discrete_transformation)
            mesh.discrete_transformation.update(t);
        mesh.morph.update(t);
    }
    // A track without keys is no track.
    if (m_camera_track && !m_camera_track->m_keys.empty()) {
        const std::string& name = m_camera_track->value(t);
        if (name != m_current_camera_name) {
            auto it = m_cameras.find(name);
            // A name without a camera gives null, and the chunk builders then take their path
            // without a camera. The name is remembered all the same, so the failed lookup is not
            // repeated until the track's value changes.
            m_current_camera = it == m_cameras.end() ? nullptr : it->second.get();
            m_current_camera_name = name;
        }
    }
    if (m_current_camera)
        m_current_camera->update(t);
    m_last_set_time = t;
}

// Points are row vectors multiplied from the left, so the discrete transformation acts first and
// the continuous one on its result.
math::Matrix4<float> Animation::world_matrix(const Mesh& mesh) const {
    if (mesh.use_discrete_transformation)
        return mesh.discrete_transformation.matrix() * mesh.transformation.matrix();
    return mesh.transformation.matrix();
}

bool Animation::is_drawn(const Mesh& mesh) const {
    // An alpha that is not a number passes.
    return mesh.material.first_map().texture() && !(mesh.material.alpha() <= 0) &&
           (!mesh.visibility || mesh.visibility->visibility() != 0);
}

float Animation::chunk_alpha(const Mesh& mesh) const {
    float alpha = mesh.material.alpha();
    if (mesh.visibility)
        alpha *= mesh.visibility->visibility();
    return alpha;
}

namespace {

std::uint32_t blend_color(std::uint32_t a, std::uint32_t b, float s) {
    const std::uint32_t span = b - a;
    return std::uint32_t(std::uint64_t(double(a) + double(span) * double(s)));
}

Vertex blend_vertex(const Vertex& a, const Vertex& b, float s) {
    Vertex r;
    r.position = {a.position.x * (1 - s) + b.position.x * s,
                  a.position.y * (1 - s) + b.position.y * s,
                  a.position.z * (1 - s) + b.position.z * s};
    r.u = a.u * (1 - s) + b.u * s;
    r.v = a.v * (1 - s) + b.v * s;
    r.color = blend_color(a.color, b.color, s);
    return r;
}

math::Vector3<float> blend_point(const math::Vector3<float>& a, const math::Vector3<float>& b,
                                 float s) {
    return {a.x * (1 - s) + b.x * s, a.y * (1 - s) + b.y * s, a.z * (1 - s) + b.z * s};
}

// Decided by the names the map carries, not by whether a texture is loaded for it.
bool second_map_used(const Material& material) {
    return !material.second_map().name().empty() || !material.second_map().names().empty();
}

math::Vector3<float> origin() {
    return {0, 0, 0};
}

} // namespace

// Writes one vertex per index into out, which is emptied first, so a false result leaves it empty.
// Static geometry wins over a morph when a mesh has both. centre may be null and is written only
// when the result is true.
bool Animation::source_vertices(const Mesh& mesh, std::vector<Vertex>& out,
                                math::Vector3<float>* centre) const {
    out.clear();
    const StaticMesh& s = mesh.static_mesh;
    if (!s.indices.empty()) {
        out.reserve(s.indices.size());
        // An index out of range adds no vertex. The grouping into triples therefore holds only
        // while the indices are valid, since a gap would shift the vertices after it.
        for (std::int32_t i : s.indices)
            if (i >= 0 && std::size_t(i) < s.vertices.size())
                out.push_back(s.vertices[std::size_t(i)]);
        if (centre)
            *centre = s.centre;
        return true;
    }
    const MeshMorph& m = mesh.morph;
    if (m.m_indices.empty())
        return false;
    // Without a frame track no frame can be picked: such a morph is not drawn.
    const auto keys = m.m_frame_track.bracket(m.morph_time());
    if (!keys.first)
        return false;
    auto frame = [&](std::int32_t n) -> const std::vector<Vertex>* {
        return n >= 0 && std::size_t(n) < m.m_frames.size() ? &m.m_frames[std::size_t(n)] : nullptr;
    };
    const std::vector<Vertex>* f0 = frame(keys.first->value);
    const std::vector<Vertex>* f1 = keys.second ? frame(keys.second->value) : nullptr;
    // A frame number outside the stored frames makes the mesh yield nothing, even if the other
    // frame of the pair exists.
    if (!f0 || (keys.second && !f1))
        return false;
    const std::size_t n0 = std::size_t(keys.first->value);
    auto frame_centre = [&](std::size_t n) {
        return n < m.m_frame_centres.size() ? m.m_frame_centres[n] : math::Vector3<float>();
    };
    out.reserve(m.m_indices.size());
    // With no second key there is nothing to blend towards, and the first key's frame is used as
    // it is.
    if (!f1) {
        for (std::int32_t i : m.m_indices)
            if (i >= 0 && std::size_t(i) < f0->size())
                out.push_back((*f0)[std::size_t(i)]);
        if (centre)
            *centre = frame_centre(n0);
        return true;
    }
    const float w = (m.morph_time() - keys.first->time) / (keys.second->time - keys.first->time);
    // Keys at times 2 and 4 with a morph time of 2.5 give 0.25, so a quarter of the second frame.
    // Two keys at the same time divide by zero; the weight then becomes 0 and the first frame is
    // used.
    const float weight = std::isfinite(w) ? w : 0;
    for (std::int32_t i : m.m_indices)
        if (i >= 0 && std::size_t(i) < f0->size() && std::size_t(i) < f1->size())
            out.push_back(blend_vertex((*f0)[std::size_t(i)], (*f1)[std::size_t(i)], weight));
    if (centre)
        *centre =
            blend_point(frame_centre(n0), frame_centre(std::size_t(keys.second->value)), weight);
    return true;
}

void Animation::get_render_chunks(float t) {
    if (t == m_chunk_time)
        return;
    ProfileScope scope("a3d::Animation::get_render_chunks");
    set_time(t);
    m_chunk_time = t;
    m_chunks.clear();
    m_chunks.reserve(m_meshes.size());
    math::Matrix4<float> camera_part;
    if (m_current_camera) {
        const math::Rect& vp = m_current_camera->m_viewport;
        // Applied left to right: world to view, a mirroring of x and z, projection, then the
        // camera's viewport rectangle. Changing the order changes the sign of w, on which the
        // depth and rhw below rely.
        camera_part = m_current_camera->view_matrix() * math::scaling_matrix(-1, 1, -1) *
                      m_current_camera->projection_matrix() *
                      math::viewport(vp.x0, vp.y0, vp.x1 - vp.x0, vp.y1 - vp.y0, 0, 1);
    } else {
        // Without a camera the world's x and y serve as screen units, with y turned to point down.
        camera_part = math::scaling_matrix(1, -1, -1);
    }
    for (const Mesh& mesh : m_meshes) {
        if (!is_drawn(mesh))
            continue;
        m_chunks.emplace_back();
        RenderChunk& chunk = m_chunks.back();
        chunk.material = &mesh.material;
        chunk.alpha = chunk_alpha(mesh);
        const math::Matrix4<float> full = world_matrix(mesh) * camera_part;
        {
            ProfileScope loop(mesh.static_mesh.indices.empty()
                                  ? "a3d::Animation::render.create_morph_mesh_chunks"
                                  : "a3d::Animation::render.create_static_mesh_chunks");
            // The result is not needed: a mesh without vertices leaves m_scratch empty. Its chunk
            // keeps the initial depth of -1000000, so it is removed under a camera and otherwise
            // stays as an empty chunk at the end.
            source_vertices(mesh, m_scratch, nullptr);
        }
        const math::Matrix4<float>& map1 = mesh.material.first_map().texture_matrix();
        const math::Matrix4<float>& map2 = mesh.material.second_map().texture_matrix();
        const bool second = second_map_used(mesh.material);
        chunk.vertices.resize(m_scratch.size());
        for (std::size_t i = 0; i < m_scratch.size(); ++i) {
            const Vertex& v = m_scratch[i];
            Sexy::TriangleVertex& out = chunk.vertices[i];
            const math::Vector4<float> p =
                math::Vector4<float>(v.position.x, v.position.y, v.position.z, 1) * full;
            // In front of the camera w is negative. For w = -200, k is -0.005, rhw becomes 0.005
            // and the vertex's depth 200.
            const float k = m_current_camera ? 1 / p.w : 1;
            out.x = p.x * k - 0.5f;
            out.y = p.y * k - 0.5f;
            out.z = p.z * k;
            out.rhw = m_current_camera ? -k : 1.0f;
            // The chunk takes the depth of its farthest vertex. Under a camera it falls below 0
            // only if all its vertices lie behind, so a mesh that reaches partly in front is kept
            // whole.
            chunk.depth =
                m_current_camera ? std::max(chunk.depth, -p.w) : std::max(chunk.depth, -out.z);
            out.color = v.color;
            // With both z and w at 1, the third and the fourth row of the map's matrix are each
            // added as an offset.
            const math::Vector4<float> uv = math::Vector4<float>(v.u, v.v, 1, 1) * map1;
            out.u = uv.x;
            out.v = uv.y;
            if (second) {
                const math::Vector4<float> uv2 = math::Vector4<float>(v.u, v.v, 1, 1) * map2;
                out.mask_u = uv2.x;
                out.mask_v = uv2.y;
            }
        }
        // Wholly behind the camera.
        if (m_current_camera && chunk.depth < 0)
            m_chunks.pop_back();
    }
    // Farthest first, so that nearer chunks are drawn over farther ones when taken in order.
    // Chunks of equal depth have no guaranteed order.
    std::sort(m_chunks.begin(), m_chunks.end(),
              [](const RenderChunk& a, const RenderChunk& b) { return a.depth > b.depth; });
}

// Named objects are not advanced by set_time; their matrix is worked out here on demand, at the
// object's own local time.
math::Matrix4<float> Animation::object_matrix(g::TransformationController& object, float t) {
    return object.base() * object.transformation_at(object.local_time(t));
}

// Depth here comes from a single point per mesh, not from its vertices, and meshes behind the
// camera are not removed.
void Animation::get_render_chunks_ut(float t) {
    if (t == m_chunk_time_ut)
        return;
    ProfileScope scope("a3d::Animation::get_render_chunks_ut");
    set_time(t);
    m_chunk_time_ut = t;
    m_chunks_ut.clear();
    m_chunks_ut.reserve(m_meshes.size());
    const math::Matrix4<float> view =
        m_current_camera ? m_current_camera->view_matrix() : math::Matrix4<float>::identity();
    for (const Mesh& mesh : m_meshes) {
        if (!is_drawn(mesh))
            continue;
        m_chunks_ut.emplace_back();
        RenderChunkUT& chunk = m_chunks_ut.back();
        chunk.material = &mesh.material;
        chunk.alpha = chunk_alpha(mesh);
        chunk.world = world_matrix(mesh);
        chunk.map1_matrix = mesh.material.first_map().texture_matrix();
        chunk.map2_matrix = mesh.material.second_map().texture_matrix();
        math::Vector3<float> centre;
        const bool has_vertices = source_vertices(mesh, m_scratch, &centre);
        // A mesh may borrow the depth of a named object, whose origin then replaces the mesh's own
        // centre. A name that is not found falls back to the centre.
        auto object = mesh.depth_object.empty() ? m_named_objects.end()
                                                : m_named_objects.find(mesh.depth_object);
        math::Vector3<float> c;
        if (object != m_named_objects.end())
            c = math::transform_point(origin(), object_matrix(object->second, t) * view);
        else
            c = math::transform_point(centre, chunk.world * view);
        // The bias is added in view units: a centre at z = 30 with a bias of 5 sorts as 35, ahead
        // of a chunk at 32.
        chunk.depth = c.z + float(mesh.depth_bias);
        // The chunk stays in the list with its depth and matrices but no triangles.
        if (!has_vertices)
            continue;
        chunk.vertices.resize(m_scratch.size());
        for (std::size_t i = 0; i < m_scratch.size(); ++i) {
            const Vertex& v = m_scratch[i];
            Sexy::TriangleVertex& out = chunk.vertices[i];
            out.x = v.position.x;
            out.y = v.position.y;
            out.z = v.position.z;
            out.rhw = 1.0f;
            out.u = out.mask_u = v.u;
            out.v = out.mask_v = v.v;
            out.color = v.color;
        }
    }
    std::sort(m_chunks_ut.begin(), m_chunks_ut.end(),
              [](const RenderChunkUT& a, const RenderChunkUT& b) { return a.depth > b.depth; });
}

// A controller shared between lists is visited more than once, so f must tolerate repeats; the
// range and the flag gathered below do.
template <class F> void Animation::for_each_timed_controller(F&& f) const {
    auto list = [&](const g::ControlledObjMixin& object) {
        for (const auto& c : object.m_controllers)
            if (c)
                f(*c);
    };
    for (const Mesh& mesh : m_meshes) {
        f(mesh.transformation);
        if (mesh.use_discrete_transformation)
            f(mesh.discrete_transformation);
        list(mesh.material);
        list(mesh.material.first_map());
        list(mesh.material.second_map());
        if (mesh.visibility)
            f(*mesh.visibility);
        list(mesh.morph);
    }
    for (const auto& item : m_named_objects)
        f(item.second);
    // Of the cameras, just the one named by the track's last key counts. The check for keys also
    // keeps size() - 1 from wrapping around.
    if (m_camera_track && !m_camera_track->m_keys.empty()) {
        auto it = m_cameras.find(m_camera_track->key_at(m_camera_track->m_keys.size() - 1).value);
        if (it != m_cameras.end() && it->second) {
            f(it->second->m_placement);
            list(*it->second);
        }
    }
}

// The result is the latest end time, not a length: ranges 2 to 5 and 1 to 8 give 8, not 7.
// Controllers whose range is empty do not count, and 0 is returned when nothing has a range.
float Animation::duration() const {
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::min();
    bool any = false;
    auto take = [&](float from, float to) {
        any = true;
        lowest = std::min(lowest, from);
        highest = std::max(highest, to);
    };
    for_each_timed_controller([&](const g::Controller& c) {
        if (c.m_from != c.m_to)
            take(c.m_from, c.m_to);
    });
    // The walk above visits the controllers of the last camera but not the track itself, so its
    // range is added here.
    if (m_camera_track && !m_camera_track->m_keys.empty() &&
        m_camera_track->m_begin_time != m_camera_track->m_end_time)
        take(m_camera_track->m_begin_time, m_camera_track->m_end_time);
    return any ? highest : 0;
}

// One controller that does not clamp is enough. The camera track and m_sounds_looped are not
// consulted.
bool Animation::is_looped() const {
    bool looped = false;
    for_each_timed_controller([&](const g::Controller& c) {
        if (c.m_loop_mode != g::Controller::loop_clamp)
            looped = true;
    });
    return looped;
}

// Leaves the posed time and the chunk caches alone, so it can be asked for a different t than the
// one being drawn. The y flip is applied after the object's own matrix, and not to the identity of
// an unknown name.
math::Matrix4<float> Animation::get_object_transformation(const std::string& name, float t) {
    auto it = m_named_objects.find(name);
    if (it == m_named_objects.end())
        return math::Matrix4<float>::identity();
    return object_matrix(it->second, t) * math::scaling_matrix(1, -1, 1);
}

} // namespace tarvo::popcap::a3d
