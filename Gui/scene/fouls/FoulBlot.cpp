/*
 * Covers the play area with random blots, takes the player's control and gives it back once enough
 * is rubbed out. A foul paints a canvas and hands it to the brush; each update strokes from the
 * last mouse point to the present one and corrects a running count of visible pixels. The brush's
 * state alone tells whether a blot is on screen, so it must be asked before the brush is stopped.
 * Saving writes the counts and the corner; the picture travels separately, and loading takes it
 * back only if it agrees with them.
 */
#include "Gui/scene/fouls/FoulBlot.h"

#include "Core/ObjImagesCache.h"
#include "Core/Session.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "logic/game/CursorManager.h"
#include "platform/os/Files.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel blot_log("Game.FoulBlot", log_bit_info);
using popcap::config_debug_out;

// Goes first in the record. load refuses a higher number, so a change to the layout that save
// writes needs a higher value here and a branch there for the old one.
constexpr std::uint8_t blot_state_version = 0;
constexpr int blot_eraser_cursor = 18;

// The right and bottom edges are outside: with left 0 and right 800, x = 799 is in and x = 800 is
// not.
bool inside(const math::RectI& area, const math::Point2<int>& p) {
    return area.left <= p.x && p.x < area.right && area.top <= p.y && p.y < area.bottom;
}

// The distance from the point to the segment; to the nearer end where the projection falls
// outside it.
float segment_distance(float px, float py, const math::Point2<int>& a, const math::Point2<int>& b) {
    // For a (0, 0), b (10, 0) and the point (13, 4), t comes to 1.3, is clamped to 1, and the
    // distance is that to b: 5. A mouse at rest gives two equal ends; t is then 0, which avoids
    // dividing by zero and measures to a.
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    const float len_sq = dx * dx + dy * dy;
    float t = len_sq > 0 ? ((px - float(a.x)) * dx + (py - float(a.y)) * dy) / len_sq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (float(a.x) + t * dx), ey = py - (float(a.y) + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// For example, "saves/level.sav" gives "saves/level_foul_blot.png".
std::string blot_image_path(const std::string& save_path) {
    const PathParts<char> parts = split_path(save_path);
    return join_path(parts.folder, std::string(parts.name) + "_foul_blot.png");
}

// With the default values the fouls 1, 2 and 3 bring 1, 2 and 3 blots, and every later one 3,
// because the count is held at blots_inc_finish. The 64-bit casts keep the unsigned count from
// turning a negative setting into a huge one in the comparison.
int FoulBlotGrowth::blots(unsigned count) const {
    if (std::int64_t(count) < blots_inc_start)
        return blots_start;
    const std::int64_t c = std::min<std::int64_t>(count, blots_inc_finish);
    return int((c - blots_inc_start) * blots_inc + blots_start);
}

// With the default values fouls 1 to 3 draw at 0.25, the fourth at 0.5, the fifth at 0.75, and
// from the sixth on at full size. There is no finishing count here; the cap of 1 ends the growth.
float FoulBlotGrowth::scale(unsigned count) const {
    if (std::int64_t(count) < scale_inc_start)
        return scale_start;
    return std::min(1.0f, scale_start + scale_inc * float(std::int64_t(count) - scale_inc_start));
}

// The alpha is the top byte of each pixel. An image without bits counts as having nothing visible,
// which on_foul then takes as a blot already over.
int visible_pixels(Sexy::MemoryImage& image, int alpha_min) {
    const std::uint32_t* bits = image.GetBits();
    if (!bits)
        return 0;
    const std::size_t n = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight());
    int found = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (int(bits[i] >> 24) >= alpha_min)
            ++found;
    return found;
}

int visible_pixels_near(Sexy::MemoryImage& image, const math::Point2<int>& from,
                        const math::Point2<int>& to, float r, int alpha_min) {
    const std::uint32_t* bits = image.GetBits();
    // Written as a negation so that a radius that is not a number is refused along with a negative
    // one.
    if (!bits || !(r >= 0))
        return 0;
    const int width = image.GetWidth(), height = image.GetHeight();
    // Every pixel within r lies in the segment's box grown by r; the distance decides.
    const std::int64_t reach = std::int64_t(r) + 1;
    // The box is cut to the image. A stroke wholly outside leaves an empty range and counts 0:
    // with a width of 800, both ends at x = 850 and r = 21, reach is 22, so x0 = 828 lies past x1
    // = 799. The 64-bit sums cannot overflow for points near the limits of int.
    const std::int64_t x0 = std::max<std::int64_t>(0, std::min(from.x, to.x) - reach);
    const std::int64_t x1 = std::min<std::int64_t>(width - 1, std::max(from.x, to.x) + reach);
    const std::int64_t y0 = std::max<std::int64_t>(0, std::min(from.y, to.y) - reach);
    const std::int64_t y1 = std::min<std::int64_t>(height - 1, std::max(from.y, to.y) + reach);
    int found = 0;
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x)
            if (int(bits[y * width + x] >> 24) >= alpha_min &&
                segment_distance(float(x), float(y), from, to) <= r)
                ++found;
    return found;
}

