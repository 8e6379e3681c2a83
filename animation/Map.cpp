/*
 * Binds a map's texture names to images through the shared texture cache and keeps the reference
 * counts in step. Binding and copying record in m_bound the names that hold a reference;
 * rebinding, assignment and destruction give exactly those back. A release needs the folder the
 * names were bound under, so it has to come before m_folder changes. Frame selection and
 * replacement by name only change which image is current and leave the references alone.
 */
#include "animation/Map.h"

#include "base/io/Factory.h"

namespace tarvo::popcap::a3d {

Map::Map() = default;
Map::Map(const Map& other) : g::ControlledObj(other) {
    copy_from(other);
}

Map& Map::operator=(const Map& other) {
    // Without this check a self-assignment would release the references and clear the very list it
    // is about to copy.
    if (this == &other)
        return *this;
    g::ControlledObj::operator=(other);
    release_bound();
    copy_from(other);
    return *this;
}

Map::~Map() {
    release_bound();
}

void Map::copy_from(const Map& other) {
    m_name = other.m_name;
    m_names = other.m_names;
    m_textures = other.m_textures;
    m_texture = other.m_texture;
    m_folder = other.m_folder;
    m_frame = other.m_frame;
    m_texture_matrix = other.m_texture_matrix;
    // Only forgets the names; operator= has already released them, and a newly constructed map has
    // none.
    m_bound.clear();
    // A name goes on the list only if the cache granted a reference, so the later release matches.
    // m_folder must be set by now, as it is part of the lookup.
    for (const std::string& name : other.m_bound)
        if (TextureCache::instance().add_reference(name, m_folder))
            m_bound.push_back(name);
}

void Map::release_bound() {
    for (const std::string& name : m_bound)
        TextureCache::instance().release(name, m_folder);
    m_bound.clear();
}

void Map::bind(const ImageLoader& loader, const std::string& folder, std::int32_t mode) {
    release_bound();
    m_folder = folder;
    TextureCache& cache = TextureCache::instance();
    // Records one entry per load, so a name listed twice is also released twice.
    auto load = [&](const std::string& name) {
        ImagePtr image = cache.load(name, folder, loader, mode);
        // Only a cached entry holds a reference to give back.
        if (cache.count(name, folder) > 0)
            m_bound.push_back(name);
        return image;
    };
    if (m_names.empty()) {
        m_texture = load(m_name);
        return;
    }
    m_textures.clear();
    for (const std::string& name : m_names)
        m_textures.push_back(load(name));
    m_texture = m_textures.front();
}

namespace {
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

// For a map named "Skin.TGA", "skin" and "SKIN.tga" match but "skin.png" does not. Only the part
// after the last dot may be left out.
bool Map::matches(const std::string& name) const {
    if (!m_names.empty())
        return false;
    const std::string given = lower(name);
    const std::string own = lower(m_name);
    if (given == own)
        return true;
    const std::size_t dot = own.rfind('.');
    return dot != std::string::npos && own.compare(0, dot, given) == 0 && given.size() == dot;
}

ImagePtr Map::find_texture(const std::string& name) const {
    return matches(name) ? m_texture : ImagePtr();
}

bool Map::replace_texture(const std::string& name, const ImagePtr& image) {
    if (!matches(name))
        return false;
    // m_bound stays as it is, so the reference taken for the earlier texture is still given back
    // later.
    m_texture = image;
    return true;
}

// Loads nothing: the new name takes effect at the next bind. Releasing still works, because
// m_bound keeps the names as they were bound.
void Map::set_name_at(std::size_t index, const std::string& name) {
    if (index < m_names.size())
        m_names[index] = name;
}

void Map::set_frame(std::int32_t index) {
    if (m_textures.empty()) {
        m_frame = index;
        return;
    }
    // With three frames, 0 to 2 are accepted; any other index changes neither m_frame nor the
    // texture.
    if (index < 0 || std::size_t(index) >= m_textures.size())
        return;
    m_frame = index;
    m_texture = m_textures[std::size_t(index)];
}

void Map::set_textures(std::vector<ImagePtr> textures) {
    m_textures = std::move(textures);
    m_texture = m_textures.empty() ? ImagePtr() : m_textures.front();
}

namespace {
Factory<Map> g_factory("class tarvo::popcap::a3d::Map");
}

} // namespace tarvo::popcap::a3d
