/*
 * Finds a screen's transition type in its own skin node, else in its dialog type's node, and has
 * the installed factory make the effect. This happens once, in the constructor, so a factory set
 * later serves only holders made after it.
 */
#include "Gui/screens/PushScreenEffectHolder.h"

#include "popcap/ScreenEffect.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

namespace {

// A local static is built at first use, so a factory can be installed even during static
// initialisation.
PushScreenEffectFactory& factory() {
    static PushScreenEffectFactory f;
    return f;
}

std::string effect_type(const std::string& node) {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->string_value(node, "push_screen_effect_type") : std::string();
}

} // namespace

void set_push_screen_effect_factory(PushScreenEffectFactory f) {
    factory() = std::move(f);
}

PushScreenEffectHolder::PushScreenEffectHolder(BasicScreen* screen, const std::string& skin_path)
    : m_type(effect_type(skin_path)), m_skin_path(skin_path) {
    popcap::Skin* language = popcap::skin();
    std::string dialog_type;
    if (m_type.empty() && language && language->try_string_value(skin_path, "type", dialog_type) &&
        !dialog_type.empty()) {
        // The path moves to the dialog's node even if that names no effect either.
        m_skin_path = "menu/dialogs/" + dialog_type;
        m_type = effect_type(m_skin_path);
    }
    // Calling an empty std::function would throw, hence the second test.
    if (!m_type.empty() && factory())
        m_effect.reset(factory()(screen, m_type, m_skin_path));
}

// Defined here, where the effect's type is complete, as unique_ptr needs to delete it.
PushScreenEffectHolder::~PushScreenEffectHolder() = default;

} // namespace tarvo::game::gui
