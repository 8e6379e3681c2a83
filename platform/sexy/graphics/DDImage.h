#pragma once
// A memory image that belongs to the display: the display keeps textures for it and the
// resource loader makes every loaded image one. It draws as a memory image until the display
// takes its drawing over.
#include "platform/sexy/graphics/MemoryImage.h"

namespace Sexy {

class DDInterface;

class DDImage : public MemoryImage {
public:
    explicit DDImage(DDInterface* ddInterface = nullptr) : m_dd_interface(ddInterface) {}

    DDInterface* m_dd_interface; // not owned
};

} // namespace Sexy
