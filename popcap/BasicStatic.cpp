/*
 * Builds a control that lays itself out from the language's properties when it is given a skin
 * path, and that can be taken out of mouse handling through its widget's flag modifier.
 */
#include "popcap/BasicStatic.h"

#include "base/property/PropertyManagerRegistry.h"

namespace tarvo::popcap {

struct BasicStatic::Impl {
    explicit Impl(BasicStatic* control) : m_control(control) {}
    BasicStatic* m_control;
};

BasicStatic::BasicStatic() : m_impl(std::make_unique<Impl>(this)) {}

BasicStatic::BasicStatic(const std::string& skin_path)
    : Control(skin_path, lang_property_manager_id), m_impl(std::make_unique<Impl>(this)) {}

BasicStatic::BasicStatic(Control* parent, const std::string& skin_path)
    : Control(parent, skin_path, lang_property_manager_id), m_impl(std::make_unique<Impl>(this)) {}

BasicStatic::~BasicStatic() = default;

void BasicStatic::set_mouse_transparent(bool transparent) {
    Sexy::FlagsMod& mod = impl()->mWidgetFlagsMod;
    // Both masks are assigned whole, so any other flag held in this modifier is lost.
    mod.mAddFlags = transparent ? 0 : Sexy::WIDGETFLAGS_ALLOW_MOUSE;
    mod.mRemoveFlags = transparent ? Sexy::WIDGETFLAGS_ALLOW_MOUSE : 0;
}

} // namespace tarvo::popcap
