/*
 * Builds a modal dialog from two skin nodes: the screen's own, which gives texts, background and a
 * resource group, and an optional dialog type's, which gives fonts, colours and the title's
 * height. The constructor resolves both, loads the group and then fills in the look and the texts.
 * Later text changes go through set_texts() or set_text(), which both end in layout(). Each step
 * advances the typing, and drawing puts title and text over what the base draws.
 */
#include "Gui/screens/ModalScreenWithText.h"

#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Control.h"
#include "popcap/ScreenControl.h"
#include "popcap/Skin.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"

namespace tarvo::game::gui {

namespace {

// A "type" of "question" gives "menu/dialogs/question". The empty string means no dialog type, and
// the rest of the code tests for that.
std::string dialog_path_of(const std::string& path) {
    popcap::Skin* main = popcap::skin();
    if (!main || !main->value_exists(path, "type"))
        return std::string();
    return "menu/dialogs/" + main->string_value(path, "type");
}

// The screen stands on the dialog type's node when there is one.
std::string screen_node(const std::string& path) {
    const std::string dialog = dialog_path_of(path);
    return dialog.empty() ? path : dialog;
}

} // namespace

// Built after the base, because the text is bound to control(); its properties sit under the
// screen's node, not the dialog type's.
struct ModalScreenWithText::Impl {
    Impl(popcap::Control* root, const std::string& path)
        : text(root, path + "/text", std::string(), popcap::lang_property_manager_id,
               popcap::lang_property_manager_id) {}

    boost::shared_ptr<Sexy::Image> background;
    popcap::StringSpot title;
    popcap::TextSpotProp text;
    std::string screen_path;
    std::string dialog_path;
    // The screen's own group; let go also when the constructor fails after taking it.
    std::string held_group;
    ~Impl() {
        // An empty name means the load never completed, so there is nothing to give back.
        if (!held_group.empty())
            if (popcap::Skin* main = popcap::skin())
                main->release_resources(held_group);
    }
};

ModalScreenWithText::ModalScreenWithText(popcap::ScreenSystem* system, const std::string& path)
    : BasicModalScreen(system, screen_node(path)), m_impl(std::make_unique<Impl>(control(), path)) {
    Impl& impl = *m_impl;
    impl.screen_path = path;
    impl.dialog_path = dialog_path_of(path);
    popcap::Skin* main = popcap::skin();
    // The screen's own group too, also when it is the one the base holds already.
    if (main) {
        // The name is kept only once loading has returned, so that each release matches one load;
        // if loading throws, nothing is released.
        main->load_resources(path);
        impl.held_group = path;
    }
    // Without a dialog type no font, colour or text is set here, and the caller has to supply
    // them.
    if (main && !impl.dialog_path.empty()) {
        impl.title.set_font(main->font(impl.dialog_path + "/title/font"));
        impl.text.text_spot().set_font(main->font(impl.dialog_path + "/text/font"));
        impl.title.set_color(main->color(impl.dialog_path + "/title"));
        impl.text.text_spot().set_color(main->color(impl.dialog_path + "/text"));
        // Comes after the fonts and dialog_path, because layout() measures the title in its font
        // and reads its height from the dialog's node.
        set_texts(path);
    }
    if (main && main->value_exists(path, "background")) {
        impl.background = main->get_image(main->string_value(path, "background"), true);
        if (impl.background) {
            // The root gets a bare pointer, while the shared pointer in impl.background keeps the
            // image alive for it.
            if (auto* root = dynamic_cast<popcap::ScreenControl*>(control()))
                root->set_background_image(impl.background.get());
            control()->set_dimensions(
                math::Dimensions2<int>(impl.background->GetWidth(), impl.background->GetHeight()));
        }
    }
}

ModalScreenWithText::~ModalScreenWithText() = default;

void ModalScreenWithText::set_texts(const std::string& path) {
    popcap::Skin* main = popcap::skin();
    if (!main)
        return;
    // The title receives the finished string, whereas the text receives only the key's path.
    m_impl->title.set_text(main->text(path + "/@title"));
    m_impl->text.set_text_path(path + "/@text");
    layout();
}

void ModalScreenWithText::set_text(const std::wstring& text) {
    m_impl->text.text_spot().set_text(text);
    layout();
}

// Has to run after each change of the title's text or font, since size and centring are computed
// only here.
void ModalScreenWithText::layout() {
    Impl& impl = *m_impl;
    // The title is as wide as its text.
    const math::Point2<int> size = impl.title.text_size();
    impl.title.set_size(math::Dimensions2<int>(size.x, size.y));
    popcap::Skin* main = popcap::skin();
    const int y =
        main && !impl.dialog_path.empty() ? main->position(impl.dialog_path + "/title").y : 0;
    // In a root 400 wide, a title of 150 starts at x = 125; one of 460 starts at -30 and sticks
    // out equally on both sides.
    impl.title.set_position(math::Point2<int>((control()->dimensions().width - size.x) / 2, y));
    // The text is laid out anew at its next use (a new text empties its lines) and keeps its
    // rectangle, so that its alignment in it holds.
}

const std::string& ModalScreenWithText::screen_path() const {
    return m_impl->screen_path;
}

const std::string& ModalScreenWithText::dialog_path() const {
    return m_impl->dialog_path;
}

// Changes made through this reference do not run layout(), so the title keeps its old size and
// place until the next set_texts() or set_text().
popcap::StringSpot& ModalScreenWithText::title() {
    return m_impl->title;
}

popcap::TextSpot& ModalScreenWithText::text() {
    return m_impl->text.text_spot();
}

popcap::TextSpotProp& ModalScreenWithText::text_properties() {
    return m_impl->text;
}

const boost::shared_ptr<Sexy::Image>& ModalScreenWithText::background() const {
    return m_impl->background;
}

void ModalScreenWithText::on_calculate(float dt) {
    BasicModalScreen::on_calculate(dt);
    m_impl->text.update_typing(dt);
}

void ModalScreenWithText::on_screen_control_draw(Sexy::Graphics* g) {
    // The base draws first so that title and text lie on top; it is called even when g is null,
    // and only the drawing below is skipped.
    BasicModalScreen::on_screen_control_draw(g);
    if (!g)
        return;
    m_impl->title.draw(g);
    m_impl->text.text_spot().draw(g);
}

} // namespace tarvo::game::gui
