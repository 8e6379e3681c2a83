/*
 * Draws one image at a spot's position, from settings held in Impl and read at each draw; the
 * setters only store values. The image is reached through a raw pointer, with a shared pointer
 * beside it for when the spot must keep the image alive. Drawing works out the place, the tint and
 * the part of the image to show, and puts back the colour state it changed in the graphics
 * context.
 */
#include "popcap/gui/ImageSpot.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"

#include <algorithm>

namespace tarvo::popcap {

struct ImageSpot::Impl {
    Sexy::Image* m_image = nullptr;
    // Holds the reference behind m_image after set_shared_image(); empty when set_image() was
    // used.
    boost::shared_ptr<Sexy::Image> m_shared;
    math::RectI m_source;
    bool m_has_source = false;
    bool m_centered = false;
    Sexy::Color m_color{255, 255, 255, 255};
    float m_scale = 1.0f;
    bool m_mirror = false;
};

ImageSpot::ImageSpot() : m_impl(std::make_unique<Impl>()) {}

ImageSpot::~ImageSpot() = default;

namespace {

int round_half_up(float v) {
    return static_cast<int>(v + 0.5f);
}

} // namespace

void ImageSpot::on_draw(Sexy::Graphics* g) {
    const Impl& d = *m_impl;
    Sexy::Image* image = d.m_image;
    if (!image)
        return;
    const int iw = image->GetWidth();
    const int ih = image->GetHeight();
    const math::Dimensions2<int> spot = size();
    math::Point2<int> p = position();
    if (d.m_centered) {
        // Half the spare room goes to each side: a 40 wide image in a 100 wide spot moves right by
        // 30.
        p.x += (spot.width - iw) / 2;
        p.y += (spot.height - ih) / 2;
    }
    // Opaque white would change nothing, so it skips the colourising altogether.
    const bool tint = d.m_color != Sexy::Color(255, 255, 255, 255);
    const bool old_colorize = g->GetColorizeImages();
    const Sexy::Color old_color = g->GetColor();
    if (tint) {
        g->SetColor(d.m_color);
        g->SetColorizeImages(true);
    }
    // Never larger than the image: a 50 by 20 spot with a 64 by 16 image takes 50 by 16.
    const Sexy::Rect source(0, 0, std::min(spot.width, iw), std::min(spot.height, ih));
    if (d.m_scale == 1.0f) {
        g->DrawImageMirror(image, p.x, p.y, source, d.m_mirror);
    } else {
        // Half of the lost size goes to each side, which keeps the centre in place: a 40 wide
        // image at scale 0.5 is drawn 20 wide, starting 10 right of p.x.
        const Sexy::Rect dest(p.x + round_half_up((1.0f - d.m_scale) * static_cast<float>(iw) / 2),
                              p.y + round_half_up((1.0f - d.m_scale) * static_cast<float>(ih) / 2),
                              round_half_up(d.m_scale * static_cast<float>(iw)),
                              round_half_up(d.m_scale * static_cast<float>(ih)));
        g->DrawImageMirror(image, dest, source, d.m_mirror);
    }
    if (tint) {
        g->SetColor(old_color);
        g->SetColorizeImages(old_colorize);
    }
}

void ImageSpot::set_image(Sexy::Image* image) {
    m_impl->m_image = image;
    m_impl->m_shared.reset();
}

void ImageSpot::set_shared_image(const boost::shared_ptr<Sexy::Image>& image) {
    // set_image() drops the held reference, so the new one must be stored after it; the other
    // order would clear it at once.
    set_image(image.get());
    m_impl->m_shared = image;
}

Sexy::Image* ImageSpot::image() const {
    return m_impl->m_image;
}

math::Dimensions2<int> ImageSpot::image_size() const {
    const Sexy::Image* image = m_impl->m_image;
    return image ? math::Dimensions2<int>(image->GetWidth(), image->GetHeight())
                 : math::Dimensions2<int>(0, 0);
}

void ImageSpot::set_color(const Sexy::Color& color) {
    m_impl->m_color = color;
}

const Sexy::Color& ImageSpot::color() const {
    return m_impl->m_color;
}

void ImageSpot::set_scale(float scale) {
    m_impl->m_scale = scale;
}

float ImageSpot::scale() const {
    return m_impl->m_scale;
}

void ImageSpot::set_mirror(bool mirror) {
    m_impl->m_mirror = mirror;
}

bool ImageSpot::mirror() const {
    return m_impl->m_mirror;
}

void ImageSpot::set_centered(bool centered) {
    m_impl->m_centered = centered;
}

void ImageSpot::set_source_rect(const math::RectI& rect) {
    m_impl->m_has_source = true;
    m_impl->m_source = rect;
}

void ImageSpot::clear_source_rect() {
    m_impl->m_has_source = false;
}

math::RectI ImageSpot::source_rect() const {
    if (m_impl->m_has_source)
        return m_impl->m_source;
    const math::Dimensions2<int> size = image_size();
    return math::RectI{0, 0, size.width, size.height};
}

} // namespace tarvo::popcap
