// Arbitrary ambient sound lists, in both forms: no more entries than "fname" attributes, and
// a list played on a moving level clock, with pauses, without a sound manager starts nothing.
#include "fuzz/FuzzFiles.h"

#include "support/AmbientSounds.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("ambient.xml");
    tarvo::fuzz::write_file(path, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t names = 0;
    for (std::size_t at = 0; (at = text.find("fname", at)) != std::string::npos; at += 5)
        ++names;
    const auto list = tarvo::game::gui::read_ambient_sounds(path);
    if (list.size() > names)
        std::abort();
    float clock = 0.0f;
    tarvo::game::gui::AmbientSounds sounds([&clock] { return clock; });
    sounds.load(path);
    if (sounds.sounds().size() != list.size())
        std::abort();
    for (int frame = 0; frame < 20; ++frame) {
        clock += 0.5f;
        sounds.update(frame % 7 != 3);
    }
    for (const auto& e : sounds.sounds())
        if (e.instance != 0)
            std::abort();
    return 0;
}
