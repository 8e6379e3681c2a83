#pragma once
// What one screen needs that is worth loading ahead of time: a screen-data object names its
// target screen (kind and skin path) and knows how to load its data. The preloader's worker
// runs load, so a load touches nothing of the main thread but locked services (the skin's
// resource groups and caches, the sound layer) and makes memory images only, never textures.
#include <functional>
#include <string>

namespace tarvo::popcap {
class ScreenSystem;
}

namespace tarvo::game::gui {

// The main skin's resource groups, installed by the application once the skin exists. Both
// may be called from the preloader's worker: the skin guards its group loads itself.
struct ScreenDataResources {
    std::function<void(const std::string& group)> load;
    std::function<void(const std::string& group)> release;
};
void set_screen_data_resources(ScreenDataResources resources);
// One more group of a kind that needs two; nothing without installed resources.
void load_screen_data_group(const std::string& group);
void release_screen_data_group(const std::string& group);

class ScreenDataBasic {
public:
    enum Kind : int { kind_dialog = 0, kind_game = 1, kind_mini_game = 2, kind_animation = 3 };

    ScreenDataBasic(popcap::ScreenSystem* screen_system, int kind, std::string skin_path);
    // Releases the resource group when load took it.
    virtual ~ScreenDataBasic();
    ScreenDataBasic(const ScreenDataBasic&) = delete;
    ScreenDataBasic& operator=(const ScreenDataBasic&) = delete;

    // Same kind and skin path; the kinds add their own fields.
    virtual bool equals(const ScreenDataBasic& other) const;
    // Loads the resource group named by the skin path once; the kinds then load their data.
    virtual void load();
    // The job's name in the debug list.
    virtual std::string describe() const = 0;
    // How far a running load is, 0 to 1. Read by the main thread while the worker loads, so a
    // kind that reports intermediate values keeps them in an atomic.
    virtual float progress() const { return 0.0f; }

    popcap::ScreenSystem* screen_system() const { return m_screen_system; }
    int kind() const { return m_kind; }
    const std::string& skin_path() const { return m_skin_path; }
    bool resources_loaded() const { return m_resources_loaded; }

private:
    popcap::ScreenSystem* m_screen_system;
    int m_kind;
    std::string m_skin_path;
    bool m_resources_loaded = false;
};

} // namespace tarvo::game::gui