FoulBlot::FoulBlot() = default;
FoulBlot::~FoulBlot() = default;

// The desktop and the path are kept whatever the foul type is; without a session or a skin the
// parameters stay as they are.
void FoulBlot::read_brush_params(SceneDesktop* desktop, const std::string& path) {
    control = desktop;
    skin_path = path;
    core::Session* run = session();
    popcap::Skin* skin = popcap::common_skin();
    if (run && skin && run->fouls_settings().type == core::fouls_type_blot)
        read_params(*skin, path);
}

// Each present value is passed as the fallback for its own key, so a second reading falls back on
// what the first one left, not on the defaults in the class.
void FoulBlot::read_params(popcap::Skin& skin, const std::string& path) {
    skin_path = path;
    brush_params.read_skin(skin, path + "/BrushParams");
    visible_pixel_alpha = skin.int_value(path, "visible_pixel_alpha", visible_pixel_alpha);
    erased_part_need = skin.float_value(path, "erased_part_need", erased_part_need);
    const std::string blots = path + "/blots_num", scale = path + "/blot_scale";
    growth.blots_start = skin.int_value(blots, "start_value", growth.blots_start);
    growth.blots_inc_start = skin.int_value(blots, "inc_start_time", growth.blots_inc_start);
    growth.blots_inc_finish = skin.int_value(blots, "inc_finish_time", growth.blots_inc_finish);
    growth.blots_inc = skin.int_value(blots, "inc_value", growth.blots_inc);
    growth.scale_start = skin.float_value(scale, "start_value", growth.scale_start);
    growth.scale_inc_start = skin.int_value(scale, "inc_start_time", growth.scale_inc_start);
    growth.scale_inc = skin.float_value(scale, "inc_value", growth.scale_inc);
}

void FoulBlot::reset() {
    // Must come before the brush is stopped: shown() reads the brush's state, and without finish()
    // the player would not get the control and the cursor back.
    if (shown())
        finish();
    brush.stop();
    brush.clear();
    blot_image.reset();
    count = 0;
    position = {};
    visible = initial = 0;
}

// Without a desktop this is the corner (0, 0). Fractions are dropped, as the stroke and the pixel
// counts work on whole points.
math::Point2<int> FoulBlot::mouse() const {
    const math::Point2<float> p = control ? control->scene_mouse_position() : math::Point2<float>();
    return {int(p.x), int(p.y)};
}

// An area turned inside out gives 0 rather than a negative size, which on_foul takes as no room
// for a blot.
math::Dimensions2<int> FoulBlot::canvas_size() const {
    const math::RectI area = control ? control->scene_play_area() : math::RectI();
    return {std::max(0, area.right - area.left), std::max(0, area.bottom - area.top)};
}

