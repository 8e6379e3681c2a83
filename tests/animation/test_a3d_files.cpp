// .a3d files and sound lists: what the writers write reads back field for field, older
// versions read with their defaults, bad meshes are dropped, and the texture cache counts.
#include "tests/support/A3dFixture.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"
#include "tests/support/TempFolder.h"

#include "animation/LoadAnimation.h"
#include "animation/TextureCache.h"
#include "animation/TextureControllers.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

namespace tarvo::test {
namespace {

using namespace popcap::a3d;

// The bytes a writer produces, for composing older records by hand.
std::string bytes_of(const std::function<void(io::OStream&)>& write) {
    // The result is spliced into the middle of hand-made records, so it has to be just the bytes
    // of the one writer.
    MemoryStreams s;
    write(*s.out);
    return s.bytes();
}

// The stored form of a string: a four-byte length, then the characters without a terminator.
// "door" takes 8 bytes.
std::string string_field(const std::string& text) {
    return le32(std::int32_t(text.size())) + text;
}

void expect_same_vertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    // A failed ASSERT leaves only this helper, not the calling test. It is here to keep the loop
    // from indexing past the end of b.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
        EXPECT_EQ(a[i].position.z, b[i].position.z);
        EXPECT_EQ(a[i].u, b[i].u);
        EXPECT_EQ(a[i].v, b[i].v);
        EXPECT_EQ(a[i].color, b[i].color);
    }
}

// Takes a scene and its sound list through files and compares the loaded result with a second
// scene built in memory by build_scene. Floats are compared exactly where they are only stored and
// read back.
TEST(A3dFiles, WrittenSceneAndSoundListLoadBackFieldForField) {
    TempFolder dir;
    FakeSounds sounds;
    // Has to exist before the load: the sound "chime" is looked for as "chime_0" beside the scene.
    dir.write("chime_0.wav", "RIFF");
    const std::string path = write_scene(dir.path());
    Animation expected;
    build_scene(expected);

    AnimationPtr a = load_animation(path, texture_missing_log);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->m_meshes.size(), 2u);
    for (std::size_t m = 0; m < 2; ++m) {
        const Animation::Mesh& got = a->m_meshes[m];
        const Animation::Mesh& want = expected.m_meshes[m];
        expect_same_vertices(got.static_mesh.vertices, want.static_mesh.vertices);
        EXPECT_EQ(got.static_mesh.indices, want.static_mesh.indices);
        EXPECT_EQ(got.static_mesh.centre.x, want.static_mesh.centre.x);
        ASSERT_EQ(got.morph.m_frames.size(), want.morph.m_frames.size());
        for (std::size_t f = 0; f < got.morph.m_frames.size(); ++f)
            expect_same_vertices(got.morph.m_frames[f], want.morph.m_frames[f]);
        EXPECT_EQ(got.morph.m_indices, want.morph.m_indices);
        EXPECT_EQ(got.morph.m_frame_centres.size(), want.morph.m_frame_centres.size());
        EXPECT_EQ(got.morph.m_frame_track.m_keys.size(), want.morph.m_frame_track.m_keys.size());
        EXPECT_EQ(got.morph.m_controllers.size(), want.morph.m_controllers.size());
        EXPECT_EQ(got.material.alpha(), want.material.alpha());
        EXPECT_EQ(got.material.diffuse_color(), want.material.diffuse_color());
        EXPECT_EQ(got.material.draw_flag(), want.material.draw_flag());
        EXPECT_EQ(got.material.first_map().name(), want.material.first_map().name());
        EXPECT_TRUE(got.material.first_map().texture()) << "bound through the cache";
        EXPECT_EQ(got.depth_bias, want.depth_bias);
    }
    // The track is held by pointer, so it is asserted before the next line goes through it.
    ASSERT_TRUE(a->m_meshes[0].transformation.m_position_track);
    EXPECT_EQ(a->m_meshes[0].transformation.m_position_track->m_keys.size(), 2u);
    EXPECT_TRUE(a->has_object("marker"));
    EXPECT_FLOAT_EQ(a->duration(), 1);

    ASSERT_EQ(a->m_sounds.size(), 1u);
    EXPECT_EQ(a->m_sounds[0]->name, "chime");
    EXPECT_FLOAT_EQ(a->m_sounds[0]->start, 0.25f);
    EXPECT_FLOAT_EQ(a->m_sounds[0]->stop, 0.75f);
    EXPECT_TRUE(a->m_sounds_looped);
    EXPECT_EQ(a->m_sounds[0]->loaded_sound_ids, std::vector<std::int32_t>{1});
    // Drops the only reference, so the animation's destructor runs here. The two checks below need
    // that: the sound's id must be given back and the texture's count must fall to 0.
    a.reset();
    EXPECT_EQ(sounds.unloaded, std::vector<std::int32_t>{1});
    // The cache key is the texture name without its extension plus the folder with its closing
    // slash.
    EXPECT_EQ(TextureCache::instance().count("quad", dir.path() + "/"), 0);
}

