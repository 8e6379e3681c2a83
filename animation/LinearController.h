#pragma once
// Controllers that evaluate a shared linear track at their local time and apply the value;
// MethodLinearController applies it through a setter of its target.
#include "animation/Controller.h"
#include "animation/LinearInterpolator.h"
#include "animation/RgbaF.h"
#include "base/util/PtrRefs.h"

namespace tarvo::g {

template <class T> class LinearController : public Controller {
public:
    using Interpolator = LinearInterpolator<LinearKey<T>>;

    LinearController();
    LinearController(const LinearController& other);
    ~LinearController() override;

    void write(io::OStream& out) const override;
    // Ends with the range of the track's times (none: 3.4028235e38 to 0).
    void read(io::IStream& in) override;
    void update(float t) override;
    virtual void apply(T value) = 0;

    // Shared: controllers that shared a track when written share it after reading.
    Refs<Interpolator> m_interpolator;
    // Applied when there is no track, or a track without keys.
    T m_default_value{};
    float m_begin_time = 0;
    float m_end_time = 1.0f;
};

extern template class LinearController<float>;
extern template class LinearController<RgbaF>;

template <class Target, class T, void (Target::*Setter)(T)>
class MethodLinearController : public LinearController<T> {
public:
    // A target of another class is not acted on.
    void apply(T value) override {
        if (auto* target = dynamic_cast<Target*>(this->m_target))
            (target->*Setter)(value);
    }
};

} // namespace tarvo::g
