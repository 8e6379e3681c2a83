/*
 * Passes each save's outcome to the shared record of failed saves and remembers in m_unsaved which
 * files it reported as failed, so that the destructor can withdraw exactly those.
 */
#include "Gui/game/desktop/DesktopSaves.h"

#include "Core/FailedSaves.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "base/log/Log.h"

#include <utility>

namespace tarvo::game::gui {

DesktopSaves::DesktopSaves(core::Session* session) : m_session(session) {}

DesktopSaves::~DesktopSaves() {
    for (const std::string& file : m_unsaved)
        core::forget_failed_save(file);
}

void DesktopSaves::saved_or_failed(const std::string& file, bool saved,
                                   std::function<bool()> retry) {
    if (file.empty())
        return;
    // A success is reported even for a file that never failed here; erasing an absent path does
    // nothing, and a repeated failure adds no second entry.
    if (saved) {
        core::save_succeeded(file);
        m_unsaved.erase(file);
    } else {
        m_unsaved.insert(file);
        core::save_failed(file, std::move(retry));
    }
}

void DesktopSaves::save_profiles(const char* when, const std::string& level_path) {
    if (m_session && !m_session->profiles_manager().save())
        log_error_channel.record()
            << "The profiles are not saved " << when << " " << level_path << std::endl;
}

} // namespace tarvo::game::gui
