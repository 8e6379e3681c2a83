#pragma once
// Controls that show something and take no input: a block of text, an image, a filled
// rectangle. Their layout lives with the language's properties.
#include "popcap/Control.h"

#include <memory>
#include <string>

namespace tarvo::popcap {

class BasicStatic : public Control {
public:
    BasicStatic();
    explicit BasicStatic(const std::string& skin_path);
    BasicStatic(Control* parent, const std::string& skin_path);
    ~BasicStatic() override;

    // True keeps the framework's mouse input away from the widget; false gives it back.
    void set_mouse_transparent(bool transparent);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