TEST(A3dFiles, CamerasAndTheirTrackRoundTrip) {
    Animation a;
    auto camera = boost::shared_ptr<Camera>(new Camera);
    camera->m_viewport = {0, 0, 640, 480};
    camera->set_fov(1.0f);
    camera->m_near = 2;
    camera->m_far = 500;
    a.m_cameras["front"] = camera;
    a.m_cameras["again"] = camera; // one stored camera, referenced twice
    a.m_camera_track.reset(new Animation::CameraTrack);
    a.m_camera_track->add_key({"front", 0});
    a.m_render_untransformed = true;
    MemoryStreams s;
    write_animation(*s.out, a);
    Animation b;
    read_animation(s.reader(), b);
    ASSERT_EQ(b.m_cameras.size(), 2u);
    // Compares addresses, not contents: two equal cameras read separately would fail here.
    EXPECT_EQ(b.m_cameras["front"], b.m_cameras["again"]);
    EXPECT_EQ(b.m_cameras["front"]->m_viewport.x1, 640);
    EXPECT_FLOAT_EQ(b.m_cameras["front"]->second_angle(), 0.67f);
    EXPECT_EQ(b.m_cameras["front"]->m_far, 500);
    ASSERT_TRUE(b.m_camera_track);
    // The only key lies at time 0, and its value holds for later times such as 3.
    EXPECT_EQ(b.m_camera_track->value(3), "front");
    EXPECT_TRUE(b.m_render_untransformed);
}

// The pieces older records are made of.
std::string empty_controllers() {
    // A controller list is stored as its count first, so zero alone is a complete empty list.
    return le32(0);
}
std::string transformation_body() {
    return bytes_of([](io::OStream& o) { g::TransformationController().write(o); });
}
// Version 0, no indices, a vertex count, then 28 bytes for each vertex, of which only x varies. No
// centre is stored, so the reader has to work it out from the positions.
std::string static_geometry_v0(const std::vector<float>& xs) {
    std::string s = le32(0) + le32(0) + le32(std::int32_t(xs.size()));
    for (float x : xs)
        s += le32(0) + f32(x) + f32(0) + f32(0) + f32(0) + f32(0) + le32(0);
    return s;
}
// Builds a material record of the given version, each version appending to the fields of the one
// before. Version 3 adds no bytes: it differs from 2 only in how the reader treats the stored draw
// mode. The order of the steps is the record's layout, so moving one shifts everything after it.
std::string material_v(int version, std::int32_t draw_mode) {
    std::string s = le32(version) + string_field("skin.png") + f32(0.5f);
    if (version >= 1)
        s += le32(draw_mode);
    if (version >= 2)
        s += le32(0);
    s += empty_controllers();
    if (version >= 4)
        s += le32(0) + le32(10) + le32(20) + le32(30);
    if (version >= 5)
        s += u8(0);
    return s;
}
// The same for a mesh: geometry, a zero in the place of the morph geometry, the material and the
// transformation. Version 1 adds the discrete transformation and its flag, version 2 a reference
// to a visibility controller, null here.
std::string mesh_v(int version, const std::string& material) {
    std::string s =
        le32(version) + static_geometry_v0({-2, 4}) + le32(0) + material + transformation_body();
    if (version >= 1)
        s += bytes_of([](io::OStream& o) { g::DiscreteTransformationController().write(o); }) +
             u8(1);
    if (version >= 2)
        s += bytes_of([](io::OStream& o) {
            io::write_shared(o, boost::shared_ptr<g::VisibilityController>());
        });
    return s;
}

