#pragma once
// The transition with which a game screen shows itself, named by its skin node: the node's
// "push_screen_effect_type", or that of "menu/dialogs/<type>" when the language skin gives the
// node a "type". The effects themselves live in a library above the screens, which installs
// their factory at start-up; until then, and for an unknown type, a screen shows without one.
#include <functional>
#include <memory>
#include <string>

namespace tarvo::popcap {
class PushScreenEffect;
}

namespace tarvo::game::gui {

class BasicScreen;

// Null for a type it does not make; the caller owns the effect.
using PushScreenEffectFactory = std::function<popcap::PushScreenEffect*(
    BasicScreen* screen, const std::string& type, const std::string& skin_path)>;
void set_push_screen_effect_factory(PushScreenEffectFactory factory);

class PushScreenEffectHolder {
public:
    PushScreenEffectHolder(BasicScreen* screen, const std::string& skin_path);
    ~PushScreenEffectHolder();
    PushScreenEffectHolder(const PushScreenEffectHolder&) = delete;
    PushScreenEffectHolder& operator=(const PushScreenEffectHolder&) = delete;

    popcap::PushScreenEffect* effect() const { return m_effect.get(); }
    const std::string& type() const { return m_type; }
    // The node the effect reads: the screen's own, or the dialog kind's.
    const std::string& skin_path() const { return m_skin_path; }

private:
    std::string m_type;
    std::string m_skin_path;
    std::unique_ptr<popcap::PushScreenEffect> m_effect;
};

} // namespace tarvo::game::gui
