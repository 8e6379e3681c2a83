#pragma once
// The skin-driven intro of the loading screens: pictures and .a3d animations from
// "data/Gui/Screens/Loading/animation_<n>", each with its own start and appear times, drawing
// level and end behaviour, over a black screen with the two-font progress text. The entries
// follow the drawer's own clock, started when the drawer is built.
#include "base/util/Timer.h"
#include "popcap/CommonLoadingScreen.h"
#include "support/ImagesCache.h"
#include "support/UniversalDrawer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::gui {

class LoadingDrawer : public LoadingProgressDrawer {
public:
    enum AppearType : int { appear_none = 0, appear_by_alpha = 1, appear_left_to_right = 2 };
    enum BreakingType : int { break_any_time = 0, break_after_one_cycle = 1 };

    struct AnimationEntry {
        int appear_type = appear_none;
        int breaking_type = break_any_time;
        UniversalDrawer drawer;
        int level = 0;
        float start_time = 0.0f;
        float appear_time = 0.0f;
        float alpha_dec_time = 0.0f;
        bool started = false;
    };

    // skin_path: the drawer's node of the main skin ("menu/loading/LoadingDrawer").
    explicit LoadingDrawer(const std::string& skin_path);
    // Releases the resource group "LoadingDrawer".
    ~LoadingDrawer() override;

    void set_progress(float progress) override;
    void set_loading_time_min(float seconds);
    bool is_min_time_elapsed() const override { return m_min_time_elapsed; }
    void draw(Sexy::Graphics* g) override;

    float loading_time_min() const { return m_loading_time_min; }
    float time_fraction() const { return m_time_fraction; }
    int text_split_x() const { return m_text_split_x; }
    const std::vector<AnimationEntry>& entries() const { return m_entries; }

private:
    float default_loading_time_min() const;
    bool has_left_to_right() const;
    std::uint64_t elapsed_ms() const;
    void change_images(AnimationEntry& entry, const std::string& folder,
                       const std::vector<std::string>& names);

    // Entries hold their drawers by value and are never moved after the constructor.
    std::vector<AnimationEntry> m_entries;
    std::string m_skin_path;
    lib::ImagesCache m_cache;
    int m_text_split_x = -1;
    float m_loading_time_min = 0.0f;
    bool m_min_time_elapsed = false;
    float m_time_fraction = 0.0f;
    float m_progress = 0.0f;
    Timer m_stopwatch;
    bool m_first_draw = true;
    std::uint64_t m_last_draw_ms = 0;
};

} // namespace tarvo::game::gui
