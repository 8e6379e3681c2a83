#pragma once
// The demo level: its object catalogue, level XML, level objects file, marking, music and
// ambience lists and images, written into a program folder.
#include "logic/Place.h"

#include <list>
#include <string>

// Written through the demo writer (DemoWriter.h). False (with a message) when something cannot
// be written.
bool write_demo_level(const std::string& root);

// Shared with the other demo levels, which use this level's catalogue and images.
namespace demo_level {

extern const char* const xml_head;
tarvo::game::logic::ObjPlacement at(int window, int plane, float x, float y, int level,
                                    bool visible = true);
// A place showing the object (none for "").
tarvo::game::logic::Place place(std::int32_t id, const char* obj,
                                const tarvo::game::logic::ObjPlacement& position);
// The marking of "Data/Logic/Levels/<name>" as the editor saves it: the places, and the dynamic
// objects the game reads from the level XML over them. Needs the catalogue and the level XML
// written first.
bool write_marking(const std::string& root, const std::string& name,
                   const std::list<tarvo::game::logic::Place>& places);

} // namespace demo_level
