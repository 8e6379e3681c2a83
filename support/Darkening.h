#pragma once
// A darkness layer that something in the scene (the rain) lays over the level while it lasts.
// The lighting keeps only a weak reference, so the layer goes when its owner drops it, and
// rebuilds its light map only when the intensity really changed.
#include <string>
#include <utility>

namespace tarvo::game::gui::lighting {

class Darkening {
public:
    explicit Darkening(std::string image_path = {}) : m_image_path(std::move(image_path)) {}

    // An equal value leaves the changed flag as it is; a NaN always counts as a change.
    void set_intensity(float value) {
        if (value == m_intensity)
            return;
        m_intensity = value;
        m_changed = true;
    }
    float intensity() const { return m_intensity; }

    // Set by every change of the intensity (and when made); the lighting clears it once it has
    // rebuilt its image.
    bool m_changed = true;
    std::string m_image_path;
    float m_intensity = 1.0f;
    // Passed as the horizontal mirror flag of the layer's blits.
    bool m_mirror = false;
};

} // namespace tarvo::game::gui::lighting
