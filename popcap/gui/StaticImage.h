#pragma once
// An image control: the image named by the skin node's "path" (through the skin's image
// cache), else the image resource named by the node path itself.
#include "popcap/BasicStatic.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class StaticImage : public BasicStatic {
public:
    StaticImage();
    explicit StaticImage(Control* parent);
    explicit StaticImage(const std::string& skin_path);
    StaticImage(Control* parent, const std::string& skin_path);
    ~StaticImage() override;

    bool is_visually_editable() const override { return true; }
    void on_draw(Sexy::Graphics* g) override;
    void on_dimensions_changed() override;

    const std::string& path() const;
    // A different path loads anew; the same path does nothing.
    void set_path(const std::string& path);
    Sexy::Image* image() const;
    // A non-null image resizes the control to it.
    void set_image(Sexy::Image* image);
    void set_image(const boost::shared_ptr<Sexy::Image>& image);
    math::Dimensions2<int> image_size() const;
    void set_scale(float scale);
    float scale() const;
    void set_mirror(bool mirror);
    bool mirror() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
