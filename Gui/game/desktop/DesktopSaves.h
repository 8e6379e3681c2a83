#pragma once
// The level's saves as the failed saves see them: each one told saved or failed (with its
// retry), and the disk paths of this level's saves still pending among the failed ones (the
// saved game, the restart point, the end's result), forgotten with the desktop.
#include <functional>
#include <set>
#include <string>

namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class DesktopSaves {
public:
    explicit DesktopSaves(core::Session* session);
    ~DesktopSaves();
    DesktopSaves(const DesktopSaves&) = delete;
    DesktopSaves& operator=(const DesktopSaves&) = delete;

    // Nothing for an empty path.
    void saved_or_failed(const std::string& file, bool saved, std::function<bool()> retry);
    // A failure is logged with when it happened and the level's path.
    void save_profiles(const char* when, const std::string& level_path);

private:
    core::Session* m_session;
    std::set<std::string> m_unsaved;
};

} // namespace tarvo::game::gui
