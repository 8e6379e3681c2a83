#pragma once
// The page for translators: "items.html" in the current folder lists every object presentation
// of the campaign's levels that has a title in the language texts, with its text key, title,
// pair title and a JPEG picture kept under "./ObjsLocalizeImages/".
#include <string>
#include <vector>

namespace tarvo::game::core {
class CampaignBase;
}

namespace tarvo::game::gui {

struct ExportedItem {
    std::string key; // the presentation's title key
    std::wstring title;
    std::wstring pair_title; // empty when there is none
    // Below "./ObjsLocalizeImages/", without ".jpg".
    std::string path;

    bool operator==(const ExportedItem& other) const {
        return key == other.key && title == other.title && pair_title == other.pair_title &&
               path == other.path;
    }
};

inline constexpr const char* items_html_file = "items.html";
inline constexpr const char* items_pictures_folder = "./ObjsLocalizeImages/";

// Writes the page through the safe writer and the missing pictures beside it (an existing
// picture is never rewritten). Titles are written as UTF-8 with the HTML specials escaped; a
// picture path that climbs out of the pictures folder is refused and its item left out. When
// the page cannot be written the failure is logged, the pictures made by this run are taken
// back and nothing is returned.
std::vector<ExportedItem> export_items_html(const core::CampaignBase& campaign);

// The main menu's key D under "debug/@cheating": the export runs once per press, however long
// the key is held. Call it at the end of every step of the menu.
class ItemsHtmlExportKey {
public:
    // menu_active: the menu is the active screen; campaign: the session's, or null.
    void update(bool menu_active, const core::CampaignBase* campaign);
    // The same with the key's state given (for callers that read it themselves, and tests).
    void update(bool menu_active, const core::CampaignBase* campaign, bool key_down);

private:
    bool m_was_down = false;
};

} // namespace tarvo::game::gui
