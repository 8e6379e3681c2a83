/*
 * Shows a still background picture as a mini-game and never reports a win. The settings turn the
 * graphics directory into the picture's path, create_game() keeps them, and draw() asks the image
 * cache for the picture on each call. Before create_game() there are no settings and nothing is
 * drawn.
 */
#include "minigames/Painter/MiniGamePainter.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

namespace tarvo::mini_game_painter {

void MiniGamePainterSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    m_graphics_dir = values.get_string(path + "/@graphics_dir");
}

std::string MiniGamePainterSettings::background_path() const {
    return m_graphics_dir + "/background";
}

struct MiniGamePainter::Impl_ {
    boost::shared_ptr<MiniGamePainterSettings> settings;
    // Mutable because is_complete() is const yet has to remember that it logged. The flag belongs
    // to one game object, so a newly made game logs once more.
    mutable bool incomplete_logged = false;
};

// Settings of another class leave the background undrawn, unreported.
MiniGamePainter::MiniGamePainter() : MiniGameWith(""), m(std::make_unique<Impl_>()) {}
MiniGamePainter::~MiniGamePainter() = default;

void MiniGamePainter::create_game(
    const boost::shared_ptr<MiniGamePainterSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
}

void MiniGamePainter::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    // A null image leaves the frame without a background.
    if (const game::lib::ImagesCache::ImagePtr image =
            cache().load_image(m->settings->background_path()))
        g.DrawImage(image.get(), 0, 0);
}

bool MiniGamePainter::is_complete() const {
    // The painter has no goal: it never ends the program, the player leaves it.
    if (!m->incomplete_logged) {
        m->incomplete_logged = true;
        log_warning_channel.record() << "The painter mini-game cannot be completed: leave it by "
                                        "the close or the skip button"
                                     << std::endl;
    }
    return false;
}

// Nothing here changes with time: the call only marks its scope for the profiler.
void MiniGamePainter::on_update(float /*dt*/) {
    ProfileScope scope("MiniGamePainter::on_update()");
}

void install_row() {
    game::gui::set_mini_game_row(game::lib::mini_game_painter,
                                 game::gui::MiniGameRowOf<MiniGamePainter>().row());
}

} // namespace tarvo::mini_game_painter