void FoulBlot::on_foul() {
    // Counted before any of the early returns, so a foul that shows no blot still makes the next
    // one grow.
    ++count;
    if (!control)
        return;
    std::vector<boost::shared_ptr<Sexy::Image>> images;
    // The pictures are numbered from 0 without gaps, since the first number that does not load
    // ends the search: with blot_0, blot_1 and blot_3 present, only two are used.
    for (int i = 0;; ++i) {
        boost::shared_ptr<Sexy::Image> image =
            control->obj_images_cache().load_image(images_path + std::to_string(i));
        if (!image)
            break;
        images.push_back(image);
    }
    const math::Dimensions2<int> size = canvas_size();
    // Without pictures or room for them there is nothing to wipe: the player keeps control.
    if (images.empty() || size.width <= 0 || size.height <= 0) {
        blot_log.record() << "No blot: " << images.size() << " pictures, a play area of "
                          << size.width << " x " << size.height << std::endl;
        return;
    }
    // A foul during a wipe replaces the old blot. Closing it first returns its control and cursor,
    // so that show() starts from the ordinary state.
    if (shown())
        finish();
    auto canvas = boost::make_shared<Sexy::MemoryImage>();
    canvas->Create(size.width, size.height);
    const math::RectI area = control->scene_play_area();
    // The canvas has its own origin; subtracting this corner turns a scene point into a canvas
    // point. It stays fixed for the life of the blot.
    position = {area.left, area.top};
    const int n = growth.blots(count);
    const float s = growth.scale(count);
    Sexy::Graphics g(canvas.get());
    for (int i = 0; i < n; ++i) {
        Sexy::Image* image = images[std::size_t(os::rand()) % images.size()].get();
        // The size is cut to whole pixels: 300 at a scale of 0.25 gives 75, while 3 gives 0, and
        // such a picture is not drawn.
        const int dw = int(float(image->GetWidth()) * s);
        const int dh = int(float(image->GetHeight()) * s);
        // A blot as wide or as high as the canvas starts at its edge on that axis.
        const int y = size.height - dh > 0 ? os::rand() % (size.height - dh) : 0;
        const int x = size.width - dw > 0 ? os::rand() % (size.width - dw) : 0;
        if (dw > 0 && dh > 0)
            g.DrawImage(image, x, y, dw, dh);
    }
    canvas->BitsChanged();
    // Counted from the finished canvas and not summed over the pictures, so overlapping blots
    // count once. Both numbers start equal, which means that the whole blot is left.
    visible = initial = visible_pixels(*canvas, visible_pixel_alpha);
    blot_image = canvas;
    // Nothing reached the visible alpha: the blot is over before it began.
    if (done()) {
        blot_image.reset();
        return;
    }
    show();
}

// With erased_part_need at 0.75 and 10000 initial pixels, the blot is over at 2500 visible ones.
// At the default of 1 not one may remain. Counts that cannot belong together, as a loaded record
// may hold, also end it and keep the division from a zero.
bool FoulBlot::done() const {
    if (initial <= 0 || visible < 0 || visible > initial)
        return true;
    return 1.0f - erased_part_need >= float(visible) / float(initial);
}

bool FoulBlot::shown() const {
    return brush.state() != brush_idle;
}

void FoulBlot::show() {
    if (!control || !blot_image)
        return;
    // A new blot over one still shown: the cursor from before the first comes back first.
    restore_cursor();
    control->set_player_has_control(false);
    brush.clear();
    brush.set_image(blot_image, brush_image_simple, 0);
    // The stroke begins where the mouse is now, in canvas points: a mouse at (500, 300) over a
    // corner at (100, 50) gives (400, 250). last_point and the recording must start at the same
    // place, or the first update would count along another segment than the brush wipes.
    const math::Point2<int> m = mouse();
    last_point = {m.x - position.x, m.y - position.y};
    brush.start_recording(math::Point2<float>(float(last_point.x), float(last_point.y)),
                          brush_params, brush_erase);
}