TEST(A3dFiles, OlderRecordsReadWithTheirDefaults) {
    {
        // The shortest scene: a version and a mesh count, both zero. What later versions added
        // must come out empty.
        ByteStream in(le32(0) + le32(0));
        Animation a;
        read_animation(*in, a);
        EXPECT_TRUE(a.m_meshes.empty());
        EXPECT_TRUE(a.m_named_objects.empty());
        EXPECT_TRUE(a.m_cameras.empty());
        EXPECT_FALSE(a.m_camera_track);
    }
    {
        // Version 2 stores at most one camera, without a name, behind a presence byte. The reader
        // enters it as "camera_1" and makes a track with a single key for it; with the byte at 0
        // there is no track either.
        const std::string camera = bytes_of([](io::OStream& o) { Camera().write(o); });
        ByteStream with(le32(2) + le32(0) + le32(0) + u8(1) + camera);
        Animation a;
        read_animation(*with, a);
        ASSERT_EQ(a.m_cameras.size(), 1u);
        EXPECT_TRUE(a.m_cameras.count("camera_1"));
        ASSERT_TRUE(a.m_camera_track);
        EXPECT_EQ(a.m_camera_track->m_keys.size(), 1u);
        ByteStream without(le32(2) + le32(0) + le32(0) + u8(0));
        Animation b;
        read_animation(*without, b);
        EXPECT_FALSE(b.m_camera_track);
    }
    // What the record holds against what the material must answer: stored_mode goes into the
    // bytes, mode is expected back.
    struct MaterialCase {
        int version;
        std::int32_t stored_mode, mode;
        bool draw_flag;
        int red;
    };
    // A stored draw mode of 7 is read as 0 in version 2 and kept from version 3 on. The colour
    // comes with version 4, so red is 255 before it and the stored 10 after. The draw flag comes
    // with version 5, where the stored 0 gives false; before that it is true.
    for (const MaterialCase& c :
         {MaterialCase{2, 7, 0, true, 255}, MaterialCase{3, 7, 7, true, 255},
          MaterialCase{4, 1, 1, true, 10}, MaterialCase{5, 1, 1, false, 10}}) {
        ByteStream in(material_v(c.version, c.stored_mode));
        Material m;
        read_material(*in, m);
        // Fails if the reader asks for a field that the record's version does not have yet, since
        // that would run past the end.
        EXPECT_FALSE(in->fail()) << c.version;
        EXPECT_EQ(m.draw_mode(), c.mode) << c.version;
        EXPECT_EQ(m.draw_flag(), c.draw_flag) << c.version;
        EXPECT_EQ(m.diffuse_color().m_red, c.red) << c.version;
        EXPECT_EQ(m.first_map().name(), "skin.png") << c.version;
    }
    // The two versions lie on either side of the discrete transformation: 0 leaves its flag false,
    // 2 reads the stored 1. Neither has a depth bias or a depth object, so both keep the defaults.
    for (int version : {0, 2}) {
        ByteStream in(mesh_v(version, material_v(3, 0)));
        Animation::Mesh mesh;
        EXPECT_TRUE(read_mesh(*in, mesh)) << version;
        EXPECT_FALSE(in->fail());
        EXPECT_EQ(mesh.depth_bias, 0);
        EXPECT_TRUE(mesh.depth_object.empty());
        EXPECT_FALSE(mesh.visibility);
        EXPECT_EQ(mesh.use_discrete_transformation, version >= 1);
        // Version 0 geometry: the middle of the box of x from -2 to 4.
        EXPECT_FLOAT_EQ(mesh.static_mesh.centre.x, 1);
    }
    // The marker -2 before a vector's real count.
    ByteStream marked(le32(0) + le32(-2) + le32(1) + le32(7) + le32(0));
    Animation::StaticMesh geometry;
    read_static_geometry(*marked, geometry);
    // The marker is consumed, 1 is taken as the count, 7 as the index, and the last 0 as the
    // number of vertices.
    EXPECT_EQ(geometry.indices, std::vector<std::int32_t>{7});
}

// A version 5 record keeps one list of controllers for the material and its texture together. The
// reader has to part them: the texture animation goes to the first map, the alpha controller stays
// with the material.
TEST(A3dFiles, TextureControllersOfOldMaterialsMoveToTheFirstMap) {
    MemoryStreams s;
    Material written;
    written.add_controller(Refs<g::Controller>(new TextureAnimationController));
    using Alpha = g::MethodLinearController<Material, float, &Material::set_alpha>;
    written.add_controller(Refs<g::Controller>(new Alpha));
    io::write_pod4(*s.out, std::int32_t(5));
    s.out->write_string("a.png");
    io::write_pod4(*s.out, 1.0f);
    io::write_pod4(*s.out, std::int32_t(0));
    io::write_pod4(*s.out, std::int32_t(0));
    // The qualified call writes only the controller list, in the place material_v gives to its
    // empty one.
    written.g::ControlledObj::write(*s.out);
    write_color(*s.out, Sexy::Color(1, 2, 3));
    io::write_pod1(*s.out, true);
    Material m;
    read_material(s.reader(), m);
    ASSERT_EQ(m.m_controllers.size(), 1u);
    // The sizes are asserted first, as the index would be out of range otherwise; the cast then
    // tells which of the two controllers ended up here.
    EXPECT_TRUE(dynamic_cast<Alpha*>(m.m_controllers[0].get()));
    ASSERT_EQ(m.first_map().m_controllers.size(), 1u);
    EXPECT_TRUE(dynamic_cast<TextureAnimationController*>(m.first_map().m_controllers[0].get()));
}

