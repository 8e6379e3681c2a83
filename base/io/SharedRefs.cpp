#include "base/io/SharedRefs.h"

namespace tarvo::io::stream {

BoostRegistry::~BoostRegistry() {
    FlatMap<const void*, Entry> entries = std::move(m_entries);
    std::vector<PtrRefs*> held = std::move(m_held);
    entries.for_each([](const void*, Entry& entry) {
        PtrRefs* refs = entry.refs;
        if (refs && --refs->m_holders <= 0)
            refs->destroy();
    });
    entries.clear();
    for (PtrRefs* refs : held)
        refs->release();
}

const BoostRegistry::Entry* BoostRegistry::find(const void* address) const {
    return m_entries.find(address);
}

const BoostRegistry::Entry* BoostRegistry::add(const boost::shared_ptr<Object>& pointer,
                                               Object* object, PtrRefs* refs) {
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
    return entry;
}

void BoostRegistry::hold_block(PtrRefs* refs) {
    // Counted only once the list holds it, so a failed append leaves the block as it was.
    m_held.push_back(refs);
    refs->add_ref();
}

PtrRefs* BoostRegistry::block_of(const void* object) const {
    PtrRefs* const* block = m_blocks.find(object);
    return block ? *block : nullptr;
}

const void* BoostRegistry::object_of_block(const PtrRefs* refs) const {
    const void* const* object = m_block_objects.find(refs);
    return object ? *object : nullptr;
}

void BoostRegistry::set_block_of(const void* object, PtrRefs* refs) {
    m_block_objects[refs] = object;
    m_blocks[object] = refs;
}

bool BoostRegistry::has_owner(const void* object) const {
    return m_entries.contains(object) || m_blocks.contains(object);
}

} // namespace tarvo::io::stream
