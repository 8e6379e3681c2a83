#pragma once
// What the display keeps for an image (its textures). The image owns it without knowing what
// it is: the display derives its own kind from this one.

namespace Sexy {

class TextureData {
public:
    TextureData() = default;
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;
    virtual ~TextureData() = default;
};

} // namespace Sexy
