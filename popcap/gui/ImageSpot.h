#pragma once
// An image drawn at the spot's corner or centred in it, clipped to the spot from its top-left
// corner, optionally tinted, scaled about its centre or mirrored.
#include "platform/sexy/graphics/Color.h"
#include "popcap/gui/BasicSpot.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class ImageSpot : public BasicSpot {
public:
    ImageSpot();
    ~ImageSpot() override;

    void on_draw(Sexy::Graphics* g) override;

    // Not owned: the caller keeps the image alive.
    void set_image(Sexy::Image* image);
    // Kept alive while the spot holds it.
    void set_shared_image(const boost::shared_ptr<Sexy::Image>& image);
    Sexy::Image* image() const;
    // (0, 0) without an image.
    math::Dimensions2<int> image_size() const;
    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const;
    void set_scale(float scale);
    float scale() const;
    void set_mirror(bool mirror);
    bool mirror() const;
    void set_centered(bool centered);
    // Stored for owners that cut the image; drawing does not use it.
    void set_source_rect(const math::RectI& rect);
    void clear_source_rect();
    // The stored rectangle when set, else the whole image.
    math::RectI source_rect() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
