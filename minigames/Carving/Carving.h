#pragma once
// Carving (mini-game type 11, "carving"): the player copies a carved pattern onto a board of
// two layers. Each click with the chosen instrument stamps its mark: the mark's shape is cut
// out of the upper layer, so that the lower one shows through, and its shadow is pressed into
// a shadow layer drawn over the board in the multiplying mode. Over the board the game draws
// the instrument and a preview of its mark in place of the game cursor. The game is complete
// when, for every instrument, the stamped marks pair off with the pattern's marks.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "minigames/Carving/MarkIndex.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class BasicScreen;
class Control;
class ImageTextPushButton;
} // namespace tarvo::popcap

namespace tarvo::carving {

class CarvingSettings : public game::lib::MiniGameSettingsBase {
public:
    using CursorVisible = boost::function<bool()>;
    using SetCursorVisible = boost::function<void(bool)>;

    // The instruments are read from "instrument_0" on until one lacks its cursor shift.
    void load(const popcap::XmlValues& values, const std::string& path) override;
    // The host's screen and its cursor manager's functions; set before load.
    void set_owner_screen(popcap::BasicScreen* screen);
    void set_cursor_functions(const CursorVisible& visible, const SetCursorVisible& set_visible);

    // The custom cursor is drawn only while this screen is the active one.
    popcap::BasicScreen* owner_screen = nullptr;
    CursorVisible cursor_visible;
    SetCursorVisible set_cursor_visible;
    std::string graphics_dir;
    std::string layer_upper_relative_path;
    std::string layer_lower_relative_path;
    // Top-left corners, in the mini-game screen's pixels.
    math::Point2<int> layers_pos;
    math::Point2<int> original_pos;
    // Per instrument: from the cursor picture's top-left corner to the mouse.
    std::vector<math::Point2<int>> instruments;
    // Board pixels a mark may lie from its target.
    float error_dist_max = 0;
};

class Carving : public game::lib::MiniGameWith<CarvingSettings> {
public:
    Carving();
    // Gives the game cursor back when the game had hidden it.
    ~Carving() override;

    void create_game(const boost::shared_ptr<CarvingSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Every instrument's marks pair off with its targets. Worked out again only after a stamp.
    bool is_complete() const override;
    void reset() override;

    // The host, right after create: one button per instrument on the screen's root control,
    // from the skin nodes skin_path + "/instrument_" + i.
    void make_instrument_buttons(popcap::Control* parent, const std::string& skin_path);

    // Null before create (or with settings of another type).
    const CarvingSettings* settings() const;
    int instrument() const;
    void set_instrument(int index);
    const std::vector<boost::shared_ptr<popcap::ImageTextPushButton>>& buttons() const;
    // Per instrument: the player's marks (board points) and the pattern's (pixels of the
    // original).
    const std::vector<MarkIndex>& marks() const;
    const std::vector<std::vector<math::Point2<int>>>& targets() const;
    // Null when missing.
    Sexy::MemoryImage* layer_upper() const;
    Sexy::MemoryImage* layer_shadow() const;
    // The board's rectangle on the screen: layers_pos and the upper layer's size.
    math::RectI board() const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override {}
    void on_context_press() override {}
    void on_context_release() override {}

private:
    void stamp(const math::Point2<int>& mouse);
    void draw_targets(Sexy::Graphics& g) const;
    void draw_cursor(Sexy::Graphics& g);
    void show_game_cursor(bool show) const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 11: the game, its settings with the screen and the
// cursor manager's functions, and the instrument buttons after create.
void install_row();

} // namespace tarvo::carving