TEST(A3dFiles, SoundListsOfEveryVersion) {
    // Version 0: start time to name; a start met twice keeps its first entry.
    ByteStream v0(le32(0) + le32(2) + f32(1) + string_field("first") + f32(1) +
                  string_field("second") + u8(1));
    Animation a;
    a.read_sounds(*v0);
    // Both entries start at 1, so they share a key and the second is passed over.
    ASSERT_EQ(a.m_sounds.size(), 1u);
    EXPECT_EQ(a.m_sounds[0]->name, "first");
    EXPECT_TRUE(a.m_sounds_looped);
    // Version 2 records have no stop time: the sound plays out.
    const std::string record_v2 = le32(2) + string_field("door") + f32(0.5f) + u8(1) + u8(0);
    // A list is its version, a count, the records and a last byte for looping the whole list,
    // which is apart from the looped flag inside a record.
    ByteStream v2(le32(2) + le32(1) + record_v2 + u8(0));
    Animation b;
    b.read_sounds(*v2);
    ASSERT_EQ(b.m_sounds.size(), 1u);
    EXPECT_EQ(b.m_sounds[0]->stop, 0);
    EXPECT_TRUE(b.m_sounds[0]->looped);
    EXPECT_FALSE(b.m_sounds[0]->fade_in);
    // Version 1: the name from the record, the start from the key.
    ByteStream v1(le32(1) + le32(1) + f32(3) + record_v2 + u8(0));
    Animation c;
    c.read_sounds(*v1);
    ASSERT_EQ(c.m_sounds.size(), 1u);
    EXPECT_EQ(c.m_sounds[0]->name, "door");
    // The key's 3 wins over the 0.5 inside the record.
    EXPECT_EQ(c.m_sounds[0]->start, 3);
    // The record does say looped, as the version 2 list above shows, but a version 1 list does not
    // take it over.
    EXPECT_FALSE(c.m_sounds[0]->looped);
}

class A3dValidation : public LogFixture {};

TEST_F(A3dValidation, BadMeshesAreDroppedAndNamedWithTheFile) {
    start_logging("[!] =*\n[*] e=* w=*\n");
    // The quad has four vertices, 0 to 3, and its indices form whole triangles. Each case below
    // spoils a copy of it in one respect.
    auto good = quad_mesh(0, 0, 1, 1, 0, {});
    struct Case {
        const char* what;
        std::function<void(Animation::Mesh&)> spoil;
    };
    // Index 4 is the first one past the vertices, and one index less leaves a triangle incomplete.
    // The morph cases clear the static indices, so that the mesh is judged by its morph data.
    const std::vector<Case> cases = {
        {"index past the vertices", [](Animation::Mesh& m) { m.static_mesh.indices[4] = 4; }},
        {"negative index", [](Animation::Mesh& m) { m.static_mesh.indices[0] = -1; }},
        {"part of a triangle", [](Animation::Mesh& m) { m.static_mesh.indices.pop_back(); }},
        {"infinite position",
         [](Animation::Mesh& m) { m.static_mesh.vertices[1].position.x = 1.0f / 0.0f; }},
        {"morph frames of two sizes",
         [](Animation::Mesh& m) {
             m.static_mesh.indices.clear();
             // One vertex in the first frame and none in the second. The centres are sized to
             // match the frames, which leaves the unequal frames as the only defect.
             m.morph.m_frames = {{vertex(0, 0, 0, 0, 0)}, {}};
             m.morph.m_frame_centres.resize(2);
             m.morph.m_indices = {0, 0, 0};
         }},
        {"frame number past the frames",
         [](Animation::Mesh& m) {
             m.static_mesh.indices.clear();
             m.morph.m_frames = {{vertex(0, 0, 0, 0, 0)}};
             m.morph.m_frame_centres.resize(1);
             m.morph.m_indices = {0, 0, 0};
             // The track asks for frame 3 while frame 0 is the only one.
             m.morph.m_frame_track.m_keys.insert({3, 0});
         }},
    };
    // The bad mesh stands between two good ones: the third is read properly only if the dropped
    // one was first consumed to its last byte.
    for (const Case& c : cases) {
        Animation written;
        written.m_meshes.push_back(good);
        Animation::Mesh bad = good;
        c.spoil(bad);
        written.m_meshes.push_back(bad);
        written.m_meshes.push_back(good);
        MemoryStreams s;
        write_animation(*s.out, written);
        Animation back;
        read_animation(s.reader(), back, "data/anim/broken.a3d");
        // A dropped mesh is not a stream error, so reading goes on and the load succeeds with the
        // other two.
        EXPECT_FALSE(s.in->fail()) << c.what;
        EXPECT_EQ(back.m_meshes.size(), 2u) << c.what;
    }
    // Meshes are numbered from 0 in the report, so the middle one is 1.
    EXPECT_NE(log_text().find("data/anim/broken.a3d: mesh 1 dropped"), std::string::npos)
        << log_text();
}

