#pragma once
// The chapters of "campaign.xml" (its elements chapter0, chapter1, ...) with their levels or groups
// of levels, one descriptor class for each campaign kind.
#include "Core/CampaignBase.h"
#include "Core/LevelActionDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::core {

struct LevelDescriptor {
    LevelActions actions;
};

struct LevelButtonDescriptor {
    // The campaign map's button for the level.
    std::string level_button_id;
    LevelActions actions;
};

struct LevelGraphDescriptor : LevelButtonDescriptor {
    // Levels of the same chapter that must be complete first.
    std::vector<std::int32_t> level_for_activation;
};

struct LevelsGroupDescriptor {
    std::string level_button_id;
    std::vector<LevelDescriptor> levels;
    // Groups of the same chapter that must be complete first.
    std::vector<std::int32_t> group_for_activation;
};

class ChapterDescriptor {
public:
    virtual ~ChapterDescriptor();
    virtual const LevelId& start_level_auto() const = 0;
    // False when the chapter key has neither a background nor an animation.
    virtual bool load(const popcap::XmlAttributesReader& values, const std::string& key);

    std::int32_t index = 0;
    std::string background;
    std::string animation_3d_path;

protected:
    // The base load, then the chapter's start level.
    bool load_base(const popcap::XmlAttributesReader& values, const std::string& key,
                   LevelId& start_level);
};

class ChapterGraphDescriptor : public ChapterDescriptor {
public:
    const LevelId& start_level_auto() const override { return start_level; }
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::vector<LevelGraphDescriptor> levels;
    LevelId start_level;
};

class ChapterDescriptorArray : public ChapterDescriptor {
public:
    const LevelId& start_level_auto() const override { return start_level; }
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::vector<LevelButtonDescriptor> levels;
    LevelId start_level;
};

class ChapterGraphGroupsDescriptor : public ChapterDescriptor {
public:
    const LevelId& start_level_auto() const override { return start_level; }
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::vector<LevelsGroupDescriptor> groups;
    LevelId start_level;
};

// Reads "chapter0", "chapter1", ... (the value map drops the root's name from the keys of its
// children) up to the first chapter that does not exist.
template <class Chapter>
void read_chapters(std::vector<Chapter>& chapters, const popcap::XmlAttributesReader& values) {
    for (std::int32_t i = 0;; ++i) {
        chapters.emplace_back();
        chapters.back().index = i;
        if (!chapters.back().load(values, "chapter" + std::to_string(i))) {
            chapters.pop_back();
            return;
        }
    }
}

} // namespace tarvo::game::core
