#pragma once
// The brush effect editor in the demo: its canvas size and brush in "Data/properties.xml"
// ("BrushEffectEditor"), and its skin: a help line over the canvas naming the keys, in a
// colour that reads on the white canvas and on the stroke's black. The skins must have been
// written.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_brush_editor(const std::string& root);