// A controller that counts its live instances.
class CountedController : public g::Controller {
public:
    CountedController() { ++live; }
    // Copies have to be counted too, because the destructor counts down for them as well.
    CountedController(const CountedController& other) : g::Controller(other) { ++live; }
    ~CountedController() override { --live; }
    void write(io::OStream& out) const override {
        g::Controller::write(out);
        io::write_pod4(out, std::int32_t(7));
    }
    // The value is not used, but its four bytes must be consumed, or the next item in the stream
    // would start inside this one.
    void read(io::IStream& in) override {
        g::Controller::read(in);
        std::int32_t value = 0;
        io::read_pod4(in, value);
    }
    void update(float) override {}
    static int live;
};
int CountedController::live = 0;
// Registers the class for reading by its stored name while statics are initialised, so before a
// test runs.
Factory<CountedController> g_counted_factory("class tarvo::test::CountedController");

// The input ends inside a controller's body, when the object already exists but belongs to no list
// yet. The live count shows whether the reader let go of it.
TEST(A3dFiles, AControllerWhoseBodyIsCutShortIsFreed) {
    MemoryStreams s;
    {
        Material written;
        written.add_controller(Refs<g::Controller>(new CountedController));
        written.g::ControlledObj::write(*s.out);
    }
    ASSERT_EQ(CountedController::live, 0);
    const std::string bytes = s.bytes();
    // Two bytes less cut into the closing four-byte number of the controller, so its base part is
    // still read in full.
    ByteStream in(bytes.substr(0, bytes.size() - 2));
    // With the exception mask empty a short read sets the fail state, which the test looks at, and
    // throws nothing.
    in->exceptions(0);
    {
        Material read;
        read.g::ControlledObj::read(*in);
        EXPECT_TRUE(in->fail());
        EXPECT_TRUE(read.m_controllers.empty());
    }
    EXPECT_EQ(CountedController::live, 0);
}

// The stream holds a controller whose record has another controller stored as its target. After
// reading, the target pointer must be null and nothing of the stored target may stay alive.
TEST(A3dFiles, AStoredControllerTargetIsNotKept) {
    MemoryStreams s;
    {
        CountedController target;
        // A controller record written by hand field by field, because the target has to be stored
        // in it as an object. The closing 7 is the number that CountedController adds to the base
        // record.
        io::write_pod1(*s.out, std::uint8_t(0x02));
        io::write_pod1(*s.out, std::uint8_t(0xFF));
        io::write_pod1(*s.out, true);
        io::write_pod1(*s.out, false);
        io::write_object(*s.out, &target);
        for (int i = 0; i < 5; ++i)
            io::write_pod4(*s.out, std::int32_t(0));
        io::write_pod4(*s.out, std::int32_t(7));
    }
    ASSERT_EQ(CountedController::live, 0);
    {
        CountedController read;
        read.read(s.reader());
        EXPECT_FALSE(s.in->fail());
        EXPECT_EQ(read.m_target, nullptr);
        // The input stream may still hold the target it created. It outlives this scope, so it has
        // to go before the count below is taken.
        s.in.reset();
    }
    EXPECT_EQ(CountedController::live, 0);
}

