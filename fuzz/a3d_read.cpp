// Reads .a3d animations and .snd sound lists from arbitrary bytes, then poses, builds the
// chunks of and draws every animation that reads, at a few times, into a small memory image.
// The first byte chooses: bit 0 a sound list instead of an animation, bit 1 no exceptions
// (the readers must stop on the failed state alone), bit 2 no stream header.
#include "animation/Animation.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <exception>

namespace {

using namespace tarvo;
using popcap::a3d::Animation;

boost::shared_ptr<Sexy::MemoryImage> texture() {
    static boost::shared_ptr<Sexy::MemoryImage> image = [] {
        boost::shared_ptr<Sexy::MemoryImage> made(new Sexy::MemoryImage());
        made->Create(4, 4);
        for (int i = 0; i < 16; ++i)
            made->GetBits()[i] = 0xFF808080u;
        made->BitsChanged();
        return made;
    }();
    return image;
}

void exercise(Animation& animation) {
    for (Animation::Mesh& mesh : animation.m_meshes)
        mesh.material.first_map().set_texture(texture());
    Sexy::MemoryImage canvas;
    canvas.Create(32, 32);
    for (float t : {0.0f, 0.5f, 1.7f}) {
        animation.get_render_chunks(t);
        animation.get_render_chunks_ut(t);
        Sexy::Graphics g(&canvas);
        animation.render_t(g, math::Matrix4<float>::identity(), t, 255, 255, 255, 255, -1, -1);
        animation.get_pixel({1, 1}, t);
    }
    animation.duration();
    animation.is_looped();
    animation.get_object_transformation("a", 0.25f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t control = data[0];
    io::MemBuf memory;
    memory.sputn(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    memory.pubseekpos(0, std::ios_base::in);
    Animation animation;
    {
        io::IStream in(&memory);
        try {
            in.exceptions((control & 2) ? 0 : io::default_exception_mask);
            if (!(control & 4))
                in.read_header();
            if (control & 1)
                animation.read_sounds(in);
            else
                popcap::a3d::read_animation(in, animation, "fuzz.a3d");
        } catch (const std::exception&) {
            return 0;
        }
    }
    if (!(control & 1))
        exercise(animation);
    return 0;
}
