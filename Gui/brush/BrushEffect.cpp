/*
 * Brings out or wipes away a picture along a brush stroke by changing alpha while the colours stay
 * as they are. A stroke is a list of timed positions, filled by live recording or by a loaded
 * file, and playback runs it through an interpolation track. Recording and playback meet in
 * paint_segment, which picks the painter for the bound kind: image copy, parts or mesh. set_image
 * comes before read, since loading fits the stroke to the picture, and a start call comes before
 * its updates, since it sets the mode and resets the alphas the painters build on.
 */
#include "Gui/brush/BrushEffect.h"

#include "Gui/brush/BrushPainters.h"
#include "Gui/brush/BrushStrokeFile.h"
#include "animation/InterpolatorsManager.h"
#include "base/io/Stream.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/DrawingFunctions.h"
#include "support/ImagePartsGrid.h"
#include "support/ImageRegularTriangles.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvo::game::gui {

namespace {

// The order follows BrushImageKind, because a name's index serves as its kind: "from_parts" at
// index 1 is brush_image_from_parts. A new kind needs its place in both lists and a new count in
// brush_image_kind_from_name.
const char* const image_kind_names[] = {"simple", "from_parts", "regular_triangles"};

// The brush mask only shows the brush (the painters do not use it): a diameter beyond this
// would only cost memory.
constexpr float brush_mask_size_limit = 1024.0f;

// A memory image holding exactly the picture's pixels.
boost::shared_ptr<Sexy::MemoryImage> memory_copy(Sexy::Image& image) {
    // A picture already in memory is copied word by word; other images go through the library's
    // conversion. Either way the result is a separate image, so painting on it leaves the bound
    // picture untouched.
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(&image);
    if (!memory)
        return lib::copy_to_memory_image(&image);
    boost::shared_ptr<Sexy::MemoryImage> copy(new Sexy::MemoryImage);
    copy->Create(memory->GetWidth(), memory->GetHeight());
    const std::uint32_t* from = memory->GetBits();
    // Without pixels on either side the copy stays as Create left it. Each pixel is one 32-bit
    // word, hence the factor 4.
    if (from && copy->GetBits())
        std::memcpy(copy->GetBits(), from,
                    std::size_t(memory->GetWidth()) * std::size_t(memory->GetHeight()) * 4);
    copy->BitsChanged();
    return copy;
}

// The source's pixels as a memory image: the source itself when it is one.
boost::shared_ptr<Sexy::MemoryImage> memory_pixels(const boost::shared_ptr<Sexy::Image>& image) {
    // The result may share the caller's picture, so it is for reading only; memory_copy is the one
    // to use for pixels that get painted.
    boost::shared_ptr<Sexy::MemoryImage> memory =
        boost::dynamic_pointer_cast<Sexy::MemoryImage>(image);
    return memory ? memory : lib::copy_to_memory_image(image.get());
}

} // namespace

// The state behind BrushEffect. The kind decides which target is live: working for a simple image,
// parts for a cut one, mesh for triangles.
class BrushEffectData {
public:
    ImageRegularTriangles mesh;
    boost::shared_ptr<Sexy::Image> source;
    // Holds -1 until a picture is bound and again after clear; no branch below matches it, so
    // resetting and painting then do nothing.
    int kind = -1;
    lib::ImagePartsGrid parts;
    boost::shared_ptr<Sexy::MemoryImage> working;
    // Gets the keys in start_playing. From then on position and is_finished ask the track, while
    // duration reads the keys themselves.
    g::InterpolatorsManager track;
    g::InterpolatorsData keys;
    int mode = brush_reveal;
    int state = brush_idle;
    // The sum of the time steps since recording began, used as the time of the next key.
    float recording_time = 0;
    float playing_time = 0;
    // The end of the last recorded segment and so the start of the next one, which keeps the
    // painted line unbroken.
    math::Point2<float> last_point;
    boost::shared_ptr<const lib::BrushMask> mask;
    BrushParams params;
    // The source's pixels, which bound what a reveal shows.
    boost::shared_ptr<Sexy::MemoryImage> source_pixels;

