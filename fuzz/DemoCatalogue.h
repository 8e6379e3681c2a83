#pragma once
// The demo levels' object catalogue (fuzz/catalogue/demo: the demo content's "Data/Logic/
// Objects"), read once: the saved games of the demo levels name its objects, so that a target
// playing them binds their objects as the game does, rather than against an empty catalogue.
// The build names the folder (TARVO_FUZZ_DEMO_CATALOGUE).
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"

namespace tarvo::fuzz {

inline const game::logic::ObjsDataManager& demo_catalogue() {
    static const game::logic::ObjsDataManager manager = [] {
        game::core::ObjsDataReader reader;
        reader.reread_folder(TARVO_FUZZ_DEMO_CATALOGUE);
        return game::logic::ObjsDataManager(reader.objs_data());
    }();
    return manager;
}

} // namespace tarvo::fuzz
