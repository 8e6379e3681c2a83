#pragma once
// Loading an .a3d file: the scene, its textures bound through the texture cache, and the
// sounds of the ".snd" list beside it.
#include "animation/Animation.h"
#include "animation/TextureCache.h"

#include <string>

namespace tarvo::popcap::a3d {

// Empty when the file is missing or does not open; a damaged file throws (naming the file).
// mode: a TextureMissingMode. An empty loader loads textures as load_texture_image does.
AnimationPtr load_animation(const std::string& path, std::int32_t mode,
                            const ImageLoader& loader = ImageLoader());
// The same, a damaged file logged (naming it) and taken as missing: for the callers that go on
// without the animation.
AnimationPtr load_animation_or_log(const std::string& path, std::int32_t mode);

// Through the packed-file layer (the archive or the disk).
bool file_exists(const std::string& path);

} // namespace tarvo::popcap::a3d
