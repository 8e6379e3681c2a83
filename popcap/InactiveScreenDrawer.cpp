/*
 * Covers a screen that lies under modal screens with a grey snapshot of itself. Each update asks
 * the screen stack whether the screen is covered, takes or drops the snapshot accordingly and
 * raises its alpha; drawing just blends the stored picture. The factory reads the skin settings
 * and attaches the drawer to the screen's root control.
 */
#include "popcap/InactiveScreenDrawer.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenCapture.h"
#include "popcap/ScreenSystem.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace tarvo::popcap {

InactiveScreenDrawer::InactiveScreenDrawer(BasicScreen* screen) : m_screen(screen) {}

InactiveScreenDrawer::~InactiveScreenDrawer() = default;

bool InactiveScreenDrawer::is_screen_inactive() const {
    ScreenSystem* system = m_screen->screen_system();
    if (!system)
        return false;
    const std::vector<screens::Screen*>& stack = system->stack();
    bool modal_above = false;
    // Walks from the top of the stack down. The screen itself is compared before the modal test,
    // so its own modality does not matter; on top it returns false, and a null or non-modal entry
    // above it ends the search.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == m_screen)
            return modal_above;
        if (!*it || !(*it)->is_modal())
            return false;
        modal_above = true;
    }
    return false;
}

InactiveScreenDrawer_BlackAndWhite::InactiveScreenDrawer_BlackAndWhite(BasicScreen* screen,
                                                                       float alpha_inc_time)
    : InactiveScreenDrawer(screen), m_alpha_inc_time(alpha_inc_time) {}

InactiveScreenDrawer_BlackAndWhite::~InactiveScreenDrawer_BlackAndWhite() = default;

void InactiveScreenDrawer_BlackAndWhite::on_update(float dt) {
    InactiveScreenDrawer::on_update(dt);
    if (!is_screen_inactive()) {
        // Dropping the snapshot makes the next covering take a fresh picture and fade in from 0.
        m_snapshot.reset();
        return;
    }
    if (!m_snapshot) {
        ProfileScope scope("m_screen_image_black_and_white creation");
        // m_snapshot is still empty during the capture, so on_draw adds nothing of its own to the
        // picture.
        m_snapshot.reset(create_screen_image(screen()));
        convert_to_grey(m_snapshot.get());
        m_alpha = 0;
    }
    // A fade time of 0 (or less) shows the snapshot at once rather than dividing by it.
    if (m_alpha_inc_time > 0)
        m_alpha = std::min(m_alpha + dt * 255.0f / m_alpha_inc_time, 255.0f);
    else
        m_alpha = 255;
}

void InactiveScreenDrawer_BlackAndWhite::on_draw(Sexy::Graphics* g) {
    InactiveScreenDrawer::on_draw(g);
    if (!m_snapshot)
        return;
    // The caller's colour state is put back afterwards, as later drawing uses the same Graphics.
    const Sexy::Color color = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColor(Sexy::Color(255, 255, 255, int(m_alpha)));
    g->SetColorizeImages(true);
    g->DrawImage(m_snapshot.get(), 0, 0);
    g->SetColor(color);
    g->SetColorizeImages(colorize);
}

boost::shared_ptr<InactiveScreenDrawer>
create_inactive_screen_drawer(BasicScreen* screen, const SkinAttributeLookup& skin) {
    const std::string node = screen->skin_path() + "/InactiveScreenDrawer" + "/BlackAndWhite";
    // An empty lookup counts as not enabled, so the second lookup below is not reached with it.
    const boost::optional<std::string> enabled = skin ? skin(node, "enabled") : boost::none;
    if (!enabled || !(*enabled == "true" || *enabled == "1"))
        return {};
    float alpha_inc_time = 1.0f;
    if (const boost::optional<std::string> text = skin(node, "alpha_inc_time")) {
        try {
            // The cast throws before assigning, so unreadable text leaves the fade time at 1.
            alpha_inc_time = boost::lexical_cast<float>(*text);
        } catch (const boost::bad_lexical_cast&) {
            log_warning_channel.record()
                << "Wrong " << node << "/@alpha_inc_time: " << *text << std::endl;
        }
    }
    Control* root = screen->control();
    boost::shared_ptr<InactiveScreenDrawer> drawer(
        new InactiveScreenDrawer_BlackAndWhite(screen, alpha_inc_time));
    // The parent gets a raw pointer; the returned shared_ptr owns the drawer, so the caller must
    // keep it.
    root->add_child(drawer.get());
    // A child is placed inside its parent: the root control's own position is (0, 0) there.
    drawer->set_position(math::Point2<int>(0, 0));
    drawer->set_dimensions(root->dimensions());
    return drawer;
}

void convert_to_grey(Sexy::MemoryImage* image) {
    ProfileScope scope("convert_to_grey");
    std::uint32_t* bits = image->GetBits();
    if (!bits)
        return;
    for (std::uint32_t& p : image->bits_held()) {
        // Alpha is kept: 0x80FF8000 has the mean (255 + 128 + 0) / 3 = 127 and becomes 0x807F7F7F.
        const std::uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        p = (p & 0xFF000000u) | grey << 16 | grey << 8 | grey;
    }
    image->BitsChanged();
}

} // namespace tarvo::popcap
