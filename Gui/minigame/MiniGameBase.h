#pragma once
// The bases of every mini-game: its settings with the host's callbacks, the data prepared for
// it while it loads, and the game itself with its clock, its pause count and the mouse buttons
// it last saw. The host calls the non-virtual operations; each game fills the slots. A game
// and its prepared data derive from the typed bases at the end, which hand them their own
// settings class.
#include "base/log/Log.h"
#include "base/util/Math.h"
#include "support/ValueParsers.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class Input;
class XmlValues;
} // namespace tarvo::popcap

namespace tarvo::game::lib {

class ImagesCache;

// The mini-game types by number, as the mini-games file and the host name them.
enum MiniGameType : std::int32_t {
    mini_game_gears = 0,
    mini_game_ririvir = 1,
    mini_game_puzzle = 2,
    mini_game_pipe = 3,
    mini_game_combination_lock = 4,
    mini_game_board_recovery = 5,
    mini_game_walk = 6,
    mini_game_painter = 7,
    mini_game_pipe_move = 8,
    mini_game_radio = 9,
    mini_game_associations = 10,
    mini_game_carving = 11,
    mini_game_pick_lock = 12,
    mini_game_puzzle_rotation = 13,
    mini_game_restore_places = 14,
};
// A type name that matches none gives mini_game_types_num (15, ValueParsers.h).

// "gears" ... "restore_places"; empty for a number outside the table.
std::string mini_game_type_name(std::int32_t type);

class MiniGameSettingsBase {
public:
    using Callback = boost::function<void()>;
    using PositionCallback = boost::function<math::Point2<int>()>;

    virtual ~MiniGameSettingsBase();

    // Each game's settings call the base first, then read their own keys under the node path
    // (the mini-game id). The base reads none and keeps the path.
    virtual void load(const popcap::XmlValues& values, const std::string& path);

    // The node path of the last load.
    const std::string& settings_node() const { return m_settings_node; }
    // Settings that give no playable game, found when it is made: a SettingsError naming
    // the file and the key under the node ("/@graphics_dir").
    [[noreturn]] void refuse_setting(const std::string& key, const std::string& problem) const;

    // The host sets the three before load.
    void set_callbacks(const PositionCallback& cursor_position, const Callback& player_action,
                       const Callback& milestone);

    // The mouse in the mini-game's coordinates.
    PositionCallback cursor_position_callback;
    // The player acted: the host tells the tutor (packet 20).
    Callback player_action_callback;
    // The game reached the step its lesson waits for (packet 21).
    Callback milestone_callback;

    // For the games: (0, 0) without a host; each report runs its callback when it is set.
    math::Point2<int> cursor_position() const;
    void report_player_action() const;
    void report_milestone() const;

private:
    std::string m_settings_node;
};

// What a game prepares while its screen loads, possibly on the preloader's worker: memory
// images only, never textures.
class MiniGamePrecomputeDataBase {
public:
    MiniGamePrecomputeDataBase();
    virtual ~MiniGamePrecomputeDataBase();
    MiniGamePrecomputeDataBase(const MiniGamePrecomputeDataBase&) = delete;
    MiniGamePrecomputeDataBase& operator=(const MiniGamePrecomputeDataBase&) = delete;

    // The base calls prepare; MiniGamePrecomputeDataWith calls it first, then computes from
    // the settings as the game's own class.
    virtual void compute(MiniGameSettingsBase* settings);
    virtual void prepare() {}

    // What the game's create step copies into the game's own cache.
    ImagesCache& cache();
    const ImagesCache& cache() const;

private:
    std::unique_ptr<ImagesCache> m_cache;
};

class MiniGameBase {
public:
    MiniGameBase();
    virtual ~MiniGameBase();
    MiniGameBase(const MiniGameBase&) = delete;
    MiniGameBase& operator=(const MiniGameBase&) = delete;

    // Every game: take_precomputed_resources, reset, then keep its settings and build
    // (MiniGameWith).
    virtual void create(const boost::shared_ptr<MiniGameSettingsBase>& settings,
                        const boost::shared_ptr<MiniGamePrecomputeDataBase>& data) = 0;
    virtual void draw(Sexy::Graphics& g) = 0;
    virtual bool is_complete() const = 0;
    // The language key of the text of one of the game's lessons: "menu/tutor/" + name.
    virtual std::string tutor_lesson_path(const std::string& name) const;

