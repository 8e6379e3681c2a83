// The records of .a3d files and .snd sound lists. Every count is checked against the bytes
// left before anything is allocated, and a mesh whose data do not hold together is dropped
// (and logged with the file's name) before anything can index past its vertices or frames.
#include "animation/Animation.h"
#include "animation/TextureControllers.h"
#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"

#include <cmath>
#include <sstream>

namespace tarvo::popcap::a3d {

namespace {

// The write functions store these numbers and the read functions branch on them. A new field needs
// a higher number here and a version test in its reader, or older files would be read out of step.
constexpr std::int32_t animation_version = 4;
constexpr std::int32_t mesh_version = 3;
constexpr std::int32_t static_geometry_version = 1;
constexpr std::int32_t morph_version = 2;
constexpr std::int32_t material_version = 6;
constexpr std::int32_t sound_list_version = 3;
constexpr std::int32_t sound_info_version = 3;
// Stored sizes: a vertex record, and the fewest bytes a mesh record can take.
constexpr std::int64_t vertex_size = 4 + 12 + 8 + 4;
// Used to bound the mesh count, so it must stay at or below the size of the smallest valid mesh
// record; a larger value would refuse good files.
constexpr std::int64_t min_mesh_size = 64;

LogChannel& a3d_log() {
    static LogChannel channel("animationA3d", log_bit_error);
    return channel;
}

// A container count: -2 (where the marker rule holds) announces the real count; a negative
// count holds nothing; a count that the bytes left cannot hold fails the stream.
bool read_count(io::IStream& in, std::int32_t& count, std::int64_t unit, const char* what,
                bool marker = true) {
    // Callers see 0 if the read fails here. When the length check at the end fails, count keeps
    // the number from the file, so the result has to be tested before count is used.
    count = 0;
    if (!io::read_pod4(in, count) || in.fail())
        return false;
    if (marker && count == -2 && (!io::read_pod4(in, count) || in.fail()))
        return false;
    // Zero and negative counts are a successful read of an empty container, so the result is true.
    if (count <= 0) {
        count = 0;
        return true;
    }
    return in.check_length(count, unit, what);
}

void read_vec3(io::IStream& in, math::Vector3<float>& v) {
    io::read_pod4(in, v.x);
    io::read_pod4(in, v.y);
    io::read_pod4(in, v.z);
}
void write_vec3(io::OStream& out, const math::Vector3<float>& v) {
    io::write_pod4(out, v.x);
    io::write_pod4(out, v.y);
    io::write_pod4(out, v.z);
}

// Indices are read as one raw block, so their bytes in the file are laid out as in memory. A short
// read empties the list, leaving no partly filled triangles.
void read_indices(io::IStream& in, std::vector<std::int32_t>& indices) {
    indices.clear();
    std::int32_t count = 0;
    if (!read_count(in, count, 4, "Index count"))
        return;
    indices.resize(std::size_t(count));
    if (!in.read_raw(indices.data(), std::size_t(count) * 4))
        indices.clear();
}
void write_indices(io::OStream& out, const std::vector<std::int32_t>& indices) {
    io::write_pod4(out, std::int32_t(indices.size()));
    // An empty vector may have a null data pointer, so the raw write is left out.
    if (!indices.empty())
        out.write_raw(indices.data(), indices.size() * 4);
}

void read_vertices(io::IStream& in, std::vector<Vertex>& vertices) {
    vertices.clear();
    std::int32_t count = 0;
    // Each record takes 28 bytes, so 100 vertices need 2800 bytes left in the stream before the
    // vector is resized.
    if (!read_count(in, count, vertex_size, "Vertex count"))
        return;
    vertices.resize(std::size_t(count));
    for (Vertex& v : vertices) {
        read_vertex(in, v);
        // Stops early but leaves the vector at its full size, with default vertices after the
        // failure; callers have to look at the stream state.
        if (in.fail())
            return;
    }
}
void write_vertices(io::OStream& out, const std::vector<Vertex>& vertices) {
    io::write_pod4(out, std::int32_t(vertices.size()));
    for (const Vertex& v : vertices)
        write_vertex(out, v);
}

void read_strings(io::IStream& in, std::vector<std::string>& strings) {
    strings.clear();
    std::int32_t count = 0;
    // Four bytes is a lower bound for a string, not its size, so the loop must go on testing the
    // stream.
    if (!read_count(in, count, 4, "Name count"))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        strings.emplace_back();
        in.read_string(strings.back());
    }
}
void write_strings(io::OStream& out, const std::vector<std::string>& strings) {
    io::write_pod4(out, std::int32_t(strings.size()));
    for (const std::string& s : strings)
        out.write_string(s);
}

// The middle of the box of the positions; nothing for no positions.
void box_centre(const std::vector<Vertex>& vertices, math::Vector3<float>& centre) {
    // The centre keeps the value the caller gave it.
    if (vertices.empty())
        return;
    // Starting from the first vertex avoids made-up limits. Positions with x 2, 3 and 10 give a
    // centre x of 6: the middle of the extent, not the average of the vertices.
    math::Vector3<float> lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = {std::fmin(lo.x, v.position.x), std::fmin(lo.y, v.position.y),
              std::fmin(lo.z, v.position.z)};
        hi = {std::fmax(hi.x, v.position.x), std::fmax(hi.y, v.position.y),
              std::fmax(hi.z, v.position.z)};
    }
    centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
}

