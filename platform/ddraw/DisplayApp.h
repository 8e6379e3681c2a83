#pragma once
// What the display layer asks of the application object: window state, settings, the render
// counters it fills and the registry writer. The application derives from it; the defaults
// serve tools and tests that run a display without an application.
#include <string>

namespace Sexy {

class DisplayApp {
public:
    virtual ~DisplayApp() = default;

    virtual bool is_minimized() const { return false; }
    // The "WaitForVSync" setting.
    virtual bool wait_for_vsync() const { return false; }
    // Triangle paths draw outlines while it is on.
    virtual bool wireframe() const { return false; }
    // One triangle batch went to the device.
    virtual void count_triangles(int triangles) { (void)triangles; }
    // A string value under the application's registry key.
    virtual void write_registry_string(const std::string& name, const std::string& value) {
        (void)name;
        (void)value;
    }
};

} // namespace Sexy
