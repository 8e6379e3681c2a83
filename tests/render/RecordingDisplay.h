/*
 * Lets a test drive the real display code and then read back the Direct3D calls it made. SetUp
 * puts a factory in place that hands out the fixture's recording object, then builds the display
 * on top of it. A test calls init(), draws through d3d(), and inspects the log with the helper
 * methods or the application's counters. The factory and the loss state are shared by the whole
 * process, so both are reset around each test.
 */
#pragma once
// A display object in 3D mode over the recording device, with an application stand-in that
// counts triangles and keeps registry writes.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/DeviceBase.h"
#include "platform/d3d8/RecordingDevice.h"
#include "platform/ddraw/DDInterface.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "render/D3DInterface.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

struct TestApp : Sexy::DisplayApp {
    bool is_minimized() const override { return minimized; }
    bool wait_for_vsync() const override { return vsync; }
    bool wireframe() const override { return wire; }
    void count_triangles(int n) override {
        triangles += n;
        ++draw_calls;
    }
    // A later write under the same name replaces the earlier one, so tests see the final value.
    void write_registry_string(const std::string& name, const std::string& value) override {
        registry[name] = value;
    }

    bool minimized = false;
    bool vsync = false;
    bool wire = false;
    int triangles = 0;
    int draw_calls = 0;
    std::map<std::string, std::string> registry;
};

class RecordingDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        d3d8::loss_state() = d3d8::LossState{};
        // The copy takes a reference of its own and detach() passes it to the caller, so the
        // fixture's reference stays valid. Every request gets the same object, which is why log()
        // sees all the calls.
        d3d8::set_factory([this] { return d3d8::ComPtr<d3d8::RecordingDirect3D>(m_d3d).detach(); });
        Sexy::D3DInterface::install();
        m_display = std::make_unique<Sexy::DDInterface>(&m_app);
    }
    void TearDown() override {
        // The display goes first, while the objects it uses still exist. The factory is cleared
        // next because it captures this fixture and would otherwise outlive it.
        m_display.reset();
        d3d8::set_factory(nullptr);
        m_d3d.reset();
        d3d8::loss_state() = d3d8::LossState{};
    }

    // Left out of SetUp so that a test can change the application's flags first.
    int init() { return m_display->Init(nullptr, 1024, 768, true, true); }
    Sexy::D3DInterface& d3d() { return *static_cast<Sexy::D3DInterface*>(m_display->d3d()); }
    std::vector<d3d8::Call>& log() { return *m_d3d->m_log; }
    int count(const std::string& name) { return d3d8::count_calls(log(), name); }
    // Usable only after a device has been created.
    d3d8::RecordingDevice& device() { return *m_d3d->m_last_device; }

    // Logged calls with this name.
    std::vector<d3d8::Call> calls(const std::string& name) {
        // These are copies, so they stay valid when the log grows or is cleared.
        std::vector<d3d8::Call> out;
        std::copy_if(log().begin(), log().end(), std::back_inserter(out),
                     [&](const d3d8::Call& c) { return c.name == name; });
        return out;
    }
    // The last value set for a render state, or -1.
    long long last_render_state(D3DRENDERSTATETYPE state) {
        // Render state values are 32-bit unsigned, so in a wider signed type -1 can't be mistaken
        // for a real one: 0xFFFFFFFF reads as 4294967295.
        long long value = -1;
        for (const auto& c : log())
            if (c.name == "SetRenderState" && c.args[0] == state)
                value = c.args[1];
        return value;
    }
    // V must have the exact layout of the vertices that were drawn, since the bytes are copied
    // over unchecked. Bytes left over after the last whole vertex are dropped.
    template <typename V> static std::vector<V> vertices(const d3d8::Call& draw) {
        std::vector<V> out(draw.data.size() / sizeof(V));
        std::memcpy(out.data(), draw.data.data(), out.size() * sizeof(V));
        return out;
    }

    static std::unique_ptr<Sexy::MemoryImage> image(int w, int h, std::uint32_t argb) {
        return solid_image(w, h, argb);
    }

    // adopt() takes over the reference the new object starts with, so the count stays balanced.
    d3d8::ComPtr<d3d8::RecordingDirect3D> m_d3d =
        d3d8::ComPtr<d3d8::RecordingDirect3D>::adopt(new d3d8::RecordingDirect3D());
    // Declared before the display, which holds a pointer to it, so it is destroyed after it.
    TestApp m_app;
    std::unique_ptr<Sexy::DDInterface> m_display;
};

} // namespace tarvo::test
