/*
 * Builds the skin text keys for task list entries, looks up object titles in the global skin,
 * counts the parts of compound objects and renders text to images. For a list, task_text_key
 * chooses between the necessary action and an entry, and passes the entry on to entry_text_key.
 * By-title entries and the object title lookups put the same objs_text_prefix before a title key,
 * so both reach the same skin text. A null list, an unsuitable entry or an absent skin gives an
 * empty result.
 */
#include "Gui/scene/tasks/TaskListTextKeys.h"

#include "logic/modes/PlayParams.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/TextImages.h"

#include <algorithm>

namespace tarvo {

std::string operator+(const std::string& text, const BasicStrDup<char>& interned) {
    return text + interned.str();
}

std::string operator+(const char* text, const BasicStrDup<char>& interned) {
    return std::string(text) + interned.str();
}

} // namespace tarvo

namespace tarvo::game::gui {

namespace {

// The entry of a list in the titles mode at the index; null for other lists and for indices
// outside it.
logic::TaskElementPtr titles_entry(const logic::TaskList& list, int index) {
    // With 3 entries, indices 0 to 2 pass and 3 gives null.
    if (logic::play_mode_of_task_list_type(list.type()) != 0 || index < 0 ||
        std::size_t(index) >= list.size())
        return logic::TaskElementPtr();
    return list.element(std::size_t(index));
}

} // namespace

std::string entry_text_key(const logic::TaskElementBase& entry) {
    using namespace logic;
    // The type tag picks the cast; if the object's class doesn't match, the cast gives null and
    // the key stays empty. Group and state entries hold a whole skin path, so they get no prefix.
    switch (entry.type) {
    case task_element_obj_by_title:
        if (auto* e = dynamic_cast<const TaskElementObjByTitle*>(&entry))
            return objs_text_prefix + e->title_key;
        break;
    case task_element_group_elements:
        if (auto* e = dynamic_cast<const TaskElementGroupElements*>(&entry))
            return e->title_skin_path;
        break;
    case task_element_change_obj_state:
        if (auto* e = dynamic_cast<const TaskElementChangeObjState*>(&entry))
            return e->title_skin_path;
        break;
    default:
        break;
    }
    return std::string();
}

std::string task_text_key(const logic::TaskList* list, int index) {
    if (!list)
        return std::string();
    // Handled before titles_entry, which would reject -1 as negative; this way the action's key is
    // given whatever the list's mode.
    if (index == -1)
        return actions_text_prefix + list->necessary_action().first;
    const logic::TaskElementPtr entry = titles_entry(*list, index);
    return entry ? entry_text_key(*entry) : std::string();
}

bool obj_title_exists(const std::string& title_key) {
    popcap::Skin* skin = popcap::skin();
    return skin && skin->text_exists(objs_text_prefix + title_key);
}

std::wstring obj_title_text(const std::string& title_key) {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->text(objs_text_prefix + title_key) : std::wstring();
}

int compound_parts_total(const logic::PresentationData* presentation) {
    return presentation && presentation->out_type == logic::presentation_data::out_compound
               ? int(presentation->compound_out_data.parts.size())
               : 0;
}

int compound_parts_total(const logic::MaterialObj& obj) {
    return compound_parts_total(obj.presentation_data_curr().get());
}

int compound_parts_present(const logic::MaterialObj& obj) {
    // Flags of true, false, true count as 2 present.
    const std::vector<bool>& parts = obj.presentation_curr_stats().compound_parts_stats;
    return int(std::count(parts.begin(), parts.end(), true));
}

TextImage text_image(const std::wstring& text, const lib::TextStyle& style, int width) {
    TextImage result;
    popcap::Skin* skin = popcap::skin();
    // Empty text skips the font lookup and, like a missing font, returns the default TextImage.
    Sexy::Font* font = skin && !text.empty() ? skin->find_font(style.font_id) : nullptr;
    if (!font)
        return result;
    // Both calls take the same font, colour and width, so that the separate lines match the whole
    // image.
    result.image = lib::text_to_image(text, font, style.color, width, false);
    result.lines = lib::text_to_line_images(text, font, style.color, width, false);
    return result;
}

} // namespace tarvo::game::gui
