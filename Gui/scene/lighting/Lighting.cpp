/*
 * Composes the light map of a darkened level when something it depends on has changed, then paints
 * it over the scene. A new level picture, light or darkening layer marks the map dirty, and draw
 * decides from that, the 3D state and the lights themselves what to recompose. rebuild_darkness
 * runs first and rebuild_torch second, because the torch map starts as a copy of the darkness.
 * Where the map multiplies the scene, pictures pass through blit, which chooses mesh or full
 * picture; otherwise cut_light_software clears alpha in the map. Each light entry remembers the
 * position and level it was composed with, and lights_changed compares against them.
 */
#include "Gui/scene/lighting/Lighting.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/lighting/DarknessMesh.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/objects/ObjRendererAccess.h"
#include "Gui/scene/objects/ObjShape.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/GuiFunctions.h"
#include "popcap/InputControl.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tarvo::game::gui {

namespace {

LogChannel lighting_log("Game.Lighting", log_bit_info);
LogChannel lighting_error_log("Game.Lighting", log_bit_error);

popcap::ConfigValueReadOnly<bool> config_darkening_disable("debug/@darkening_disable", false);
// Compared with the mean of red, green and blue, 0 to 255. A lower value lets dimmer parts of a
// light picture cut the darkness, so the holes grow.
popcap::ConfigValueReadOnly<int>
    config_software_threshold("Lighting/@software_lighting_color_threshold", 30);
// Registered with the others; nothing here depends on it.
[[maybe_unused]] popcap::ConfigValueReadOnly<bool>
    config_skip_unsupported_warnings("debug/@skip_warnings_of_unsupported_drawing", false);

const char* const lighting_node = "menu/game/Lighting";
const char* const software_darkening_path = "data/Gui/Images/darkening_software";
constexpr int key_d = 68;

// One flag for the whole process, so a toggle from any Lighting object affects them all.
bool g_darkness_shown = true;

using ImagePtr = boost::shared_ptr<Sexy::Image>;
using MemoryImagePtr = boost::shared_ptr<Sexy::MemoryImage>;

// Mesh drawing is the default, also when there is no common skin to ask. Impl reads this once at
// construction, so a later change to the skin value has no effect on an existing object.
bool draw_by_mesh_setting() {
    popcap::Skin* s = popcap::common_skin();
    return !s || s->bool_value(lighting_node, "draw_by_mesh", true);
}

math::Point2<int> mesh_step_setting() {
    return skin_mesh_step(std::string(lighting_node) + "/DrawingByMesh");
}

// A missing picture is logged and comes back as null; callers test the result and carry on without
// it.
ImagePtr skin_image(const std::string& path) {
    popcap::Skin* s = popcap::skin();
    ImagePtr image = s ? s->shared_image(path) : ImagePtr();
    if (!image)
        lighting_error_log.record()
            << "The darkening picture " << path << " does not load" << std::endl;
    return image;
}

// Each side is at least one pixel, so a desktop that still has size 0 yields a valid picture. The
// image mode turns on transparency and alpha, which the software path needs for its holes.
MemoryImagePtr new_light_map(const math::Dimensions2<int>& size) {
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(std::max(size.width, 1), std::max(size.height, 1));
    image->SetImageMode(true, true);
    return image;
}

// (alpha 255, 255 - R, 255 - G, 255 - B) of every pixel.
MemoryImagePtr make_inverted_image(Sexy::Image& source) {
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(&source);
    auto inverted = boost::make_shared<Sexy::MemoryImage>();
    inverted->Create(source.GetWidth(), source.GetHeight());
    // A source that is not a MemoryImage gives no bits. The result then has the right size but is
    // not filled from the source.
    const std::uint32_t* from = memory ? memory->GetBits() : nullptr;
    if (from) {
        std::uint32_t* to = inverted->GetBits();
        const std::size_t n = std::size_t(source.GetWidth()) * std::size_t(source.GetHeight());
        // The source's alpha is dropped: 0x80204060 becomes 0xFFDFBF9F.
        for (std::size_t i = 0; i < n; ++i)
            to[i] = 0xFF000000u | (~from[i] & 0x00FFFFFFu);
        // Pixels written straight through GetBits need this call, or a copy already made for
        // drawing could go on showing the old ones.
        inverted->BitsChanged();
    }
    return inverted;
}

// Light pixels at least as bright as the threshold clear the target's alpha.
void cut_light_software(Sexy::MemoryImage& target, Sexy::Image& light,
                        const math::Point2<int>& position, bool mirror_x, bool mirror_y) {
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(&light);
    const std::uint32_t* bits = memory ? memory->GetBits() : nullptr;
    std::uint32_t* out = target.GetBits();
    if (!bits || !out)
        return;
    const int lw = light.GetWidth(), lh = light.GetHeight();
    const int tw = target.GetWidth(), th = target.GetHeight();
    // Clips the light to the target, so the loops need no bounds tests. A light 64 wide at x = -10
    // on a map 800 wide covers target columns 0 to 53, read from its own columns 10 to 53.
    const int x0 = std::max(position.x, 0), x1 = std::min(position.x + lw, tw);
    const int y0 = std::max(position.y, 0), y1 = std::min(position.y + lh, th);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int threshold = config_software_threshold.value();
    for (int y = y0; y < y1; ++y) {
        int v = y - position.y;
        if (mirror_y)
            v = lh - 1 - v;
        for (int x = x0; x < x1; ++x) {
            // Mirroring turns the source column round, not the target: with 64 columns, u = 10
            // reads column 53. The covered area on the map stays the same.
            int u = x - position.x;
            if (mirror_x)
                u = lw - 1 - u;
            const std::uint32_t p = bits[std::size_t(v) * std::size_t(lw) + std::size_t(u)];
            // The division drops the fraction: (40, 40, 9) gives 89 / 3 = 29 and leaves the
            // darkness at a threshold of 30, while (30, 30, 30) cuts it.
            const int mean = int(((p >> 16) & 255u) + ((p >> 8) & 255u) + (p & 255u)) / 3;
            // Only alpha goes to 0, and the colour bits stay. The cut is all or nothing, and
            // overlapping lights may clear the same pixel again without harm.
            if (mean >= threshold)
                out[std::size_t(y) * std::size_t(tw) + std::size_t(x)] &= 0x00FFFFFFu;
        }
    }
    target.BitsChanged();
}

bool same_point(const math::Point2<int>& a, const math::Point2<int>& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

// Holds the maps, the pictures and the composing steps. The lists of light sources and light
// points stay in the owning Lighting and are reached through the owner pointer.
class Lighting::Impl {
public:
    // Runs while the owner is still initialising its members: m_impl comes before m_desktop, so
    // nothing here may read owner->m_desktop yet.
    explicit Impl(Lighting* lighting) : owner(lighting), draw_by_mesh(draw_by_mesh_setting()) {}

    SceneDesktop* scene() const { return scene_desktop(owner->m_desktop); }
    bool accelerated() const { return is_3d(); }
    // Asked anew at each use, so losing 3D acceleration switches to the full pictures without a
    // new object.
    bool mesh_on() const { return draw_by_mesh && accelerated(); }
    // The light map multiplies the scene; only the software path over the level's own
    // darkening picture draws that picture with holes cut instead.
    bool multiplies() const { return !software || !base_images[0]; }
    // Null when the picture for the current mode did not load, even if the other one exists.
    Sexy::Image* base_image() const { return base_images[software ? 1 : 0].get(); }

    void rebuild_darkness();
    void rebuild_torch(const math::Point2<int>& mouse);
    void blend_layer(Sexy::Image& image, Sexy::Image* inverted, float strength, bool mirror,
                     bool first);
    void blit(bool to_torch, Sexy::Image& image, const math::Point2<int>& position,
              const Sexy::Color& colour, bool mirror, int draw_mode);
    ImagePtr light_image(logic::MaterialObj& obj, ObjInterface& view);
    math::Point2<int> light_position(logic::MaterialObj& obj, ObjInterface& view,
                                     Sexy::Image* image);
    bool lights_changed();
    bool has_darkness() const;
    void ensure_mesh();

    Lighting* owner;
    lib::ImagesCache images;
    // 0 with 3D, 1 without; an int because it also indexes base_images. Holds the mode of the last
    // draw or picture load, so draw can notice a switch.
    int software = 0;
    // Held weakly: a layer disappears when its owner drops it. Readers skip expired entries, and
    // draw removes them.
    std::vector<boost::weak_ptr<lighting::Darkening>> darkenings;
    // [0] is the level's own picture and is null when the level has none. [1] is the software
    // picture, kept across levels once loaded. Whether [0] exists decides if the level itself
    // counts as dark, in both modes.
    ImagePtr base_images[2];
    logic::LevelDarkening level_darkening;
    MemoryImagePtr darkness;
    MemoryImagePtr torch;
    // The mouse pixel the torch map was last composed for. Empty until the first time, which
    // forces a composition.
    std::optional<math::Point2<int>> torch_point;
    // Set by whatever changes the inputs and cleared by rebuild_darkness. While nothing is drawn
    // it stays set, so several changes cost one rebuild.
    bool dirty = false;
    bool draw_by_mesh;
    DarknessMesh mesh;
    int rebuilds = 0;
};

// A darkening layer counts only while it is alive and its intensity is not 0. Rain that has faded
// out completely therefore makes draw skip all its work.
bool Lighting::Impl::has_darkness() const {
    if (base_images[0])
        return true;
    for (const auto& weak : darkenings)
        if (const auto d = weak.lock())
            if (d->intensity() != 0)
                return true;
    return false;
}

// The mesh follows the software picture's size; a level darkened only by the rain has none,
// so it takes the desktop's.
void Lighting::Impl::ensure_mesh() {
    // A mesh already sized by load_software_darkening must keep that size; the desktop's size is
    // only the fallback.
    if (mesh.is_configured())
        return;
    const math::Dimensions2<int> d = owner->m_desktop->dimensions();
    mesh.configure(math::RectI{0, 0, d.width, d.height}, mesh_step_setting());
}

// Lays one picture on the darkness or the torch map. With the mesh on, a MemoryImage goes to the
// grid with its position unclipped; otherwise it is clipped here to the full-size map. A picture
// entirely off the map does nothing.
void Lighting::Impl::blit(bool to_torch, Sexy::Image& image, const math::Point2<int>& position,
                          const Sexy::Color& colour, bool mirror, int draw_mode) {
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(&image);
    if (mesh_on() && memory) {
        ensure_mesh();
        mesh.blit(to_torch ? DarknessMesh::torch : DarknessMesh::darkness, *memory, position,
                  colour, mirror, draw_mode);
        return;
    }
    Sexy::MemoryImage* target = to_torch ? torch.get() : darkness.get();
    if (!target)
        return;
    // The part of the picture that falls on the map; a mirrored picture loses its overflow
    // on the other side.
    const int w = image.GetWidth(), h = image.GetHeight();
    // For a picture 64 wide at x = -10, cut_left is 10 and 54 columns remain visible.
    const int cut_left = std::max(0, -position.x), cut_top = std::max(0, -position.y);
    const int visible_w = std::min(w - cut_left, target->GetWidth() - std::max(position.x, 0));
    const int visible_h = std::min(h - cut_top, target->GetHeight() - std::max(position.y, 0));
    if (visible_w <= 0 || visible_h <= 0)
        return;
    // The mirrored picture shows its right edge on the left, so columns lost on the left come off
    // the source's right end. In the example above the source starts at 64 - 10 - 54 = 0 when
    // mirrored and at 10 when not. At x = 780 on a map 800 wide, 20 columns are visible and the
    // mirrored source starts at 44.
    const int source_x = mirror ? w - cut_left - visible_w : cut_left;
    const Sexy::Rect source(source_x, cut_top, visible_w, visible_h);
    const int x = std::max(position.x, 0), y = std::max(position.y, 0);
    if (mirror)
        target->BltMirror(&image, x, y, source, colour, draw_mode);
    else
        target->Blt(&image, x, y, source, colour, draw_mode);
}

// Puts one full-size darkening picture on the darkness map. The first layer replaces what is
// there, and later ones multiply it, so darkness accumulates. A strength above 1 darkens through a
// grey tint; one below 1 is drawn in full and then lightened with the inverse.
void Lighting::Impl::blend_layer(Sexy::Image& image, Sexy::Image* inverted, float strength,
                                 bool mirror, bool first) {
    // Layers are laid at (0, 0) without scaling, so a picture that differs in size from the map is
    // left out. The test uses the full-size map even when the mesh is what gets drawn.
    if (strength == 0 || !darkness || image.GetWidth() != darkness->GetWidth() ||
        image.GetHeight() != darkness->GetHeight())
        return;
    // Strength 1 gives 255, the picture unchanged. Strength 2 gives 127, about half its
    // brightness.
    const int d = strength >= 1 ? int(255.0f / strength) : 255;
    // The software map still carries the alpha holes of the previous composition. Starting from
    // transparent black keeps them, and the old colours, out of the new one.
    if (software && first)
        darkness->Clear();
    blit(false, image, math::Point2<int>(0, 0), Sexy::Color(d, d, d, 255), mirror,
         first ? Sexy::Graphics::DRAWMODE_NORMAL : Sexy::Graphics::DRAWMODE_MULTIPLY);
    // Adding part of the inverse moves the map towards white: the layer weakens.
    if (strength < 1 && inverted)
        blit(false, *inverted, math::Point2<int>(0, 0),
             Sexy::Color(255, 255, 255, int((1 - strength) * 255)), mirror,
             Sexy::Graphics::DRAWMODE_ADDITIVE);
}

// A name on the object's placement wins over the default picture of its light source. Null means
// there is nothing to draw: no light data, no name in either place, or a picture that did not
// load.
ImagePtr Lighting::Impl::light_image(logic::MaterialObj& obj, ObjInterface& view) {
    std::string name = obj.placement().name();
    if (name.empty()) {
        const auto light = view.light_source_data();
        if (!light)
            return {};
        name = light->lighting_image_default;
    }
    if (name.empty())
        return {};
    return images.load_image(popcap::data_path() + "Gui/Lightings/" + name);
}

// Top-left corner of the light picture on the map. A picture named by the placement sits at (0,
// 0); a default one is centred on the flame, following the current animation. rebuild_darkness and
// lights_changed must both take the position from here, or their comparison would report changes
// that did not happen.
math::Point2<int> Lighting::Impl::light_position(logic::MaterialObj& obj, ObjInterface& view,
                                                 Sexy::Image* image) {
    if (!obj.placement().name().empty() || !image)
        return {0, 0};
    const auto light = view.light_source_data();
    const auto presentation = view.presentation_data();
    if (!light || light->lighting_default_center_pos_missing || !presentation)
        return {0, 0};
    // Stays (0, 0) when the animation index is out of range or the shape is not an ObjShape. The
    // picture is then centred on the map's corner.
    math::Point2<float> centre(0, 0);
    const std::uint32_t index = light_animation_index(owner->m_desktop, &obj);
    const auto* shape = dynamic_cast<const ObjShape*>(view.shape().get());
    if (index < light->light_source_animations.size() && shape) {
        const float scale = obj.placement().extra_drawing_params.scale;
        const math::Vector2<float>& junction = light->light_source_animations[index].junction_point;
        const math::Vector2<float>& centre_pos = light->lighting_default_center_pos;
        const math::Point2<float> fire = presentation->light_source
                                             ? presentation->light_source->fire_point
                                             : math::Point2<float>();
        const math::Point2<float> f = shape->map_point(fire);
        // The offset from junction to light centre grows with the object's scale. With f.x = 300,
        // centre 40, junction 30 and scale 2 the centre is 320, and a picture 101 wide starts at
        // 320 - 50 = 270.
        centre = math::Point2<float>(f.x + (centre_pos.x - junction.x) * scale,
                                     f.y + (centre_pos.y - junction.y) * scale);
    }
    return {int(centre.x) - image->GetWidth() / 2, int(centre.y) - image->GetHeight() / 2};
}

// Compares the current state with what the last composition stored, without changing either. This
// lets moving, flickering or switched-off lights trigger a rebuild though nobody marked the map
// dirty.
bool Lighting::Impl::lights_changed() {
    for (const auto& weak : darkenings)
        if (const auto d = weak.lock())
            if (d->m_changed)
                return true;
    for (const LightSourceEntry& entry : owner->m_light_sources) {
        const auto obj = entry.object.lock();
        if (!obj || !obj->light_on()) {
            // A light that is off or gone matters only if it was composed as lit. Once
            // rebuild_darkness has set its level to 0, it no longer asks for a rebuild.
            if (entry.level > 0)
                return true;
            continue;
        }
        ObjInterfaceByObj view(obj, nullptr);
        if (!view.presentation_data())
            continue;
        const ImagePtr image = light_image(*obj, view);
        const math::Point2<int> at = light_position(*obj, view, image.get());
        if (at.x != entry.x || at.y != entry.y ||
            light_intensity(owner->m_desktop, obj.get()) != entry.level)
            return true;
    }
    return false;
}

// Composes the darkness from the bottom up: the level's picture, then the darkening layers, then
// the lights on top. The order matters, since a layer multiplied in after the lights would darken
// them again.
void Lighting::Impl::rebuild_darkness() {
    dirty = false;
    if (!has_darkness())
        return;
    ++rebuilds;
    bool drawn = false;
    if (base_images[0]) {
        // The level's own picture decides that there is a base, but without 3D the software
        // picture is the one drawn. If that one did not load, the map ends up transparent below.
        if (Sexy::Image* base = base_image()) {
            blend_layer(*base, base, 1.0f, level_darkening.reflection_hor, true);
            drawn = true;
        }
    }
    if (multiplies()) {
        for (const auto& weak : darkenings) {
            const auto d = weak.lock();
            if (!d)
                continue;
            const ImagePtr image =
                images.load_image(d->m_image_path, false, lib::ImagesCache::check_existance);
            if (image) {
                // The inverse is made once per picture and kept in the image cache under this
                // name. The path must be set before add_image, so that the next has_image with the
                // same string finds it.
                const std::string inverted_path = d->m_image_path + "-invert";
                ImagePtr inverted =
                    images.has_image(inverted_path) ? images.load_image(inverted_path) : ImagePtr();
                if (!inverted) {
                    MemoryImagePtr made = make_inverted_image(*image);
                    made->m_file_path = inverted_path;
                    images.add_image(made);
                    inverted = made;
                }
                blend_layer(*image, inverted.get(), d->intensity(), d->m_mirror, !drawn);
                drawn = true;
            }
            // Cleared even when the picture is missing, or such a layer would force a rebuild on
            // every draw.
            d->m_changed = false;
        }
    }
    // With no darkness laid down there is nothing for lights to brighten, so the map is made
    // neutral and the lights are skipped.
    if (!drawn) {
        // Transparent black leaves the scene as it is when the map is laid over it; white
        // does when the map multiplies it.
        if (darkness) {
            darkness->Clear();
            if (multiplies())
                std::fill_n(darkness->GetBits(),
                            std::size_t(darkness->GetWidth()) * std::size_t(darkness->GetHeight()),
                            0xFFFFFFFFu);
            darkness->BitsChanged();
        }
        return;
    }
    for (LightSourceEntry& entry : owner->m_light_sources) {
        const auto obj = entry.object.lock();
        if (!obj || !obj->light_on()) {
            // Records that the light is composed as off, which is what lights_changed checks.
            entry.level = 0;
            continue;
        }
        ObjInterfaceByObj view(obj, nullptr);
        const ImagePtr image = view.presentation_data() ? light_image(*obj, view) : ImagePtr();
        if (!image)
            continue;
        const math::Point2<int> at = light_position(*obj, view, image.get());
        // Stored before drawing and in both modes, because the next lights_changed compares
        // against these three values.
        entry.x = at.x;
        entry.y = at.y;
        entry.level = light_intensity(owner->m_desktop, obj.get());
        const logic::ObjDrawingParams& params = obj->placement().extra_drawing_params;
        // The level does not scale a software cut: a dim light opens the same hole as a bright
        // one. The two flags mirror the picture in x and y.
        if (!multiplies()) {
            if (darkness)
                cut_light_software(*darkness, *image, at, params.carried_flag_2,
                                   params.carried_flag_3);
            continue;
        }
        // A level above 1 adds the picture once more per whole unit, the rest in grey.
        for (float t = entry.level; t > 0;) {
            // Level 2.5 draws the picture at 255, again at 255 and then at int(0.5 * 255) = 127.
            // Level 2 draws it twice and stops with t at 0.
            int grey = 255;
            if (t >= 1) {
                t -= 1;
            } else {
                grey = int(t * 255);
                t = 0;
            }
            blit(false, *image, at, Sexy::Color(grey, grey, grey, 255), params.carried_flag_2,
                 Sexy::Graphics::DRAWMODE_ADDITIVE);
        }
    }
    if (!owner->m_light_points.empty()) {
        const ImagePtr spot = images.load_image(popcap::data_path() + "Gui/Images/LightSource");
        if (spot)
            for (const math::Point2<int>& point : owner->m_light_points) {
                // Points name the centre of the spot, while drawing needs its top-left corner.
                const math::Point2<int> at(point.x - spot->GetWidth() / 2,
                                           point.y - spot->GetHeight() / 2);
                if (!multiplies()) {
                    if (darkness)
                        cut_light_software(*darkness, *spot, at, false, false);
                } else {
                    blit(false, *spot, at, Sexy::Color(255, 255, 255, 255), false,
                         Sexy::Graphics::DRAWMODE_ADDITIVE);
                }
            }
    }
}

// Starts the torch map from the finished darkness and adds one light spot at the mouse. The
// darkness itself is untouched, so moving the mouse costs a copy and a spot instead of a full
// composition.
void Lighting::Impl::rebuild_torch(const math::Point2<int>& mouse) {
    torch_point = mouse;
    if (!multiplies()) {
        if (darkness && torch && darkness->GetWidth() == torch->GetWidth() &&
            darkness->GetHeight() == torch->GetHeight()) {
            // Copies raw pixels, alpha included. A normal blend would skip the cleared pixels and
            // leave the previous torch map visible in the holes.
            std::copy_n(darkness->GetBits(),
                        std::size_t(darkness->GetWidth()) * std::size_t(darkness->GetHeight()),
                        torch->GetBits());
            torch->BitsChanged();
        }
    } else if (mesh_on()) {
        ensure_mesh();
        mesh.copy_mesh(DarknessMesh::torch, DarknessMesh::darkness);
    } else if (darkness && torch) {
        torch->Blt(darkness.get(), 0, 0,
                   Sexy::Rect(0, 0, darkness->GetWidth(), darkness->GetHeight()),
                   Sexy::Color(255, 255, 255, 255), Sexy::Graphics::DRAWMODE_NORMAL);
    }
    const ImagePtr spot = images.load_image(popcap::data_path() + "Gui/Images/LightSource");
    if (!spot)
        return;
    const math::Point2<int> at(mouse.x - spot->GetWidth() / 2, mouse.y - spot->GetHeight() / 2);
    if (!multiplies()) {
        if (torch)
            cut_light_software(*torch, *spot, at, false, false);
    } else {
        blit(true, *spot, at, Sexy::Color(255, 255, 255, 255), false,
             Sexy::Graphics::DRAWMODE_ADDITIVE);
    }
}

Lighting::Lighting(popcap::Control* desktop)
    : m_impl(std::make_unique<Impl>(this)), m_desktop(desktop),
      m_key_listener(std::make_unique<InputControl>()) {
    // The desktop keeps a plain pointer to the listener while this object owns it; the destructor
    // has to undo the link.
    if (m_desktop)
        m_desktop->add_child(m_key_listener.get());
    m_key_listener->set_key_press_callback([this](int key) { on_key(key); });
}

Lighting::~Lighting() {
    // Must happen before the members are destroyed, or the desktop would be left with a child that
    // no longer exists.
    m_key_listener->detach_from_parent();
}

bool Lighting::darkness_shown() {
    return g_darkness_shown;
}

void Lighting::set_darkness_shown(bool shown) {
    g_darkness_shown = shown;
}

// Checks what changed, recomposes only that and paints one map: the torch map while the torch is
// active, otherwise the darkness.
void Lighting::draw(Sexy::Graphics& g) {
    Impl& m = *m_impl;
    // Leaves before the dirty flag is touched, so changes made while the darkness is hidden are
    // composed when it is shown again.
    if (config_darkening_disable.value() || !g_darkness_shown || !m.has_darkness())
        return;
    // Goes backwards so that an erase does not shift entries still to be visited.
    for (std::size_t i = m.darkenings.size(); i-- > 0;)
        if (m.darkenings[i].expired())
            m.darkenings.erase(m.darkenings.begin() + std::ptrdiff_t(i));
    const bool torch_on = torch_active();
    SceneDesktop* scene = m.scene();
    const math::Point2<float> mouse_f =
        scene ? scene->scene_mouse_position() : math::Point2<float>();
    // Whole pixels, so mouse movement within one pixel does not recompose the torch.
    const math::Point2<int> mouse(int(mouse_f.x), int(mouse_f.y));
    const int software_now = m.accelerated() ? 0 : 1;
    // Must be worked out before m.software takes the new value, or a switch of 3D mode would go
    // unnoticed. lights_changed, the costly test, comes last and runs only if the others are
    // false.
    const bool rebuild = m.dirty || software_now != m.software || m.lights_changed();
    // A rebuilt darkness makes the torch map stale even if the mouse has not moved.
    const bool torch_rebuild =
        torch_on && (rebuild || !m.torch_point || !same_point(*m.torch_point, mouse));
    m.software = software_now;
    // Made before any rebuild and also when the mesh draws, since blend_layer gives up without a
    // darkness map to measure against. Their size stays that of the desktop at this moment.
    if (!m.darkness || !m.torch) {
        m.darkness = new_light_map(m_desktop->dimensions());
        m.torch = new_light_map(m_desktop->dimensions());
    }
    if (rebuild)
        m.rebuild_darkness();
    if (torch_rebuild)
        m.rebuild_torch(mouse);
    if (m.mesh_on()) {
        m.mesh.draw(g, torch_on ? DarknessMesh::torch : DarknessMesh::darkness);
        return;
    }
    Sexy::MemoryImage* map = torch_on ? m.torch.get() : m.darkness.get();
    if (!map)
        return;
    // The software map is laid over the scene as an ordinary picture, and its cleared alpha lets
    // the scene show through.
    if (!m.multiplies()) {
        g.DrawImage(map, 0, 0);
        return;
    }
    // The caller's draw mode is put back afterwards, so later drawing does not multiply too.
    const int mode = g.GetDrawMode();
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_MULTIPLY);
    g.DrawImage(map, 0, 0);
    g.SetDrawMode(mode);
}

// An empty path means the level has no darkness of its own and drops the previous level's picture.
// The software picture is loaded even when 3D is on, because the mesh takes its size from it and
// the mode may switch later.
void Lighting::set_level_darkening(const logic::LevelDarkening& darkening) {
    Impl& m = *m_impl;
    m.level_darkening = darkening;
    const std::string path = darkening.file_path();
    m.base_images[0] = path.empty() ? ImagePtr() : skin_image(path);
    m.dirty = true;
    if (m.base_images[0])
        load_software_darkening();
}

void Lighting::load_software_darkening() {
    Impl& m = *m_impl;
    if (!m.base_images[1])
        m.base_images[1] = skin_image(software_darkening_path);
    m.software = m.accelerated() ? 0 : 1;
    if (m.draw_by_mesh && m.base_images[1])
        m.mesh.configure(
            math::RectI{0, 0, m.base_images[1]->GetWidth(), m.base_images[1]->GetHeight()},
            mesh_step_setting());
}

// Starts the list over, so remembered positions and levels are lost; the dirty flag makes the next
// composition fill them in again. Entries hold objects weakly and do not keep them alive.
void Lighting::collect_light_sources() {
    m_light_sources.clear();
    SceneDesktop* scene = m_impl->scene();
    logic::Game* game = scene ? scene->scene_game() : nullptr;
    if (game)
        for (const auto& obj : game->objs()) {
            const auto material = boost::dynamic_pointer_cast<logic::MaterialObj>(obj);
            if (!material)
                continue;
            ObjInterfaceByObj view(material, nullptr);
            const auto presentation = view.presentation_data();
            if (presentation && presentation->light_source) {
                LightSourceEntry entry;
                entry.object = material;
                m_light_sources.push_back(entry);
            }
        }
    m_impl->dirty = true;
}

// Adds a living object that is not yet listed, so a light that appears during play needs no new
// collection. The map becomes dirty in any case, even if the object has already gone.
void Lighting::on_light_source_changed(const boost::weak_ptr<logic::MaterialObj>& obj) {
    const auto locked = obj.lock();
    const bool listed =
        locked && std::any_of(m_light_sources.begin(), m_light_sources.end(),
                              [&](const LightSourceEntry& e) { return e.object.lock() == locked; });
    if (locked && !listed) {
        LightSourceEntry entry;
        entry.object = obj;
        m_light_sources.push_back(entry);
    }
    m_impl->dirty = true;
}

void Lighting::add_darkening(const boost::weak_ptr<lighting::Darkening>& darkening) {
    m_impl->darkenings.push_back(darkening);
    m_impl->dirty = true;
}

void Lighting::add_light_point(const math::Point2<int>& point) {
    m_light_points.push_back(point);
    m_impl->dirty = true;
}

// Removes one entry, so a point added twice needs two removals before its light disappears.
void Lighting::remove_light_point(const math::Point2<int>& point) {
    const auto found =
        std::find_if(m_light_points.begin(), m_light_points.end(),
                     [&](const math::Point2<int>& p) { return same_point(p, point); });
    if (found != m_light_points.end())
        m_light_points.erase(found);
    m_impl->dirty = true;
}

bool Lighting::has_darkness() const {
    return m_impl->has_darkness();
}

// The torch needs the level's own darkening picture, so a level darkened only by rain has none. It
// also goes out while the game is paused or no level name is set.
bool Lighting::torch_active() const {
    if (!m_impl->base_images[0])
        return false;
    SceneDesktop* scene = m_impl->scene();
    logic::Game* game = scene ? scene->scene_game() : nullptr;
    return game && !game->is_paused() && !scene->scene_level_name().empty() &&
           game->inventory().has_item("torch");
}

boost::shared_ptr<Sexy::Image> Lighting::light_source_image() {
    return m_impl->images.load_image(popcap::data_path() + "Gui/Images/LightSource");
}

// Keeps fractions, unlike rebuild_torch: a spot 65 wide is moved by 32.5 here and by 32 on the
// map.
math::Point2<float> Lighting::light_source_image_position() {
    const ImagePtr image = light_source_image();
    SceneDesktop* scene = m_impl->scene();
    if (!image || !scene)
        return {0, 0};
    const math::Point2<float> mouse = scene->scene_mouse_position();
    return {mouse.x - float(image->GetWidth()) / 2, mouse.y - float(image->GetHeight()) / 2};
}

// The toggle marks nothing dirty; the next draw that shows the darkness checks for changes itself.
void Lighting::on_key(int key) {
    if (key == key_d && popcap::config_debug_cheating.value())
        g_darkness_shown = !g_darkness_shown;
}

Sexy::MemoryImage* Lighting::darkness_image() const {
    return m_impl->darkness.get();
}

Sexy::MemoryImage* Lighting::torch_image() const {
    return m_impl->torch.get();
}

// Counts compositions of the darkness map; recomposing only the torch does not add to it.
int Lighting::rebuild_count() const {
    return m_impl->rebuilds;
}

} // namespace tarvo::game::gui
