// Posing, render chunks, drawing into memory images and hit tests of animations built in code.
#include "tests/support/A3dFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/Streams.h"

#include "animation/Animation.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using namespace popcap::a3d;

// Counts the triangle draw calls that reach it, and draws them in software too.
class CountingImage : public Sexy::MemoryImage {
public:
    // The call is recorded and then passed on to MemoryImage, so one image serves both the tests
    // that count batches and those that read pixels back.
    void BltTrianglesTex(Sexy::Image* texture, const Sexy::TriangleVertex* vertices,
                         int numTriangles, const Sexy::Rect& clipRect, const Sexy::Color& color,
                         int drawMode, float tx, float ty, bool blend) override {
        ++calls;
        triangles.push_back(numTriangles);
        colors.push_back(color);
        MemoryImage::BltTrianglesTex(texture, vertices, numTriangles, clipRect, color, drawMode, tx,
                                     ty, blend);
    }
    int calls = 0;
    std::vector<int> triangles;
    std::vector<Sexy::Color> colors;
};

// No position or orientation is set, so the tests rely on the camera's defaults for both. The
// viewport's centre is (512, 384), and depths from 1 to 1000 lie between the near and far planes.
boost::shared_ptr<Camera> front_camera() {
    boost::shared_ptr<Camera> camera(new Camera);
    camera->m_viewport = {0, 0, 1024, 768};
    camera->set_fov(1.0f);
    camera->m_near = 1;
    camera->m_far = 1000;
    return camera;
}

// The track refers to the camera by name only, so the map entry and the key must use the same
// string. The key at time 0 makes the camera current from the start, and any earlier track is
// replaced.
void use_camera(Animation& a, const boost::shared_ptr<Camera>& camera, const std::string& name) {
    a.m_cameras[name] = camera;
    a.m_camera_track.reset(new Animation::CameraTrack);
    a.m_camera_track->add_key({name, 0});
}

TEST(A3dScene, ChunksAreSortedFarthestFirst) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    Animation a;
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 1, tex)); // near
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 9, tex)); // far
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 5, tex));
    a.get_render_chunks(0);
    // The meshes are added in the order 1, 9, 5, so neither insertion order nor its reverse would
    // pass. Farthest first lets nearer quads be painted over farther ones.
    ASSERT_EQ(a.chunks().size(), 3u);
    EXPECT_EQ(a.chunks()[0].depth, 9);
    EXPECT_EQ(a.chunks()[1].depth, 5);
    EXPECT_EQ(a.chunks()[2].depth, 1);
    // Screen space: model y up becomes screen y down, shifted by half a pixel.
    EXPECT_EQ(a.chunks()[0].vertices[2].y, -10.5f);
    // The two triangles are expanded to three vertices each, so a quad's four shared corners
    // become six entries.
    EXPECT_EQ(a.chunks()[0].vertices.size(), 6u);
}

TEST(A3dScene, AMeshBehindTheCameraIsDropped) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    Animation a;
    // The camera at the origin looks along -y with +z up.
    Animation::Mesh front = quad_mesh(-10, 0, 10, 0, 0, tex);
    // The camera looks along -y, so y = -100 is a depth of 100 in front of it.
    front.static_mesh.vertices = {vertex(-10, -100, -10, 0, 0), vertex(10, -100, -10, 1, 0),
                                  vertex(-10, -100, 10, 0, 1), vertex(10, -100, 10, 1, 1)};
    Animation::Mesh behind = front;
    for (auto& v : behind.static_mesh.vertices)
        v.position.y = 100;
    // Only the first corner moves behind the camera; the other three stay at depth 100. The mesh's
    // depth is still expected to be 100, which an average over the corners would not give.
    Animation::Mesh straddling = front;
    straddling.static_mesh.vertices[0].position.y = 100;
    a.m_meshes = {front, behind, straddling};
    use_camera(a, front_camera(), "main");
    a.get_render_chunks(0);
    // The one partly behind keeps its chunk; equal depths sort in any order.
    ASSERT_EQ(a.chunks().size(), 2u);
    EXPECT_FLOAT_EQ(a.chunks()[0].depth, 100);
    EXPECT_FLOAT_EQ(a.chunks()[1].depth, 100);
    // Both depths are 100, so the index says nothing about which chunk is which. The sign of the
    // first vertex's rhw does: it is 1 / 100 for the front mesh, while the straddling mesh has
    // that corner behind the camera.
    const bool first_is_front = a.chunks()[0].vertices[0].rhw > 0;
    // In front of the camera the mesh projects around the viewport's centre.
    const auto& v = a.chunks()[first_is_front ? 0 : 1].vertices;
    EXPECT_GT(v[1].x, v[0].x);
    // The corners at x -10 and 10 lie evenly about the view axis, so their middle is the
    // viewport's centre 512 less the half-pixel shift.
    EXPECT_NEAR((v[0].x + v[1].x) / 2, 511.5f, 0.01f);
    EXPECT_FLOAT_EQ(v[0].rhw, 0.01f);
}

