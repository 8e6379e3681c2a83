#pragma once
// A tooltip whose content is a static text: wrapped at a maximum width (by default a third of
// the window's width), with extra margins inside the frame's padding, the skin's "/font" or a
// system font when that is missing, and an optional action for a left click on it.
#include "popcap/Tooltip.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Font;
class SysFont;
} // namespace Sexy

namespace tarvo::popcap {

class StaticText;

class TextTooltip : public Tooltip {
public:
    // An empty text shows the language text of "<path>/text"; a text that is a language key
    // shows that key's text; any other text shows as it is.
    TextTooltip(const std::string& skin_path, const std::wstring& text);
    ~TextTooltip() override;

    // Left presses only, with or without an action.
    EventAccepted accept_event(const events::Event& event) override;
    // A press inside that no other control took runs the action.
    EventHandled handle_event(const events::Event& event) override;
    // The text wrapped and set as the content; the size is not raised to the borders.
    void relayout() override;

    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    void set_margins(int left, int top, int right, int bottom);
    // 0 is a third of the window's width.
    void set_max_width(int width);
    void set_click_action(const boost::function<void()>& action);
    StaticText& text_control();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The language skin's font of the key; when the lookup fails, a 14-point "SansSerif" system
// font created into fallback.
Sexy::Font* font_or_system_font(const std::string& font_key,
                                std::unique_ptr<Sexy::SysFont>& fallback);
// A third of the application window's width (else of the screen's): tooltip texts wrap there
// unless told otherwise.
int default_tooltip_text_width();

boost::shared_ptr<TextTooltip> make_text_tooltip(const std::string& skin_path,
                                                 const std::wstring& text);

} // namespace tarvo::popcap
