#pragma once
// A modal dialog with a title and a text. Its look comes from a dialog type: when the screen's
// node has "type", its controls, resource group and fonts come from "menu/dialogs/<type>",
// while its texts and its own resource group stay with the screen's node. The title is centred
// on the root control at the height the type gives it.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}
namespace tarvo::popcap {
class StringSpot;
class TextSpot;
class TextSpotProp;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class ModalScreenWithText : public BasicModalScreen {
public:
    ModalScreenWithText(popcap::ScreenSystem* system, const std::string& skin_path);
    ~ModalScreenWithText() override;

    // Title from the language text path + "/@title", text from the language key path +
    // "/@text".
    void set_texts(const std::string& path);
    void set_text(const std::wstring& text);

    const std::string& screen_path() const;
    // "menu/dialogs/" + the node's type; empty without one.
    const std::string& dialog_path() const;
    popcap::StringSpot& title();
    // The text's spot, and the editable properties it is bound to (node path + "/text").
    popcap::TextSpot& text();
    popcap::TextSpotProp& text_properties();
    const boost::shared_ptr<Sexy::Image>& background() const;

    // The text types itself in when its properties ask for it.
    void on_calculate(float dt) override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    void layout();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::gui
