#pragma once
// The demo level: its object catalogue, level XML, level objects file, marking, music and
// ambience lists and images, written into a program folder.
#include <string>

// Written through the demo writer (DemoWriter.h). False (with a message) when something cannot
// be written.
bool write_demo_level(const std::string& root);
