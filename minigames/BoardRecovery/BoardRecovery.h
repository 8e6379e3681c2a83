#pragma once
// Board recovery (mini-game type 5, "board_recovery"): the player redraws every line of a
// damaged board, pressing on one end of a line and following it with the brush to the other
// end; leaving the line or releasing the button drops the attempt. A second after the last line
// is complete the game is solved.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "minigames/BoardRecovery/LineBrushEffect.h"
#include "support/BrushParams.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::board_recovery {

class BoardRecoverySettings : public game::lib::MiniGameSettingsBase {
public:
    struct Line {
        // Top-left corners, in the mini-game screen's pixels.
        math::Point2<int> end0_position;
        math::Point2<int> end1_position;
        math::Point2<int> indicator_pos;
    };

    // Lines are read from "line0" on until one lacks an end position.
    void load(const popcap::XmlValues& values, const std::string& path) override;

    std::string graphics_dir;
    // The end images' prefix; the state suffix ("-normal", ...) follows without a separator.
    std::string end_graphics_source;
    std::vector<Line> lines;
    float brush_size = 0;
};

class BoardRecovery;

class BoardRecoveryLine {
public:
    enum LineState { state_normal = 0, state_process = 1, state_complete = 2 };

    class End {
    public:
        End(BoardRecoveryLine& line, int index) : m_line(line), m_index(index) {}
        void draw(Sexy::Graphics& g) const;
        // The "-normal" image's rectangle at the end's position holds the mouse.
        bool is_hover() const;
        math::Point2<int> position() const;

    private:
        BoardRecoveryLine& m_line;
        int m_index;
    };

    BoardRecoveryLine(BoardRecovery& game, unsigned index);

    void on_lbutton_press();
    void on_lbutton_release();
    void update(float dt);
    void draw(Sexy::Graphics& g);

    int state() const { return m_state; }
    int active_end() const { return m_active_end; }
    unsigned index() const { return m_index; }
    const End& end(int i) const { return *m_ends[i]; }
    const LineBrushEffect& brush() const { return m_brush_effect; }

private:
    friend class End;
    const BoardRecoverySettings::Line& record() const;

    BoardRecovery& m_game;
    unsigned m_index;
    int m_state = state_normal;
    boost::shared_ptr<End> m_ends[2];
    int m_active_end = 0;
    LineBrushEffect m_brush_effect;
    game::gui::BrushParams m_brush_params;
};

class BoardRecovery : public game::lib::MiniGameWith<BoardRecoverySettings> {
public:
    BoardRecovery();
    ~BoardRecovery() override;

    void create_game(const boost::shared_ptr<BoardRecoverySettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Every line complete for more than a second of play.
    bool is_complete() const override;
    void reset() override;

    // Null before create (or with settings of another type).
    const BoardRecoverySettings* settings() const;
    const std::vector<boost::shared_ptr<BoardRecoveryLine>>& lines() const;
    boost::shared_ptr<Sexy::Image> load_image(const std::string& path);

protected:
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override {}
    void on_context_release() override {}

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 5 with the game and its settings.
void install_row();

} // namespace tarvo::board_recovery
