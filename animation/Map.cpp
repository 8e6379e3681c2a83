#include "animation/Map.h"

#include "base/io/Factory.h"

namespace tarvo::popcap::a3d {

Map::Map() = default;
Map::Map(const Map& other)
    : g::ControlledObj(other), m_name(other.m_name), m_names(other.m_names),
      m_textures(other.m_textures), m_texture(other.m_texture), m_folder(other.m_folder),
      m_frame(other.m_frame), m_texture_matrix(other.m_texture_matrix) {}
Map::~Map() = default;

void Map::set_frame(std::int32_t index) {
    if (m_textures.empty()) {
        m_frame = index;
        return;
    }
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