TEST(A3dFiles, ADroppedMeshKeepsAliveWhatItSharedWithKeptOnes) {
    // A file in which the visibility controller of a dropped mesh also animates the material
    // of a kept one.
    boost::shared_ptr<g::VisibilityController> shared(new g::VisibilityController);
    Animation::Mesh bad = quad_mesh(0, 0, 1, 1, 0, {});
    // The quad has no vertex 9, so validation drops this mesh.
    bad.static_mesh.indices[0] = 9;
    bad.visibility = shared;
    const Animation::Mesh kept = quad_mesh(0, 0, 1, 1, 0, {});
    MemoryStreams s;
    io::OStream& out = *s.out;
    io::write_pod4(out, std::int32_t(4));
    io::write_pod4(out, std::int32_t(2));
    // The bad mesh comes first, so the shared controller's body is stored with the mesh that will
    // be dropped. The kept one further down only refers back to it.
    write_mesh(out, bad);
    // The kept mesh is written by hand from here, since its material has to list a controller
    // owned elsewhere. The order is both geometries, the material, both transformations with their
    // flag, the visibility, the depth bias and the depth object.
    io::write_pod4(out, std::int32_t(3));
    write_static_geometry(out, kept.static_mesh);
    write_morph_geometry(out, kept.morph);
    // The material record starts here. It has one controller in its list, followed by the colour,
    // the draw flag and two maps.
    io::write_pod4(out, std::int32_t(6));
    io::write_pod4(out, 1.0f);
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, std::int32_t(1));
    // The same address as the visibility controller of the bad mesh, which is what makes the two
    // one object when read.
    io::write_object(out, shared.get());
    write_color(out, Sexy::Color(255, 255, 255));
    io::write_pod1(out, true);
    write_map(out, Map());
    write_map(out, Map());
    kept.transformation.write(out);
    kept.discrete_transformation.write(out);
    io::write_pod1(out, false);
    io::write_shared(out, boost::shared_ptr<g::VisibilityController>());
    io::write_pod4(out, std::int32_t(0));
    out.write_string("");
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, std::int32_t(0));
    io::write_shared(out, boost::shared_ptr<Animation::CameraTrack>());
    io::write_pod1(out, false);
    Animation a;
    read_animation(s.reader(), a);
    s.in.reset(); // the stream's tables no longer hold anything
    shared.reset();
    ASSERT_EQ(a.m_meshes.size(), 1u);
    ASSERT_EQ(a.m_meshes[0].material.m_controllers.size(), 1u);
    // Nothing in this test binds textures, so the kept mesh gets its picture by hand before it is
    // asked for chunks.
    a.m_meshes[0].material.first_map().set_texture(texture_image(4, 4, 0xFFFFFFFF));
    a.get_render_chunks(0.5f); // updates the shared controller
    EXPECT_EQ(a.chunks().size(), 1u);
}

TEST(A3dFiles, CountsBeyondTheBytesLeftFailWithoutAllocating) {
    // Two billion vertices promised by a file of a few bytes.
    ByteStream in(le32(1) + le32(0) + le32(0x7FFFFFF0));
    // Again no exceptions, so that the failure can be read from the stream's state.
    in->exceptions(0);
    Animation::StaticMesh mesh;
    read_static_geometry(*in, mesh);
    EXPECT_TRUE(in->fail());
    // The count has to be compared with the bytes left before the vector is resized; 0x7FFFFFF0 is
    // 2147483632 vertices.
    EXPECT_TRUE(mesh.vertices.empty());
}

class A3dTextureCache : public LogFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, as the logging started next builds on it.
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=*\n");
    }
    // Maps naming the texture, bound in folder.
    static boost::shared_ptr<Animation> animation_naming(const std::vector<std::string>& names,
                                                         const std::string& folder, int mode) {
        boost::shared_ptr<Animation> a(new Animation);
        for (const std::string& n : names)
            a->m_meshes.push_back(quad_mesh(0, 0, 1, 1, 0, {}, n));
        // Binding walks the meshes, so they must all be in place. Each map found in the cache adds
        // one to its entry's count, and destroying the animation takes it back.
        a->bind_textures({}, folder, mode);
        return a;
    }
};

TEST_F(A3dTextureCache, SharedEntriesCountTheirMaps) {
    TempFolder files;
    ImageLib::Image img(4, 4);
    ASSERT_TRUE(ImageLib::WritePNGImage(files / "wood.png", &img));
    const std::string folder = files.path() + "/";
    TextureCache& cache = TextureCache::instance();
    // The cache is one instance for the whole process, so the end is compared with this size and
    // not with zero.
    const std::size_t before = cache.size();
    auto first = animation_naming({"wood.png"}, folder, texture_missing_log);
    auto second = animation_naming({"wood.tga"}, folder, texture_missing_log);
    // The extension is not part of the key: "wood.png" and "wood.tga" meet in one entry, counted
    // twice.
    EXPECT_EQ(cache.count("wood", folder), 2);
    EXPECT_EQ(first->m_meshes[0].material.first_map().texture(),
              second->m_meshes[0].material.first_map().texture());
    // Keys keep their letter case.
    auto upper = animation_naming({"WOOD.png"}, folder, texture_missing_quiet);
    // Quiet mode enters a texture whether or not its file is found, so this holds on file systems
    // that tell letter case apart and on those that do not.
    EXPECT_EQ(cache.count("WOOD", folder), 1);
    // One of two users goes and the entry stays for the other; it leaves the cache with the last
    // one.
    first.reset();
    EXPECT_EQ(cache.count("wood", folder), 1);
    second.reset();
    upper.reset();
    EXPECT_EQ(cache.size(), before);
}