    // Keeps the parameters as given for painting and saving, and builds the mask from limited
    // ones. A size of 5000 still paints and saves as 5000, while the mask is built for 1024.
    void set_brush_params(const BrushParams& p) {
        params = p;
        // The mask's alphas are bytes; its builder takes them as they come.
        auto held = [](float v, float high) {
            // Not-a-number is caught first because clamp would let it through.
            return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, high);
        };
        const BrushParams shown(held(p.size, brush_mask_size_limit), held(p.alpha_max, 255.0f),
                                held(p.smooth_len, brush_mask_size_limit));
        mask = lib::create_brush_mask(shown);
    }

    // Sets the starting alphas for a stroke. A reveal starts fully transparent; an erase starts
    // from the source's own alpha, so that transparent places of the picture do not turn opaque.
    // The mesh has no source alpha to take and starts at 255. An unknown mode leaves everything as
    // it is.
    void reset_alpha(int mode_) {
        if (mode_ != brush_reveal && mode_ != brush_erase)
            return;
        const bool reveal = mode_ == brush_reveal;
        if (kind == brush_image_simple && working) {
            if (reveal)
                set_image_alpha(*working, 0);
            else if (source_pixels)
                copy_image_alpha(*working, *source_pixels);
        } else if (kind == brush_image_from_parts) {
            if (reveal)
                parts.set_alpha(0);
            else if (source_pixels)
                parts.copy_alpha(*source_pixels);
            parts.commit();
        } else if (kind == brush_image_regular_triangles) {
            mesh.set_points_alpha(reveal ? 0u : 255u);
        }
    }

    // Lays the brush from one point to the next, in picture pixels. Both ends may be the same
    // point, which paints a single dab.
    void paint_segment(const math::Point2<int>& from, const math::Point2<int>& to) {
        if (mode != brush_reveal && mode != brush_erase)
            return;
        const bool reveal = mode == brush_reveal;
        const float radius = params.size * 0.5f;
        if (kind == brush_image_simple && working) {
            // A reveal needs the source's alpha as its upper bound and is left out without it; an
            // erase needs only the target.
            if (reveal && source_pixels)
                reveal_segment_on_image(*working, *source_pixels, from, to, radius, params);
            else if (!reveal)
                erase_segment_on_image(*working, from, to, radius, params);
            // The painter writes straight into the pixel words, so the image has to be told that
            // they changed.
            working->BitsChanged();
        } else if (kind == brush_image_from_parts) {
            if (reveal && source_pixels)
                reveal_segment_on_parts(parts, *source_pixels, from, to, radius, params);
            else if (!reveal)
                erase_segment_on_parts(parts, from, to, radius, params);
            parts.commit();
        } else if (kind == brush_image_regular_triangles && mesh.points_by_x() >= 2) {
            // In grid units: the brush grows by two points so that a thin brush still reaches
            // the points around it.
            const math::PointF& cell = mesh.cell_size();
            // The mean of the grid points per pixel along x and y. With cells of 10 x 10, k is
            // 0.1: a point at 57 becomes 5.7 and is cut to grid point 5, and a brush of size 30
            // becomes 3 + 2 = 5, a radius of 2.5 grid steps.
            const float k = 0.5f * (1.0f / cell.x + 1.0f / cell.y);
            const math::Point2<int> a = brush_truncate(math::Point2<float>(
                static_cast<float>(from.x) * k, static_cast<float>(from.y) * k));
            const math::Point2<int> b = brush_truncate(
                math::Point2<float>(static_cast<float>(to.x) * k, static_cast<float>(to.y) * k));
            // A copy, so that the stored parameters stay in pixels for the next segment and for
            // saving.
            BrushParams grid = params;
            grid.size = params.size * k + 2.0f;
            grid.smooth_len = params.smooth_len * k + 2.0f;
            const float grid_radius = grid.size * 0.5f;
            if (reveal)
                reveal_segment_on_mesh(mesh, a, b, grid_radius, grid);
            else
                erase_segment_on_mesh(mesh, a, b, grid_radius, grid);
        }
    }

    // The time between the first and the last key: keys from 0.5 to 2.5 give 2. A range that runs
    // backwards counts as 0.
    float duration() const {
        const std::pair<float, float> range = keys.time_range();
        return range.second < range.first ? 0.0f : range.second - range.first;
    }

    // Moves the track past the end of its keys: a stroke that cannot be played ends at once
    // rather than never.
    void finish_track() {
        // With keys ending at 3 and the track at 0, the first update moves it by 3 + 3 = 6. The
        // step is at least 1, so a stroke ending at 0 moves too, and the loop gives up after four
        // tries so that it cannot hang.
        const float end = keys.time_range().second;
        const float step = std::max(1.0f, std::fabs(end));
        for (int i = 0; i < 4 && !track.is_finished(); ++i)
            track.update(std::max(end - track.time(), 0.0f) + step);
    }
};

