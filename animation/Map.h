#pragma once
// A texture slot of a material: its texture, the frames of a texture animation and the texture
// matrix, set by the map's texture controllers. Binding through the texture cache comes with
// the animation loader.
#include "animation/ControlledObj.h"
#include "animation/Matrix4.h"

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
    Map(const Map& other);
    Map& operator=(const Map& other) = default;
    ~Map() override;

    // With frames, an index past them keeps the current frame; without, it is only stored.
    void set_frame(std::int32_t index);
    void set_texture_matrix(const math::Matrix4<float>& matrix) { m_texture_matrix = matrix; }

    void set_name(const std::string& name) { m_name = name; }
    void add_name(const std::string& name) { m_names.push_back(name); }
    void clear_names() { m_names.clear(); }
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
};

} // namespace tarvo::popcap::a3d
