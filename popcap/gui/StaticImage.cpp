/*
 * Shows one picture inside a control by handing picture, size, scale and mirroring to an
 * ImageSpot, which does the drawing. The constructors store a path and run load, which asks the
 * skin for the node's shared picture first and for an image resource of that name second. A
 * picture may also be set directly, past the path, and the control then takes its size.
 */
#include "popcap/gui/StaticImage.h"

#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageSpot.h"

namespace tarvo::popcap {

struct StaticImage::Impl {
    Impl(StaticImage* control, const std::string& path) : m_control(control), m_path(path) {}

    void load() {
        if (m_path.empty())
            return;
        Skin* s = skin();
        // Without a skin both lookups give null, and the spot is given a null picture.
        const Skin::ImagePtr shared = s ? s->image_by_node(m_path) : Skin::ImagePtr();
        if (shared)
            m_spot.set_shared_image(shared);
        else
            m_spot.set_image(s ? s->find_image(m_path) : nullptr);
        // The control may have got its size in the base constructor, before the spot existed, so
        // the size is copied here.
        m_spot.set_size(m_control->dimensions());
    }

    StaticImage* m_control;
    std::string m_path;
    ImageSpot m_spot;
};

StaticImage::StaticImage() : m_impl(std::make_unique<Impl>(this, std::string())) {
    m_impl->load();
}

StaticImage::StaticImage(Control* parent)
    : BasicStatic(parent, std::string()), m_impl(std::make_unique<Impl>(this, std::string())) {
    m_impl->load();
}

StaticImage::StaticImage(const std::string& skin_path)
    : BasicStatic(skin_path), m_impl(std::make_unique<Impl>(this, skin_path)) {
    m_impl->load();
}

StaticImage::StaticImage(Control* parent, const std::string& skin_path)
    : BasicStatic(parent, skin_path), m_impl(std::make_unique<Impl>(this, skin_path)) {
    m_impl->load();
}

StaticImage::~StaticImage() = default;

void StaticImage::on_draw(Sexy::Graphics* g) {
    m_impl->m_spot.draw(g);
}

void StaticImage::on_dimensions_changed() {
    // The layout holder may resize the control before the private part exists.
    if (m_impl)
        m_impl->m_spot.set_size(dimensions());
}

const std::string& StaticImage::path() const {
    return m_impl->m_path;
}

void StaticImage::set_path(const std::string& path) {
    if (path == m_impl->m_path)
        return;
    m_impl->m_path = path;
    m_impl->load();
}

Sexy::Image* StaticImage::image() const {
    return m_impl->m_spot.image();
}

// path() goes on naming the last skin path. A 64 by 32 picture makes the control 64 by 32; a null
// one leaves its size alone.
void StaticImage::set_image(Sexy::Image* image) {
    m_impl->m_spot.set_image(image);
    if (image)
        set_dimensions(math::Dimensions2<int>(image->GetWidth(), image->GetHeight()));
}

void StaticImage::set_image(const boost::shared_ptr<Sexy::Image>& image) {
    m_impl->m_spot.set_shared_image(image);
    if (image)
        set_dimensions(math::Dimensions2<int>(image->GetWidth(), image->GetHeight()));
}

math::Dimensions2<int> StaticImage::image_size() const {
    return m_impl->m_spot.image_size();
}

void StaticImage::set_scale(float scale) {
    m_impl->m_spot.set_scale(scale);
}

float StaticImage::scale() const {
    return m_impl->m_spot.scale();
}

void StaticImage::set_mirror(bool mirror) {
    m_impl->m_spot.set_mirror(mirror);
}

bool StaticImage::mirror() const {
    return m_impl->m_spot.mirror();
}

} // namespace tarvo::popcap
