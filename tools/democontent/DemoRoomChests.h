#pragma once
// Where the demo level "demo_minigames" (DemoMiniGames.cpp) puts its chests: one per mini-game
// type but the painter's, which the main menu shows. A click at a chest's middle (60, 42 from
// its top-left corner) opens its game.

struct DemoRoomChest {
    const char* id; // the chest is the dynamic object id + "_chest"
    int x, y;       // its top-left corner in the room
};

inline constexpr DemoRoomChest demo_room_chests[] = {
    {"rotation", 250, 470},
    {"jigsaw", 650, 470},
    {"gears", 850, 470},
    {"ririvir", 450, 250},
    {"pipe", 50, 470},
    {"pipe_move", 450, 470},
    {"walk", 50, 250},
    {"combination_lock", 250, 250},
    {"board_recovery", 650, 250},
    {"associations", 850, 250},
    {"carving", 250, 60},
    {"radio", 450, 60},
    {"pick_lock", 650, 60},
    {"restore_places", 850, 60},
};
