/*
 * Draws an object made of a base picture and a list of parts, and answers where it lies and
 * whether a point hits it. update builds both the picture and the parts for the current transform
 * and then advances the parts; the other methods only read what it built. Base picture and parts
 * are placed from the same object position, with the junction point as the origin. Drawing runs
 * through the parts from first to last, so later parts cover earlier ones.
 */
#include "Gui/scene/presentation/PresentationDrawerCompound.h"

#include "Gui/scene/objects/TransformImage.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/log/Log.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel compound_log("Game.PresentationDrawerCompound", log_bit_info);

using P = math::Point2<float>;

math::Rect unite(const math::Rect& a, const math::Rect& b) {
    return math::Rect(std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                      std::max(a.y1, b.y1));
}

// The value of the last part (in list order) that has one above 0.
float last_above_zero(const std::vector<CompoundOutPartDrawer>& parts,
                      float (CompoundOutPartDrawer::*value)() const) {
    // Zeros are passed over: the values 2, 5, 0 give 5, and a list without a value above 0 gives
    // 0.
    float result = 0;
    for (const CompoundOutPartDrawer& part : parts)
        if ((part.*value)() > 0)
            result = (part.*value)();
    return result;
}

} // namespace

PresentationDrawerCompound::PresentationDrawerCompound() = default;
PresentationDrawerCompound::~PresentationDrawerCompound() = default;

bool PresentationDrawerCompound::parts_match() const {
    // m_parts is filled only by update, so this stays false until an update has built a list as
    // long as the flags.
    if (!m_presentation_data)
        return false;
    const std::size_t n = m_presentation_data->compound_out_data.parts.size();
    return n != 0 && m_parts.size() == n && m_parts_present.size() == n;
}

bool PresentationDrawerCompound::is_part_present(std::size_t i) const {
    return i < m_parts_present.size() && m_parts_present[i];
}

void PresentationDrawerCompound::select_part_at(const P& point) {
    m_current_part = std::size_t(-1);
    if (!parts_match())
        return;
    // Runs backwards because the last part is drawn on top: the first hit found is the one the
    // user sees. Any alpha above 0 counts.
    for (std::size_t i = m_parts.size(); i-- > 0;)
        if (is_part_present(i) && m_parts[i].is_shown() && m_parts[i].image() &&
            m_parts[i].hit_test(P(0, 0), point) > 0) {
            m_current_part = i;
            return;
        }
}

CompoundOutPartDrawer* PresentationDrawerCompound::current_part() {
    // The index -1 converted to size_t is above every possible size, so "none selected" fails this
    // check as well. The pointer leads into m_parts and is dead once update rebuilds that list.
    return m_current_part < m_parts.size() ? &m_parts[m_current_part] : nullptr;
}

P PresentationDrawerCompound::image_position(const P& pos) {
    if (!m_image)
        return P(0, 0);
    // The flipped origin is the junction point negated, with the sign turned back on a mirrored
    // axis. With junction x 30, width 100 and pos.x 200 the left edge is 170; mirrored it is 200 +
    // 30 - 100 = 130, so the junction is 30 from the right edge instead.
    const P origin = flip_point(P(0, 0));
    P at(pos.x + origin.x, pos.y + origin.y);
    if (flips_horizontally(m_transform))
        at.x -= float(m_image->GetWidth());
    if (m_transform.carried_flag_3)
        at.y -= float(m_image->GetHeight());
    return at;
}

void PresentationDrawerCompound::draw(Sexy::Graphics& g, const P& pos) {
    if (!m_presentation_data || !m_image)
        return;
    // Without 3D the base picture and the parts must both use whole positions, so one flag goes to
    // all of them.
    const bool integer_positions = !is_3d();
    lib::draw_image_at(g, m_image.get(), image_position(pos), integer_positions);
    if (!parts_match())
        return;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (is_part_present(i))
            m_parts[i].draw(g, pos, integer_positions);
}

math::Rect PresentationDrawerCompound::bounding_box(const P& pos) {
    // Stricter than draw, which still shows the base picture when the parts do not match; here the
    // answer is then an empty box.
    if (!m_image || !parts_match())
        return math::Rect();
    const P at = image_position(pos);
    math::Rect box(at.x, at.y, at.x + float(m_image->GetWidth()),
                   at.y + float(m_image->GetHeight()));
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (is_part_present(i) && m_parts[i].is_shown())
            box = unite(box, m_parts[i].box(pos));
    return box;
}

unsigned PresentationDrawerCompound::hit_test(const P& point) {
    if (!m_image || !parts_match())
        return 0;
    const P at = image_position(P(0, 0));
    const int x = int(point.x - at.x), y = int(point.y - at.y);
    // Takes the strongest alpha of the base picture and the shown parts, whatever their order;
    // select_part_at is the one that cares which is on top.
    int best = 0;
    if (x >= 0 && y >= 0 && x < m_image->GetWidth() && y < m_image->GetHeight())
        best = m_image->get_pixel(x, y).m_alpha;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (is_part_present(i) && m_parts[i].is_shown())
            best = std::max(best, m_parts[i].hit_test(P(0, 0), point));
    return unsigned(best);
}

P PresentationDrawerCompound::flip_point(const P& point) {
    if (!m_presentation_data)
        return P(0, 0);
    // Turns a point of the unflipped picture into an offset from the object's position. With
    // junction x 30, point x 50 gives 20, or -20 when mirrored.
    const P& junction = m_presentation_data->junction_point;
    P r(point.x - junction.x, point.y - junction.y);
    if (flips_horizontally(m_transform))
        r.x = -r.x;
    if (m_transform.carried_flag_3)
        r.y = -r.y;
    return r;
}

void PresentationDrawerCompound::update(GameInterface&, float dt, lib::ImagesCache* cache) {
    if (!m_presentation_data)
        return;
    // A picture that did not load leaves m_image empty, so picture and parts are built again on
    // the next update.
    if (!m_image || m_transform != m_transform_prev) {
        const std::string path = presentation_image_path(*m_presentation_data);
        popcap::Skin* skin = popcap::skin();
        boost::shared_ptr<Sexy::Image> loaded = cache  ? cache->load_image(path)
                                                : skin ? skin->shared_image(path)
                                                       : nullptr;
        if (!loaded || is_identity(m_transform, true))
            m_image = loaded;
        else
            m_image = transform_image(loaded.get(), m_transform, true);
        // The parts take the transform when they are constructed, so a new transform needs new
        // parts, and their animations begin anew with them.
        m_parts.clear();
        for (const auto& part : m_presentation_data->compound_out_data.parts)
            m_parts.emplace_back(part, m_transform, cache);
    }
    for (CompoundOutPartDrawer& part : m_parts)
        part.update(dt);
}

float PresentationDrawerCompound::parts_duration() const {
    return last_above_zero(m_parts, &CompoundOutPartDrawer::duration);
}

float PresentationDrawerCompound::parts_time() const {
    return last_above_zero(m_parts, &CompoundOutPartDrawer::time);
}

} // namespace tarvo::game::gui
