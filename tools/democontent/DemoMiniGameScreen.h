#pragma once
// The screen every mini-game of the demo is played on: its close, help and skip buttons, the
// skip progress that fills while the game runs, the completion texts that fade in and rise over
// the game ("Well done!"), the frame round the screen, the progress pictures, the completion
// sound, the texts' fonts in the screen's resource group, and the notice of a win with its
// "continue" button. They join the skins and the layout the start-up files hold, so written after
// them.
#include <string>

// The places of the skip button and the completion texts, for the layout of a screen skin a
// game has of its own.
std::string demo_mini_game_screen_controls_layout();

// False (with a message) when a file cannot be read or written.
bool write_demo_mini_game_screen(const std::string& root);
