/*
 * Fills the three kinds of chapter from the flat attribute keys of the campaign's value map. The
 * kinds share load_base for the background, animation and start level, then differ in how they
 * read their levels or groups. Lists are numbered from 0 and end at the first number that is
 * missing, so numbering must have no gaps. Loading appends to the lists, so a descriptor should be
 * fresh, with its index already set, as read_chapters does.
 */
#include "Core/ChapterDescriptor.h"

#include "support/ValueParsers.h"

#include <type_traits>

namespace tarvo::game::core {

namespace {

// Numbers under key + n for n = 0, 1, ... up to the first missing one.
void read_numbers(std::vector<std::int32_t>& out, const popcap::XmlAttributesReader& values,
                  const std::string& key) {
    // With items 0, 1 and 3 present, two numbers are read and item 3 is never reached.
    for (int n = 0;; ++n) {
        const std::string item = key + std::to_string(n);
        if (!values.exists(item))
            return;
        out.push_back(lib::attr_int(values, item, 0));
    }
}

// The levels of a graph or random_level chapter: each needs its button id.
template <class Level>
void read_button_levels(std::vector<Level>& levels, const popcap::XmlAttributesReader& values,
                        const std::string& chapter_key) {
    for (int j = 0;; ++j) {
        const std::string key = chapter_key + "/level" + std::to_string(j);
        // The button is looked up before the level is added, so the end of the list leaves no
        // empty level behind.
        const popcap::ConfigAttribute* button = values.find(key + "/@level_button_id");
        if (!button)
            return;
        levels.emplace_back();
        levels.back().level_button_id = button->text();
        // The result is not used: a level with a button but no actions stays in the list with
        // empty actions, so later levels keep their numbers.
        read_level_actions(levels.back().actions, values, key);
        // Must be a compile-time choice: LevelButtonDescriptor has no level_for_activation, so a
        // plain if would not compile for it.
        if constexpr (std::is_same_v<Level, LevelGraphDescriptor>)
            read_numbers(levels.back().level_for_activation, values,
                         key + "/@level_for_activation_");
    }
}

} // namespace

ChapterDescriptor::~ChapterDescriptor() = default;

// Either attribute is enough for the chapter to exist; false ends the loop in read_chapters.
bool ChapterDescriptor::load(const popcap::XmlAttributesReader& values, const std::string& key) {
    const std::string background_key = key + "/@background";
    const std::string animation_key = key + "/@animation_3d_path";
    if (!values.exists(background_key) && !values.exists(animation_key))
        return false;
    background = values.get_string(background_key);
    animation_3d_path = values.get_string(animation_key);
    return true;
}

bool ChapterDescriptor::load_base(const popcap::XmlAttributesReader& values, const std::string& key,
                                  LevelId& start_level) {
    // The qualified name turns off virtual dispatch. A plain load would call the derived class's
    // load, which calls load_base again without end.
    if (!ChapterDescriptor::load(values, key))
        return false;
    const int start = lib::attr_int(values, key + "/@start_level_auto", -1);
    // A missing or negative number means no start level. In the chapter with index 2, a value of 0
    // gives the id made from 2 and 0.
    start_level = start < 0 ? empty_level_id() : level_id_from_indices(index, start);
    return true;
}

bool ChapterGraphDescriptor::load(const popcap::XmlAttributesReader& values,
                                  const std::string& key) {
    if (!load_base(values, key, start_level))
        return false;
    read_button_levels(levels, values, key);
    return true;
}

bool ChapterDescriptorArray::load(const popcap::XmlAttributesReader& values,
                                  const std::string& key) {
    if (!load_base(values, key, start_level))
        return false;
    read_button_levels(levels, values, key);
    return true;
}

bool ChapterGraphGroupsDescriptor::load(const popcap::XmlAttributesReader& values,
                                        const std::string& key) {
    if (!load_base(values, key, start_level))
        return false;
    for (int j = 0;; ++j) {
        // Keys nest as group, level, action: the first action of a chapter's first group is under
        // "/group0/level0/action0".
        const std::string group_key = key + "/group" + std::to_string(j);
        const popcap::ConfigAttribute* button = values.find(group_key + "/@level_button_id");
        if (!button)
            break;
        groups.emplace_back();
        LevelsGroupDescriptor& group = groups.back();
        group.level_button_id = button->text();
        for (int k = 0;; ++k) {
            LevelDescriptor level;
            // A level of a group exists only while its first action loads.
            if (!read_level_actions(level.actions, values,
                                    group_key + "/level" + std::to_string(k)))
                break;
            // The level is built outside the list and moved in once it has an action. A group
            // whose level0 has none is still kept, with no levels.
            group.levels.push_back(std::move(level));
        }
        read_numbers(group.group_for_activation, values, group_key + "/@group_for_activation_");
    }
    return true;
}

} // namespace tarvo::game::core
