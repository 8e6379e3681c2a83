#include "base/io/SharedRefs.h"

namespace tarvo::io::stream {

BoostRegistry::~BoostRegistry() {
    std::unordered_map<const void*, Entry> entries = std::move(m_entries);
    std::vector<PtrRefs*> held = std::move(m_held);
    for (auto& item : entries) {
        PtrRefs* refs = item.second.refs;
        if (refs && --refs->m_holders <= 0)
            refs->destroy();
    }
    entries.clear();
    for (PtrRefs* refs : held)
        refs->release();
}

const BoostRegistry::Entry* BoostRegistry::find(const void* address) const {
    auto it = m_entries.find(address);
    return it == m_entries.end() ? nullptr : &it->second;
}

void BoostRegistry::add(const boost::shared_ptr<Object>& pointer, Object* object, PtrRefs* refs) {
    Entry* entry;
    try {
        entry = &m_entries[object];
    } catch (...) {
        if (refs && refs->m_holders <= 0)
            refs->destroy();
        throw;
    }
    if (refs)
        refs->add_ref();
    if (entry->refs && --entry->refs->m_holders <= 0)
        entry->refs->destroy();
    entry->pointer = pointer;
    entry->object = object;
    entry->refs = refs;
}

void BoostRegistry::hold_block(PtrRefs* refs) {
    // Counted only once the list holds it, so a failed append leaves the block as it was.
    m_held.push_back(refs);
    refs->add_ref();
}

PtrRefs* BoostRegistry::block_of(const void* object) const {
    auto it = m_blocks.find(object);
    return it == m_blocks.end() ? nullptr : it->second;
}

const void* BoostRegistry::object_of_block(const PtrRefs* refs) const {
    auto it = m_block_objects.find(refs);
    return it == m_block_objects.end() ? nullptr : it->second;
}

void BoostRegistry::set_block_of(const void* object, PtrRefs* refs) {
    m_block_objects[refs] = object;
    m_blocks[object] = refs;
}

bool BoostRegistry::has_owner(const void* object) const {
    return m_entries.count(object) != 0 || m_blocks.count(object) != 0;
}

} // namespace tarvo::io::stream