bool finite(const math::Vector3<float>& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Texture coordinates must be finite as well as positions; the colour is an integer and needs no
// test.
bool finite(const std::vector<Vertex>& vertices) {
    for (const Vertex& v : vertices)
        if (!finite(v.position) || !std::isfinite(v.u) || !std::isfinite(v.v))
            return false;
    return true;
}

// The first index outside [0, size), or -1.
std::int64_t bad_index(const std::vector<std::int32_t>& indices, std::size_t size) {
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || std::size_t(indices[i]) >= size)
            return std::int64_t(i);
    return -1;
}

// Why a mesh cannot be drawn safely; empty when it can.
std::string mesh_problem(const Animation::Mesh& mesh) {
    // The checks run from cheap and basic to dependent, and the first problem found is the one
    // reported. Later steps rely on earlier ones having passed, so their order matters. A mesh
    // with no triangles and no morph frames passes.
    std::ostringstream why;
    const Animation::StaticMesh& s = mesh.static_mesh;
    const MeshMorph& m = mesh.morph;
    // Three indices make a triangle: 7 indices would leave one over.
    if (s.indices.size() % 3 != 0)
        why << s.indices.size() << " indices do not make whole triangles";
    else if (std::int64_t i = bad_index(s.indices, s.vertices.size()); i >= 0)
        why << "index " << s.indices[std::size_t(i)] << " outside " << s.vertices.size()
            << " vertices";
    else if (!finite(s.vertices) || !finite(s.centre))
        why << "a vertex or the centre is not a finite number";
    else if (m.m_indices.size() % 3 != 0)
        why << m.m_indices.size() << " morph indices do not make whole triangles";
    else if (!m.m_indices.empty() && m.m_frames.empty())
        why << "morph indices without frames";
    // Has to return before the loop: its checks would otherwise append to a message already
    // written.
    if (!why.str().empty())
        return why.str();
    // Every frame must have as many vertices as the first, because one morph index list serves
    // them all.
    for (std::size_t f = 0; f < m.m_frames.size(); ++f) {
        if (m.m_frames[f].size() != m.m_frames.front().size())
            why << "morph frame " << f << " has " << m.m_frames[f].size() << " vertices, not "
                << m.m_frames.front().size();
        else if (!finite(m.m_frames[f]))
            why << "a vertex of morph frame " << f << " is not a finite number";
        if (!why.str().empty())
            return why.str();
    }
    if (!m.m_frames.empty()) {
        // The loop above has proved the frames equal in size, so checking the indices against the
        // first frame covers the others.
        if (std::int64_t i = bad_index(m.m_indices, m.m_frames.front().size()); i >= 0)
            why << "morph index " << m.m_indices[std::size_t(i)] << " outside "
                << m.m_frames.front().size() << " vertices";
    }
    if (!why.str().empty())
        return why.str();
    // Keys pick a frame by number: with 3 frames the values 0 to 2 pass. Without frames the track
    // must have no keys.
    for (const auto& key : m.m_frame_track.m_keys)
        if (key.value < 0 || std::size_t(key.value) >= m.m_frames.size() ||
            !std::isfinite(key.time)) {
            why << "frame " << key.value << " outside " << m.m_frames.size() << " frames";
            return why.str();
        }
    // One centre belongs to each frame, so code that walks the frames can index both lists alike.
    if (m.m_frame_centres.size() != m.m_frames.size())
        why << m.m_frame_centres.size() << " frame centres for " << m.m_frames.size() << " frames";
    for (const auto& c : m.m_frame_centres)
        if (why.str().empty() && !finite(c))
            why << "a frame centre is not a finite number";
    return why.str();
}

