#pragma once
// The darkness of a dark level and the light that cuts it: a light map the size of the desktop
// (white lit, black dark) composed from the level's darkening picture, the rain's darkening
// layers, the lit light sources, extra light spots and the torch under the mouse. With 3D
// acceleration the map multiplies the scene (as a full picture or a coarse coloured mesh).
// Without it a level with a darkening picture of its own draws the software darkening picture,
// whose alpha is cut where light falls; a level darkened only by the rain has its full-picture
// map multiply the scene as with 3D. Composed only when something changed, and only while
// drawn.
#include "base/util/Math.h"
#include "logic/scene/LevelDarkening.h"
#include "support/Darkening.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy
namespace tarvo::popcap {
class Control;
}
namespace tarvo::game::logic {
class MaterialObj;
}

namespace tarvo::game::gui {

class InputControl;

class Lighting {
public:
    struct LightSourceEntry {
        boost::weak_ptr<logic::MaterialObj> object;
        // Top-left of its light picture and its light level as last composed (0 when off).
        int x = 0;
        int y = 0;
        float level = 0;
    };

    // The desktop answers as the scene desktop; the key listener becomes its child.
    explicit Lighting(popcap::Control* desktop);
    ~Lighting();
    Lighting(const Lighting&) = delete;
    Lighting& operator=(const Lighting&) = delete;

    void draw(Sexy::Graphics& g);
    // At every level start or restore.
    void set_level_darkening(const logic::LevelDarkening& darkening);
    void load_software_darkening();
    // Every object of the level whose current presentation carries a light.
    void collect_light_sources();
    void on_light_source_changed(const boost::weak_ptr<logic::MaterialObj>& obj);
    void add_darkening(const boost::weak_ptr<lighting::Darkening>& darkening);
    void add_light_point(const math::Point2<int>& point);
    // The first equal entry.
    void remove_light_point(const math::Point2<int>& point);
    bool has_darkness() const;
    bool torch_active() const;
    // The light spot picture of the torch; empty when missing.
    boost::shared_ptr<Sexy::Image> light_source_image();
    // The spot's top-left centred on the mouse; (0, 0) without the picture.
    math::Point2<float> light_source_image_position();
    // 'D' toggles the darkness while the cheat keys are on.
    void on_key(int key);

    const std::vector<LightSourceEntry>& light_sources() const { return m_light_sources; }
    // The light maps as composed last (full-picture paths); null before the first draw.
    Sexy::MemoryImage* darkness_image() const;
    Sexy::MemoryImage* torch_image() const;
    // How often the light map was composed, for the rebuild-on-change rule.
    int rebuild_count() const;
    InputControl* key_listener() const { return m_key_listener.get(); }
    // Process-wide; true at start.
    static bool darkness_shown();
    static void set_darkness_shown(bool shown);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    popcap::Control* m_desktop;
    std::unique_ptr<InputControl> m_key_listener;
    std::vector<LightSourceEntry> m_light_sources;
    std::list<math::Point2<int>> m_light_points;
};

} // namespace tarvo::game::gui
