/*
 * Turns a small text file beside an image path into a sub-image of a shared texture. A load parses
 * the link once, resolves its texture path under the data root, loads the texture unless it is
 * already held, and cuts the rectangle from it. Uses are counted by the parent hooks rather than
 * by the load itself, so the hooks must be in place before a sub-image gets its parent. One mutex
 * guards the maps, and it is recursive because those hooks enter the registry again while a load
 * still holds it.
 */
#include "render/ImageLink.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/pak/PakInterface.h"

#include <sstream>
#include <vector>

namespace Sexy {

namespace {

constexpr std::size_t max_link_bytes = 1024;

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void apply_line(std::string_view line, ImageLink& link) {
    if (starts_with(line, "rect=")) {
        std::istringstream in(std::string(line.substr(5)));
        std::vector<int> values;
        int value = 0;
        // Reading a character skips white space, so a space alone does not separate: "1 2 3 4"
        // yields only 1 and 3 and is ignored. After the last number the separator read fails,
        // which also ends the loop.
        char separator = 0;
        while (in >> value) {
            values.push_back(value);
            in >> separator;
        }
        // Any other count leaves the rectangle from an earlier line, or the zeros, as it was.
        if (values.size() == 4) {
            link.x = values[0];
            link.y = values[1];
            link.width = values[2];
            link.height = values[3];
        }
    } else if (starts_with(line, "texture=")) {
        link.texture = std::string(line.substr(8));
    }
}

// The steps of a "/" path with "." and ".." worked out, and whether it starts at the root; false
// when ".." climbs above its start.
bool steps_of(const std::string& path, bool* absolute, std::vector<std::string>* steps) {
    // For "/a" first is 1, so the path is absolute; for "a" it is 0. A path of slashes alone gives
    // npos, which is absolute with no steps, and the empty path is relative.
    const std::size_t first = path.find_first_not_of('/');
    *absolute = first != 0 && !path.empty();
    return tarvo::os::path_stays_inside(
        first == std::string::npos ? std::string_view() : std::string_view(path).substr(first),
        steps);
}

// Works byte by byte in code page 1251. The cast to unsigned char keeps bytes above 127 from
// becoming negative numbers.
std::string lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(tarvo::os::cp1251_to_lower(static_cast<unsigned char>(c)));
    return out;
}

std::string read_link_file(const std::string& path) {
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return std::string();
    // The buffer has the full limit and is then cut to the bytes read, so a short file leaves no
    // trailing zeros for the parser.
    std::string bytes(max_link_bytes, '\0');
    const std::size_t n = p_fread(&bytes[0], 1, max_link_bytes, file);
    p_fclose(file);
    bytes.resize(n);
    return bytes;
}

// A hook is given only the parent image, so uses are counted in the shared instance.
void acquire_hook(Image* parent) {
    ImageLinkRegistry::instance().acquire(parent);
}

void release_hook(Image* parent) {
    ImageLinkRegistry::instance().release(parent);
}

} // namespace

// The text after the last LF is applied as a line too, so a file need not end with one. When it
// does, the last line is empty and matches no prefix.
void parse_image_link(std::string_view bytes, ImageLink& link) {
    bytes = bytes.substr(0, max_link_bytes);
    while (true) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        // The CR of a CR LF end goes with the LF; a line ended by LF alone keeps all it has.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        apply_line(line, link);
        if (lf == std::string_view::npos)
            break;
        bytes.remove_prefix(lf + 1);
    }
}

// "a/b.png" gives "a/b.ilnk", while "a.b/c" gives "a.b/c.ilnk" because its full stop comes before
// the slash.
std::string image_link_path(const std::string& image_path) {
    const std::string path = tarvo::os::normalize_path(image_path);
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // Only a full stop in the file name starts an extension.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot) + ".ilnk";
    return path + ".ilnk";
}

// Writes out only on success. With folder "data/img" and root "data", "../tex/a.png" becomes
// "data/tex/a.png", but "../../a.png" leaves the single step "a.png" and is refused.
bool resolve_link_texture(const std::string& image_folder, const std::string& texture,
                          const std::string& data_root, std::string* out) {
    const std::string tex = tarvo::os::normalize_path(texture);
    if (tex.empty() || tex[0] == '/')
        return false;
    const std::string folder = tarvo::os::normalize_path(image_folder);
    bool absolute = false;
    std::vector<std::string> parts;
    if (!steps_of(folder.empty() ? tex : folder + "/" + tex, &absolute, &parts) || parts.empty())
        return false;
    std::string full = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i)
        full += (i ? "/" : "") + parts[i];
    const std::string root = tarvo::os::normalize_path(data_root);
    bool root_absolute = false;
    std::vector<std::string> root_parts;
    if (!steps_of(root, &root_absolute, &root_parts))
        return false;
    if (!root.empty()) {
        // Paths name files in any case, so the containment check ignores case too.
        if (root_absolute != absolute || root_parts.size() >= parts.size())
            return false;
        for (std::size_t i = 0; i < root_parts.size(); ++i)
            if (lower(root_parts[i]) != lower(parts[i]))
                return false;
    }
    *out = full;
    return true;
}