TEST(A3dScene, ACameraNameMissingFromTheMapDrawsWithoutACamera) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    Animation a;
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 1, tex));
    use_camera(a, front_camera(), "main");
    // The key for "main" has to go first, because the new key is also at time 0 and the two would
    // compete.
    a.m_camera_track->clear();
    a.m_camera_track->add_key({"nobody", 0});
    a.get_render_chunks(0.5f);
    EXPECT_EQ(a.current_camera(), nullptr);
    // The name comes from the track and is reported even though no camera was found for it.
    EXPECT_EQ(a.current_camera_name(), "nobody");
    ASSERT_EQ(a.chunks().size(), 1u);
}

TEST(A3dScene, WhichMeshesArePosedAndDrawn) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    Animation a;
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 1, tex));
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 1, {})); // no texture
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 1, tex));
    a.m_meshes.back().material.set_alpha(0);
    a.m_meshes.push_back(quad_mesh(0, 0, 10, 10, 1, tex));
    a.m_meshes.back().visibility.reset(new g::VisibilityController);
    a.m_meshes.back().visibility->m_visibility = 0.5f;
    // A fresh animation's remembered time is -1: nothing is built at -1.
    a.get_render_chunks(-1);
    EXPECT_TRUE(a.chunks().empty());
    // Time 0 differs from the remembered -1, so the chunks are built now. The mesh without a
    // texture and the one with alpha 0 give none, which leaves two of the four.
    a.get_render_chunks(0);
    ASSERT_EQ(a.chunks().size(), 2u);
    // The two depths are equal and may sort either way, so the product is checked: 1 for the plain
    // mesh times 0.5 from the visibility controller.
    EXPECT_FLOAT_EQ(a.chunks()[0].alpha * a.chunks()[1].alpha, 0.5f);
    // The second list is built by its own call and leaves out the same two meshes.
    a.get_render_chunks_ut(0);
    EXPECT_EQ(a.chunks_ut().size(), 2u);
}

TEST(A3dScene, MorphFramesBlendBetweenTheirKeys) {
    Animation a;
    build_scene(a);
    // The texture is set while the mesh still has index 1; the erase on the next line moves it to
    // index 0. A mesh without a texture would get no chunk.
    a.m_meshes[1].material.first_map().set_texture(texture_image(4, 4, 0xFF0000FF));
    a.m_meshes.erase(a.m_meshes.begin());
    a.get_render_chunks(0.5f);
    ASSERT_EQ(a.chunks().size(), 1u);
    // The tip rises from model y -580 to -380: halfway -480, screen 480 - 0.5.
    EXPECT_FLOAT_EQ(a.chunks()[0].vertices[2].y, 479.5f);
    a.get_render_chunks(7);
    EXPECT_FLOAT_EQ(a.chunks()[0].vertices[2].y, 379.5f) << "after the last key, the last frame";
}

