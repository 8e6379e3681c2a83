// Arbitrary stroke files ("brush_data.dat", with the stream header or without it): reading
// either raises io::Failure or gives a stroke that plays and records on each kind of target
// without crashing, whatever its counts, cell sizes and floats, and that saves and reads back
// to what was read. The input's length picks the target kind and the brush mode.
#include "fuzz/FuzzFiles.h"

#include "Gui/brush/BrushEffect.h"
#include "Gui/brush/BrushStrokeFile.h"
#include "base/io/Stream.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cstdlib>

namespace {

using namespace tarvo::game::gui;

boost::shared_ptr<Sexy::Image> picture() {
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    image->Create(24, 16);
    for (int i = 0; i < 24 * 16; ++i)
        image->GetBits()[i] = (std::uint32_t(i * 7 % 256) << 24) | 0x336699u;
    image->BitsChanged();
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("brush_data.dat");
    tarvo::fuzz::write_file(path, data, size);
    BrushStroke stroke;
    try {
        stroke = load_brush_stroke_file(path);
    } catch (const tarvo::io::Failure&) {
        return 0;
    }
    const std::string again = tarvo::fuzz::scratch_path("again.dat");
    save_brush_stroke_file(again, stroke);
    if (!(load_brush_stroke_file(again) == stroke))
        std::abort();

    BrushEffect effect;
    effect.set_image(picture(), int(size % 3), 4);
    effect.read(path);
    const int mode = int(size / 3 % 2);
    effect.start_playing(mode, 0.5f);
    for (int i = 0; i < 12 && !effect.is_finished(); ++i) {
        effect.update_playing(0.05f);
        (void)effect.position();
        (void)effect.played_time();
    }
    if (!stroke.keys.positions.empty()) {
        const auto& first = stroke.keys.positions.front().position;
        effect.start_recording({first.x, first.y}, stroke.params, mode);
        for (const auto& p : stroke.keys.positions) {
            effect.update_recording(0.05f, {p.position.x, p.position.y});
            if (effect.duration() > 1)
                break;
        }
        effect.stop();
    }
    return 0;
}
