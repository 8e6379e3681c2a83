#include "Gui/minigame/MiniGameDecorations.h"

#include <algorithm>

namespace tarvo::game::lib {

double ririvir_progress_ratio(unsigned consumed, unsigned needed) {
    if (needed == 0)
        return 1.0;
    return std::min(1.0, double(consumed) / double(needed));
}

} // namespace tarvo::game::lib

namespace tarvo::game::gui {

struct MiniGameDecorations::Impl_ {
    MiniGameDecorationsServices services;
    std::string complete_screen_text_key;
    bool completed = false;
    bool completion_handled = false;
};

MiniGameDecorations::MiniGameDecorations(const MiniGameDecorationsServices& services)
    : m(std::make_unique<Impl_>()) {
    m->services = services;
    m->complete_screen_text_key = services.type == 2 ? "menu/ObjectComplete" : "menu/LockOpen";
}

MiniGameDecorations::~MiniGameDecorations() = default;

void MiniGameDecorations::create_controls() {}
void MiniGameDecorations::create_decorations() {}
void MiniGameDecorations::create_ririvir_progress() {}
void MiniGameDecorations::create_upper_control() {}
void MiniGameDecorations::check_completion() {}
void MiniGameDecorations::update_ririvir_progress(float) {}
void MiniGameDecorations::update_drawers(float) {}
void MiniGameDecorations::update_texts(float) {}

void MiniGameDecorations::complete() {
    if (m->completion_handled)
        return;
    if (m->services.send_packet)
        m->services.send_packet(18);
    m->completion_handled = true;
    m->completed = true;
}

void MiniGameDecorations::continue_after_completion() {}
void MiniGameDecorations::on_click() {}
void MiniGameDecorations::draw(Sexy::Graphics&, const DrawFunction&) {}
void MiniGameDecorations::draw_completion_texts(Sexy::Graphics&) {}
void MiniGameDecorations::draw_progress(Sexy::Graphics&) {}

bool MiniGameDecorations::completed() const {
    return m->completed;
}

void MiniGameDecorations::set_completed() {
    m->completed = true;
}

bool MiniGameDecorations::completion_handled() const {
    return m->completion_handled;
}

popcap::ImageTextPushButton* MiniGameDecorations::skip_button() const {
    return nullptr;
}

const std::string& MiniGameDecorations::complete_screen_text_key() const {
    return m->complete_screen_text_key;
}

float MiniGameDecorations::text_alpha() const {
    return 0;
}
float MiniGameDecorations::effect_scale() const {
    return 1;
}
math::Point2<int> MiniGameDecorations::effect_position() const {
    return {};
}
bool MiniGameDecorations::complete_texts_visible() const {
    return false;
}
float MiniGameDecorations::displayed_progress() const {
    return 0;
}
math::Point2<int> MiniGameDecorations::progress_bar_position() const {
    return {};
}
float MiniGameDecorations::readiness_time() const {
    return 60;
}
std::string MiniGameDecorations::debug_line() const {
    return std::string("Complete: ") + (m->completed ? "true" : "false");
}

} // namespace tarvo::game::gui