TEST(A3dScene, DurationLoopingAndNamedObjects) {
    Animation a;
    EXPECT_EQ(a.duration(), 0);
    a.m_meshes.push_back(quad_mesh(0, 0, 1, 1, 0, {}));
    a.m_meshes.back().transformation.set_from(2);
    a.m_meshes.back().transformation.set_to(2);
    EXPECT_EQ(a.duration(), 0) << "a range [2, 2] does not count";
    EXPECT_FALSE(a.is_looped());
    a.m_meshes.back().transformation.set_to(3.5f);
    a.m_meshes.back().transformation.m_loop_mode = g::Controller::loop_ping_pong;
    // The duration is the time at which the key range ends, not its length: [2, 3.5] gives 3.5,
    // not 1.5.
    EXPECT_EQ(a.duration(), 3.5f);
    EXPECT_TRUE(a.is_looped());
    // An unknown name gives the identity, so a caller can multiply by the result without checking
    // first.
    const math::Matrix4<float> none = a.get_object_transformation("nothing", 1);
    EXPECT_TRUE(none == math::Matrix4<float>::identity());
    g::TransformationController object;
    object.m_position = {5, 7, 0};
    object.set_from(0);
    object.set_to(0);
    a.m_named_objects["hand"] = object;
    const math::Matrix4<float> hand = a.get_object_transformation("hand", 0);
    EXPECT_FLOAT_EQ(hand.m[3][0], 5);
    EXPECT_FLOAT_EQ(hand.m[3][1], -7) << "y flipped to the screen";
}

TEST(A3dScene, TexturesByNameSeeOnlyTheFirstMapWithoutAList) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    auto other = texture_image(4, 4, 0xFF000000);
    Animation a;
    a.m_meshes.push_back(quad_mesh(0, 0, 1, 1, 0, tex, "Door.PNG"));
    a.m_meshes.back().material.second_map().set_name("glow.png");
    a.m_meshes.back().material.second_map().set_texture(other);
    a.m_meshes.push_back(quad_mesh(0, 0, 1, 1, 0, tex, "frames"));
    a.m_meshes.back().material.first_map().add_name("f0.png");
    a.m_meshes.back().material.first_map().add_name("f1.png");
    // The second map does hold a texture called "glow.png", but the lookup does not look there.
    EXPECT_FALSE(a.texture("glow"));
    EXPECT_EQ(a.texture("door"), tex);
    // Case is ignored, and a name without an extension matches whatever extension the map has. An
    // extension that is given must match: "door.jpg" does not find "Door.PNG", while "DOOR" does.
    EXPECT_FALSE(a.set_texture("door.jpg", other));
    EXPECT_TRUE(a.set_texture("DOOR", other));
    EXPECT_EQ(a.texture("door.png"), other);
    // Adding names turns the map into a list, and such a map is passed over both under its frames'
    // names and under its own.
    EXPECT_FALSE(a.set_texture("f0.png", other));
    EXPECT_FALSE(a.set_texture("frames", other));
}

TEST(A3dDraw, TheColourRuleAndTheModeFilter) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    Animation a;
    a.m_meshes.push_back(quad_mesh(0, -10, 10, 0, 1, tex));
    a.m_meshes.back().material.set_diffuse_color({200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1});
    a.m_meshes.push_back(quad_mesh(20, -10, 30, 0, 1, tex));
    a.m_meshes.back().material.set_draw_mode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    CountingImage dest;
    dest.Create(40, 20);
    Sexy::Graphics g(&dest);
    // Each channel is the material's colour times the draw colour over 255: red is 200 * 128 / 255
    // = 100.4, cut to 100, while 100 and 50 are multiplied by 1. The last argument, 0, leaves out
    // the additive quad, so the pixel at x = 25 stays 0.
    a.render(g, math::Matrix4<float>::identity(), 0, 128, 255, 255, 255, -1, 0);
    ASSERT_EQ(dest.calls, 1) << "the filter keeps the normal material only";
    EXPECT_EQ(dest.colors[0], Sexy::Color(100, 100, 50, 255));
    EXPECT_EQ(pixel(dest, 5, 5) & 0xFFFFFF, 0x646432u);
    EXPECT_EQ(pixel(dest, 25, 5), 0u);
    // Draw colour alpha 0 draws nothing; the graphics state comes back as it was.
    dest.calls = 0;
    // A mode that neither material uses is set beforehand, so the check after the call shows that
    // render puts the caller's state back.
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_MULTIPLY);
    a.render(g, math::Matrix4<float>::identity(), 0, 255, 255, 255, 0, -1, -1);
    EXPECT_EQ(dest.calls, 0);
    EXPECT_EQ(g.GetDrawMode(), Sexy::Graphics::DRAWMODE_MULTIPLY);
    EXPECT_FALSE(g.GetColorizeImages());
}

