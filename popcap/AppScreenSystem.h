#pragma once
// What the application shell needs of the screen stack: one calculation per frame step, the
// queued window messages, and whether the in-place layout editor has the input.
#include <cstdint>

namespace tarvo::popcap {

class AppScreenSystem {
public:
    virtual ~AppScreenSystem() = default;
    virtual void calculate(float dt) = 0;
    virtual void process_message(std::uint32_t message, std::uint32_t wparam,
                                 std::uint32_t lparam) = 0;
};

} // namespace tarvo::popcap
