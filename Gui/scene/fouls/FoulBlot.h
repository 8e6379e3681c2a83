#pragma once
// The blot foul: ink blots laid over the play area that the player rubs away with the mouse,
// which becomes an eraser, before the level takes clicks again. The blot's state is part of a
// level's saved game, and the partly wiped blot is kept beside it as a PNG picture.
#include "Gui/brush/BrushEffect.h"
#include "base/util/Math.h"
#include "support/BrushParams.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class MemoryImage;
} // namespace Sexy
namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io
namespace tarvo::popcap {
class Skin;
}

namespace tarvo::game::gui {

class SceneDesktop;

// The blot picture beside a saved game: its folder, "/", its name without extension and
// "_foul_blot.png".
std::string blot_image_path(const std::string& save_path);

// The blots and their scale by the number of blot fouls of the level so far.
struct FoulBlotGrowth {
    int blots_start = 1;
    int blots_inc_start = 1;
    int blots_inc_finish = 3;
    int blots_inc = 1;
    float scale_start = 0.25f;
    int scale_inc_start = 3;
    float scale_inc = 0.25f;

    int blots(unsigned count) const;
    float scale(unsigned count) const;
};

class FoulBlot {
public:
    static constexpr const char* default_skin_path = "menu/game/fouls/FoulBlot";
    static constexpr const char* images_path = "data/Gui/Game/Fouls/FoulBlot/blot_";

    FoulBlot();
    ~FoulBlot();
    FoulBlot(const FoulBlot&) = delete;
    FoulBlot& operator=(const FoulBlot&) = delete;

    // Binds the desktop; the parameters are read only when the levels' fouls are blots.
    void read_brush_params(SceneDesktop* desktop, const std::string& skin_path);
    void set_desktop(SceneDesktop* desktop) { control = desktop; }
    // The eraser, the visible alpha, the share to erase and the growth, from that skin.
    void read_params(popcap::Skin& skin, const std::string& skin_path);

    // A level starts without blots.
    void reset();
    // One more foul: a new canvas over the play area and the eraser in the player's hand. No
    // blot picture, or a canvas with nothing visible, leaves the control with the player.
    void on_foul();
    void update(float dt);
    // The blot being wiped, over everything of the scene.
    void draw(Sexy::Graphics& g);
    void restore_cursor();

    // The state: byte version 0, the foul count, the canvas corner (two int32), the visible and
    // the initial pixel counts (int32 each). The visible count is that of the picture written.
    void save(io::OStream& out) const;
    // The partly wiped blot as PNG; empty when none is shown.
    std::vector<unsigned char> picture_png() const;
    // A version above 0 fails the stream and changes nothing. The picture beside the saved game
    // comes back as the canvas, shown by the next update, when it decodes, has the play area's
    // size and the visible count of the record; otherwise (logged, naming the file) no blot.
    void load(io::IStream& in, const std::string& save_path);

    // No blot is left to wipe: nothing was visible, the record is unsound, or enough is gone.
    bool done() const;
    bool shown() const;
    // The canvas of the current foul (empty when none) and the part the brush has left.
    const boost::shared_ptr<Sexy::MemoryImage>& canvas() const { return blot_image; }
    boost::shared_ptr<Sexy::MemoryImage> picture() const;

    SceneDesktop* control = nullptr;
    std::string skin_path = default_skin_path;
    int visible_pixel_alpha = 100;
    float erased_part_need = 1.0f;
    BrushParams brush_params{40, 255, 10};
    FoulBlotGrowth growth;
    math::Point2<int> last_point;
    std::string saved_cursor;
    std::uint32_t count = 0;
    boost::shared_ptr<Sexy::MemoryImage> blot_image;
    math::Point2<int> position;
    BrushEffect brush;
    int changed = 0;
    std::int32_t visible = 0;
    std::int32_t initial = 0;

private:
    void show();
    void finish();
    math::Point2<int> mouse() const;
    math::Dimensions2<int> canvas_size() const;
};

// Pixels of the image whose alpha is at least the threshold: all of them, or those within r of
// the segment.
int visible_pixels(Sexy::MemoryImage& image, int alpha_min);
int visible_pixels_near(Sexy::MemoryImage& image, const math::Point2<int>& from,
                        const math::Point2<int>& to, float r, int alpha_min);

} // namespace tarvo::game::gui
