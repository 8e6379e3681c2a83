#pragma once
// The demo level: its object catalogue, level XML, level objects file, marking, music and
// ambience lists and images, written into a program folder.
#include "logic/level/Place.h"

#include <cstdint>
#include <list>
#include <string>

// Written through the demo writer (DemoWriter.h). False (with a message) when something cannot
// be written.
bool write_demo_level(const std::string& root);

// What the other demo levels share with it; they use its catalogue, so they are written after it.
namespace demo_level {
tarvo::game::logic::ObjPlacement at(int window, int plane, float x, float y, int level,
                                    bool visible = true);
// A place holding the named object (none for "").
tarvo::game::logic::Place place(std::int32_t id, const char* obj,
                                const tarvo::game::logic::ObjPlacement& position);
// "Data/Logic/Levels/<name>.dat" as the editor would save it: the places, and the dynamic
// objects the game reads from the level XML over them.
bool write_marking(const std::string& root, const std::string& name,
                   const std::list<tarvo::game::logic::Place>& places, std::int32_t next_place_id);
} // namespace demo_level
