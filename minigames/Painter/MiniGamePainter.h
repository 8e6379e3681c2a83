#pragma once
// The painter mini-game (type 7) is reserved: it shows its background and never completes, so
// the player leaves it by the close or the skip button.
#include "Gui/minigame/MiniGameBase.h"

#include <memory>
#include <string>

namespace tarvo::mini_game_painter {

class MiniGamePainterSettings : public game::lib::MiniGameSettingsBase {
public:
    // The id's "/@graphics_dir", empty when absent.
    void load(const popcap::XmlValues& values, const std::string& path) override;
    const std::string& graphics_dir() const { return m_graphics_dir; }
    // graphics_dir + "/background".
    std::string background_path() const;

private:
    std::string m_graphics_dir;
};

class MiniGamePainter : public game::lib::MiniGameWith<MiniGamePainterSettings> {
public:
    MiniGamePainter();
    ~MiniGamePainter() override;

    void create_game(const boost::shared_ptr<MiniGamePainterSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    // The background at (0, 0), when there is one.
    void draw(Sexy::Graphics& g) override;
    // Always false; the first answer logs that the game cannot be won.
    bool is_complete() const override;

protected:
    void reset() override {}
    void on_update(float dt) override;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

// Fills the painter's row of the mini-game table.
void install_row();

} // namespace tarvo::mini_game_painter
