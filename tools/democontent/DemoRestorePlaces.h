#pragma once
// The demo restore-places game: a shelf wall with the hint of how to play, a coin that shows at
// a place and fades away ("item.a3d"), the player's pin in its placed, found and missed forms,
// the completion banner "complete.a3d" holding the five places "point_0" to "point_4" and its
// follow-up "complete_1.a3d", the sound of a pin, the counts line's text, the tutor's words and
// the node "demo/restore_places" in the levels folder's "mini_games.xml".
#include <string>

bool write_demo_restore_places(const std::string& root);
