/*
 * Implements two presentations that move by themselves. The cyclic one keeps a phase that update
 * advances, and draw, hit_test and flip_point all derive the same horizontal shift from it, so
 * they must change together. The rain one hands the work to a RainDrawer, which its first update
 * with presentation data creates. That drawer is moved only after a draw has told where the rain
 * is, and its darkenings go back through the presentation drawer.
 */
#include "Gui/scene/presentation/PresentationDrawerCyclic.h"

#include "Gui/scene/effects/RainDrawer.h"
#include "Gui/scene/objects/TransformImage.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

LogChannel cyclic_log("Game.PresentationDrawerCyclic", log_bit_info);
LogChannel rain_drawer_log("Game.PresentationDrawerRain", log_bit_info);

} // namespace

boost::shared_ptr<Sexy::Image> presentation_picture(const logic::PresentationData& data,
                                                    lib::ImagesCache* cache) {
    const std::string path = presentation_image_path(data);
    // A given cache is the only source asked: if it has no picture, the skin is not tried.
    if (cache)
        return cache->load_image(path);
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->shared_image(path) : boost::shared_ptr<Sexy::Image>();
}

void PresentationDrawerCyclic::draw(Sexy::Graphics& g, const math::Point2<float>& pos) {
    if (!m_image || !m_presentation_data)
        return;
    const math::Vector2<std::int32_t>& size = m_presentation_data->cyclic_out_data.output_size;
    // Two copies side by side fill the window. With a window and a picture both 200 wide and phase
    // 0.25 the shift is 50: one copy starts at -150 and covers 0 to 50, the other starts at 50.
    const float s = m_phase * float(size.x);
    const float width = float(m_image->GetWidth());
    // The clip is set on a copy, so the caller's graphics keeps its own clip rectangle.
    Sexy::Graphics clipped(g);
    clipped.ClipRect(int(pos.x), int(pos.y), size.x, size.y);
    clipped.DrawImageF(m_image.get(), pos.x + s - width, pos.y);
    clipped.DrawImageF(m_image.get(), pos.x + s, pos.y);
}

math::Rect PresentationDrawerCyclic::bounding_box(const math::Point2<float>& pos) {
    if (!m_presentation_data)
        return {};
    const math::Vector2<std::int32_t>& size = m_presentation_data->cyclic_out_data.output_size;
    return {pos.x, pos.y, pos.x + float(size.x), pos.y + float(size.y)};
}

unsigned PresentationDrawerCyclic::hit_test(const math::Point2<float>& point) {
    if (!m_image || !m_presentation_data)
        return 0;
    const math::Vector2<std::int32_t>& size = m_presentation_data->cyclic_out_data.output_size;
    const float w = float(size.x), h = float(size.y);
    const float width = float(m_image->GetWidth()), height = float(m_image->GetHeight());
    // The point is relative to the window's top-left. A picture smaller than the window in either
    // direction is never hit.
    if (point.x < 0 || point.x >= w || point.y < 0 || point.y >= h || width < w || height < h)
        return 0;
    const float s = m_phase * w;
    // Undoes the shift of draw. With shift 50 and width 200, point 60 lies in the right copy at
    // column 10, and point 20 in the left copy at column 200 - 30 = 170.
    const float x = s <= point.x ? point.x - s : width - (s - point.x);
    const int px = int(x), py = int(point.y);
    if (x < 0 || px >= m_image->GetWidth() || py >= m_image->GetHeight())
        return 0;
    return unsigned(m_image->get_pixel(px, py).GetAlpha());
}

math::Point2<float> PresentationDrawerCyclic::flip_point(const math::Point2<float>& point) {
    if (!m_image || !m_presentation_data)
        return {};
    const float w = float(m_presentation_data->cyclic_out_data.output_size.x);
    const float s = m_phase * w;
    // The opposite way to hit_test, from the picture to the window. With window and width 200 and
    // shift 50, column 100 is seen at 150; column 180 would be at 230, outside, so the left copy
    // shows it at 50 - 20 = 30. A column in neither place gives (0, 0).
    if (w > point.x + s)
        return {point.x + s, point.y};
    const float wrapped = s - (float(m_image->GetWidth()) - point.x);
    if (wrapped >= 0)
        return {wrapped, point.y};
    return {};
}

void PresentationDrawerCyclic::update(GameInterface&, float dt, lib::ImagesCache* cache) {
    if (!m_presentation_data)
        return;
    if (!m_image || m_transform != m_transform_prev) {
        boost::shared_ptr<Sexy::Image> picture = presentation_picture(*m_presentation_data, cache);
        // If no adjusted copy can be made, the plain picture is kept rather than none.
        if (picture && !is_identity(m_transform, true))
            if (boost::shared_ptr<Sexy::MemoryImage> adjusted =
                    transform_image(picture.get(), m_transform, true))
                picture = adjusted;
        m_image = picture;
    }
    const float cycle = m_presentation_data->cyclic_out_data.cycle_time;
    // Only the fraction is kept, so the phase stays below 1: phase 0.9 with dt 0.5 and a cycle of
    // 2 gives 1.15, kept as 0.15. A cycle time of 0 or less stops the scrolling and avoids the
    // division.
    if (cycle > 0)
        m_phase = std::fmod(dt / cycle + m_phase, 1.0f);
}

PresentationDrawerRain::PresentationDrawerRain() = default;
PresentationDrawerRain::~PresentationDrawerRain() = default;

void PresentationDrawerRain::restart() {
    if (m_rain)
        m_rain->restart();
}

void PresentationDrawerRain::deactivate() {
    if (m_rain)
        m_rain->deactivate();
}

void PresentationDrawerRain::draw(Sexy::Graphics& g, const math::Point2<float>& pos) {
    // The position is kept for update, which moves the drops but is not told where the object is.
    m_last_pos = pos;
    m_drawn = true;
    if (m_rain)
        m_rain->draw(g);
}

math::Rect PresentationDrawerRain::bounding_box(const math::Point2<float>&) {
    popcap::ConfigValues& config = popcap::app_config_values();
    // The size comes from the configuration, 1024 by 768 where it has no entry.
    return {0, 0, float(config.get("screen/@lx", 1024)), float(config.get("screen/@ly", 768))};
}

unsigned PresentationDrawerRain::hit_test(const math::Point2<float>&) {
    return 0;
}

math::Point2<float> PresentationDrawerRain::flip_point(const math::Point2<float>&) {
    return {};
}

void PresentationDrawerRain::update(GameInterface&, float dt, lib::ImagesCache* cache) {
    if (!m_rain && m_presentation_data) {
        const boost::shared_ptr<Sexy::Image> mask =
            presentation_picture(*m_presentation_data, cache);
        // The RainDrawer is made even without a mask, so this message is written once and not on
        // every update.
        if (!mask)
            rain_drawer_log.record() << "the rain mask \"" << m_presentation_data->file_name
                                     << "\" does not load: no drops" << std::endl;
        // The callback keeps a plain pointer to this drawer, so the RainDrawer must not call it
        // after the drawer is gone.
        m_rain = boost::make_shared<RainDrawer>(
            [this](const boost::shared_ptr<lighting::Darkening>& darkening) {
                on_darkening(darkening);
            },
            mask, m_presentation_data);
    }
    if (m_rain && m_drawn)
        m_rain->update(m_last_pos, dt);
}

} // namespace tarvo::game::gui
