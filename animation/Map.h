#pragma once
// A texture slot of a material: its texture, the frames of a texture animation and the texture
// matrix, set by the map's texture controllers. A bound map holds one texture cache reference
// per name it bound and gives them back when it dies.
#include "animation/ControlledObj.h"
#include "animation/Matrix4.h"
#include "animation/TextureCache.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::popcap::a3d {

class Map : public g::ControlledObj {
public:
    using ImagePtr = boost::shared_ptr<Sexy::Image>;

    Map();
    // A copy of a bound map holds references of its own.
    Map(const Map& other);
    Map& operator=(const Map& other);
    ~Map() override;

    // Loads the name, or every name of the list, through the texture cache under folder.
    void bind(const ImageLoader& loader, const std::string& folder, std::int32_t mode);
    // Only a map without a names list matches: the name in any letter case, with or without
    // the map name's extension.
    ImagePtr find_texture(const std::string& name) const;
    bool replace_texture(const std::string& name, const ImagePtr& image);
    bool matches(const std::string& name) const;

    // With frames, an index past them keeps the current frame; without, it is only stored.
    void set_frame(std::int32_t index);
    void set_texture_matrix(const math::Matrix4<float>& matrix) { m_texture_matrix = matrix; }

    void set_name(const std::string& name) { m_name = name; }
    void add_name(const std::string& name) { m_names.push_back(name); }
    void clear_names() { m_names.clear(); }
    // Nothing for an index past the list.
    void set_name_at(std::size_t index, const std::string& name);
    void set_textures(std::vector<ImagePtr> textures);
    void set_texture(const ImagePtr& texture) { m_texture = texture; }

    const std::string& name() const { return m_name; }
    const std::vector<std::string>& names() const { return m_names; }
    const std::vector<ImagePtr>& textures() const { return m_textures; }
    const ImagePtr& texture() const { return m_texture; }
    const std::string& folder() const { return m_folder; }
    std::int32_t frame() const { return m_frame; }
    const math::Matrix4<float>& texture_matrix() const { return m_texture_matrix; }

private:
    std::string m_name;
    std::vector<std::string> m_names;
    std::vector<ImagePtr> m_textures;
    ImagePtr m_texture;
    std::string m_folder;
    std::int32_t m_frame = 0;
    math::Matrix4<float> m_texture_matrix = math::Matrix4<float>::identity();
    // The names the cache holds references for, under m_folder.
    std::vector<std::string> m_bound;

    void release_bound();
    void copy_from(const Map& other);
};

} // namespace tarvo::popcap::a3d