TEST(A3dDraw, ColoursOutsideTheirRangeAreKeptToIt) {
    Material m;
    // Converting a float outside the int range is undefined in C++, so the bounds must be applied
    // before the cast. NaN fails every comparison and would slip through a plain pair of limit
    // tests; it is expected to become 0.
    m.set_diffuse_color({1e30f, -5, std::nanf(""), 1});
    EXPECT_EQ(m.diffuse_color(), Sexy::Color(255, 0, 0, 255));
    ByteStream in(le32(0) + le32(300) + le32(-1) + le32(2000000000));
    Sexy::Color c;
    read_color(*in, c);
    EXPECT_EQ(c, Sexy::Color(255, 0, 255, 255));
}

TEST(A3dDraw, BatchesFollowTexturesAndTheirSides) {
    struct Case {
        const char* what;
        int width_a, width_b;
        bool same_texture;
        int calls;
    } cases[] = {
        {"one power-of-two texture", 4, 4, true, 1},
        {"two textures", 4, 4, false, 2},
        {"a texture 100 wide", 100, 100, true, 2},
    };
    // Neighbouring chunks share one draw call only if they have the same texture and its sides are
    // powers of two. With a width of 100 each quad is drawn by itself, even though the texture is
    // shared.
    for (const Case& c : cases) {
        auto ta = texture_image(c.width_a, 4, 0xFFFFFFFF);
        auto tb = c.same_texture ? ta : texture_image(c.width_b, 4, 0xFFFFFFFF);
        Animation a;
        a.m_meshes.push_back(quad_mesh(0, -10, 10, 0, 2, ta));
        a.m_meshes.push_back(quad_mesh(20, -10, 30, 0, 1, tb));
        CountingImage dest;
        dest.Create(64, 64);
        Sexy::Graphics g(&dest);
        a.render(g, math::Matrix4<float>::identity(), 0, 255, 255, 255, 255, -1, -1);
        EXPECT_EQ(dest.calls, c.calls) << c.what;
    }
}

TEST(A3dDraw, OffScreenBatchesAndOversizedChunksAreNotDrawn) {
    auto tex = texture_image(4, 4, 0xFFFFFFFF);
    auto other = texture_image(8, 8, 0xFFFFFFFF);
    Animation a;
    // The depths 3, 2 and 1 put the mesh with the other texture between the two that share one.
    // That keeps the off-screen quad in a batch of its own, which can be skipped whole.
    a.m_meshes.push_back(quad_mesh(500, -10, 510, 0, 3, tex)); // right of the destination
    a.m_meshes.push_back(quad_mesh(0, -10, 10, 0, 2, other));
    Animation::Mesh big = quad_mesh(0, -10, 10, 0, 1, tex);
    auto& indices = big.static_mesh.indices;
    // The indices are copied first because vector::insert must not be given a range from the
    // vector it is inserting into. The loop then repeats the first triangle until there are 5001.
    const std::vector<std::int32_t> two(indices);
    while (indices.size() < 5001 * 3)
        indices.insert(indices.end(), two.begin(), two.begin() + 3);
    a.m_meshes.push_back(big);
    CountingImage dest;
    dest.Create(64, 64);
    Sexy::Graphics g(&dest);
    a.render(g, math::Matrix4<float>::identity(), 0, 255, 255, 255, 255, -1, -1);
    // Only the middle quad's two triangles arrive: the first batch lies right of x = 64, and the
    // big chunk is one triangle over the limit.
    EXPECT_EQ(dest.triangles, std::vector<int>{2});
    // Exactly 5000 triangles are drawn.
    a.m_meshes.back().static_mesh.indices.resize(5000 * 3);
    // The time is still 0, the one the chunks were last built for, so without this reset the next
    // render would reuse the chunk with 5001 triangles.
    a.reset_times();
    dest.triangles.clear();
    a.render(g, math::Matrix4<float>::identity(), 0, 255, 255, 255, 255, -1, -1);
    EXPECT_EQ(dest.triangles, (std::vector<int>{2, 5000}));
}

