#pragma once
// Image cels with position, rotation, scale, alpha and blending, drawn as textured triangle
// lists: one framework triangle call per run of sprites of one image and blending mode.
#include "support/Geometry.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
}

struct BatchSprite {
    boost::shared_ptr<Sexy::Image> owner; // keeps the image alive; may be empty
    Sexy::Image* image = nullptr;         // a sprite without image is never drawn
    tarvo::math::Rect source;             // the cel, in image pixels
    tarvo::math::PointF position;         // where the cel's top-left corner lands
    tarvo::math::PointF centre;           // rotation centre, relative to position, unscaled
    float angle = 0;                      // radians
    float scale = 1;                      // about the destination's own centre
    int alpha = 255;
    bool additive = false;

    // The spot's current frame where the spot would draw it. Fields the spot leaves neutral
    // (no angle, scale 1, opaque, not additive) are not written, so start from a default
    // sprite; a spot without image changes nothing.
    void from_animation_spot(const tarvo::popcap::AnimationSpot& spot);
};

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void reserve(std::size_t count);
    void add(const BatchSprite& sprite);
    void clear();
    // The sprites stay in the batch. One batch is drawn at a time (the buffers are shared).
    void draw(Sexy::Graphics& g);

    std::size_t size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