// Each channel keeps its low eight bits and is not clamped: 256 becomes 0. Alpha 255 with red 16,
// green 32 and blue 48 gives 0xFF102030.
std::uint32_t color_to_word(const Sexy::Color& color) {
    auto byte = [](int v) { return std::uint32_t(v) & 0xFFu; };
    return (byte(color.GetAlpha()) << 24) | (byte(color.GetRed()) << 16) |
           (byte(color.GetGreen()) << 8) | byte(color.GetBlue());
}

// The word starts with alpha, but the colour takes it last.
Sexy::Color word_to_color(std::uint32_t word) {
    return Sexy::Color(int(word_red(word)), int(word_green(word)), int(word_blue(word)),
                       int(word_alpha(word)));
}

int brush_image_kind_from_name(const std::string& name) {
    return lib::string_to_enum(image_kind_names, 3, name, true);
}

BrushEffect::BrushEffect() : m(new BrushEffectData) {}
// Defined here, where BrushEffectData is complete, because the unique_ptr must be able to delete
// it.
BrushEffect::~BrushEffect() = default;

// Prepares the target for the kind. The alphas are not reset here; that happens when a recording
// or playback starts.
void BrushEffect::set_image(const boost::shared_ptr<Sexy::Image>& source, int kind, int mesh_step) {
    if (!source)
        return;
    m->kind = kind;
    m->source = source;
    m->source_pixels = memory_pixels(source);
    const int width = source->GetWidth();
    const int height = source->GetHeight();
    if (kind == brush_image_from_parts) {
        m->parts.set({width, height}, 10, 10);
        m->parts.copy_from(*m->source_pixels);
        m->parts.commit();
    } else if (kind == brush_image_regular_triangles) {
        m->working = memory_copy(*source);
        // A step of 0 or less counts as 1. A picture 100 wide with step 30 asks for 100 / 30 = 3
        // points across, and a very small one still gets 2, the fewest paint_segment accepts.
        const int step = mesh_step > 0 ? mesh_step : 1;
        m->mesh.set(math::PointF(float(width), float(height)), unsigned(std::max(2, width / step)),
                    unsigned(std::max(2, height / step)));
    } else if (kind == brush_image_simple) {
        m->working = memory_copy(*source);
    }
}

void BrushEffect::read(const std::string& path) {
    // Loading comes first and may throw; nothing in the effect has changed by then, so the old
    // stroke survives a bad file.
    BrushStroke stroke = load_brush_stroke_file(path);
    if (m->source && stroke.cell_width > 0 && stroke.cell_height > 0) {
        const int width = m->source->GetCelWidth();
        const int height = m->source->GetCelHeight();
        if (width != stroke.cell_width || height != stroke.cell_height) {
            // A stroke recorded on 100 x 50 and read for a 200 x 50 picture has kx = 2 and ky = 1:
            // x positions double, y positions stay. The brush is round and has one size, so it
            // takes the larger factor, here 2.
            const float kx = float(width) / float(stroke.cell_width);
            const float ky = float(height) / float(stroke.cell_height);
            stroke.params.scale(std::max(kx, ky));
            for (g::PositionPoint& p : stroke.keys.positions) {
                p.position.x *= kx;
                p.position.y *= ky;
            }
        }
    }
    m->keys = std::move(stroke.keys);
    m->set_brush_params(stroke.params);
}