// A null pointer gives false, since dynamic_cast of null is null.
bool is_texture_controller(const g::Controller* c) {
    return dynamic_cast<const TextureTransformationController*>(c) ||
           dynamic_cast<const TextureAnimationController*>(c) ||
           dynamic_cast<const DiscreteTextureTransformationController*>(c);
}

} // namespace

void read_vertex(io::IStream& in, Vertex& vertex) {
    std::int32_t version = 0;
    // Each vertex starts with its own four-byte version; reading it moves the stream on to the
    // position, and vertex_size counts it.
    io::read_pod4(in, version);
    read_vec3(in, vertex.position);
    io::read_pod4(in, vertex.u);
    io::read_pod4(in, vertex.v);
    io::read_pod4(in, vertex.color);
}

void write_vertex(io::OStream& out, const Vertex& vertex) {
    io::write_pod4(out, std::int32_t(0));
    write_vec3(out, vertex.position);
    io::write_pod4(out, vertex.u);
    io::write_pod4(out, vertex.v);
    io::write_pod4(out, vertex.color);
}

void read_static_geometry(io::IStream& in, Animation::StaticMesh& mesh) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    read_indices(in, mesh.indices);
    read_vertices(in, mesh.vertices);
    // Version 0 stored no centre, so it is worked out from the vertices, which must have been read
    // by now.
    if (version >= 1)
        read_vec3(in, mesh.centre);
    else
        box_centre(mesh.vertices, mesh.centre);
}

void write_static_geometry(io::OStream& out, const Animation::StaticMesh& mesh) {
    io::write_pod4(out, static_geometry_version);
    write_indices(out, mesh.indices);
    write_vertices(out, mesh.vertices);
    write_vec3(out, mesh.centre);
}

void read_morph_geometry(io::IStream& in, MeshMorph& morph) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    // A version below 1 carries nothing more, so the morph is left as the caller passed it and no
    // further bytes are taken.
    if (version < 1 || in.fail())
        return;
    morph.m_frames.clear();
    std::int32_t count = 0;
    if (!read_count(in, count, 4, "Frame count"))
        return;
    // Each frame is a vertex list with its own count, which is why four bytes per frame was the
    // lower bound above.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        morph.m_frames.emplace_back();
        read_vertices(in, morph.m_frames.back());
    }
    morph.m_frame_track.read(in);
    read_indices(in, morph.m_indices);
    morph.m_frame_centres.clear();
    // Version 1 has no stored centres. Building one for each frame keeps the two lists equal in
    // length, as mesh_problem demands.
    if (version >= 2) {
        if (read_count(in, count, 12, "Frame centre count")) {
            morph.m_frame_centres.resize(std::size_t(count));
            for (auto& c : morph.m_frame_centres)
                read_vec3(in, c);
        }
    } else {
        for (const auto& frame : morph.m_frames) {
            math::Vector3<float> centre;
            box_centre(frame, centre);
            morph.m_frame_centres.push_back(centre);
        }
    }
    // The qualified call reads the ControlledObj part, which follows the morph's own fields in the
    // file.
    morph.g::ControlledObj::read(in);
}

// The order must match read_morph_geometry at version 2: frames, track, indices, centres, then the
// ControlledObj part.
void write_morph_geometry(io::OStream& out, const MeshMorph& morph) {
    io::write_pod4(out, morph_version);
    io::write_pod4(out, std::int32_t(morph.m_frames.size()));
    for (const auto& frame : morph.m_frames)
        write_vertices(out, frame);
    morph.m_frame_track.write(out);
    write_indices(out, morph.m_indices);
    io::write_pod4(out, std::int32_t(morph.m_frame_centres.size()));
    for (const auto& c : morph.m_frame_centres)
        write_vec3(out, c);
    morph.g::ControlledObj::write(out);
}

