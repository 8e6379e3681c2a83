// Arbitrary results files ("results.bin"): the manager's read must not crash or leak, and a file
// it reads, saved again, reads back as the same tables and level results.
#include "fuzz/FuzzFiles.h"

#include "Core/ResultsManager.h"

#include <cstdio>
#include <filesystem>
#include <typeinfo>

namespace {

using tarvo::game::core::LevelResultBase;
using tarvo::game::core::PlayResultI;
using tarvo::game::core::ResultEntry;
using tarvo::game::core::ResultsManager;

bool same_result(const PlayResultI& a, const PlayResultI& b) {
    return typeid(a) == typeid(b) && a.equal(b) && b.equal(a);
}

bool same_level_result(const LevelResultBase& a, const LevelResultBase& b) {
    return same_result(a, b) && a.player_name().str() == b.player_name().str() &&
           a.level_id().str() == b.level_id().str();
}

bool same_tables(const ResultsManager::Tables& a, const ResultsManager::Tables& b) {
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.size() != j->second.size())
            return false;
        for (auto r = i->second.begin(), s = j->second.begin(); r != i->second.end(); ++r, ++s)
            if (r->name() != s->name() || !same_result(*r->result(), *s->result()))
                return false;
    }
    return true;
}

bool same_levels(const ResultsManager::LevelResults& a, const ResultsManager::LevelResults& b) {
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first.str() != j->first.str() || i->second.size() != j->second.size())
            return false;
        for (std::size_t k = 0; k < i->second.size(); ++k)
            if (!same_level_result(*i->second[k], *j->second[k]))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh folder each time: no backup or damaged copy of an earlier input is read.
    const std::string folder = tarvo::fuzz::scratch_path("saves");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    tarvo::fuzz::make_scratch_folder("saves");
    const std::string path = folder + "/results.bin";

    // Made before the file exists, so that its own load reads nothing.
    ResultsManager results(path, 10);
    tarvo::fuzz::write_file(path, data, size);
    if (!results.load())
        return 0;
    if (!results.save())
        std::abort();
    ResultsManager again(path, 10);
    if (!same_tables(results.tables(), again.tables()) ||
        !same_levels(results.level_results(), again.level_results()))
        std::abort();
    return 0;
}
