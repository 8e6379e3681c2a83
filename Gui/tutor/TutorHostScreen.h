#pragma once
// What a screen that hosts a tutor answers as the screen lessons are taught over.
namespace tarvo::screens {
class Screen;
}

namespace tarvo::game::gui {

class BasicScreen;

// The screen while its session controller holds it and has not popped it; null otherwise.
screens::Screen* live_tutor_screen(BasicScreen& screen);

} // namespace tarvo::game::gui