void read_color(io::IStream& in, Sexy::Color& color) {
    std::int32_t version = 0, r = 0, g = 0, b = 0;
    io::read_pod4(in, version);
    io::read_pod4(in, r);
    io::read_pod4(in, g);
    io::read_pod4(in, b);
    // Channels are 0 to 255; anything else is no colour the drawing can multiply with.
    auto channel = [](std::int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); };
    // A stored 300 becomes 255 and -5 becomes 0. Alpha is not in the record; it is set to full
    // here, and write_color leaves it out.
    color = Sexy::Color(channel(r), channel(g), channel(b), 255);
}

void write_color(io::OStream& out, const Sexy::Color& color) {
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, std::int32_t(color.m_red));
    io::write_pod4(out, std::int32_t(color.m_green));
    io::write_pod4(out, std::int32_t(color.m_blue));
}

void read_map(io::IStream& in, Map& map) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    std::string name;
    in.read_string(name);
    map.set_name(name);
    std::vector<std::string> names;
    read_strings(in, names);
    // Old names go first, so reading into a map already in use replaces its list.
    map.clear_names();
    for (const std::string& n : names)
        map.add_name(n);
    map.g::ControlledObj::read(in);
}

void write_map(io::OStream& out, const Map& map) {
    io::write_pod4(out, std::int32_t(0));
    out.write_string(map.name());
    write_strings(out, map.names());
    map.g::ControlledObj::write(out);
}

