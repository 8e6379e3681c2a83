#pragma once
// The one writer of the demo data folder. A file is written when it is missing, and written
// again when the generator's content changed while the file still holds what this tool wrote
// last; a file that a person edited, or one this tool never wrote, is left alone. What was
// written is kept with a hash of its bytes in "Data/.democontent" under the program folder.
#include "animation/Animation.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern const char* const demo_manifest_name;

// name is relative to root ("Data/skin_en.xml"). False (with a message) when it cannot be
// written.
bool write_demo_file(const std::string& root, const std::string& name, const void* data,
                     std::size_t size);
bool write_demo_file(const std::string& root, const std::string& name, const std::string& bytes);
// A file the game's own writers make: save writes it to the path given (beside its place) or
// raises, then it is kept like every other demo file.
bool write_demo_saved(const std::string& root, const std::string& name,
                      const std::function<void(const std::string& path)>& save);
// The whole file, or false when it cannot be read.
bool read_demo_file(const std::string& path, std::string& bytes);
// Puts part into the file before its last marker, unless the file already holds present or has
// no marker; false (with a message) when it cannot be read or written.
bool insert_into_demo_file(const std::string& root, const std::string& name,
                           const std::string& present, const std::string& marker,
                           const std::string& part);
// Puts replacement in place of the file's first text, unless it holds no such text (already
// replaced, or edited into another shape); false (with a message) when it cannot be read or
// written.
bool replace_in_demo_file(const std::string& root, const std::string& name, const std::string& text,
                          const std::string& replacement);
// An animation through the library's own file stream (with its header) as stem + ".a3d", and its
// sound list beside it as stem + ".snd", since the loader looks for one.
bool write_demo_animation(const std::string& root, const std::string& stem,
                          const tarvo::popcap::a3d::Animation& animation);
// A vertex of a flat demo mesh at depth 1 with its texture point.
tarvo::popcap::a3d::Vertex demo_a3d_vertex(float x, float y, float u, float v);
// A 16-bit mono WAV of the notes one after another, each note_seconds long, softly attacked and
// decaying; loudness 0 to 1.
std::string demo_wav(const std::vector<double>& notes_hz, double note_seconds, double loudness);
// A flat mesh about the origin that draws the picture of that name (beside the animation) at full
// alpha, without vertices yet; and one that is a square of side 2 * half.
tarvo::popcap::a3d::Animation::Mesh demo_textured_mesh(const std::string& texture);
tarvo::popcap::a3d::Animation::Mesh demo_textured_square(float half, const std::string& texture);
// The same, half_width by half_height: a picture that is wider than high fills it.
tarvo::popcap::a3d::Animation::Mesh demo_textured_rectangle(float half_width, float half_height,
                                                            const std::string& texture);
// A 1024 by 768 mesh of the picture filling the screen, model y up.
tarvo::popcap::a3d::Animation::Mesh demo_screen_mesh(const std::string& texture);
// The mesh's scale through (scale, time) keys from time 0, held after the last.
void demo_scale_keys(tarvo::popcap::a3d::Animation::Mesh& mesh,
                     const std::vector<std::pair<float, float>>& keys);
// Stores the manifest of root when this run changed it; false (with a message) on failure.
bool save_demo_manifest(const std::string& root);
