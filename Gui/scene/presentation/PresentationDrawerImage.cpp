/*
 * Prepares, draws and hit-tests usual pictures, still or animated by frames, and the variant seen
 * only where the torch light falls. PerspectiveDrawer turns data and transform into an ImageCache:
 * the finished picture, its frame layout and the anchor, which is the junction point's place in
 * the picture. update, or precomputed data, installs that cache, and the other methods place the
 * picture by subtracting the anchor from the object's position. m_spot holds an image only for
 * pictures with several frames, and its presence selects the animated path throughout. The by-mask
 * drawer adds a mesh whose point alphas update takes from the light, at the position of the last
 * draw.
 */
#include "Gui/scene/presentation/PresentationDrawerImage.h"

#include "Gui/render/GameInterface.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/TransformImage.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "animation/AnimationData.h"
#include "base/log/Log.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/ObjContours.h"
#include "platform/os/Folders.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpotImpl.h"
#include "support/ImagesCache.h"
#include "support/PerspectiveQuad.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace tarvo::game::gui {

namespace {

LogChannel image_log("Game.PresentationDrawerImage", log_bit_info);
LogChannel by_mask_log("Game.PresentationDrawerImageByMask", log_bit_info);

using P = math::Point2<float>;

// Paths found missing, shared by the loader's worker and the main thread. A relative path is
// kept with the current folder, so that a change of it cannot hide a picture that is there.
std::mutex missing_lock;
// Callers must hold missing_lock while they use the returned set. Paths are only added, so a
// picture once found missing is not looked for again, even if its file appears later.
std::set<std::string>& missing_pictures() {
    static std::set<std::string> paths;
    return paths;
}
std::string missing_key(const std::string& path) {
    // In the folder /game the path a/b.png becomes /game//a/b.png, while a path that starts with a
    // slash is its own key.
    return !path.empty() && path[0] == '/' ? path : os::current_directory() + "//" + path;
}

float edge_length(const P& a, const P& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The quad needs no warping: a rectangle, unturned, the frame's size within half a pixel.
bool draws_unwarped(const ImageTransform& t, const math::Dimensions2<int>& frame) {
    const P* c = t.corners;
    const float tolerance = 0.1f;
    // Equal opposite sides make a parallelogram, and equal diagonals make that a rectangle.
    const bool rectangle =
        std::fabs(edge_length(c[0], c[1]) - edge_length(c[3], c[2])) < tolerance &&
        std::fabs(edge_length(c[1], c[2]) - edge_length(c[0], c[3])) < tolerance &&
        std::fabs(edge_length(c[0], c[2]) - edge_length(c[1], c[3])) < tolerance;
    // A frame 100 wide drawn 100.4 wide still passes as unwarped; at 101 it is warped.
    return rectangle && t.angle == 0 &&
           std::fabs(edge_length(c[0], c[1]) - float(frame.width)) < 0.5f &&
           std::fabs(edge_length(c[1], c[2]) - float(frame.height)) < 0.5f;
}

// The values used when the skin is absent or lacks an entry.
struct ContourStyle {
    Sexy::Color color{255, 255, 255, 255};
    unsigned width = 3;
    unsigned alpha0 = 255;
    unsigned alpha1 = 255;
};

ContourStyle contour_style() {
    ContourStyle style;
    popcap::Skin* s = popcap::common_skin();
    if (!s)
        return style;
    const std::string node = "menu/game/ObjDrawer/contour_params";
    if (s->value_exists(node, "color"))
        style.color = s->color(node);
    // Negative values become 0 before the cast; otherwise -1 would turn into a huge unsigned
    // number.
    style.width = unsigned(std::max(0, s->int_value(node, "width", 3)));
    style.alpha0 = unsigned(std::max(0, s->int_value(node, "alpha0", 255)));
    style.alpha1 = unsigned(std::max(0, s->int_value(node, "alpha1", 255)));
    return style;
}

// The plain average of the channels, so pure red gives 85. It stands in for alpha where a picture
// is drawn additively, since black then adds nothing.
unsigned brightness(const Sexy::Color& c) {
    return unsigned(c.GetRed() + c.GetGreen() + c.GetBlue()) / 3u;
}

// The pixel of a picture, transparent black outside it.
Sexy::Color pixel_at(Sexy::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return Sexy::Color(0, 0, 0, 0);
    return image.get_pixel(x, y);
}

math::Rect intersection(const math::Rect& a, const math::Rect& b) {
    // Clamping into b with an upper bound never below the lower one keeps std::clamp valid even
    // for an inverted b. Boxes that do not meet collapse onto b's edge: 0 to 10 against 20 to 30
    // gives 20 to 20.
    math::Rect r(
        std::clamp(a.x0, b.x0, std::max(b.x0, b.x1)), std::clamp(a.y0, b.y0, std::max(b.y0, b.y1)),
        std::clamp(a.x1, b.x0, std::max(b.x0, b.x1)), std::clamp(a.y1, b.y0, std::max(b.y0, b.y1)));
    r.x1 = std::max(r.x1, r.x0);
    r.y1 = std::max(r.y1, r.y0);
    return r;
}

// The corner offset of the frame's content within its cell.
P frame_offset(const PresentationDrawerImage::ImageCache& cache, int frame) {
    // A single frame needs no offset here, because its anchor already accounts for it.
    if (!cache.m_frames || cache.m_frames->frame_count() <= 1)
        return {};
    const math::Point2<int> o = cache.m_frames->frame(std::uint32_t(frame)).m_offset;
    return {float(o.x), float(o.y)};
}

} // namespace

bool is_known_missing_picture(const std::string& path) {
    // Takes the lock itself, and std::mutex cannot be locked twice by one thread, so this must not
    // be called with missing_lock held.
    std::lock_guard<std::mutex> lock(missing_lock);
    return missing_pictures().count(missing_key(path)) != 0;
}

math::Point2<int> skin_mesh_step(const std::string& node) {
    popcap::Skin* s = popcap::common_skin();
    if (!s || !s->value_exists(node, "mesh_step"))
        return {10, 10};
    const math::Vector2<int> step =
        lib::string_to_vector2i(s->string_value(node, "mesh_step"), true);
    // At least 1 each way, because the mesh code divides the picture's size by the step.
    return {std::max(1, step.x), std::max(1, step.y)};
}

// Works in stages: load the picture, lay out its frames, adjust its colours, then either keep it
// or warp it into a new one. Returns empty when the picture or a usable frame is lacking. It also
// runs on the loader's worker, where cache is null.
boost::shared_ptr<PresentationDrawerImage::ImageCache>
PerspectiveDrawer(const logic::PresentationData& data, const ImageTransform& transform,
                  lib::ImagesCache* cache) {
    auto result = boost::make_shared<PresentationDrawerImage::ImageCache>();
    result->m_presentation_id = data.id;
    result->m_transform = transform;

    const std::string path = presentation_image_path(data);
    boost::shared_ptr<Sexy::Image> picture;
    // A drawer without a picture calls this on every update; the record of missing paths spares it
    // the repeated loading.
    if (!is_known_missing_picture(path)) {
        if (cache)
            picture = cache->load_image(path);
        else if (popcap::Skin* s = popcap::skin())
            picture = s->shared_image(path);
        if (!picture) {
            std::lock_guard<std::mutex> lock(missing_lock);
            missing_pictures().insert(missing_key(path));
        }
    }
    if (!picture)
        return {};

    // The shared picture is never written: the rows live in this presentation's frame layout.
    result->m_frames = presentation_frames(*picture, data.num_rows);
    const boost::shared_ptr<popcap::AnimationData>& frames = result->m_frames;
    if (!frames || frames->frame_count() <= 0)
        return {};
    ImageTransform& t = result->m_transform;
    const math::Dimensions2<int> frame = frames->frame_size();
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    const P junction = data.junction_point;
    // The junction becomes a fraction of the frame: (50, 20) in a 200 by 100 frame is (0.25, 0.2).
    // The checks above keep both divisors above 0.
    t.set_image_params(
        math::Dimensions2<float>(float(frame.width), float(frame.height)),
        math::Vector2<float>(junction.x / float(frame.width), junction.y / float(frame.height)));

    const bool single = frames->frame_count() == 1;
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(picture.get());
    // Only a picture with pixels in memory can be adjusted; any other kind is used as it is. The
    // result is a separate picture, so other users of the shared one see no change.
    if (memory && !is_identity(t, single)) {
        boost::shared_ptr<Sexy::MemoryImage> adjusted =
            adjusted_image(memory, colour_adjustment(t), single);
        // The copy takes over the path, so that it still tells which file it came from.
        adjusted->m_file_path = picture->m_file_path;
        picture = adjusted;
    }

    // An animated picture is not warped: m_spot applies scale, angle and mirroring while drawing.
    // Only the anchor is scaled here, so junction (40, 60) at scale 0.5 gives (20, 30).
    if (!single) {
        result->m_image = picture;
        result->m_anchor = P(junction.x * t.scale, junction.y * t.scale);
        return result;
    }
    const popcap::AnimationFrame& cell = frames->frame(0);
    if (draws_unwarped(t, frame)) {
        result->m_image = picture;
        // The junction is measured in the whole frame, but the picture is drawn from its content's
        // corner, so the content's offset comes off first: junction x 40 with offset 10 at scale 1
        // gives 30.
        result->m_anchor = P((junction.x - float(cell.m_offset.x)) * t.scale,
                             (junction.y - float(cell.m_offset.y)) * t.scale);
        return result;
    }

    image_log.record() << "PerspectiveDrawer: presentation_id = " << data.id.c_str() << std::endl;
    // The box around the corners gives the size of the warped picture, and its minimum is the
    // shift between corner coordinates and that picture's pixels.
    float min_x = t.corners[0].x, max_x = min_x, min_y = t.corners[0].y, max_y = min_y;
    for (const P& c : t.corners) {
        min_x = std::min(min_x, c.x), max_x = std::max(max_x, c.x);
        min_y = std::min(min_y, c.y), max_y = std::max(max_y, c.y);
    }
    const float pw = float(picture->GetWidth()), ph = float(picture->GetHeight());
    const math::RectI& r = cell.m_rect;
    // Texture coordinates are fractions of the whole picture, in the order of the corners: top
    // left, top right, bottom right, bottom left. A cell starting at 10 in a picture 200 wide has
    // u = 0.05.
    const float u[4] = {float(r.left) / pw, float(r.right) / pw, float(r.right) / pw,
                        float(r.left) / pw};
    const float v[4] = {float(r.top) / ph, float(r.top) / ph, float(r.bottom) / ph,
                        float(r.bottom) / ph};
    TexturedQuad quad;
    for (int i = 0; i < 4; ++i)
        quad.v[i] =
            Sexy::TriangleVertex(t.corners[i].x - min_x, t.corners[i].y - min_y, u[i], v[i]);
    auto warped = boost::make_shared<Sexy::MemoryImage>();
    // The extra pixel makes room for the fraction that the cast cuts off: a box 100.4 wide gets
    // 101 pixels.
    warped->Create(int(max_x - min_x) + 1, int(max_y - min_y) + 1);
    Sexy::Graphics g(warped.get());
    PerspectiveQuad(picture, quad, t.angle).draw(g);
    // Tells the image that its pixels have changed.
    warped->BitsChanged();
    result->m_image = warped;
    // The junction goes through the same mapping as the corners and then the same shift by the
    // minimum. Without that shift the object would be drawn away from its position.
    const P mapped = t.image_point_at(
        math::Vector2<float>(junction.x / float(frame.width), junction.y / float(frame.height)),
        float(frame.width), float(frame.height));
    result->m_anchor = P(mapped.x - min_x, mapped.y - min_y);
    return result;
}

// PresentationDrawerImage

PresentationDrawerImage::PresentationDrawerImage() = default;
PresentationDrawerImage::~PresentationDrawerImage() = default;

boost::shared_ptr<Sexy::Image> PresentationDrawerImage::image() const {
    return m_image_cache ? m_image_cache->m_image : boost::shared_ptr<Sexy::Image>();
}

void PresentationDrawerImage::set_precompute_data(const presentation_drawer::PrecomputeData& data) {
    PresentationDrawer::set_precompute_data(data);
    // Data of another kind is ignored here, and update then builds the picture itself.
    // m_presentation_data must already be set, or install_cache will not start the animation.
    if (const auto* image_data =
            dynamic_cast<const presentation_drawer::ImagePrecomputeData*>(&data)) {
        install_cache(image_data->m_image_cache);
        // The picture was built for this transform.
        m_transform_prev = m_transform;
    }
}

void PresentationDrawerImage::restart() {
    // A still picture has nothing to start again.
    if (m_spot.image())
        m_spot.play();
}

void PresentationDrawerImage::deactivate() {}

void PresentationDrawerImage::drop_cache() {
    if (m_image_cache) {
        m_image_cache.reset();
        // The contours were traced from the picture that is being dropped, so they go with it.
        m_contours.clear();
    }
}

void PresentationDrawerImage::install_cache(const boost::shared_ptr<ImageCache>& cache) {
    drop_cache();
    m_image_cache = cache;
    // The spot gets a plain pointer, so m_image_cache has to keep the picture alive for as long as
    // the spot shows it. Clearing it here also makes a still or failed picture take the path
    // without animation.
    m_spot.set_image(nullptr);
    if (cache && cache->m_image && cache->m_frames && m_presentation_data &&
        cache->m_frames->frame_count() > 1) {
        const logic::PresentationData& data = *m_presentation_data;
        m_spot.set_image(cache->m_image.get());
        // The skin's layout of the picture is the path's; this presentation brings its own rows.
        m_spot.player().m_data = cache->m_frames;
        m_spot.set_size(cache->m_frames->frame_size());
        m_spot.set_play_time(data.play_time);
        // Endless looping is used only when there is no pause between cycles. With a pause, say 2
        // to 5 seconds, the animation runs to its end and update starts it again later.
        m_spot.set_loop(data.animation_looped && data.animation_cycles_interval.x == 0 &&
                        data.animation_cycles_interval.y == 0);
        m_spot.set_hide_when_finished(false);
        m_spot.set_visible(true);
        m_spot.set_mirror(flips_horizontally(cache->m_transform));
        m_spot.set_scale(cache->m_transform.scale);
        m_spot.set_angle(cache->m_transform.angle);
        m_spot.play();
    }
    m_contours.clear();
}

void PresentationDrawerImage::draw(Sexy::Graphics& g, const P& pos) {
    if (!m_presentation_data || !m_image_cache || !m_image_cache->m_image)
        return;
    // The draw mode belongs to the caller's graphics, so it is put back at the end.
    const int old_mode = g.GetDrawMode();
    if (m_presentation_data->additive)
        g.SetDrawMode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    P p(pos.x - m_image_cache->m_anchor.x, pos.y - m_image_cache->m_anchor.y);
    // Without 3D the position is cut to whole pixels.
    if (!is_3d())
        p = P(float(int(p.x)), float(int(p.y)));
    if (m_spot.image()) {
        m_spot.set_float_position(p.x, p.y);
        m_spot.draw(&g);
    } else if (is_3d()) {
        g.DrawImageF(m_image_cache->m_image.get(), p.x, p.y);
    } else {
        g.DrawImage(m_image_cache->m_image.get(), int(p.x), int(p.y));
    }
    g.SetDrawMode(old_mode);
}

void PresentationDrawerImage::draw_contour(Sexy::Graphics& g, const P& pos) {
    if (!m_presentation_data || !m_image_cache || !m_image_cache->m_image)
        return;
    const ImageCache& cache = *m_image_cache;
    const ContourStyle style = contour_style();
    // Contours are made at the first request and kept until the picture changes, one for each
    // frame. An object that is never outlined costs nothing.
    if (m_contours.empty()) {
        auto* memory = dynamic_cast<Sexy::MemoryImage*>(cache.m_image.get());
        if (!memory)
            return;
        const int count = m_spot.image() ? cache.m_frames->frame_count() : 1;
        for (int i = 0; i < count; ++i) {
            const math::RectI rect =
                m_spot.image() ? cache.m_frames->frame(std::uint32_t(i)).m_rect
                               : math::RectI{0, 0, memory->GetWidth(), memory->GetHeight()};
            m_contours.push_back(create_contour(memory, rect, m_transform.alpha, style.color,
                                                style.width, style.alpha0, style.alpha1, true));
        }
    }
    const int frame = m_spot.image() ? m_spot.current_frame() : 0;
    // A contour may be empty if it could not be made; then nothing is drawn.
    if (frame < 0 || std::size_t(frame) >= m_contours.size() || !m_contours[std::size_t(frame)])
        return;
    const P offset = m_spot.image() ? frame_offset(cache, frame) : P();
    const float w = float(style.width);
    const int old_mode = g.GetDrawMode();
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    // The contour starts the line's width before the frame on both axes. With pos.x 100, anchor
    // 20, frame offset 5 and width 3 it is drawn at 82.
    g.DrawImageF(m_contours[std::size_t(frame)].get(), pos.x - cache.m_anchor.x + offset.x - w,
                 pos.y - cache.m_anchor.y + offset.y - w);
    g.SetDrawMode(old_mode);
}

math::Rect PresentationDrawerImage::bounding_box(const P& pos) {
    if (!m_presentation_data || !m_image_cache || !m_image_cache->m_image)
        return {};
    const P p(pos.x - m_image_cache->m_anchor.x, pos.y - m_image_cache->m_anchor.y);
    if (m_spot.image()) {
        // The spot can only tell its bounds at its own position, so it is moved for the question
        // and then put back. A query thus leaves no trace in the spot.
        const math::Point2<float> old = m_spot.float_position();
        m_spot.set_float_position(p.x, p.y);
        const math::Rect box = m_spot.bounds();
        m_spot.set_float_position(old.x, old.y);
        return box;
    }
    return math::Rect(p.x, p.y, p.x + float(m_image_cache->m_image->GetWidth()),
                      p.y + float(m_image_cache->m_image->GetHeight()));
}

unsigned PresentationDrawerImage::picture_hit_test(const P& point) {
    if (!m_presentation_data || !m_image_cache || !m_image_cache->m_image)
        return 0;
    Sexy::Image& image = *m_image_cache->m_image;
    if (m_spot.image()) {
        const math::Point2<float> old = m_spot.float_position();
        // The point is relative to the object's position, so the spot is placed as if the object
        // stood at (0, 0). Each way out of this branch must restore the old position.
        m_spot.set_float_position(-m_image_cache->m_anchor.x, -m_image_cache->m_anchor.y);
        unsigned alpha = 0;
        const Sexy::Rect& source = m_spot.source_rect();
        if (m_spot.animation_data() && source.m_width > 0 && source.m_height > 0) {
            // The inverse of the frame's matrix takes the point back through scale, angle and
            // mirroring to a pixel within the current frame. A point outside the frame must stop
            // here, or it would read a neighbouring frame of the same picture.
            const math::Vector3<float> local =
                math::transform_point(math::Vector3<float>(point.x, point.y, 0),
                                      math::inverse(m_spot.player().frame_matrix()));
            if (local.x >= 0 && local.y >= 0 && local.x < float(source.m_width) &&
                local.y < float(source.m_height)) {
                const Sexy::Color c =
                    pixel_at(image, source.m_x + int(local.x), source.m_y + int(local.y));
                alpha = m_presentation_data->additive ? brightness(c) : unsigned(c.GetAlpha());
            }
        }
        m_spot.set_float_position(old.x, old.y);
        return alpha;
    }
    const float x = point.x + m_image_cache->m_anchor.x, y = point.y + m_image_cache->m_anchor.y;
    // Tested before the cast, because int(-0.4) is 0 and would count as the first column.
    if (x < 0 || y < 0)
        return 0;
    const Sexy::Color c = pixel_at(image, int(x), int(y));
    return m_presentation_data->additive ? brightness(c) : unsigned(c.GetAlpha());
}

unsigned PresentationDrawerImage::hit_test(const P& point) {
    return picture_hit_test(point);
}

P PresentationDrawerImage::flip_point(const P& point) {
    // Maps a point of the unflipped frame to its offset from the object. The point becomes a
    // fraction of the frame, is mirrored where needed (x 50 of 200 is 0.25, mirrored 0.75) and is
    // then put through the cached transform, since that copy is the one given the frame's size and
    // junction.
    if (!m_image_cache || !m_image_cache->m_frames)
        return {};
    const math::Dimensions2<int> size = m_image_cache->m_frames->frame_size();
    if (size.width <= 0 || size.height <= 0)
        return {};
    const float w = float(size.width), h = float(size.height);
    float u = point.x / w, v = point.y / h;
    if (flips_horizontally(m_transform))
        u = 1 - u;
    if (m_transform.carried_flag_3)
        v = 1 - v;
    return m_image_cache->m_transform.image_point_at(math::Vector2<float>(u, v), w, h);
}

void PresentationDrawerImage::update(GameInterface& gi, float dt, lib::ImagesCache* cache) {
    // When the build fails the cache stays empty, so it is tried again on the next update.
    if (!m_image_cache || m_transform != m_transform_prev) {
        drop_cache();
        if (m_presentation_data)
            install_cache(PerspectiveDrawer(*m_presentation_data, m_transform, cache));
        // Built for this transform: plain updates after it must not build it again.
        m_transform_prev = m_transform;
    }
    if (!m_presentation_data)
        return;
    const logic::PresentationData& data = *m_presentation_data;
    if (m_spot.image()) {
        if (!m_spot.is_playing() && data.animation_looped) {
            const float now = gi.game_time();
            // Infinity means that no restart is planned. The time is drawn once, when the
            // animation is first seen stopped: at time 10 with an interval of 2 to 5 it is planned
            // for 10 plus a random value from that interval. Drawing it anew on each update would
            // keep moving the restart.
            if (std::isinf(m_next_restart_time)) {
                m_next_restart_time = now + random_range(data.animation_cycles_interval.x,
                                                         data.animation_cycles_interval.y);
            }
            if (now >= m_next_restart_time) {
                m_spot.play();
                m_next_restart_time = std::numeric_limits<float>::infinity();
            }
        }
        m_spot.update(dt);
    }
    // Runs after the spot's own update, so the leader's time replaces whatever this animation
    // reached by itself.
    if (!data.synchronize_animation_frames_with_obj.empty() && m_spot.image()) {
        ObjDrawer* other = gi.obj_drawer(data.synchronize_animation_frames_with_obj);
        const auto leader =
            other ? boost::dynamic_pointer_cast<PresentationDrawerImage>(other->current_drawer())
                  : boost::shared_ptr<PresentationDrawerImage>();
        // Following works only behind another image drawer that has frames of its own. Anything
        // else, itself included, leaves this animation running freely.
        if (leader && leader.get() != this && leader->m_spot.image()) {
            if (leader->m_spot.is_playing())
                m_spot.play();
            else
                m_spot.stop();
            // Set last, so that the time holds whatever play or stop did to it.
            m_spot.set_time(leader->m_spot.time());
        }
    }
}

// PresentationDrawerImageByMask

void PresentationDrawerImageByMask::deactivate() {}

void PresentationDrawerImageByMask::draw(Sexy::Graphics& g, const P& pos) {
    if (!is_3d())
        return;
    // Kept before the checks below, because update fills the mesh only after a first draw has
    // given a position. That first draw therefore shows nothing yet, and later ones show the mesh
    // where the last update put it.
    m_last_pos = pos;
    m_drawn = true;
    const boost::shared_ptr<Sexy::Image> picture = image();
    if (!picture || m_spot.image() || !m_presentation_data || m_mesh.triangle_count() == 0)
        return;
    const int old_mode = g.GetDrawMode();
    if (m_presentation_data->additive)
        g.SetDrawMode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    const Sexy::TriangleVertex* triangles = m_mesh.triangles();
    g.DrawTrianglesTex(picture.get(), triangles, int(m_mesh.triangle_count()));
    g.SetDrawMode(old_mode);
}

math::Rect PresentationDrawerImageByMask::bounding_box(const P&) {
    // The box that the last update found, in desktop coordinates; the position passed in plays no
    // part.
    return m_box;
}

unsigned PresentationDrawerImageByMask::hit_test(const P& point) {
    if (!is_3d() || !m_presentation_data || m_mesh.points_by_x() == 0)
        return 0;
    // The picture is asked with the relative point, the mesh with the point moved to the desktop.
    const unsigned a = picture_hit_test(point);
    // The mesh lies on the desktop where the picture was last drawn.
    const Sexy::Color c = m_mesh.color_at(P(point.x + m_last_pos.x, point.y + m_last_pos.y));
    const unsigned k = m_presentation_data->additive ? brightness(c) : unsigned(c.GetAlpha());
    // The picture's strength is scaled by the light's: 200 under light 128 gives 200 * 128 / 255 =
    // 100. In full darkness the object cannot be hit.
    return a * k / 255u;
}

void PresentationDrawerImageByMask::update(GameInterface& gi, float dt, lib::ImagesCache* cache) {
    if (!is_3d())
        return;
    PresentationDrawerImage::update(gi, dt, cache);
    // Emptied first, so that each early return below leaves an empty box.
    m_box = math::Rect();
    if (!m_drawn || m_spot.image())
        return;
    const LightImage light = gi.light_image();
    const boost::shared_ptr<Sexy::Image> picture = image();
    if (!light.image || !picture)
        return;
    // m_image_cache needs no check, since image() returned a picture from it.
    const P anchor = m_image_cache->m_anchor;
    const P p(m_last_pos.x - anchor.x, m_last_pos.y - anchor.y);
    const math::Rect lit(float(light.position.x), float(light.position.y),
                         float(light.position.x + light.image->GetWidth()),
                         float(light.position.y + light.image->GetHeight()));
    const int w = picture->GetWidth(), h = picture->GetHeight();
    // The grid depends only on the picture's size and is rebuilt only when that changes. A width
    // of 105 with step 10 gives 11 points; at least 2 are needed each way to form a cell.
    if (m_mesh_size != math::Point2<int>(w, h)) {
        const math::Point2<int> step = skin_mesh_step("menu/game/PresentationDrawerImageByMask");
        m_mesh.set(P(float(w), float(h)), unsigned(std::max(w / step.x + 1, 2)),
                   unsigned(std::max(h / step.y + 1, 2)));
        m_mesh_size = math::Point2<int>(w, h);
    }
    m_mesh.set_position(p);
    // White with alpha 0 makes all points invisible first. Only points within the light image get
    // an alpha below, so those the light has left go dark again.
    m_mesh.set_color(0x00FFFFFFu);
    const math::RectI points = m_mesh.points_in_box(lit);
    for (int j = points.top; j < points.bottom; ++j)
        for (int i = points.left; i < points.right; ++i) {
            const P at = m_mesh.point_position(unsigned(i), unsigned(j));
            const Sexy::Color c = pixel_at(*light.image, int(at.x - float(light.position.x)),
                                           int(at.y - float(light.position.y)));
            // The light's brightness becomes the alpha in the top byte and the colour stays white,
            // so brightness 128 gives 0x80FFFFFF and the picture keeps its own colours.
            m_mesh.set_point_color(unsigned(i), unsigned(j),
                                   0x00FFFFFFu | (std::uint32_t(brightness(c)) << 24));
        }
    m_box = intersection(math::Rect(p.x, p.y, p.x + float(w), p.y + float(h)), lit);
}

namespace presentation_drawer {

void ImagePrecomputeData::compute(const logic::PresentationData& data,
                                  const ImageTransform& transform) {
    // The base call has to come first, because the picture is built from the m_transform member
    // and not from the parameter.
    PrecomputeData::compute(data, transform);
    // No images cache: the skin's shared images lock themselves on the worker.
    m_image_cache = PerspectiveDrawer(data, m_transform, nullptr);
}

void A3dPrecomputeData::compute(const logic::PresentationData& data,
                                const ImageTransform& transform) {
    PrecomputeData::compute(data, transform);
    // The animation lies beside the picture path, with .a3d added to the full name.
    m_cache.load_a3d(presentation_image_path(data) + ".a3d");
}

} // namespace presentation_drawer

} // namespace tarvo::game::gui
