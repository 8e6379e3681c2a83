/*
 * Writes demo files without overwriting a person's edits. Each file written is recorded by its
 * hash in a manifest, and a file on disk is replaced only while it still matches its record.
 * Insertions, replacements, saved files and animations all end in write_demo_file, which makes
 * that decision. The records stay in memory, one manifest per root, until save_demo_manifest
 * writes them; call it after the last write, or the next run may take this run's files for a
 * person's.
 */
#include "tools/democontent/DemoWriter.h"

#include "animation/Animation.h"
#include "animation/TransformationController.h"
#include "base/io/OFStream.h"
#include "base/util/Digest.h"
#include "platform/os/Files.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

const char* const demo_manifest_name = "Data/.democontent";

namespace {

// Enough to tell an edited file from the one written.
std::uint64_t hash_of(const void* data, std::size_t size) {
    return tarvo::fnv1a_64(data, size);
}

// The keys are names relative to root, exactly as passed to write_demo_file. They are compared
// with regard to case, so a file must be spelled the same way in every call. changed is set when
// the map gets a record that the file on disk lacks.
struct Manifest {
    std::map<std::string, std::uint64_t> hashes;
    bool changed = false;
};

// One line a file: the hash in hexadecimal, a blank, the name. Lines that do not parse are
// dropped, so their files count as a person's.
Manifest load_manifest(const std::string& root) {
    Manifest m;
    std::string text;
    if (!read_demo_file(root + "/" + demo_manifest_name, text))
        return m;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The first blank splits the line, so a name may itself hold blanks: "1f a b.txt" gives
        // the hash 0x1f and the name "a b.txt".
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0 || blank + 1 >= line.size())
            continue;
        std::uint64_t h = 0;
        std::istringstream hex(line.substr(0, blank));
        if (hex >> std::hex >> h)
            m.hashes[line.substr(blank + 1)] = h;
    }
    return m;
}

Manifest& manifest_of(const std::string& root) {
    // Loaded once for each root. Adding a root does not move the others in a std::map, so the
    // references handed out stay valid.
    static std::map<std::string, Manifest> manifests;
    auto found = manifests.find(root);
    if (found == manifests.end())
        found = manifests.emplace(root, load_manifest(root)).first;
    return found->second;
}

