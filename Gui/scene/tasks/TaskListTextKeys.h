#pragma once
// The language keys and texts of task list entries, objects and actions, the parts counts of
// compound objects and the pictures of a text, which the task list panel builds its texts from.
#include "base/util/StrDup.h"
#include "support/ValueParsers.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class MemoryImage;
}
namespace tarvo::game::logic {
class MaterialObj;
class TaskElementBase;
class TaskList;
struct PresentationData;
} // namespace tarvo::game::logic

namespace tarvo {

// The text followed by the interned text.
std::string operator+(const std::string& text, const BasicStrDup<char>& interned);
std::string operator+(const char* text, const BasicStrDup<char>& interned);

} // namespace tarvo

namespace tarvo::game::gui {

inline constexpr const char* objs_text_prefix = "menu/objs/";
inline constexpr const char* groups_text_prefix = "menu/groups/";
inline constexpr const char* actions_text_prefix = "menu/actions/";

// An object by title: "menu/objs/" + its title key; a group's elements and an object's change
// of state: their own text key; every other kind is titled by its own formatter (empty).
std::string entry_text_key(const logic::TaskElementBase& entry);
// Index -1: "menu/actions/" + the list's action key. An index of a list that plays in the
// titles mode: the key of that entry. Empty otherwise and without a list.
std::string task_text_key(const logic::TaskList* list, int index);

// The language skin's text of "menu/objs/" + the title key (the key itself when missing);
// without a skin nothing exists and the text is empty.
bool obj_title_exists(const std::string& title_key);
std::wstring obj_title_text(const std::string& title_key);

// The parts of a compound presentation (out type compound), 0 for any other or none.
int compound_parts_total(const logic::PresentationData* presentation);
// Of the object's current presentation.
int compound_parts_total(const logic::MaterialObj& obj);
// How many of the object's current parts are present.
int compound_parts_present(const logic::MaterialObj& obj);

struct TextImage {
    boost::shared_ptr<Sexy::MemoryImage> image; // the whole block
    std::vector<boost::shared_ptr<Sexy::MemoryImage>> lines;
};
// The text laid out at the width in the style's font (the language skin's). Empty for an empty
// text or a font the skin lacks.
TextImage text_image(const std::wstring& text, const lib::TextStyle& style, int width);

} // namespace tarvo::game::gui