TEST_F(A3dTextureCache, MissingTexturesByMode) {
    TempFolder files;
    const std::string folder = files.path() + "/";
    TextureCache& cache = TextureCache::instance();
    // Quiet: entered once with an empty image; nothing reported.
    auto quiet1 = animation_naming({"none.png"}, folder, texture_missing_quiet);
    auto quiet2 = animation_naming({"none.png"}, folder, texture_missing_quiet);
    // Both animations share the empty entry, so a missing texture is counted like a found one.
    EXPECT_EQ(cache.count("none", folder), 2);
    EXPECT_TRUE(boxes.empty());
    quiet1.reset();
    quiet2.reset();
    // Box: shown on every load, after the cache lock is released (another thread's lookup
    // finishes while the box is up), and nothing is cached.
    bool lookup_finished_during_box = false;
    // Runs in place of the message box, while the load is waiting for an answer. The lookup needs
    // a thread of its own, because the question is whether another thread can get at the cache
    // meanwhile.
    box_answer = [&](const os::MessageBoxRequest&) {
        auto lookup = std::async(std::launch::async, [&] { return cache.size(); });
        // The wait is bounded: a lookup blocked by a held lock shows up as a timeout and leaves
        // the flag false.
        lookup_finished_during_box =
            lookup.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        return int(os::id_ok);
    };
    auto boxed1 = animation_naming({"gone.png"}, folder, texture_missing_box);
    auto boxed2 = animation_naming({"gone.png"}, folder, texture_missing_box);
    // Two loads give two boxes, which shows that the first miss was not remembered.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "File :" + folder + "gone not found!");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_TRUE(lookup_finished_during_box);
    EXPECT_EQ(cache.count("gone", folder), 0);
    // Off the main thread no box: the report goes to the log.
    std::thread([&] { animation_naming({"far.png"}, folder, texture_missing_box); }).join();
    // Still the two boxes from before. The thread was joined first, so its report is already in
    // the log.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_NE(log_text().find("far not found!"), std::string::npos);
}

// A name that leaves the animation's folder is never looked up, even where a file answers to
// it; otherwise it is missing like any other texture of its mode.
TEST_F(A3dTextureCache, ANameLeavingTheFolderIsMissingWithoutALookup) {
    TempFolder files;
    ImageLib::Image img(4, 4);
    ASSERT_TRUE(ImageLib::WritePNGImage(files / "outside.png", &img));
    // The folder has to exist for "../outside.png" to lead to the picture one level up. Without it
    // the texture could be missing for a plainer reason.
    std::filesystem::create_directories(files / "anim");
    const std::string folder = files.path() + "/anim/";
    const std::string name = "../outside.png";
    TextureCache& cache = TextureCache::instance();
    {
        // Quiet: remembered with an empty image, counted per map, and not reported.
        auto quiet1 = animation_naming({name}, folder, texture_missing_quiet);
        auto quiet2 = animation_naming({name}, folder, texture_missing_quiet);
        EXPECT_FALSE(quiet1->m_meshes[0].material.first_map().texture());
        EXPECT_EQ(cache.count(name, folder), 2);
        // Nothing may be logged up to this point, so the single report counted further down
        // belongs to the logging mode.
        EXPECT_EQ(log_count("not found"), 0u) << log_text();
    }
    // The scope has destroyed both animations, and the empty entry went with its last map.
    EXPECT_EQ(cache.count(name, folder), 0);
    // Logging mode reports it and remembers nothing.
    auto logged = animation_naming({name}, folder, texture_missing_log);
    EXPECT_FALSE(logged->m_meshes[0].material.first_map().texture());
    // The report names the texture as written in the material, less its extension.
    EXPECT_EQ(log_count("File :" + folder + "../outside not found!"), 1u) << log_text();
    EXPECT_EQ(cache.count(name, folder), 0);
}

