// A blot foul's record in a saved game and the PNG beside it: the first byte is the record's
// length, the record follows, the rest is the picture file. A record that does not read raises
// and changes nothing; otherwise a canvas is taken only with the play area's size and the
// record's visible count, the next update shows and wipes it, and the state saves and reads
// back as it was.
#include "fuzz/FuzzFiles.h"

#include "Core/ObjImagesCache.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/Stream.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cstdlib>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

struct Desktop : SceneDesktop {
    game::logic::Game* scene_game() override { return nullptr; }
    boost::shared_ptr<game::logic::ObjsDataManager> scene_objs_data_manager() override {
        return {};
    }
    boost::shared_ptr<GameInterface> scene_game_interface() override { return {}; }
    void add_renderer(const boost::shared_ptr<BasicGameRenderer>&) override {}
    boost::shared_ptr<BasicGameRenderer> renderer_of(const game::logic::MaterialObj*) override {
        return {};
    }
    game::core::ObjImagesCache& obj_images_cache() override { return images; }
    math::Point2<float> scene_mouse_position() override { return {5, 4}; }
    float scene_game_time() override { return 0; }
    math::RectI scene_play_area() override { return {0, 0, 16, 12}; }
    bool player_has_control() override { return control; }
    void set_player_has_control(bool has) override { control = has; }

    game::core::ObjImagesCache images;
    bool control = true;
};

std::string record_of(const FoulBlot& blot) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        blot.save(out);
    }
    return std::string(buffer.data(), buffer.size());
}

void read(FoulBlot& blot, const std::string& bytes, const std::string& save_path) {
    io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    blot.load(in, save_path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(data[0], size - 1);
    const std::string record(reinterpret_cast<const char*>(data) + 1, n);
    const std::string save_path = fuzz::scratch_path("level_0;1");
    const std::string picture = blot_image_path(save_path);
    fuzz::write_file(picture, data + 1 + n, size - 1 - n);
    Desktop desktop;
    FoulBlot blot;
    blot.set_desktop(&desktop);
    blot.count = 77;
    try {
        read(blot, record, save_path);
    } catch (const io::Failure&) {
        if (blot.count != 77 || blot.canvas())
            std::abort(); // a record that did not read changed the blot
        return 0;
    }
    if (const auto& canvas = blot.canvas()) {
        if (canvas->GetWidth() != 16 || canvas->GetHeight() != 12 ||
            visible_pixels(*canvas, blot.visible_pixel_alpha) != blot.visible || blot.done())
            std::abort(); // a picture that does not belong became the blot
        blot.update(0.02f);
        if (blot.shown() == desktop.player_has_control() || (!blot.shown() && !blot.done()))
            std::abort(); // shown without taking the control, or given up before its end
    }
    // What was read saves and reads back to the same counts (without the picture).
    const std::string once = record_of(blot);
    FoulBlot again;
    again.set_desktop(&desktop);
    read(again, once, std::string());
    if (again.count != blot.count || again.visible != blot.visible ||
        again.initial != blot.initial || record_of(again) != once)
        std::abort();
    return 0;
}
