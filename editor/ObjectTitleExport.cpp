/*
 * Renders the titled object presentations of a campaign's game actions to JPEG files and writes an
 * HTML page that lists them. A press of the key leads to export_items_html, which hands one page,
 * one record of new pictures and one item list through export_level for each game action. Pictures
 * reach the disk as they are met, while the page grows in memory and is written last. That order
 * lets a failed page write undo the pictures and folders this run recorded.
 */
#include "editor/ObjectTitleExport.h"

#include "Core/CampaignBase.h"
#include "Core/LevelActionDescriptor.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/scene/tasks/TaskListTextKeys.h"
#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "base/util/XmlEscape.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/objects/PresentationData.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

constexpr int picture_quality = 80;
constexpr int key_export = 0x44; // D

// The page as a text-mode file wrote it: every line ends in a carriage return and a line feed.
class Page {
public:
    void line(const std::string& text) { m_bytes += text + "\r\n"; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The text as UTF-8 with the characters that HTML reads as markup escaped.
std::string html_text(const std::wstring& text) {
    std::string utf8;
    to_narrow(text.c_str(), int(text.size()), utf8, code_page_utf8);
    return popcap::xml::escape_markup(utf8);
}

// The bytes are escaped but not converted, so the text must already be UTF-8 to match the page's
// charset.
std::string html_text(const std::string& text) {
    return popcap::xml::escape_markup(text);
}

// The folder part with its separator, "/", the name without folder and extension: a name with
// a folder gives a doubled separator, one without a path that starts with "/".
std::string picture_path(const std::string& file_name) {
    // "a/b.png" gives "a//b" and "b.png" gives "/b".
    return path_dir(file_name) + "/" + path_stem(file_name);
}

// The picture stays below the pictures folder: the image's folder neither climbs nor is
// absolute.
bool picture_folder_allowed(const std::string& folder) {
    // A name without a folder lands directly in the pictures folder.
    if (folder.empty())
        return true;
    if (!os::path_stays_inside(folder))
        return false;
    // Each part is compared whole, so "a..b" passes while "a/../b" is refused, although it would
    // end up inside.
    for (std::size_t from = 0; from <= folder.size();) {
        // The last part has no separator after it: min turns npos into the size, so that part is
        // checked too, and the next start lies past the end and stops the loop.
        const std::size_t to = std::min(folder.find_first_of("/\\", from), folder.size());
        if (folder.compare(from, to - from, "..") == 0)
            return false;
        from = to + 1;
    }
    return true;
}

ImageLib::Image jpeg_source(Sexy::MemoryImage& picture) {
    return ImageLib::Image(picture.GetWidth(), picture.GetHeight(), picture.GetBits());
}

// What this run adds below the pictures folder, so that a page that cannot be written takes it
// back and leaves the folder as it found it.
class NewPictures {
public:
    // Makes the picture's missing folders and writes it; false when it could not.
    bool write(const std::string& file, Sexy::MemoryImage& picture) {
        // Must come before the folders are made; afterwards they all exist and none would be noted
        // for take_back.
        remember_missing_folders(file);
        if (!create_directories(file)) {
            log_error_channel.record()
                << "Object title export: cannot make the folder of \"" << file << "\"" << std::endl;
            return false;
        }
        const ImageLib::Image source = jpeg_source(picture);
        if (!ImageLib::WriteJPEGImage(os::resolve_path(file), &source, picture_quality)) {
            log_error_channel.record()
                << "Object title export: " << ImageLib::GetLastError() << std::endl;
            return false;
        }
        // export_level calls write only for a file it found missing, so a picture from before the
        // run does not get into this list.
        m_files.push_back(file);
        return true;
    }

    // Files go first so that the folders are empty when their turn comes. Folders go in reverse
    // order, which removes "x/a" before "x". Failures are ignored, and the cleared lists make a
    // second call do nothing.
    void take_back() {
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it)
            (void)delete_file(*it);
        for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
            (void)os::remove_directory(os::resolve_path(*it));
        m_files.clear();
        m_folders.clear();
    }

private:
    // Cuts the path at each separator, outermost folder first. For "./ObjsLocalizeImages/a//b.jpg"
    // it skips ".", then notes "./ObjsLocalizeImages" and "./ObjsLocalizeImages/a" if they are
    // missing, and skips the repeat at the second slash. The file name has no separator after it
    // and is never taken for a folder.
    void remember_missing_folders(const std::string& file) {
        for (std::size_t at = file.find_first_of("/\\"); at != std::string::npos;
             at = file.find_first_of("/\\", at + 1)) {
            const std::string folder = file.substr(0, at);
            // A doubled separator names the folder before it again.
            const bool repeated = at > 0 && (file[at - 1] == '/' || file[at - 1] == '\\');
            if (repeated || folder.empty() || folder == "." || file_exists(folder))
                continue;
            // A folder that could not be made is still missing when the next picture below it
            // comes, so it can be met twice but is listed once.
            if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end())
                m_folders.push_back(folder);
        }
    }

