#pragma once
// A tooltip frame holding a text and a push button centred below it, as shown above a
// character who talks to the player. It lays itself out at construction and after every
// change of text or width.
#include "popcap/Tooltip.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace tarvo::game::lib {

class Tooltip_Text_Button : public popcap::Tooltip {
public:
    // The frame and its paddings of skin_path, the text and its colour from "<skin_path>/text",
    // the font "<skin_path>/font" (the "SansSerif" system font of 14 points when the skin has
    // none) and the button from "<skin_path>/button".
    explicit Tooltip_Text_Button(const std::string& skin_path);
    ~Tooltip_Text_Button() override;

    void set_text(const std::wstring& text);
    // Called by a click on the button; nothing happens while none is set.
    void set_on_button(const boost::function<void()>& on_button);
    // The text's wrap width; 0 is a third of the application window's width.
    void set_width(int width);
    // The text at the paddings' corner, the button centred below it.
    void relayout() override;
    // The middle of the button in the window.
    math::Point2<int> button_middle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::lib
