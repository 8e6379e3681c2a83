#pragma once
// The diary and the player screens in the demo: the diary's pocket book with its chapter
// buttons, page buttons and back, its page font and layout; the new-player, player list and
// removal question panels with their edit box, list, labelled buttons, fonts and prompt texts.
// They join the skins and the layout the start-up files hold, so written after them.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_diary_and_players(const std::string& root);