// Ends the wiping whether or not the blot is gone. Dropping the canvas keeps the next update from
// showing it again; the foul count and the pixel counts stay for the saved game.
void FoulBlot::finish() {
    if (control)
        control->set_player_has_control(true);
    brush.stop();
    blot_image.reset();
    restore_cursor();
}

void FoulBlot::update(float dt) {
    // Shows a blot that load brought back; on_foul shows its own at once.
    if (!shown() && blot_image && !done())
        show();
    if (!shown() || !control)
        return;
    const math::Point2<int> m = mouse();
    const math::Point2<int> p(m.x - position.x, m.y - position.y);
    const boost::shared_ptr<Sexy::MemoryImage>& working = brush.image();
    // A margin past the brush's rim: every pixel the stroke can change is counted.
    const float r = brush_params.size * 0.5f + 1.0f;
    // Counts the stroke's surroundings before and after the brush works, which spares a pass over
    // the whole canvas. If 120 visible pixels become 45, changed is -75 and visible falls by 75.
    // Both counts need the same segment and radius, so last_point moves on only after the second.
    changed = working ? visible_pixels_near(*working, last_point, p, r, visible_pixel_alpha) : 0;
    brush.update_recording(dt, math::Point2<float>(float(p.x), float(p.y)));
    if (working)
        changed = visible_pixels_near(*working, last_point, p, r, visible_pixel_alpha) - changed;
    visible += changed;
    last_point = p;
    // Leaves before the cursor is touched, or the eraser would be set again just after finish()
    // had put the old cursor back.
    if (done()) {
        finish();
        return;
    }
    logic::CursorManager* cursors = control->scene_cursors();
    if (!cursors)
        return;
    if (inside(control->scene_play_area(), m)) {
        // Saved only on entering the area. On the following updates the current cursor is already
        // the eraser, and saving that would lose the one to return to.
        if (saved_cursor.empty())
            saved_cursor = cursors->current_id();
        cursors->set_cursor_id(blot_eraser_cursor);
    } else {
        // Outside the area the player sees the former cursor. This also empties saved_cursor, so
        // that coming back in saves afresh.
        restore_cursor();
    }
}

void FoulBlot::draw(Sexy::Graphics& g) {
    if (!shown())
        return;
    if (Sexy::MemoryImage* image = brush.image().get())
        g.DrawImage(image, position.x, position.y);
    if (config_debug_out.value() && control) {
        const math::RectI area = control->scene_play_area();
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawRect(area.left, area.top, area.right - area.left - 1, area.bottom - area.top - 1);
    }
}

// An empty saved_cursor means that the eraser is not in use, so repeated calls do nothing. It is
// emptied even when there is no cursor manager to set.
void FoulBlot::restore_cursor() {
    if (saved_cursor.empty())
        return;
    if (logic::CursorManager* cursors = control ? control->scene_cursors() : nullptr)
        cursors->set_cursor(saved_cursor);
    saved_cursor.clear();
}

boost::shared_ptr<Sexy::MemoryImage> FoulBlot::picture() const {
    if (shown() && brush.image())
        return brush.image();
    // Read back and not shown yet: the canvas is the picture.
    return !done() ? blot_image : nullptr;
}

// The fields take 21 bytes, and load reads them in this same order. The running count is replaced
// by a fresh one because load demands an exact match with the picture.
void FoulBlot::save(io::OStream& out) const {
    const boost::shared_ptr<Sexy::MemoryImage> shown_picture = picture();
    // The count of the picture itself, which is what the saved game is read back against.
    const std::int32_t written_visible =
        shown_picture ? visible_pixels(*shown_picture, visible_pixel_alpha) : visible;
    io::write_pod1(out, blot_state_version);
    io::write_pod4(out, count);
    io::write_pod4(out, position.x);
    io::write_pod4(out, position.y);
    io::write_pod4(out, written_visible);
    io::write_pod4(out, initial);
}

