/*
 * Cycles through numbered images with optional captions, cross-fading from one to the next. The
 * constructor fills two parallel lists, update advances the clock, fade and current index, and
 * draw only reads them. With no slides loaded, both do nothing.
 */
#include "popcap/SlideShow.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

namespace tarvo::game::gui {

SlideShow::SlideShow(const SlideShowSettings& settings, const ImageLoader& load_image,
                     const CaptionMaker& make_caption)
    : m_settings(settings) {
    if (!m_settings.m_has_slides || !load_image)
        return;
    // Numbering must start at 0 without gaps: if slide2 fails to load, slide3 is never tried.
    for (int k = 0;; ++k) {
        boost::shared_ptr<Sexy::Image> image =
            load_image(m_settings.m_images_folder + "/slide" + std::to_string(k));
        if (!image)
            break;
        m_slides.push_back(image);
        // An empty caption is pushed too, because draw_slide uses one index for both lists.
        m_captions.push_back(make_caption ? make_caption(k)
                                          : boost::shared_ptr<Sexy::MemoryImage>());
    }
}

boost::shared_ptr<Sexy::Image> SlideShow::slide_image(int index) const {
    if (index < 0 || index >= slide_count())
        return {};
    return m_slides[std::size_t(index)];
}

void SlideShow::update(float dt) {
    if (m_slides.empty())
        return;
    // A fade time of 0 shows the slide at once rather than dividing by it.
    if (m_settings.m_alpha_inc_time > 0)
        m_alpha = std::min(m_alpha + dt * 255.0f / m_settings.m_alpha_inc_time, 255.0f);
    else
        m_alpha = 255;
    m_time += dt;
    if (m_time > m_settings.m_slide_time) {
        m_previous = m_current;
        m_current = m_current + 1 < slide_count() ? m_current + 1 : 0;
        // Time past the limit is dropped, not carried over; a single slide wraps to itself and
        // fades in again.
        m_time = 0;
        m_alpha = 0;
    }
}

void SlideShow::draw(Sexy::Graphics* g) const {
    if (m_slides.empty())
        return;
    // At alpha 100 the previous slide goes first at 155, then the current one over it at 100.
    if (m_previous >= 0 && m_previous < slide_count() && m_alpha < 255)
        draw_slide(g, m_previous, 255 - int(m_alpha));
    draw_slide(g, m_current, int(m_alpha));
}

void SlideShow::draw_slide(Sexy::Graphics* g, int index, int alpha) const {
    // Colour changes stay in this local Graphics; the caller's clip has to be copied over by hand.
    Sexy::Graphics own(g->GetDestImage());
    if (g->m_limited)
        own.LimitTo(g->m_limit);
    own.SetColorizeImages(true);
    own.SetColor(Sexy::Color(255, 255, 255, alpha));
    own.DrawImage(m_slides[std::size_t(index)].get(), m_settings.m_image_position.x,
                  m_settings.m_image_position.y);
    if (Sexy::MemoryImage* caption = m_captions[std::size_t(index)].get()) {
        const math::RectI& r = m_settings.m_caption_rect;
        // Centres the caption: edges 100 and 300 with width 80 give x = 200 - 40 = 160.
        own.DrawImage(caption, (r.left + r.right) / 2 - caption->GetWidth() / 2,
                      (r.top + r.bottom) / 2 - caption->GetHeight() / 2);
    }
}

} // namespace tarvo::game::gui