// Variants of a sound are numbered files, name_0, name_1 and so on, and the search stops at the
// first number without one. A file without a number is found as well, as "Bird_LOOP" shows.
TEST(A3dFiles, SoundFilesAreFoundByNumberUntilTheFirstGap) {
    TempFolder dir;
    FakeSounds sounds;
    Animation a;
    for (const char* name : {"steps", "Bird_LOOP", "silent"}) {
        auto s = boost::shared_ptr<Animation::SoundInfo>(new Animation::SoundInfo);
        s->name = name;
        a.m_sounds.push_back(s);
    }
    {
        // The list is paired with the scene by name, "walk.snd" with "walk.a3d". The scope closes
        // both files before they are read.
        io::OFStream out((dir / "walk.snd").c_str());
        a.write_sounds(out);
        io::OFStream scene((dir / "walk.a3d").c_str());
        write_animation(scene, Animation());
    }
    dir.write("steps_0.wav", "x");
    dir.write("steps_2.ogg", "x");
    dir.write("Bird_LOOP.wav", "x");
    // The paths the fake agrees to load, given without an extension.
    sounds.loadable = {dir / "steps_0", dir / "Bird_LOOP"};
    AnimationPtr loaded = load_animation(dir / "walk.a3d", texture_missing_log);
    ASSERT_TRUE(loaded);
    // "silent" had no file that loads and is gone; the gap at 1 ends the search for steps.
    ASSERT_EQ(loaded->m_sounds.size(), 2u);
    EXPECT_EQ(loaded->m_sounds[0]->loaded_sound_ids.size(), 1u);
    // Neither flag was set on the sounds when they were written. Both come from "_LOOP" in the
    // name, so "steps" is not looped while "Bird_LOOP" is looped and fades in.
    EXPECT_FALSE(loaded->m_sounds[0]->looped);
    EXPECT_TRUE(loaded->m_sounds[1]->looped);
    EXPECT_TRUE(loaded->m_sounds[1]->fade_in);
    // An absent scene gives a null pointer, whereas a damaged one throws.
    EXPECT_FALSE(load_animation(dir / "missing.a3d", texture_missing_log));
}

TEST(A3dFiles, APathWithoutAFolderFindsItsSoundsBesideIt) {
    TempFolder dir;
    FakeSounds sounds;
    write_scene(dir.path());
    dir.write("chime_0.wav", "x");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process. It is put back straight after the load
    // and before the assertions, so that a failed one cannot leave later tests in a folder that is
    // going away.
    std::filesystem::current_path(dir.path());
    AnimationPtr a = load_animation("scene.a3d", texture_missing_quiet);
    std::filesystem::current_path(before);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->m_sounds.size(), 1u);
    // The path stays relative: no folder and no leading slash is put before the name.
    EXPECT_EQ(sounds.loads, std::vector<std::string>{"chime_0"});
}

class A3dSoundList : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=*\n");
    }
};

TEST_F(A3dSoundList, AListWithAJunkHeaderIsDamageNamingTheList) {
    TempFolder files;
    FakeSounds sounds;
    const std::string path = write_scene(files.path());
    files.write("chime_0.wav", "x");
    const std::string good = files.read("scene.snd");
    const std::size_t version_at = 21; // after the stream header's magic and flags
    // Proves that the offset really is the version's before the cases overwrite it; a stream
    // header of another length would stop the test here.
    ASSERT_EQ(good.substr(version_at, 4), le32(3));
    // The second and third lists keep the header and replace only the four version bytes, with -1
    // below the known versions and 9 above them. The records after them stay intact.
    const std::string cases[] = {
        // A stream header cut about: read as a headerless stream, its bytes are the version.
        "za9vo:\xa9\xf2o:xS\xe8rea\xc1\x02\xb6\x88\x1f" + good.substr(version_at),
        good.substr(0, version_at) + le32(-1) + good.substr(version_at + 4),
        good.substr(0, version_at) + le32(9) + good.substr(version_at + 4),
    };
    // The log is not cleared between cases, so the expected total grows by one with each.
    std::size_t records = 0;
    for (const std::string& junk : cases) {
        files.write("scene.snd", junk);
        try {
            load_animation(path, texture_missing_quiet);
            // Notes the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "a junk sound list loaded";
        } catch (const std::exception& e) {
            // The record says what the exception says.
            EXPECT_NE(std::string(e.what()).find(files / "scene.snd"), std::string::npos)
                << e.what();
            // One hit in a log that keeps growing also means that the text differs from case to
            // case.
            EXPECT_EQ(log_count(e.what()), 1u) << log_text();
        }
        EXPECT_EQ(log_count("Cannot read the sound list"), ++records) << log_text();
    }
    // An absent list is no damage: the animation has no sounds and nothing is recorded.
    std::remove((files / "scene.snd").c_str());
    AnimationPtr a = load_animation(path, texture_missing_quiet);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->m_sounds.empty());
    EXPECT_EQ(log_count("Cannot read the sound list"), records);
}

TEST(A3dFiles, ADamagedFileThrowsNamingIt) {
    TempFolder dir;
    const std::string path = write_scene(dir.path());
    std::string bytes = dir.read("scene.a3d");
    // Half of the file still starts with a valid header, so the damage shows only while the scene
    // is being read.
    dir.write("scene.a3d", bytes.substr(0, bytes.size() / 2));
    try {
        load_animation(path, texture_missing_log);
        FAIL() << "a truncated file loaded";
    } catch (const std::exception& e) {
        // The path must be in the exception's own text, since that is what the caller gets.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tarvo::test