void BrushEffect::write(const std::string& path) const {
    // The cell size in the file comes from the picture, and without it a later read could not fit
    // the stroke.
    if (!m->source) {
        const std::string text = "Brush stroke file \"" + path + "\": no picture to save for";
        TARVO_THROW(io::Failure, text.c_str());
    }
    BrushStroke stroke;
    stroke.cell_width = m->source->GetCelWidth();
    stroke.cell_height = m->source->GetCelHeight();
    stroke.params = m->params;
    stroke.keys = m->keys;
    save_brush_stroke_file(path, stroke);
}

void BrushEffect::start_recording(const math::Point2<float>& point, const BrushParams& params,
                                  int mode) {
    m->mode = mode;
    m->set_brush_params(params);
    // Comes after the kind of change is known and before the first segment, since painting only
    // raises or lowers what it finds.
    m->reset_alpha(mode);
    m->state = brush_recording;
    m->keys.positions.clear();
    m->recording_time = 0;
    // The first key sits at time 0. Nothing is painted for it yet; the first update paints from
    // this point.
    m->keys.positions.push_back({0.0f, {point.x, point.y}});
    m->last_point = point;
}

void BrushEffect::update_recording(float dt, const math::Point2<float>& point) {
    if (m->state != brush_recording)
        return;
    // The time is advanced before the key is stored: two steps of 0.1 after the start give keys at
    // 0, 0.1 and 0.2.
    m->recording_time += dt;
    m->keys.positions.push_back({m->recording_time, {point.x, point.y}});
    m->paint_segment(brush_truncate(m->last_point), brush_truncate(point));
    m->last_point = point;
}

void BrushEffect::stop() {
    // Later updates of either sort return at once. The painted pixels, the keys and the track stay
    // where they are.
    m->state = brush_idle;
}

void BrushEffect::start_playing(int mode, float playing_time) {
    m->mode = mode;
    m->state = brush_playing;
    // The track must hold the new keys and be rewound before update_playing asks for a position,
    // or the first segment would start where an earlier stroke left off.
    m->track.set_data(m->keys);
    m->track.restart();
    m->reset_alpha(mode);
    m->playing_time = playing_time;
    // Written as negated tests so that not-a-number also ends the stroke at once. The next update
    // then paints a dab at the end position.
    if (!(playing_time > 0) || !(m->duration() > 0))
        m->finish_track();
}

void BrushEffect::update_playing(float dt) {
    if (m->state != brush_playing)
        return;
    // Taken before the track moves, so that the segment covers the way travelled in this step.
    const math::Point2<int> from = brush_truncate(position());
    // Stretches the stroke to the playing time: 4 seconds of keys played in 2 advance the track by
    // 0.2 for a step of 0.1. Once finished, both ends are equal and repainting the dab changes
    // nothing more. The state stays brush_playing until stop or a new start.
    if (m->playing_time > 0 && !m->track.is_finished())
        m->track.update(m->duration() / m->playing_time * dt);
    m->paint_segment(from, brush_truncate(position()));
}

bool BrushEffect::is_finished() const {
    // A track without keys counts as finished, so a caller waiting for the end is not kept
    // waiting.
    return m->track.is_finished() || m->track.has_no_keys();
}

math::Point2<float> BrushEffect::position() const {
    if (m->track.has_no_keys())
        return {0, 0};
    const math::Vector2<float>& p = m->track.position();
    return {p.x, p.y};
}

