#pragma once
// A value slider over the framework's slider, built from a skin node (track and thumb images,
// place and size) or from two images, and added to a parent widget container. The framework
// keeps the value from 0 to 1; the slide bar also speaks whole percents and reports every
// change the player makes through its value action.
#include "platform/sexy/widget/Slider.h"
#include "popcap/gui/InputWidgets.h"

#include <boost/function.hpp>

#include <memory>
#include <string>
#include <utility>

namespace Sexy {
class Image;
class WidgetContainer;
} // namespace Sexy

namespace tarvo::popcap {

class Slidebar;

namespace impl {

class Listener : public Sexy::SliderListener {
public:
    // The value action with the value as the nearest whole percent.
    void SliderVal(int id, double value) override;
};

} // namespace impl

class Slidebar : private impl::WidgetRegistration<Slidebar, impl::Listener>, public Sexy::Slider {
public:
    struct Impl;

    // The thumb is the image resource "<path>/thumb" (a missing one raises before anything is
    // registered), the track "<path>/track" (may be missing).
    Slidebar(Sexy::WidgetContainer* parent, const std::string& skin_path);
    Slidebar(Sexy::WidgetContainer* parent, Sexy::Image* track, Sexy::Image* thumb);
    ~Slidebar() override;

    void set_value(float value);
    void set_percent(int percent);
    int percent() const;
    void set_value_action(const boost::function<void(int)>& action);
    Impl* impl() const { return m_impl.get(); }

    using WidgetRegistration::find;

private:
    friend class impl::Listener;
    using Images = std::pair<Sexy::Image*, Sexy::Image*>;
    Slidebar(Sexy::WidgetContainer* parent, const std::string& skin_path, const Images& images);

    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