    // While paused nothing changes; otherwise the clock runs, the cursor request clears and
    // the game steps.
    void update(float dt);
    // The mouse buttons as the game sees them, then the game's own reaction.
    void on_select_press_event();
    void on_select_release_event();
    void on_context_press_event();
    void on_context_release_event();
    // Every pause needs its resume.
    void pause();
    void resume();
    bool paused() const;
    float elapsed_time() const;
    bool select_down() const;
    bool context_down() const;
    // The cursor the game asks for in this frame; empty for none.
    const std::string& cursor() const;
    // The screen system's keyboard and cursor state; null until the host sets it.
    void set_input(popcap::Input* input);
    popcap::Input* input() const;
    // The game's own images, animations and sounds.
    ImagesCache& cache();

protected:
    // Returns the game to its empty state; create calls it.
    virtual void reset() {}
    // The game's own step and button reactions; a game without them keeps these empty ones.
    virtual void on_update(float /*dt*/) {}
    virtual void on_select_press() {}
    virtual void on_select_release() {}
    virtual void on_context_press() {}
    virtual void on_context_release() {}

    // The create step: the precomputed data's resources join the game's cache; without data
    // the cache stays as it was. The settings are not used.
    void take_precomputed_resources(const boost::shared_ptr<MiniGameSettingsBase>& settings,
                                    const boost::shared_ptr<MiniGamePrecomputeDataBase>& data);
    // This frame's cursor request, by id or by cursor type (-1: none).
    void set_cursor(const std::string& id);
    void set_cursor_type(int cursor_type);
    // A missing file plays silence; the null instance when nothing could start.
    std::uint32_t play_sound(const std::string& path, bool looped);
    void stop_sound(std::uint32_t instance);
    static std::uint32_t no_sound();

private:
    struct Base_;
    std::unique_ptr<Base_> m_base;
};

// What a game does with settings of another class than its own. The host makes the game and
// its settings by the same type number, so they mean a wrong row of the type table.
enum class OnWrongSettings {
    stay_empty,    // the game keeps its empty state
    play_defaults, // the game builds from default settings of its class
};

// A game of one settings class: create takes the create step and reset, then hands the
// settings to create_game as that class. Settings of another class log the game's soft check
// (none for an empty text) and are met as the game asks.
template <class Settings> class MiniGameWith : public MiniGameBase {
public:
    using settings_type = Settings;

    void create(const boost::shared_ptr<MiniGameSettingsBase>& settings,
                const boost::shared_ptr<MiniGamePrecomputeDataBase>& data) final {
        take_precomputed_resources(settings, data);
        reset();
        boost::shared_ptr<Settings> own = boost::dynamic_pointer_cast<Settings>(settings);
        if (!own) {
            if (*m_wrong_settings_check)
                ::tarvo::soft_check(m_wrong_settings_check);
            if (m_on_wrong_settings == OnWrongSettings::stay_empty)
                return;
            own = boost::make_shared<Settings>();
        }
        create_game(own, data);
    }

protected:
    explicit MiniGameWith(const char* wrong_settings_check,
                          OnWrongSettings on_wrong_settings = OnWrongSettings::stay_empty)
        : m_wrong_settings_check(wrong_settings_check), m_on_wrong_settings(on_wrong_settings) {}

    // Keeps the settings and builds the game; data is the screen data's, or null.
    virtual void create_game(const boost::shared_ptr<Settings>& settings,
                             const boost::shared_ptr<MiniGamePrecomputeDataBase>& data) = 0;

private:
    const char* m_wrong_settings_check;
    OnWrongSettings m_on_wrong_settings;
};

// Prepared data of one game's settings class: compute runs the base's, then compute_with on the
// settings as that class; settings of another class log the soft check "settings" and compute
// nothing.
template <class Settings> class MiniGamePrecomputeDataWith : public MiniGamePrecomputeDataBase {
public:
    void compute(MiniGameSettingsBase* settings) final {
        MiniGamePrecomputeDataBase::compute(settings);
        if (const auto* own = dynamic_cast<const Settings*>(settings))
            compute_with(*own);
        else
            ::tarvo::soft_check("settings");
    }

protected:
    virtual void compute_with(const Settings& settings) = 0;
};

} // namespace tarvo::game::lib
