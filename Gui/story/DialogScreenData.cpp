/*
 * Prepares a quest dialog before its screen opens: load() finds the sub-quest by dialog id, then
 * fills the data's own cache from that sub-quest's dialog.
 */
#include "Gui/story/DialogScreenData.h"

#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/DialogScreen.h"
#include "Gui/story/Quest.h"
#include "Gui/story/QuestDialog.h"

#include <utility>

namespace tarvo::game::gui {

DialogScreenData::DialogScreenData(popcap::ScreenSystem* screen_system, std::string skin_path,
                                   std::string dialog_id, bool borders_open)
    : ScreenDataBasic(screen_system, kind_dialog, std::move(skin_path)),
      m_dialog_id(std::move(dialog_id)), m_borders_open(borders_open) {}

DialogScreenData::~DialogScreenData() = default;

bool DialogScreenData::equals(const ScreenDataBasic& other) const {
    const auto* dialog = dynamic_cast<const DialogScreenData*>(&other);
    // Data of another type fails the cast and is unequal; borders_open takes no part in the
    // comparison.
    return dialog && ScreenDataBasic::equals(other) && dialog->m_dialog_id == m_dialog_id;
}

void DialogScreenData::load() {
    ScreenDataBasic::load();
    m_sub_quest = dialog_sub_quest(m_dialog_id);
    // An unknown id leaves the pointer null; a sub-quest without a dialog is kept but preloads
    // nothing.
    if (m_sub_quest && m_sub_quest->dialog())
        preload_dialog_resources(m_cache, *m_sub_quest->dialog());
}

std::string DialogScreenData::describe() const {
    return "DialogScreenData(" + m_dialog_id + ")";
}

} // namespace tarvo::game::gui
