#include "popcap/gui/Slidebar.h"

#include "popcap/Skin.h"

#include <cmath>
#include <stdexcept>

namespace tarvo::popcap {

struct Slidebar::Impl {
    Impl(Sexy::WidgetContainer* parent, Slidebar* bar, const std::string& path)
        : skin_path(path), parent(parent, bar), bar(bar) {}

    std::string skin_path;
    boost::function<void(int)> value_action;
    impl::ParentLink parent;
    Slidebar* bar;
};

namespace {

// The nearest whole percent: a value set as a percent, or dragged to one, is a little below or
// above it in binary (0.29 * 100 is 28.999...), and must read back as that percent.
int percent_of(double value) {
    return static_cast<int>(std::lround(value * 100));
}

} // namespace

namespace impl {

void Listener::SliderVal(int id, double value) {
    if (Slidebar* bar = Slidebar::find(id))
        if (bar->m_impl->value_action)
            bar->m_impl->value_action(percent_of(value));
}

} // namespace impl

namespace {

// Read before the slide bar registers, so a missing thumb leaves nothing behind.
std::pair<Sexy::Image*, Sexy::Image*> skin_images(const std::string& path) {
    Skin* s = skin();
    if (!s)
        throw std::runtime_error("slide bar without a skin: " + path);
    Sexy::Image* thumb = s->image(path + "/thumb");
    return {s->find_image(path + "/track"), thumb};
}

} // namespace

Slidebar::Slidebar(Sexy::WidgetContainer* parent, const std::string& skin_path)
    : Slidebar(parent, skin_path, skin_images(skin_path)) {}

Slidebar::Slidebar(Sexy::WidgetContainer* parent, const std::string& skin_path,
                   const Images& images)
    : WidgetRegistration(this), Sexy::Slider(images.first, images.second, registration_id(),
                                             listener()),
      m_impl(std::make_unique<Impl>(parent, this, skin_path)) {
    Skin* s = skin();
    const math::Point2<int> p = s->position(skin_path);
    const math::Dimensions2<int> d = s->dimensions(skin_path);
    Resize(p.x, p.y, d.width, d.height);
    if (parent)
        parent->AddWidget(this);
}

Slidebar::Slidebar(Sexy::WidgetContainer* parent, Sexy::Image* track, Sexy::Image* thumb)
    : WidgetRegistration(this), Sexy::Slider(track, thumb, registration_id(), listener()),
      m_impl(std::make_unique<Impl>(parent, this, std::string())) {
    if (parent)
        parent->AddWidget(this);
}

Slidebar::~Slidebar() = default;

void Slidebar::set_value(float value) {
    SetValue(value);
}

void Slidebar::set_percent(int percent) {
    SetValue(percent / 100.0);
}

int Slidebar::percent() const {
    return percent_of(GetValue());
}

void Slidebar::set_value_action(const boost::function<void(int)>& action) {
    m_impl->value_action = action;
}

} // namespace tarvo::popcap