// Never deleted, so images destroyed while the program exits can still give back their uses
// through the hooks.
ImageLinkRegistry& ImageLinkRegistry::instance() {
    static auto* registry = new ImageLinkRegistry;
    return *registry;
}

void ImageLinkRegistry::set_data_root(const std::string& folder) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_data_root = folder;
}

DDImage* ImageLinkRegistry::load(const std::string& image_path, bool commit,
                                 const TextureLoader& loader) {
    const std::string path = tarvo::os::normalize_path(image_path);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string link_path = image_link_path(path);

    // Held across the loader call, so two threads that ask for the same texture cannot both load
    // it.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_links.find(link_path);
    if (it == m_links.end()) {
        // A missing or unopenable link file is not cached, so each later load looks for it again.
        if (!p_exists(link_path.c_str()))
            return nullptr;
        PFILE* probe = p_fopen(link_path.c_str(), "rb");
        if (!probe)
            return nullptr;
        p_fclose(probe);
        ++m_files_read;
        it = m_links.emplace(link_path, ImageLink()).first;
        parse_image_link(read_link_file(link_path), it->second);
    }
    // A copy, so the values do not depend on the map entry while the loader runs.
    const ImageLink link = it->second;
    std::string full;
    if (!resolve_link_texture(folder, link.texture, m_data_root, &full))
        return nullptr;
    auto tex = m_textures.find(full);
    if (tex == m_textures.end()) {
        DDImage* loaded = loader ? loader(full, commit) : nullptr;
        if (!loaded)
            return nullptr;
        loaded->m_file_path = full;
        tex = m_textures.emplace(full, boost::shared_ptr<DDImage>(loaded)).first;
        // Starts at 0 because only sub-images count as uses; the first SetSubImage below raises it
        // to 1.
        m_uses[loaded] = Use{full, 0};
    }
    // Must come before SetSubImage. A use taken without the hook would go uncounted, and a later
    // release could unload the texture under another sub-image.
    install_image_link_hooks();
    auto* sub = new DDImage(tex->second->m_dd_interface);
    sub->m_file_path = path;
    // Takes the sub-image's use through the parent hooks.
    sub->SetSubImage(tex->second.get(), link.x, link.y, link.width, link.height);
    return sub;
}

void ImageLinkRegistry::acquire(Image* texture) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Uses find, not operator[], so that a parent which is no linked texture gets no entry.
    auto it = m_uses.find(texture);
    if (it != m_uses.end())
        ++it->second.count;
}

void ImageLinkRegistry::release(Image* texture) {
    // Declared outside the locked block so that this reference outlives the guard.
    boost::shared_ptr<DDImage> unloaded;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        auto it = m_uses.find(texture);
        if (it == m_uses.end())
            return;
        if (--it->second.count > 0)
            return;
        // The path is read from the use entry, so that entry is erased last. Both maps drop the
        // texture under one lock: the next load of that path starts afresh, and no stale address
        // stays behind as a key.
        auto tex = m_textures.find(it->second.path);
        if (tex != m_textures.end()) {
            unloaded = tex->second;
            m_textures.erase(tex);
        }
        m_uses.erase(it);
    }
    // The texture dies outside the lock: its display hooks may take locks of their own.
}

// Gives 0 for an unknown image as well as for a texture without sub-images.
int ImageLinkRegistry::use_count(const Image* texture) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_uses.find(texture);
    return it == m_uses.end() ? 0 : it->second.count;
}

bool ImageLinkRegistry::texture_loaded(const std::string& full_path) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_textures.count(full_path) != 0;
}

std::size_t ImageLinkRegistry::link_files_read() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_files_read;
}

// Textures and their uses stay, so existing sub-images still release correctly; only the link
// files are read again.
void ImageLinkRegistry::clear_link_cache() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_links.clear();
    m_files_read = 0;
}

DDImage* LoadImageLink(ImageLinkRegistry& registry, const std::string& image_path, bool commit,
                       const ImageLinkRegistry::TextureLoader& loader) {
    return registry.load(image_path, commit, loader);
}

void install_image_link_hooks() {
    // The static initialiser runs once even when several threads arrive together, so each load can
    // call this cheaply.
    static const bool installed = [] {
        Image::ParentHooks hooks;
        hooks.acquire = &acquire_hook;
        hooks.release = &release_hook;
        Image::SetParentHooks(hooks);
        return true;
    }();
    (void)installed;
}

} // namespace Sexy