std::vector<unsigned char> FoulBlot::picture_png() const {
    std::vector<unsigned char> png;
    const boost::shared_ptr<Sexy::MemoryImage> shown_picture = picture();
    if (!shown_picture || !shown_picture->GetBits())
        return png;
    std::string error;
    if (!ImageLib::codec::encode_png(shown_picture->GetBits(), shown_picture->GetWidth(),
                                     shown_picture->GetHeight(), &png, &error)) {
        log_error_channel.record() << "The blot picture does not encode: " << error << std::endl;
        // A failed encoding must look like no picture, not like a broken one.
        png.clear();
    }
    return png;
}

void FoulBlot::load(io::IStream& in, const std::string& save_path) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    if (in.good() && version > blot_state_version) {
        in.fail_with("A blot foul record of a newer version.");
        return;
    }
    // Everything is read into locals first, so that a short or damaged record leaves the present
    // blot untouched.
    std::uint32_t read_count = 0;
    math::Point2<int> read_position;
    std::int32_t read_visible = 0, read_initial = 0;
    io::read_pod4(in, read_count);
    io::read_pod4(in, read_position.x);
    io::read_pod4(in, read_position.y);
    io::read_pod4(in, read_visible);
    io::read_pod4(in, read_initial);
    if (!in.good())
        return;
    // The blot's corner is a screen point; one far off any screen is a damaged record, and
    // the mouse offsets taken from it would overflow.
    constexpr int max_coordinate = 1 << 20;
    // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
    if (std::abs(std::int64_t(read_position.x)) > max_coordinate ||
        std::abs(std::int64_t(read_position.y)) > max_coordinate) {
        in.fail_with("A blot foul record placed off any screen.");
        return;
    }
    // From here on the record is accepted. The old blot is closed while its own fields still hold,
    // and only then are they overwritten.
    if (shown())
        finish();
    brush.clear();
    blot_image.reset();
    count = read_count;
    position = read_position;
    visible = read_visible;
    initial = read_initial;
    if (save_path.empty() || done())
        return;
    const std::string path = os::resolve_path(blot_image_path(save_path));
    // Without a canvas update() has nothing to show, so the player keeps control even though the
    // counts alone say that the blot is not done.
    if (!os::path_exists(path)) {
        blot_log.record() << "No blot picture " << path << ": no blot" << std::endl;
        return;
    }
    std::string bytes;
    ImageLib::codec::Pixels pixels;
    // Doubles as the failure flag: each check below leaves it empty when it passes, and decode_png
    // gets it for its own reason.
    std::string error;
    const math::Dimensions2<int> size = canvas_size();
    if (!os::read_whole_file(path, &bytes)) {
        error = "it does not read";
    } else if (!ImageLib::codec::decode_png(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size(), &pixels, &error)) {
    } else if (pixels.width != size.width || pixels.height != size.height) {
        error = "it is " + std::to_string(pixels.width) + " x " + std::to_string(pixels.height) +
                ", the play area " + std::to_string(size.width) + " x " +
                std::to_string(size.height);
    }
    if (error.empty()) {
        auto canvas = boost::make_shared<Sexy::MemoryImage>();
        canvas->SetBits(pixels.argb.data(), pixels.width, pixels.height);
        // A picture left by another save than this record's.
        const int found = visible_pixels(*canvas, visible_pixel_alpha);
        if (found == visible)
            blot_image = canvas;
        else
            error = "it has " + std::to_string(found) + " visible pixels, the saved game " +
                    std::to_string(visible);
    }
    if (!error.empty()) {
        log_error_channel.record()
            << "The blot picture " << path << " is not shown: " << error << std::endl;
    }
}

} // namespace tarvo::game::gui