// Fields came and went with the versions, and each test keeps the stream in step. A version 3
// record, for example, holds a texture name, alpha, draw mode, a name list and the controllers,
// and nothing after them. What a version lacks gets a default.
void read_material(io::IStream& in, Material& material) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    std::string texture_name;
    if (version < 6)
        in.read_string(texture_name);
    float alpha = 0;
    io::read_pod4(in, alpha);
    material.set_alpha(alpha);
    std::int32_t draw_mode = 0;
    if (version >= 1)
        io::read_pod4(in, draw_mode);
    // Up to version 2 a mode outside 0 to 2 falls back to 0; from version 3 on the number is kept
    // as stored.
    if (version <= 2 && (draw_mode < 0 || draw_mode > 2))
        draw_mode = 0;
    material.set_draw_mode(draw_mode);
    std::vector<std::string> texture_names;
    if (version >= 2 && version <= 5)
        read_strings(in, texture_names);
    material.g::ControlledObj::read(in);
    // White is the default for versions before 4, as it leaves the draw colour unchanged.
    Sexy::Color colour(255, 255, 255, 255);
    if (version >= 4)
        read_color(in, colour);
    // The setter takes channels from 0 to 1, so a stored 51 is passed as 0.2.
    material.set_diffuse_color(
        {colour.m_red / 255.0f, colour.m_green / 255.0f, colour.m_blue / 255.0f, 1});
    bool draw_flag = true;
    if (version >= 5)
        io::read_pod1(in, draw_flag);
    material.set_draw_flag(draw_flag);
    // From version 6 the maps store their own names and controllers, so the conversion below is
    // for older records.
    if (version >= 6) {
        read_map(in, material.first_map());
        read_map(in, material.second_map());
        return;
    }
    Map& first = material.first_map();
    first.set_name(texture_name);
    first.clear_names();
    for (const std::string& n : texture_names)
        first.add_name(n);
    // Texture controllers lived on the material before maps had controllers of their own.
    auto& list = material.m_controllers;
    // Erasing moves the next controller into slot i, so i goes forward only when nothing was
    // removed. The shared pointer is added to the map before the erase, so the controller stays
    // alive through the move. Null entries stay in the list.
    for (std::size_t i = 0; i < list.size();) {
        if (list[i] && is_texture_controller(list[i].get())) {
            first.add_controller(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

// Writes the version 6 layout, where texture names live in the maps, so the older name fields are
// absent.
void write_material(io::OStream& out, const Material& material) {
    io::write_pod4(out, material_version);
    io::write_pod4(out, material.alpha());
    io::write_pod4(out, material.draw_mode());
    material.g::ControlledObj::write(out);
    write_color(out, material.diffuse_color());
    io::write_pod1(out, material.draw_flag());
    write_map(out, material.first_map());
    write_map(out, material.second_map());
}

bool read_mesh(io::IStream& in, Animation::Mesh& mesh, std::string* problem) {
    // Starting from a fresh mesh gives fields that an older version lacks their defaults, with
    // nothing left from an earlier read.
    mesh = Animation::Mesh();
    std::int32_t version = 0;
    io::read_pod4(in, version);
    read_static_geometry(in, mesh.static_mesh);
    read_morph_geometry(in, mesh.morph);
    read_material(in, mesh.material);
    mesh.transformation.read(in);
    if (version >= 1) {
        mesh.discrete_transformation.read(in);
        io::read_pod1(in, mesh.use_discrete_transformation);
    }
    if (version >= 2)
        io::read_shared(in, mesh.visibility);
    if (version >= 3) {
        io::read_pod4(in, mesh.depth_bias);
        in.read_string(mesh.depth_object);
    }
    // The check comes after the whole record has been taken in, so a caller can drop a bad mesh
    // and still find the next one at the right place. A cut-off stream can also pass the check, so
    // the caller has to test the stream too.
    const std::string why = mesh_problem(mesh);
    if (problem)
        *problem = why;
    return why.empty();
}

// Must keep the field order of read_mesh at version 3; the reader finds fields by position alone.
void write_mesh(io::OStream& out, const Animation::Mesh& mesh) {
    io::write_pod4(out, mesh_version);
    write_static_geometry(out, mesh.static_mesh);
    write_morph_geometry(out, mesh.morph);
    write_material(out, mesh.material);
    mesh.transformation.write(out);
    mesh.discrete_transformation.write(out);
    io::write_pod1(out, mesh.use_discrete_transformation);
    io::write_shared(out, mesh.visibility);
    io::write_pod4(out, mesh.depth_bias);
    out.write_string(mesh.depth_object);
}

void read_animation(io::IStream& in, Animation& animation, const std::string& source) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    animation.m_meshes.clear();
    animation.m_kept_from_dropped.clear();
    std::int32_t count = 0;
    // At 64 bytes a mesh, a count of 10 needs 640 bytes left, which also bounds the reservation
    // below.
    if (read_count(in, count, min_mesh_size, "Mesh count")) {
        // No reallocation while reading: a mesh is copied only by its owner's wish.
        animation.m_meshes.reserve(std::size_t(count));
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            animation.m_meshes.emplace_back();
            std::string problem;
            // A failed stream is not treated as a bad mesh: nothing is logged here, the loop ends,
            // and the stream state carries the failure on.
            if (!read_mesh(in, animation.m_meshes.back(), &problem) && !in.fail()) {
                a3d_log().record()
                    << source << ": mesh " << i << " dropped: " << problem << std::endl;
                // The visibility came through read_shared, so other records may refer to the same
                // object; holding it here keeps it alive once its mesh is popped.
                if (animation.m_meshes.back().visibility)
                    animation.m_kept_from_dropped.push_back(animation.m_meshes.back().visibility);
                animation.m_meshes.pop_back();
            }
        }
    }
    animation.m_named_objects.clear();
    // The -2 marker does not apply to this list, so -2 is just a negative count and means no
    // objects.
    if (version >= 1 && !in.fail() && read_count(in, count, 8, "Named object count", false)) {
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            std::string name;
            in.read_string(name);
            g::TransformationController object;
            object.read(in);
            // Stored once it is read whole; a name met again replaces the earlier object.
            if (!in.fail())
                animation.m_named_objects[name] = object;
        }
    }
    animation.m_cameras.clear();
    animation.m_camera_track.reset();
    // Version 2 held at most one camera, without a name or track. It gets a name and a one-key
    // track, so the result has the same form as a version 3 file.
    if (version == 2 && !in.fail()) {
        bool has_camera = false;
        io::read_pod1(in, has_camera);
        if (has_camera) {
            auto camera = boost::shared_ptr<Camera>(new Camera());
            camera->read(in);
            animation.m_cameras["camera_1"] = camera;
            animation.m_camera_track.reset(new Animation::CameraTrack());
            animation.m_camera_track->add_key({"camera_1", 0});
        }
    }
    // From version 3 the cameras are named and may be shared, and the track follows them in the
    // file. Each step tests the stream again, so nothing is read after a failure.
    if (version >= 3 && !in.fail()) {
        if (read_count(in, count, 8, "Camera count", false))
            for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
                std::string name;
                in.read_string(name);
                boost::shared_ptr<Camera> camera;
                io::read_shared(in, camera);
                if (!in.fail())
                    animation.m_cameras[name] = camera;
            }
        if (!in.fail())
            io::read_shared(in, animation.m_camera_track);
    }
    // Versions before 4 have no such flag and draw through render_t.
    animation.m_render_untransformed = false;
    if (version >= 4 && !in.fail())
        io::read_pod1(in, animation.m_render_untransformed);
    // A camera name that the map holds without a camera is no camera.
    for (auto it = animation.m_cameras.begin(); it != animation.m_cameras.end();)
        it = it->second ? std::next(it) : animation.m_cameras.erase(it);
    // Comes last, when the meshes, cameras and track are all in place.
    animation.reset_times();
}

