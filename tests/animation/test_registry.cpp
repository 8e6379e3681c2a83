// Every class the animation files name is registered under its stored name and round-trips.
#include "tests/support/Streams.h"

#include "animation/Camera.h"
#include "animation/DiscreteInterpolator.h"
#include "animation/LinearController.h"
#include "animation/LinearInterpolator.h"
#include "animation/Material.h"
#include "animation/MeshMorph.h"
#include "animation/TextureControllers.h"
#include "animation/VisibilityController.h"
#include "base/io/Factory.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {
namespace {

// Runs each name in this table through the class registry and the object streams. A name is looked
// up, its factory makes an object, and that object is written and read back repeatedly under the
// same name. Names are compared as exact strings, so spaces and the words class and struct count.
// Long names are split into adjacent literals, and a comma lost between two entries would join
// them into one. A second test covers track types that have no registration.
const char* const stored_names[] = {
    "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<float> >",
    "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<class "
    "tarvo::math::Vector3<float> > >",
    "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<class "
    "tarvo::math::Quaternion<float> > >",
    "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<struct tarvo::g::RgbaF> >",
    "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearFloatKey>",
    "class tarvo::g::DiscreteInterpolator<struct tarvo::g::DiscreteKey<class "
    "tarvo::math::Vector3<float> > >",
    "class tarvo::g::DiscreteInterpolator<struct tarvo::g::DiscreteKey<class "
    "tarvo::math::Quaternion<float> > >",
    "class tarvo::g::DiscreteInterpolator<struct tarvo::g::DiscreteKey<class "
    "std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> > > >",
    "class tarvo::g::VisibilityController",
    "class tarvo::popcap::a3d::Map",
    "class tarvo::popcap::a3d::Material",
    "class tarvo::popcap::a3d::MeshMorph",
    "class tarvo::popcap::a3d::TextureSequence",
    "class tarvo::popcap::a3d::TextureSwitcher",
    "class tarvo::popcap::a3d::TextureAnimationController",
    "class tarvo::popcap::a3d::TextureTransformationController",
    "class tarvo::popcap::a3d::DiscreteTextureTransformationController",
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Material,float,{public: "
    "void __thiscall tarvo::popcap::a3d::Material::set_alpha(float),0}>",
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Material,struct "
    "tarvo::g::RgbaF,{public: void __thiscall "
    "tarvo::popcap::a3d::Material::set_diffuse_color(struct tarvo::g::RgbaF),0}>",
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::MeshMorph,float,{public: "
    "void __thiscall tarvo::popcap::a3d::MeshMorph::set_morph_time(float),0}>",
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Camera,float,{public: "
    "void __thiscall tarvo::popcap::a3d::Camera::set_fov(float),0}>",
};

TEST(AnimationRegistry, EveryStoredNameRoundTrips) {
    for (const char* name : stored_names) {
        SCOPED_TRACE(name);
        // A failed ASSERT leaves the whole test, so the first unregistered name hides the state of
        // those after it; the trace tells which one it was.
        const AbstractFactory* factory = find_factory(name);
        ASSERT_NE(factory, nullptr);
        // The factory hands back an untyped pointer, and the unique_ptr takes over its deletion.
        std::unique_ptr<io::Object> object(static_cast<io::Object*>(factory->create_obj()));
        EXPECT_STREQ(class_name_of(*object), name);

        // Reading replaces a controller's range by its keys' one: from the first object read
        // on, reading and writing again change nothing.
        std::string previous;
        // Pass 0 writes the object as created, pass 1 the first object read and pass 2 the second.
        // Only the last two outputs are compared, since the first may still hold a range that its
        // keys do not give.
        for (int pass = 0; pass < 3; ++pass) {
            MemoryStreams streams;
            io::write_object(*streams.out, object.get());
            const std::string written = streams.bytes();
            EXPECT_NE(written.find(name), std::string::npos);
            if (pass == 2) {
                EXPECT_EQ(written, previous);
            }
            previous = written;
            io::IStream& in = streams.reader();
            // read_object runs before reset deletes the old object, and the new one becomes the
            // source of the next pass. The streams are made anew in each pass, so the bytes hold
            // one object's output.
            object.reset(in.read_object());
            EXPECT_TRUE(in.good());
            ASSERT_TRUE(object);
            EXPECT_STREQ(class_name_of(*object), name);
        }
    }
}

TEST(AnimationRegistry, EmbeddedTracksHaveNoFactory) {
    for (const std::type_info* type :
         {&typeid(g::LinearInterpolator<g::LinearKey<std::int32_t>>),
          &typeid(g::DiscreteInterpolator<g::DiscreteKey<std::int32_t>>),
          &typeid(g::DiscreteInterpolator<g::DiscreteKey<float>>)})
        EXPECT_STREQ(registered_class_name(*type), "");
}

} // namespace
} // namespace tarvo::test