bool write_whole(const std::string& path, const void* data, std::size_t size) {
    // Whole or not at all: a file left half written would not match its hash and be kept.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (size == 0 || !tarvo::os::create_folders(folder) ||
        !tarvo::os::write_file_safely(path, data, size)) {
        std::fprintf(stderr, "democontent: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool read_demo_file(const std::string& path, std::string& bytes) {
    const tarvo::os::FileHandle h = tarvo::os::open_file(path, tarvo::os::open_read);
    if (h == tarvo::os::invalid_file)
        return false;
    const std::int64_t size = tarvo::os::file_size(h);
    bool ok = size >= 0;
    if (ok) {
        bytes.assign(static_cast<std::size_t>(size), '\0');
        std::size_t got = 0;
        while (ok && got < bytes.size()) {
            // A read may return fewer bytes than asked, so the loop goes on until the whole size
            // is in. An end or error before that gives false; an empty file gives true and empty
            // bytes.
            const std::int64_t n = tarvo::os::read_file(h, &bytes[got], bytes.size() - got);
            ok = n > 0;
            got += ok ? static_cast<std::size_t>(n) : 0;
        }
    }
    tarvo::os::close_file(h);
    return ok;
}

// True also means that a person's file was kept. With A recorded and B wanted, A on disk is
// overwritten, B is only recorded, and C is left alone. A file that is not on disk is written
// whatever the manifest says.
bool write_demo_file(const std::string& root, const std::string& name, const void* data,
                     std::size_t size) {
    const std::string path = root + "/" + name;
    Manifest& manifest = manifest_of(root);
    const std::uint64_t wanted = hash_of(data, size);
    // Looked up as the game reads it, without regard to case.
    if (tarvo::os::path_exists(path)) {
        std::string current;
        if (!read_demo_file(path, current))
            return true;
        const std::uint64_t now = hash_of(current.data(), current.size());
        const auto recorded = manifest.hashes.find(name);
        if (now == wanted) {
            // Also a file of an earlier run that kept no manifest: from now on it is ours.
            if (recorded == manifest.hashes.end() || recorded->second != now) {
                manifest.hashes[name] = now;
                manifest.changed = true;
            }
            return true;
        }
        if (recorded == manifest.hashes.end() || recorded->second != now)
            return true;
    }
    if (!write_whole(path, data, size))
        return false;
    manifest.hashes[name] = wanted;
    manifest.changed = true;
    return true;
}

bool write_demo_file(const std::string& root, const std::string& name, const std::string& bytes) {
    return write_demo_file(root, name, bytes.data(), bytes.size());
}

bool write_demo_saved(const std::string& root, const std::string& name,
                      const std::function<void(const std::string& path)>& save) {
    // save writes to a path, so it gets a temporary name beside the target; the bytes are read
    // back and go through write_demo_file, which keeps an edited target. The temporary file is
    // deleted on success and after a std::exception alike.
    const std::string saved = root + "/" + name + ".democontent";
    std::string bytes;
    try {
        tarvo::os::create_folders(saved.substr(0, saved.rfind('/')));
        save(saved);
        if (!read_demo_file(saved, bytes))
            throw std::runtime_error("cannot read " + saved);
    } catch (const std::exception& e) {
        tarvo::os::delete_file(saved);
        std::fprintf(stderr, "democontent: %s: %s\n", name.c_str(), e.what());
        return false;
    }
    tarvo::os::delete_file(saved);
    return write_demo_file(root, name, bytes);
}

bool save_demo_manifest(const std::string& root) {
    Manifest& manifest = manifest_of(root);
    if (!manifest.changed)
        return true;
    std::ostringstream text;
    // changed is set only along with an entry, so the text is not empty here and write_whole does
    // not refuse it.
    for (const auto& entry : manifest.hashes)
        text << std::hex << entry.second << ' ' << entry.first << '\n';
    if (!write_whole(root + "/" + demo_manifest_name, text.str().data(), text.str().size()))
        return false;
    // Cleared only after the write, so a failed save can be tried again.
    manifest.changed = false;
    return true;
}

// The part goes right before the last marker: "<a/></menu>" with the marker "</menu>" and the part
// "<b/>" becomes "<a/><b/></menu>". present should be a text found in part, or each run inserts it
// again. A missing marker also returns true, with nothing added. The manifest has to know the
// file, since write_demo_file leaves others as they are.
bool insert_into_demo_file(const std::string& root, const std::string& name,
                           const std::string& present, const std::string& marker,
                           const std::string& part) {
    std::string content;
    if (!read_demo_file(root + "/" + name, content)) {
        std::fprintf(stderr, "democontent: cannot read %s\n", name.c_str());
        return false;
    }
    const std::size_t at = content.rfind(marker);
    if (content.find(present) != std::string::npos || at == std::string::npos)
        return true;
    return write_demo_file(root, name, content.insert(at, part));
}

bool replace_in_demo_file(const std::string& root, const std::string& name, const std::string& text,
                          const std::string& replacement) {
    std::string content;
    if (!read_demo_file(root + "/" + name, content)) {
        std::fprintf(stderr, "democontent: cannot read %s\n", name.c_str());
        return false;
    }
    // Only the first match is replaced. The replacement must not contain text, or the next run
    // would replace it again.
    const std::size_t at = content.find(text);
    if (at == std::string::npos)
        return true;
    return write_demo_file(root, name, content.replace(at, text.size(), replacement));
}

tarvo::popcap::a3d::Vertex demo_a3d_vertex(float x, float y, float u, float v) {
    tarvo::popcap::a3d::Vertex r;
    r.position = {x, y, 1};
    r.u = u;
    r.v = v;
    return r;
}

tarvo::popcap::a3d::Animation::Mesh demo_textured_mesh(const std::string& texture) {
    tarvo::popcap::a3d::Animation::Mesh mesh;
    mesh.static_mesh.centre = {0, 0, 1};
    mesh.material.set_alpha(1);
    mesh.material.set_diffuse_color({1, 1, 1, 1});
    mesh.material.set_draw_flag(true);
    mesh.material.first_map().set_name(texture);
    return mesh;
}

tarvo::popcap::a3d::Animation::Mesh demo_textured_square(float half, const std::string& texture) {
    return demo_textured_rectangle(half, half, texture);
}

tarvo::popcap::a3d::Animation::Mesh demo_textured_rectangle(float half_width, float half_height,
                                                            const std::string& texture) {
    tarvo::popcap::a3d::Animation::Mesh mesh = demo_textured_mesh(texture);
    const float w = half_width, h = half_height;
    mesh.static_mesh.vertices = {demo_a3d_vertex(-w, -h, 0, 1), demo_a3d_vertex(w, -h, 1, 1),
                                 demo_a3d_vertex(-w, h, 0, 0), demo_a3d_vertex(w, h, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    return mesh;
}

tarvo::popcap::a3d::Animation::Mesh demo_screen_mesh(const std::string& texture) {
    tarvo::popcap::a3d::Animation::Mesh mesh = demo_textured_mesh(texture);
    mesh.static_mesh.vertices = {demo_a3d_vertex(0, -768, 0, 1), demo_a3d_vertex(1024, -768, 1, 1),
                                 demo_a3d_vertex(0, 0, 0, 0), demo_a3d_vertex(1024, 0, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    // These vertices do not lie around the origin, so the centre set by demo_textured_mesh is
    // replaced by the middle of the rectangle.
    mesh.static_mesh.centre = {512, -384, 1};
    return mesh;
}

void demo_scale_keys(tarvo::popcap::a3d::Animation::Mesh& mesh,
                     const std::vector<std::pair<float, float>>& keys) {
    using Track = tarvo::g::TransformationController::Vector3Track;
    auto& transformation = mesh.transformation;
    transformation.m_scale_track.reset(new Track);
    for (const auto& [scale, time] : keys)
        transformation.m_scale_track->m_keys.insert({{scale, scale, 1}, time});
    // Each pair is a scale and its time. The last key's time becomes the end, so the keys must
    // come in rising time: {1, 0}, {1.4, 0.5} ends at 0.5. No keys give an end of 0.
    const float end = keys.empty() ? 0 : keys.back().second;
    transformation.m_scale_track->m_begin_time = 0;
    transformation.m_scale_track->m_end_time = end;
    transformation.set_from(0);
    transformation.set_to(end);
    transformation.m_loop_mode = tarvo::g::Controller::loop_clamp;
}

bool write_demo_animation(const std::string& root, const std::string& stem,
                          const tarvo::popcap::a3d::Animation& animation) {
    // The stream closes as this function returns, before write_demo_saved reads the file back; the
    // exception thrown on failure is caught there.
    const auto frames = [&animation](const std::string& path) {
        tarvo::io::OFStream out(path.c_str());
        tarvo::popcap::a3d::write_animation(out, animation);
        if (out.fail())
            throw std::runtime_error("cannot write " + path);
    };
    const auto sounds = [&animation](const std::string& path) {
        tarvo::io::OFStream out(path.c_str());
        animation.write_sounds(out);
        if (out.fail())
            throw std::runtime_error("cannot write " + path);
    };
    return write_demo_saved(root, stem + ".a3d", frames) &&
           write_demo_saved(root, stem + ".snd", sounds);
}
