#pragma once
// A second ambient sound of the demo level, a chime that recurs every few seconds beside the
// looped wind, and the dialogs' brush and wave transitions.
#include <string>
#include <vector>

bool write_demo_ambient(const std::string& root);

// Tones as a 16-bit mono WAV file (democontent.cpp).
std::string demo_wav(const std::vector<double>& notes_hz, double note_seconds, double loudness);
