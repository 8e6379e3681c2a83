#pragma once
// The rain darkening's state as far as its intensity goes: the lighting rebuilds the darkness
// image only when the intensity really changes.
namespace tarvo::game::gui::lighting {

struct Darkening {
    bool m_changed = false;
    float m_intensity = 0;

    // An equal value leaves the changed flag as it is.
    void set_intensity(float value) {
        if (value == m_intensity)
            return;
        m_intensity = value;
        m_changed = true;
    }
};

} // namespace tarvo::game::gui::lighting