    std::vector<std::string> m_files;
    // A parent stands before its children; take_back relies on this order.
    std::vector<std::string> m_folders;
};

// Every presentation of one game action's level with a title and a picture.
void export_level(const core::CampaignBase& campaign, const core::LevelActionID& action, Page& page,
                  NewPictures& made, std::vector<ExportedItem>& items) {
    core::ObjsDataReader reader;
    reader.try_load_level_objs(core::level_files_of_action(campaign, action));
    GameInterfaceDummy gi;
    const boost::shared_ptr<logic::ObjsDataManager::Data> data = reader.objs_data();
    if (!data)
        return;
    for (const auto& entry : data->presentations) {
        const boost::shared_ptr<logic::PresentationData>& presentation = entry.second;
        if (!presentation)
            continue;
        const std::string key = presentation->title_key.str();
        if (!obj_title_exists(key))
            continue;
        const std::string path = picture_path(presentation->file_name);
        // Decided before anything is rendered or written, on the same folder part that
        // picture_path puts into the path.
        if (!picture_folder_allowed(path_dir(presentation->file_name))) {
            soft_check("Object title export: picture path outside \"", items_pictures_folder,
                       "\" refused: ", path);
            continue;
        }
        const std::vector<bool> every_part(std::size_t(compound_parts_total(presentation.get())),
                                           true);
        const boost::shared_ptr<PresentationDrawer> drawer = create_presentation_drawer(
            gi, presentation, ImageTransform(), every_part, nullptr, true);
        const boost::shared_ptr<Sexy::MemoryImage> picture =
            drawer ? render_presentation(*drawer) : nullptr;
        // jpeg_source takes the bits without a check, so a picture without them must stop here.
        if (!picture || !picture->GetBits())
            continue;

        ExportedItem item;
        item.key = key;
        item.title = obj_title_text(key);
        if (obj_title_exists(key + "/pair"))
            item.pair_title = obj_title_text(key + "/pair");
        item.path = path;
        const std::string file = items_pictures_folder + item.path + ".jpg";
        // The path comes from the presentation's file name, not its key. An object met in several
        // levels is therefore listed each time, but its JPEG is written once and then found.
        if (!file_exists(file))
            (void)made.write(file, *picture);
        // Looks at the disk instead of write's result, which covers old and new pictures alike and
        // keeps an item without a picture off the page.
        if (!file_exists(file))
            continue;

        page.line("Language file path: " + html_text(objs_text_prefix + key) + "<BR>");
        page.line("Title: " + html_text(item.title) + "<BR>");
        page.line("Pair title: " + html_text(item.pair_title) + "<BR>");
        page.line("<img src=\"" + html_text(items_pictures_folder + item.path + ".jpg") + "\">");
        page.line("<BR>");
        // Comes after the page lines, since the move takes away the strings they read.
        items.push_back(std::move(item));
    }
}

} // namespace

std::vector<ExportedItem> export_items_html(const core::CampaignBase& campaign) {
    Page page;
    // The titles are UTF-8; the page says so, since a browser would guess otherwise.
    page.line("<META charset=\"utf-8\">");
    page.line("<BODY>");
    NewPictures made;
    std::vector<ExportedItem> items;
    for (const core::LevelId& id : campaign.all_level_ids()) {
        const core::LevelActions& actions = campaign.level_actions(id);
        // The position among all the level's actions is the action's index, so other types are
        // skipped but still counted: game actions in first and third place get 0 and 2.
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i].type == core::LevelActionDescriptor::game)
                export_level(campaign, {id, std::int32_t(i)}, page, made, items);
    }
    page.line("</BODY>");

    const std::string& bytes = page.bytes();
    if (!os::write_file_safely(os::resolve_path(items_html_file), bytes.data(), bytes.size())) {
        // The system error is read before take_back, whose own file calls could replace it.
        log_error_channel.record() << "Object title export: cannot write \"" << items_html_file
                                   << "\": " << os::error_text(os::last_error()) << std::endl;
        made.take_back();
        // A campaign without titled pictures also returns an empty list; the log tells the two
        // cases apart.
        return {};
    }
    log_info_channel.record() << "Object title export: " << items.size() << " items in \""
                              << items_html_file << "\"" << std::endl;
    return items;
}

void ItemsHtmlExportKey::update(bool menu_active, const core::CampaignBase* campaign) {
    // A negative state has its top bit set, which means the key is down now.
    update(menu_active, campaign, Sexy::GetAsyncKeyState(key_export) < 0);
}

void ItemsHtmlExportKey::update(bool menu_active, const core::CampaignBase* campaign,
                                bool key_down) {
    const bool pressed = key_down && !m_was_down;
    // Stored before the early return, so that a key pressed outside the menu and still held when
    // the menu opens does not count as a press. This needs a call on steps where the menu is
    // inactive too.
    m_was_down = key_down;
    if (!pressed || !menu_active || !campaign)
        return;
    popcap::config_debug_cheating.sync();
    if (popcap::config_debug_cheating.value())
        (void)export_items_html(*campaign);
}

} // namespace tarvo::game::gui
