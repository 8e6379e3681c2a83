#pragma once
// A 1024 x 768 window in 3D mode on the OpenGL device, with a Direct3D image as the screen
// and the presented frame read back.
#include "platform/d3d8/ComPtr.h"
#include "platform/ddraw/DDInterface.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "render/D3DImage.h"
#include "render/D3DInterface.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace tarvo::test {

struct CountingApp : Sexy::DisplayApp {
    void count_triangles(int n) override {
        triangles += n;
        ++draw_calls;
    }
    int triangles = 0;
    int draw_calls = 0;
};

// The window, device and screen image, for fixtures that hold them beside others of their own.
// open() fails or skips the test (and returns early) where GL is missing.
class GLScreen {
public:
    static constexpr int W = 1024, H = 768;
    // Opaque pictures go to 5-6-5 textures: a channel of a drawn picture loses up to one 5-bit
    // step, 7 of 8 bits.
    static constexpr int opaque_rounding = 7;

    void open() {
        TARVO_NEED_GL(m_window.window(), m_window.error());
        d3d8::set_factory(nullptr);
        Sexy::D3DInterface::install();
        m_display = std::make_unique<Sexy::DDInterface>(&m_app);
        const int result =
            m_display->Init(reinterpret_cast<HWND>(m_window.window()), W, H, true, true);
        TARVO_NEED_GL(result == Sexy::DDInterface::RESULT_OK, m_display->m_error_string);
        GLTestWindow::pin_libraries();
        m_screen = std::make_unique<Sexy::D3DImage>();
        m_screen->Create(W, H);
    }
    void close() {
        m_screen.reset();
        m_display.reset();
    }

    Sexy::D3DInterface& d3d() { return *static_cast<Sexy::D3DInterface*>(m_display->d3d()); }

    // Presents and reads the frame back; px(x, y) reads it.
    void frame() {
        ASSERT_TRUE(m_display->Redraw());
        IDirect3DDevice8* dev = d3d().device();
        d3d8::ComPtr<IDirect3DSurface8> s;
        ASSERT_EQ(dev->CreateImageSurface(W, H, D3DFMT_A8R8G8B8, s.put()), D3D_OK);
        ASSERT_EQ(dev->GetFrontBuffer(s.get()), D3D_OK);
        D3DLOCKED_RECT lr;
        ASSERT_EQ(s->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
        m_frame.resize(static_cast<std::size_t>(W) * H);
        for (int y = 0; y < H; ++y)
            std::memcpy(&m_frame[static_cast<std::size_t>(y) * W],
                        static_cast<const char*>(lr.pBits) + y * lr.Pitch, W * 4);
        s->UnlockRect();
    }
    std::uint32_t px(int x, int y) const { return m_frame[static_cast<std::size_t>(y) * W + x]; }

    static std::unique_ptr<Sexy::MemoryImage> image(int w, int h, std::uint32_t argb) {
        return solid_image(w, h, argb);
    }

    GLTestWindow m_window{W, H};
    CountingApp m_app;
    std::unique_ptr<Sexy::DDInterface> m_display;
    std::unique_ptr<Sexy::D3DImage> m_screen;
    std::vector<std::uint32_t> m_frame;
};

// Another fixture with the display opened before it: what it loads becomes the display's
// textures.
template <class Fixture> class OnGLScreen : public Fixture {
protected:
    void SetUp() override {
        gl.open();
        if (this->HasFatalFailure() || this->IsSkipped())
            return;
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        gl.close();
    }

    GLScreen gl;
};

class GLDisplay : public ::testing::Test, public GLScreen {
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }
};

} // namespace tarvo::test