void write_animation(io::OStream& out, const Animation& animation) {
    io::write_pod4(out, animation_version);
    io::write_pod4(out, std::int32_t(animation.m_meshes.size()));
    for (const Animation::Mesh& mesh : animation.m_meshes)
        write_mesh(out, mesh);
    io::write_pod4(out, std::int32_t(animation.m_named_objects.size()));
    for (const auto& [name, object] : animation.m_named_objects) {
        out.write_string(name);
        object.write(out);
    }
    io::write_pod4(out, std::int32_t(animation.m_cameras.size()));
    for (const auto& [name, camera] : animation.m_cameras) {
        out.write_string(name);
        io::write_shared(out, camera);
    }
    io::write_shared(out, animation.m_camera_track);
    io::write_pod1(out, animation.m_render_untransformed);
}

// Fields missing from an older version keep what the caller's info held, so a fresh SoundInfo
// gives its defaults.
void read_sound_info(io::IStream& in, Animation::SoundInfo& info) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    in.read_string(info.name);
    if (version >= 2) {
        io::read_pod4(in, info.start);
        io::read_pod1(in, info.looped);
        io::read_pod1(in, info.fade_in);
    }
    if (version >= 3)
        io::read_pod4(in, info.stop);
}

void write_sound_info(io::OStream& out, const Animation::SoundInfo& info) {
    io::write_pod4(out, sound_info_version);
    out.write_string(info.name);
    io::write_pod4(out, info.start);
    io::write_pod1(out, info.looped);
    io::write_pod1(out, info.fade_in);
    io::write_pod4(out, info.stop);
}

void Animation::read_sounds(io::IStream& in) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    // Lists were only ever written in versions 0 to 3: another number is what a damaged header
    // leaves (its bytes read as the list), never a list without sounds.
    if (!in.fail() && (version < 0 || version > sound_list_version)) {
        const std::string text = "Unknown sound list version " + std::to_string(version) + ".";
        in.fail_with(text.c_str());
        return;
    }
    std::int32_t count = 0;
    // Each entry gets its own copy on the heap and goes after the sounds already in m_sounds.
    auto add = [this](const SoundInfo& info) {
        m_sounds.push_back(boost::shared_ptr<SoundInfo>(new SoundInfo(info)));
    };
    // Version 0 stores a start time and a name, version 1 a start time and a full sound record.
    // From that record the name alone is kept, and the outer start time counts.
    if (version <= 1) {
        // By start time; a start time met again keeps its first entry.
        std::map<float, SoundInfo> table;
        if (read_count(in, count, 8, "Sound count", false))
            for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
                float start = 0;
                io::read_pod4(in, start);
                SoundInfo info;
                if (version <= 0)
                    in.read_string(info.name);
                else
                    read_sound_info(in, info);
                if (in.fail())
                    break;
                SoundInfo entry;
                entry.name = info.name;
                entry.start = start;
                // emplace leaves an existing key alone, and the map sorts by time: starts of 2,
                // 0.5 and 2 give two sounds, 0.5 first.
                table.emplace(start, entry);
            }
        for (const auto& item : table)
            add(item.second);
    } else if (read_count(in, count, 8, "Sound count", version == 2)) {
        // Each record carries its own start time here, so file order is kept and several sounds
        // may start together. Of these versions, 2 alone accepts the -2 marker.
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            SoundInfo info;
            read_sound_info(in, info);
            if (!in.fail())
                add(info);
        }
    }
    // The loop flag closes the list in every version, so it is read after all the branches above.
    io::read_pod1(in, m_sounds_looped);
}

// Writes the version 3 form, with a plain count and no marker. Every pointer is followed without a
// test, so m_sounds must hold no null entry.
void Animation::write_sounds(io::OStream& out) const {
    io::write_pod4(out, sound_list_version);
    io::write_pod4(out, std::int32_t(m_sounds.size()));
    for (const auto& info : m_sounds)
        write_sound_info(out, *info);
    io::write_pod1(out, m_sounds_looped);
}

} // namespace tarvo::popcap::a3d
