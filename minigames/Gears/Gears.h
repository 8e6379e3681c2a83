#pragma once
// The gears mini-game (type 0, "gears"): fixed axes, a driving gear turning on the start axis,
// a gear on the finish axis and a column of loose gears. The player drops gears on free axes
// where they neither cover an axis, jam into a neighbour nor close a loop; the game is won once
// meshing gears join the start axis to the finish axis. A developer edit mode adds and removes
// axes and writes them to a points file.
#include "Gui/minigame/MiniGameBase.h"
#include "minigames/Gears/Gear.h"
#include "minigames/Gears/GearsSettings.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::gears {

class Gears : public game::lib::MiniGameWith<GearsSettings> {
public:
    enum Mode { play_mode = 0, edit_mode = 1 };

    struct Axis {
        math::Point2<float> position;
        boost::weak_ptr<Gear> gear;
    };

    Gears();
    ~Gears() override;

    // Refuses settings whose ends or kinds index outside their lists (check_usable), and
    // missing "axis" or "axis_busy" images.
    void create_game(const boost::shared_ptr<GearsSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void reset() override;
    void draw(Sexy::Graphics& g) override;
    // Gears on axes (attaching ones too) join the start axis to the finish axis.
    bool is_complete() const override;

    // Null before create.
    const GearsSettings* settings() const;
    math::Point2<float> mouse_position() const;
    Gear* gear_under_mouse() const;
    // -1 unless the gear is attaching or attached.
    int axis_of(const Gear& gear) const;
    int nearest_free_axis(const Gear& gear) const;
    math::Point2<float> axis_position(int axis) const;
    const std::vector<Axis>& axes() const;
    const std::vector<boost::shared_ptr<Gear>>& gears() const;
    bool can_attach(const Gear& gear) const;
    // The first axis in index order that passes the rules, or -1.
    int find_attach_axis(const Gear& gear) const;
    void attach(Gear& gear);
    void detach(Gear& gear);
    // The gears on axes adjacent to the gear's axis, in axis order.
    std::vector<boost::weak_ptr<Gear>> neighbour_gears(const Gear& gear, bool attached_only) const;
    bool is_driven(const Gear& gear) const;
    boost::shared_ptr<Gear> shared_gear(const Gear& gear) const;

    // The developer's edit mode and tooth outlines.
    int mode() const;
    void set_mode(int mode);
    void toggle_debug_draw();
    bool debug_draw() const;
    // The axes and ends in the form the settings read; only with "debug/@cheating", through a
    // safe write. A failure is logged; false when nothing was written.
    bool save_points(const std::string& path) const;
    // The file's text.
    std::string points_text() const;

    // For the gears.
    void request_cursor(int cursor_type);
    void sound(const std::string& path);
    void postpone_tutor() const;
    // The loaded image of a skin path, without entering the game's cache; null when missing.
    boost::shared_ptr<Sexy::Image> skin_image(const std::string& path);

protected:
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The developer keys of the mini-game screen with "debug/@cheating": E edit mode, P play mode,
// G tooth outlines, S "gears_points.xml". Other keys do nothing.
void developer_key(Gears& game, int key);

// Fills the mini-game table's row of type 0 with the game, its settings and its keys.
void install_row();

} // namespace tarvo::gears
