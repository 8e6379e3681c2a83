// Arbitrary files read as configuration and as property files and saved must read back into
// the same store or tree: the second save of a file equals the first, whatever the input held.
#include "fuzz/FuzzFiles.h"

#include "base/config/ConfigValues.h"
#include "base/property/PopCapPropertyManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using tarvo::fuzz::read_file;

// Names are 8-bit text: a character the code page lacks becomes "?", which no XML name may
// hold, so such a file cannot be written back readably. That loss is by design.
bool names_survive(const tarvo::popcap::ConfigValues& store) {
    for (const auto& node : store.nodes()) {
        if (node.first.find('?') != std::string::npos)
            return false;
        for (const auto& entry : node.second)
            if (entry.first.find('?') != std::string::npos)
                return false;
    }
    return true;
}

bool names_survive(const tarvo::popcap::PopCapPropertyManager& manager) {
    for (const auto& node : manager.nodes()) {
        if (node.first.find('?') != std::string::npos)
            return false;
        for (const auto& p : node.second->property_list())
            if (p->name().find('?') != std::string::npos)
                return false;
    }
    return true;
}

// What lookups see: per node, the first value of every attribute name. (A name repeated in a
// node is written back twice into one element, and the reader keeps the first, so the bytes of
// the file may shrink on the next save while no lookup changes.)
std::map<std::string, std::map<std::string, std::string>>
lookups(const tarvo::popcap::ConfigValues& store) {
    std::map<std::string, std::map<std::string, std::string>> seen;
    for (const auto& node : store.nodes())
        for (const auto& entry : node.second)
            seen[node.first].emplace(entry.first, entry.second.text());
    return seen;
}

void check_config(const std::string& in, const std::string& once, const std::string& twice) {
    tarvo::popcap::ConfigValues store;
    if (!store.load(in) || !names_survive(store) || !store.save(once))
        return;
    tarvo::popcap::ConfigValues again;
    if (!again.load(once) || !again.save(twice))
        std::abort();
    if (lookups(again) != lookups(store))
        std::abort();
    tarvo::popcap::ConfigValues third;
    if (!third.load(twice) || !third.save(once) || read_file(once) != read_file(twice))
        std::abort();
}

void check_properties(const std::string& in, const std::string& once, const std::string& twice) {
    tarvo::popcap::PopCapPropertyManager manager;
    manager.set_read_only();
    manager.open(in);
    if (!names_survive(manager) || !manager.save(once))
        return;
    tarvo::popcap::PopCapPropertyManager again;
    again.set_read_only();
    again.open(once);
    if (!again.save(twice))
        std::abort();
    if (read_file(once) != read_file(twice))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = tarvo::fuzz::scratch_path("in.xml");
    tarvo::fuzz::write_file(in, data, size);
    check_config(in, tarvo::fuzz::scratch_path("config_once.xml"),
                 tarvo::fuzz::scratch_path("config_twice.xml"));
    check_properties(in, tarvo::fuzz::scratch_path("props_once.xml"),
                     tarvo::fuzz::scratch_path("props_twice.xml"));
    return 0;
}
