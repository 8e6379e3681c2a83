#pragma once
// The material of a mesh: alpha, diffuse colour, draw flag and mode, and two texture maps.
// Lookup and replacement by name see the first map only.
#include "animation/ControlledObj.h"
#include "animation/Map.h"
#include "animation/RgbaF.h"
#include "platform/sexy/graphics/Color.h"

#include <cstdint>

namespace tarvo::popcap::a3d {

class Material : public g::ControlledObj {
public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material& other) = default;
    ~Material() override;

    // The material's own controllers, then those of the first and the second map.
    void update(float t) override;

    // The first map, then the second.
    void bind_textures(const ImageLoader& loader, const std::string& folder, std::int32_t mode);
    ImagePtr find_texture(const std::string& name) const { return m_first_map.find_texture(name); }
    bool replace_texture(const std::string& name, const ImagePtr& image) {
        return m_first_map.replace_texture(name, image);
    }

    void set_alpha(float alpha) { m_alpha = alpha; }
    // Red, green and blue as value x 255 + 0.5, truncated; alpha 255.
    void set_diffuse_color(g::RgbaF color);
    void set_draw_flag(bool flag) { m_draw_flag = flag; }
    void set_draw_mode(std::int32_t mode) { m_draw_mode = mode; }

    float alpha() const { return m_alpha; }
    const Sexy::Color& diffuse_color() const { return m_diffuse_color; }
    bool draw_flag() const { return m_draw_flag; }
    std::int32_t draw_mode() const { return m_draw_mode; }
    Map& first_map() { return m_first_map; }
    Map& second_map() { return m_second_map; }
    const Map& first_map() const { return m_first_map; }
    const Map& second_map() const { return m_second_map; }

private:
    float m_alpha = 1;
    Sexy::Color m_diffuse_color{0, 0, 0, 255};
    bool m_draw_flag = false;
    std::int32_t m_draw_mode = 0;
    Map m_first_map;
    Map m_second_map;
};

} // namespace tarvo::popcap::a3d