int BrushEffect::state() const {
    return m->state;
}
int BrushEffect::image_kind() const {
    return m->kind;
}
float BrushEffect::playing_time() const {
    return m->playing_time;
}
const boost::shared_ptr<Sexy::MemoryImage>& BrushEffect::image() const {
    return m->working;
}
lib::ImagePartsGrid& BrushEffect::parted_image() {
    return m->parts;
}
ImageRegularTriangles& BrushEffect::mesh() {
    return m->mesh;
}

bool BrushEffect::has_image() const {
    // Asks for the target that belongs to the kind; an unbound or unknown kind has none.
    switch (m->kind) {
    case brush_image_simple:
    case brush_image_regular_triangles:
        return bool(m->working);
    case brush_image_from_parts:
        return m->parts.part_count() > 0;
    default:
        return false;
    }
}

float BrushEffect::duration() const {
    return m->duration();
}

// Turns the track's time back into playing time: 4 seconds of keys played in 2, with the track at
// 1, give 2 * 1 / 4 = 0.5.
float BrushEffect::played_time() const {
    const float d = m->duration();
    if (!(m->playing_time > 0))
        return m->playing_time;
    // A stroke of no length has no share to compute, and this keeps the division below from a
    // zero: it is either wholly played or not at all.
    if (!(d > 0))
        return is_finished() ? m->playing_time : 0.0f;
    // The track steps past the end once; the share played never exceeds the whole.
    return std::min(m->playing_time, m->playing_time * m->track.time() / d);
}

// Lets go of the picture and what was made from it. The keys, brush parameters, mode and state
// remain, so a picture bound later can still be used with the same stroke.
void BrushEffect::clear() {
    m->source.reset();
    m->source_pixels.reset();
    m->working.reset();
    m->mask.reset();
    m->mesh.reset();
    m->parts.reset();
    m->kind = -1;
}

void draw_brush_mask(Sexy::Graphics& g, const math::Point2<int>& at, const lib::BrushMask& mask) {
    for (const lib::BrushMaskPoint& e : mask) {
        // Mask alphas are plain ints and are held to a byte here. The graphics keeps the last
        // colour set afterwards.
        g.SetColor(Sexy::Color(255, 255, 255, std::clamp(e.alpha, 0, 255)));
        g.DrawRect(at.x + e.offset.x, at.y + e.offset.y, 1, 1);
    }
}

void set_image_alpha(Sexy::MemoryImage& image, int alpha) {
    std::uint32_t* bits = image.GetBits();
    if (!bits)
        return;
    // The alpha is held to 0..255 and moved to the top byte: 128 on 0xFF102030 gives 0x80102030.
    const std::uint32_t a = std::uint32_t(std::clamp(alpha, 0, 255)) << 24;
    const std::size_t n = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight());
    for (std::size_t i = 0; i < n; ++i)
        bits[i] = (bits[i] & 0x00FFFFFFu) | a;
    image.BitsChanged();
}

void copy_image_alpha(Sexy::MemoryImage& dst, const Sexy::Image& src) {
    // The pixels are matched by index, which only makes sense for equal sizes; otherwise the
    // target stays as it is.
    if (dst.GetWidth() != src.GetWidth() || dst.GetHeight() != src.GetHeight())
        return;
    // Reading pixels may make them (palette, display), which the framework does not count as
    // a change of the image.
    Sexy::Image& source = const_cast<Sexy::Image&>(src);
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(&source);
    // Owns the converted copy until the loop is done, as memory is only a plain pointer into it.
    boost::shared_ptr<Sexy::MemoryImage> drawn;
    if (!memory) {
        drawn = lib::copy_to_memory_image(&source);
        memory = drawn.get();
    }
    const std::uint32_t* from = memory->GetBits();
    std::uint32_t* bits = dst.GetBits();
    if (!from || !bits)
        return;
    const std::size_t n = std::size_t(dst.GetWidth()) * std::size_t(dst.GetHeight());
    for (std::size_t i = 0; i < n; ++i)
        bits[i] = (bits[i] & 0x00FFFFFFu) | (from[i] & 0xFF000000u);
    dst.BitsChanged();
}

} // namespace tarvo::game::gui
