#pragma once
// Visibility over time: exactly 0 hides a mesh, and drawing multiplies the material's alpha by
// the value.
#include "animation/Controller.h"
#include "animation/LinearInterpolator.h"
#include "base/util/PtrRefs.h"

namespace tarvo::g {

class VisibilityController : public Controller {
public:
    using Track = LinearInterpolator<LinearFloatKey>;

    VisibilityController();
    VisibilityController(const VisibilityController& other);
    ~VisibilityController() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Without keys the value stays as it is.
    void update(float t) override;
    float visibility() const { return m_visibility; }

    Refs<Track> m_visibility_track;
    float m_range_begin = 0;
    float m_range_end = 1;
    float m_visibility = 1;
};

} // namespace tarvo::g
