// The display interface over the recording device: device set-up and texture limits, errors,
// scene bracketing, per-draw states, the device-loss protocol and the registries.
#include "platform/sexy/graphics/Graphics.h"
#include "render/RTImage.h"
#include "render/TextureSet.h"
#include "tests/render/RecordingDisplay.h"

#include <thread>

namespace {

using tarvo::test::RecordingDisplay;
using namespace Sexy;

// Adds nothing to the recording fixture; the separate type gives these tests their own suite name.
class D3DInterfaceTest : public RecordingDisplay {};

TEST_F(D3DInterfaceTest, DeviceIsMadeWithOneBufferNoDepthAndTheSwapEffectOfTheSetting) {
    for (bool vsync : {false, true}) {
        m_app.vsync = vsync;
        // The second pass initialises a display that is already running, so this also shows that a
        // changed setting takes effect on a new init.
        ASSERT_EQ(init(), DDInterface::RESULT_OK);
        const D3DPRESENT_PARAMETERS& pp = m_d3d->m_last_params;
        EXPECT_EQ(pp.SwapEffect, vsync ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_COPY);
        EXPECT_EQ(pp.BackBufferCount, 0u);
        EXPECT_EQ(pp.EnableAutoDepthStencil, FALSE);
        EXPECT_EQ(pp.BackBufferWidth, 1024u);
        EXPECT_EQ(pp.BackBufferHeight, 768u);
        EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
        EXPECT_EQ(pp.Windowed, TRUE);
        EXPECT_EQ(m_d3d->m_last_behavior, D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    }
    // The first frame starts black.
    const auto clears = calls("Clear");
    ASSERT_FALSE(clears.empty());
    // Each init may log clears, so the last one is looked at; args[2] is the colour, opaque black.
    EXPECT_EQ(clears.back().args[2], 0xFF000000u);
    EXPECT_EQ(device().viewport().Width, 1024u);
}

TEST_F(D3DInterfaceTest, TextureLimitsFollowTheCapabilities) {
    struct Case {
        // The first row holds the capabilities the device reports, the second the limits expected
        // from them. The smallest width and height are the same in each case, so min_w serves for
        // both.
        DWORD width, height, aspect;
        int max_w, max_h, min_w, aspect_out;
    };
    const Case cases[] = {
        {0, 0, 0, 64, 64, 64, 1},                // no capabilities: the pre-device limits
        {4096, 4096, 4096, 2048, 2048, 2, 4096}, // maxima cut to 2048
        {1024, 512, 0, 1024, 512, 2, 65536},     // aspect 0: unlimited
    };
    for (const Case& c : cases) {
        // The capabilities must be in place before init, which works the limits out from them.
        m_d3d->m_config.caps.MaxTextureWidth = c.width;
        m_d3d->m_config.caps.MaxTextureHeight = c.height;
        m_d3d->m_config.caps.MaxTextureAspectRatio = c.aspect;
        ASSERT_EQ(init(), DDInterface::RESULT_OK);
        const TextureLimits& limits = texture_limits();
        EXPECT_EQ(limits.max_width, c.max_w) << c.width;
        EXPECT_EQ(limits.max_height, c.max_h) << c.width;
        EXPECT_EQ(limits.min_width, c.min_w) << c.width;
        EXPECT_EQ(limits.min_height, c.min_w) << c.width;
        EXPECT_EQ(limits.max_aspect_ratio, c.aspect_out) << c.width;
        EXPECT_EQ(limits.supported_formats, 7u);
    }
}

TEST_F(D3DInterfaceTest, FailuresGiveTheInitErrorWithTheLastErrorText) {
    m_d3d->m_config.create_device_result = D3DERR_NOTAVAILABLE;
    EXPECT_EQ(init(), DDInterface::RESULT_3D_FAIL);
    // The display's message is the stored error text behind a fixed prefix, while the registry
    // receives the text alone.
    EXPECT_EQ(m_display->m_error_string, "3D init error: CreateDevice: D3DERR_NOTAVAILABLE");
    EXPECT_EQ(m_app.registry["Dava3D\\RuntimeError"], "CreateDevice: D3DERR_NOTAVAILABLE");

    // An unknown adapter format fails without a text.
    m_d3d->m_config.create_device_result = D3D_OK;
    // Device creation works again here, so the adapter format is what fails. The message ending
    // after its prefix also shows that the text of the earlier failure is gone.
    m_d3d->m_config.display_format = D3DFMT_UNKNOWN;
    EXPECT_EQ(init(), DDInterface::RESULT_3D_FAIL);
    EXPECT_EQ(m_display->m_error_string, "3D init error: ");
}

TEST_F(D3DInterfaceTest, TwoDrawsOpenOneSceneAndPresentClosesItOnce) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    auto img = image(16, 16, 0xFFFFFFFFu);
    // Drops the calls made by init, so the counts below belong to the frames alone.
    log().clear();
    EXPECT_TRUE(d3d().present()); // a frame without draws
    EXPECT_EQ(count("BeginScene"), 0);
    EXPECT_EQ(count("EndScene"), 0);
    EXPECT_EQ(count("Present"), 1);

    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    d3d().fill_rect(Rect(0, 0, 4, 4), Color::White, 0, nullptr);
    // The scene is opened by the first draw that needs it; the second draw finds it open and adds
    // only its own call.
    EXPECT_EQ(count("BeginScene"), 1);
    EXPECT_EQ(count("DrawPrimitiveUP"), 2);
    EXPECT_TRUE(d3d().present());
    EXPECT_EQ(count("EndScene"), 1);
    // The flag has to fall with EndScene, or the next frame would draw without opening a scene.
    EXPECT_FALSE(d3d().m_scene_begun);
}

TEST_F(D3DInterfaceTest, DrawStatesWithAndWithoutGraphics) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    // With no Graphics passed, the draw must set a full default state itself: nothing culled,
    // ordinary alpha blending, no second stage.
    d3d().fill_rect(Rect(0, 0, 4, 4), Color::White, 0, nullptr);
    EXPECT_EQ(last_render_state(D3DRS_CULLMODE), D3DCULL_NONE);
    EXPECT_EQ(last_render_state(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
    EXPECT_EQ(last_render_state(D3DRS_DESTBLEND), D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(device().stage_state(0, D3DTSS_COLOROP), D3DTOP_ADDSIGNED);
    EXPECT_EQ(device().render_state(D3DRS_ALPHABLENDENABLE), TRUE);
    EXPECT_EQ(device().render_state(D3DRS_LIGHTING), FALSE);
    EXPECT_EQ(device().stage_state(1, D3DTSS_COLOROP), D3DTOP_DISABLE);

    MemoryImage dest;
    dest.Create(8, 8);
    Graphics g(&dest);
    EXPECT_TRUE(g.m_no_cull); // nothing culled unless asked
    g.set_two_sided(false);
    g.m_color_op = D3DTOP_MODULATE2X;
    // Mode 1 keeps the source factor and changes the destination to ONE, so the colours add up.
    // That only works if the mode is applied after the blend of the Graphics; the other way round,
    // the state's own blend would overwrite it.
    d3d().fill_rect(Rect(0, 0, 4, 4), Color::White, 1, &g);
    EXPECT_EQ(device().render_state(D3DRS_CULLMODE), D3DCULL_CCW);
    EXPECT_EQ(device().stage_state(0, D3DTSS_COLOROP), D3DTOP_MODULATE2X);
    // Additive mode after the state's own blend.
    EXPECT_EQ(device().render_state(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
    EXPECT_EQ(device().render_state(D3DRS_DESTBLEND), D3DBLEND_ONE);
    d3d().fill_rect(Rect(0, 0, 4, 4), Color::White, 2, &g);
    // Mode 2 replaces both factors: zero times the source plus the destination times the source
    // colour, which multiplies the two.
    EXPECT_EQ(device().render_state(D3DRS_SRCBLEND), D3DBLEND_ZERO);
    EXPECT_EQ(device().render_state(D3DRS_DESTBLEND), D3DBLEND_SRCCOLOR);

    // A mask goes to stage 1 with the second coordinate set.
    auto mask = image(8, 8, 0x80FFFFFFu);
    g.set_second_texture(mask.get());
    d3d().fill_rect(Rect(0, 0, 4, 4), Color::White, 0, &g);
    EXPECT_NE(device().texture(1), nullptr);
    EXPECT_EQ(device().stage_state(1, D3DTSS_TEXCOORDINDEX), 1u);
    // The colour operation passes one argument through while alpha is multiplied, so the mask
    // changes transparency and not colour.
    EXPECT_EQ(device().stage_state(1, D3DTSS_COLOROP), D3DTOP_SELECTARG2);
    EXPECT_EQ(device().stage_state(1, D3DTSS_ALPHAOP), D3DTOP_MODULATE);
}

TEST_F(D3DInterfaceTest, NothingReachesTheDeviceWhileMinimised) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    auto img = image(16, 16, 0xFFFFFFFFu);
    m_app.minimized = true;
    log().clear();
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    d3d().fill_rect(Rect(0, 0, 4, 4), Color::White, 0, nullptr);
    d3d().draw_line(0, 0, 4, 4, Color::White, 0, nullptr);
    // Not even a scene or a state change may be logged, so each path has to test for the minimised
    // window before it prepares anything.
    EXPECT_TRUE(log().empty());
}

TEST_F(D3DInterfaceTest, DeviceLossIsOvercomeByRebuildingEverything) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    auto img = image(100, 100, 0xFF00FF00u);
    RTImage target;
    target.Create(64, 64);
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    // A render target enters its registry by being drawn into, an ordinary image by being drawn
    // from; the two counts below are kept apart.
    target.begin_draw();
    target.end_draw();
    EXPECT_EQ(d3d().textured_image_count(), 1u);
    EXPECT_EQ(d3d().render_target_count(), 1u);
    // Finishes one good frame first, so the failures below come from the loss and not from the
    // set-up.
    ASSERT_TRUE(m_display->Redraw());

    tarvo::d3d8::simulate_device_loss(1);
    log().clear();
    // Lost: a reset is tried at once and fails; nothing is presented.
    EXPECT_FALSE(m_display->Redraw());
    EXPECT_EQ(count("Reset"), 1);
    EXPECT_EQ(count("Present"), 0);
    // Not yet reset: false without trying anything.
    log().clear();
    EXPECT_FALSE(m_display->Redraw());
    EXPECT_EQ(count("TestCooperativeLevel"), 1);
    EXPECT_EQ(count("Reset"), 0);
    EXPECT_EQ(count("Present"), 0);

    // The application re-initialises the display: all textures go, and come back on use.
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    // The images outlive the device's textures, so their pointers must be cleared. A stale one
    // would be used by the next draw instead of a new texture being made.
    EXPECT_EQ(img->m_texture_data, nullptr);
    EXPECT_EQ(target.texture(), nullptr);
    EXPECT_EQ(d3d().textured_image_count(), 0u);
    EXPECT_EQ(d3d().render_target_count(), 0u);
    log().clear();
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    target.begin_draw();
    target.end_draw();
    // One texture for the 100 by 100 image, which fits a single piece, and one for the target.
    EXPECT_EQ(count("CreateTexture"), 2);
    EXPECT_NE(target.texture(), nullptr);
    EXPECT_EQ(d3d().textured_image_count(), 1u);
    EXPECT_EQ(d3d().render_target_count(), 1u);
    EXPECT_TRUE(m_display->Redraw());
    EXPECT_EQ(count("Present"), 1);
}

TEST_F(D3DInterfaceTest, CleanupEmptiesBothRegistries) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    auto a = image(10, 10, 0xFFFFFFFFu), b = image(300, 50, 0xFFFFFFFFu);
    RTImage target;
    target.Create(32, 32);
    // The target is drawn as well, yet the count below stays at 2: it is drawn from its own
    // texture and is not registered as a textured image.
    for (MemoryImage* img : {a.get(), b.get(), static_cast<MemoryImage*>(&target)})
        d3d().blt(img, 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(d3d().textured_image_count(), 2u);
    m_display->Cleanup();
    EXPECT_EQ(d3d().textured_image_count(), 0u);
    EXPECT_EQ(d3d().render_target_count(), 0u);
    EXPECT_EQ(a->m_texture_data, nullptr);
    EXPECT_EQ(b->m_texture_data, nullptr);
    EXPECT_EQ(target.texture(), nullptr);
    EXPECT_EQ(d3d().device(), nullptr);
}

TEST_F(D3DInterfaceTest, TexturesAreMadeAndReleasedOnTheMainThreadOnly) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    auto img = image(10, 10, 0xFFFFFFFFu);
    bool made_elsewhere = true;
    // The thread is joined at once, so nothing runs in parallel; the only thing that differs is
    // which thread makes the call.
    std::thread([&] { made_elsewhere = d3d().create_image_texture(img.get()); }).join();
    EXPECT_FALSE(made_elsewhere);
    EXPECT_EQ(img->m_texture_data, nullptr);
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    IDirect3DTexture8* texture = texture_set(*img)->m_pieces[0].texture();
    // The test's own reference keeps the texture alive after its set lets go, so the count can
    // still be read at the end.
    texture->AddRef();
    // Release returns the count that is left, so adding one and taking it away reads the count
    // unchanged: 3 goes to 4 and back to 3.
    auto refs = [texture] {
        texture->AddRef();
        return texture->Release();
    };
    const DWORD held = refs(); // the set, the device's stage 0 and this test
    // Destroying the image elsewhere takes it out of the registry at once, but its texture has to
    // wait: the reference is dropped by the next present on the main thread.
    std::thread([&] { img.reset(); }).join();
    EXPECT_EQ(d3d().textured_image_count(), 0u);
    EXPECT_EQ(refs(), held); // not released off the main thread
    d3d().present();
    // Only the set's reference has gone; stage 0 and the test still hold theirs.
    EXPECT_EQ(refs(), held - 1);
    texture->Release();
}

TEST_F(D3DInterfaceTest, AFailedCallStoresItsTextUntilThePresentAfterIt) {
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    // True means failure here. The text is the caller's label, a colon and the name of the error
    // code.
    EXPECT_TRUE(D3DInterface::check_dx_error(D3DERR_INVALIDCALL, "Lock Texture"));
    EXPECT_EQ(D3DInterface::last_error_text(), "Lock Texture: D3DERR_INVALIDCALL");
    EXPECT_FALSE(D3DInterface::check_dx_error(D3D_OK, "Lock Texture"));
    // The display leaves 3D mode on it.
    EXPECT_FALSE(m_display->Redraw());
    EXPECT_FALSE(m_display->m_is_3d);
}

} // namespace

namespace {

// Kept apart from the tests above because it destroys the display in the middle of a test.
class DisplayLifetimeTest : public tarvo::test::RecordingDisplay {};

TEST_F(DisplayLifetimeTest, ImagesOutlivingTheDisplayDrawNothingAndDieQuietly) {
    ASSERT_EQ(init(), Sexy::DDInterface::RESULT_OK);
    // Held by pointer, so the test can choose the order of destruction and let the images die
    // after the display.
    auto target = std::make_unique<Sexy::RTImage>();
    target->Create(300, 20);
    auto screen = std::make_unique<Sexy::D3DImage>();
    screen->Create(64, 64);
    auto img = image(8, 8, 0xFFFFFFFFu);
    // Both images are drawn while the display lives, so they have device data that its end must
    // take away.
    screen->Blt(target.get(), 0, 0, target->GetRect(), Sexy::Color::White, 0);
    screen->Blt(img.get(), 0, 0, img->GetRect(), Sexy::Color::White, 0);
    m_display.reset();
    // From here on the images have no display behind them; drawing and target bracketing must turn
    // into calls that do nothing.
    screen->Blt(img.get(), 0, 0, img->GetRect(), Sexy::Color::White, 0);
    target->begin_draw();
    target->end_draw();
    EXPECT_EQ(target->texture(), nullptr);
    EXPECT_EQ(img->m_texture_data, nullptr);
    // The destructors run without a display, so they must not reach for its registries.
    target.reset();
    img.reset();
}

} // namespace
