#pragma once
// The dark demo level "demo_dark": the room at night under the level's darkening picture, the
// candle's light that cuts it, the torch's light spot, the software path's darkening picture and
// the lighting's common-skin node.
#include <string>

bool write_demo_lighting(const std::string& root);
