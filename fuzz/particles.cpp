// Arbitrary particle files (128 bytes of settings; a short file reads as zeros): the emitter
// runs on them for a few dozen steps, moved and copied, and draws into a small memory image.
// Bytes past the settings steer the run: the number of steps, additive drawing and whether
// the emitter steps once per update. Nothing may crash or be undefined, whatever the floats.
#include "fuzz/FuzzFiles.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "render/ParticleEmitter.h"

namespace {

Sexy::MemoryImage* particle_image() {
    static Sexy::MemoryImage* image = [] {
        auto* made = new Sexy::MemoryImage();
        made->Create(4, 4);
        for (int i = 0; i < 16; ++i)
            made->GetBits()[i] = 0xFFC08040u;
        made->BitsChanged();
        return made;
    }();
    return image;
}

void draw(const tarvo::popcap::ParticleEmitter& emitter) {
    Sexy::MemoryImage canvas;
    canvas.Create(32, 32);
    Sexy::Graphics g(&canvas);
    emitter.draw(&g);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tarvo::popcap::ParticleSettings;
    const std::size_t file_bytes =
        size < ParticleSettings::file_size ? size : ParticleSettings::file_size;
    const std::string path = tarvo::fuzz::scratch_path("effect.par");
    tarvo::fuzz::write_file(path, data, file_bytes);
    const ParticleSettings settings = tarvo::popcap::load_particle_settings(path, particle_image());
    const std::uint8_t* steer = size > file_bytes ? data + file_bytes : nullptr;
    const int steps = steer ? steer[0] % 64 : 24;
    const int flags = steer && size > file_bytes + 1 ? steer[1] : 0;

    tarvo::popcap::ParticleEmitter emitter(settings, flags & 2 ? 0.0f : 60.0f);
    emitter.m_track_bounds = true;
    emitter.m_additive = flags & 1;
    emitter.restart_at(10, 12);
    for (int i = 0; i < steps; ++i) {
        emitter.update(1.0f / 50);
        if (i % 8 == 3)
            emitter.move_to(float(i), 20.0f - float(i), i % 16 == 3);
        if (i % 16 == 7)
            draw(emitter);
    }
    tarvo::popcap::ParticleEmitter copy(emitter);
    copy.step(0.5f);
    draw(copy);
    (void)copy.is_active();
    copy.stop(true);
    return 0;
}