TEST(A3dDraw, DimensionsAndPixelHits) {
    Animation empty;
    EXPECT_EQ(empty.dimensions(0).x1, 0);
    EXPECT_EQ(empty.get_pixel({1, 1}, 0), 0u);
    auto tex = texture_image(4, 4, 0xFF20C040);
    Animation a;
    a.m_meshes.push_back(quad_mesh(10, -30, 50, -10, 1, tex));
    // Model y from -30 to -10 becomes screen y from 10 to 30, and the half-pixel shift takes both
    // axes down by 0.5.
    const math::Rect box = a.dimensions(0);
    EXPECT_EQ(box.x0, 9.5f);
    EXPECT_EQ(box.y0, 9.5f);
    EXPECT_EQ(box.x1, 49.5f);
    EXPECT_EQ(box.y1, 29.5f);
    // The hit test returns the texel's full ARGB value, and 0 stands for a miss.
    EXPECT_EQ(a.get_pixel({20, 20}, 0), 0xFF20C040u);
    EXPECT_EQ(a.get_pixel({5, 20}, 0), 0u);
    EXPECT_EQ(a.get_pixel({49.5f, 20}, 0), 0u) << "the right edge is outside";
}

// Without the 3D display the screen-space pass draws in place of the model-space one, once; with
// it, memory images draw the model-space pass in software, the same picture.
TEST(A3dDraw, TheModelSpacePassInSoftwareLooksLikeTheScreenSpaceOne) {
    auto tex = texture_image(8, 8, 0);
    // Every texel gets its own colour, with red rising by 4 up to 252 and green falling from 255,
    // so a flipped or shifted picture cannot match by chance.
    for (int i = 0; i < 64; ++i)
        tex->GetBits()[i] = 0xFF000000u | std::uint32_t(i * 4) << 16 | std::uint32_t(255 - i) << 8;
    // The bits were written directly, so the image has to be told that anything derived from the
    // old ones is stale.
    tex->BitsChanged();
    Animation a;
    a.m_render_untransformed = true;
    // On screen x runs from 9.5 to 41.5, which the placement below takes to 14.5 and 62.5: 48
    // pixels for 8 texels.
    a.m_meshes.push_back(quad_mesh(10, -42, 42, -10, 1, tex));
    a.m_meshes[0].material.set_alpha(0.5f); // drawn twice, it would show
    // Edges on half pixels, six pixels a texel.
    const math::Matrix4<float> placement =
        math::scaling_matrix(1.5f, 1.5f, 1.5f) * math::translation_matrix({0.25f, 0.25f, 0});
    // The size of the screen that the model-space pass projects onto.
    auto picture = [&](bool model_space) {
        // Each run draws into a new image, so nothing from an earlier pass can show in the
        // comparison.
        auto image = make_image(1024, 768);
        Sexy::Graphics g(image.get());
        if (model_space)
            a.render(g, placement, 0, 255, 255, 255, 255, -1, -1);
        else
            a.render_t(g, placement, 0, 255, 255, 255, 255, -1, -1);
        return bits_of(*image);
    };
    const std::vector<std::uint32_t> screen_space = picture(false);
    // Half of 255 is cut to 127. A second pass over the same pixel would raise the alpha above
    // that.
    EXPECT_EQ(screen_space[30 * 1024 + 30] >> 24, 127u);
    EXPECT_EQ(picture(true), screen_space) << "no 3D display";
    // The app object is not passed to the lambda; its existence and its mIs3D flag are what change
    // the last run. It must stay below the check without a 3D display.
    Sexy::SexyAppBase app;
    app.mIs3D = true;
    EXPECT_EQ(picture(true), screen_space) << "on the 3D display";
}

} // namespace
} // namespace tarvo::test
