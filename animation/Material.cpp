/*
 * Animates a material by running its own controllers and then those of its two maps, and turns
 * floating-point track colours into byte channels. The alpha and diffuse tracks reach the material
 * through controller types that carry the setter as a template argument. Those types and the
 * material itself each get a factory here.
 */
#include "animation/Material.h"

#include "animation/LinearController.h"
#include "base/io/Factory.h"

namespace tarvo::popcap::a3d {

Material::Material() = default;
// Copying the maps takes texture cache references for the new material, so either material can die
// first.
Material::Material(const Material& other)
    : g::ControlledObj(other), m_alpha(other.m_alpha), m_diffuse_color(other.m_diffuse_color),
      m_draw_flag(other.m_draw_flag), m_draw_mode(other.m_draw_mode),
      m_first_map(other.m_first_map), m_second_map(other.m_second_map) {}
Material::~Material() = default;

void Material::update(float t) {
    // Passes the material as the target on which its controllers call their setters.
    update_controllers(t, this);
    m_first_map.update(t);
    m_second_map.update(t);
}

void Material::bind_textures(const ImageLoader& loader, const std::string& folder,
                             std::int32_t mode) {
    m_first_map.bind(loader, folder, mode);
    m_second_map.bind(loader, folder, mode);
}

void Material::set_diffuse_color(g::RgbaF color) {
    // Kept to 0..255: a track value far outside 0..1 has no colour (and no int) to give.
    auto channel = [](float v) {
        const float scaled = v * 255 + 0.5f;
        // The comparisons come before the cast because converting a float outside int's range is
        // undefined. 0.5 becomes 128, 2.0 becomes 255, -1 becomes 0, and a NaN fails both tests
        // and gives 0.
        return scaled >= 255 ? 255 : scaled > 0 ? int(scaled) : 0;
    };
    m_diffuse_color = Sexy::Color(channel(color.r), channel(color.g), channel(color.b), 255);
}

using AlphaController = g::MethodLinearController<Material, float, &Material::set_alpha>;
using DiffuseController =
    g::MethodLinearController<Material, g::RgbaF, &Material::set_diffuse_color>;

namespace {
Factory<Material> g_factory("class tarvo::popcap::a3d::Material");
// The setter is part of the type, so a controller for another setter is a new type and needs its
// own factory.
Factory<AlphaController> g_alpha_factory(
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Material,float,{public: "
    "void __thiscall tarvo::popcap::a3d::Material::set_alpha(float),0}>");
Factory<DiffuseController> g_diffuse_factory(
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Material,struct "
    "tarvo::g::RgbaF,{public: void __thiscall "
    "tarvo::popcap::a3d::Material::set_diffuse_color(struct tarvo::g::RgbaF),0}>");
} // namespace

} // namespace tarvo::popcap::a3d
