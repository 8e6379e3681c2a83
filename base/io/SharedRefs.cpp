#include "base/io/SharedRefs.h"

#include "base/io/BufferAreas.h"

#include <algorithm>
#include <cstring>

namespace tarvo::io::stream {

namespace {
// A boost pointer is its object's address and then its count's. Only a prefetch reads the
// second word, so another layout costs a wasted hint, never a wrong access.
void prefetch_count(const boost::shared_ptr<Object>& pointer) {
    static_assert(sizeof pointer == 2 * sizeof(void*), "a boost pointer is two words");
    const void* count = nullptr;
    std::memcpy(&count, reinterpret_cast<const char*>(&pointer) + sizeof(void*), sizeof count);
    __builtin_prefetch(count, 1);
}
} // namespace

BoostRegistry::~BoostRegistry() {
    std::vector<Entry> entries = std::move(m_entries);
    std::vector<PtrRefs*> held = std::move(m_held);
    m_index.clear();
    m_noted.clear();
    // The owners' counts lie in the order the objects were made, as the entries do, yet apart:
    // each count is asked for a few entries before it is given back.
    constexpr std::size_t distance = 8;
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + distance < n)
            prefetch_count(entries[i + distance].pointer);
        Entry& entry = entries[i];
        PtrRefs* refs = entry.owned() ? entry.block : nullptr;
        if (refs && --refs->m_holders <= 0)
            refs->destroy();
        entry.pointer.reset();
    }
    entries.clear();
    for (PtrRefs* refs : held)
        refs->release();
}

BoostRegistry::Entry& BoostRegistry::entry_for(const void* address) {
    if (address == m_last_address && m_last_at < m_entries.size())
        return m_entries[m_last_at];
    const std::pair<std::uint32_t*, bool> placed = m_index.try_emplace(address);
    if (!placed.second)
        return m_entries[*placed.first];
    try {
        m_entries.emplace_back();
    } catch (...) {
        m_index.erase(address);
        throw;
    }
    *placed.first = std::uint32_t(m_entries.size() - 1);
    m_last_address = address;
    m_last_at = m_entries.size() - 1;
    return m_entries.back();
}

void BoostRegistry::prefetch_entry(const void* address) const {
    if (const std::uint32_t* at = m_index.find(address))
        __builtin_prefetch(&m_entries[*at]);
}

const BoostRegistry::Entry* BoostRegistry::find(const void* address) const {
    const Entry* entry = entry_of(address);
    return entry && entry->owned() ? entry : nullptr;
}

void BoostRegistry::ids_under(std::uint64_t generation) {
    if (generation != m_ids_generation) {
        m_ids_generation = generation;
        for (Entry& entry : m_entries)
            entry.object_id = entry.block_id = 0;
        m_noted.clear();
    }
}

BoostRegistry::Entry* BoostRegistry::find_written(const void* address, std::uint64_t generation) {
    ids_under(generation);
    Entry* entry = entry_of(address);
    return entry && entry->owned() ? entry : nullptr;
}

const BoostRegistry::Entry* BoostRegistry::find_read_again(const std::uint32_t (&ids)[2],
                                                           const std::type_info& type,
                                                           std::uint64_t generation) const {
    if (generation != m_ids_generation || ids[0] < 2 || ids[1] < 2)
        return nullptr;
    const Entry* entry = noted_entry(ids[0]);
    if (!entry || !entry->owned() || entry->object_id != ids[0] || entry->block_id != ids[1] ||
        entry->read_as != &type)
        return nullptr;
    return entry;
}

void BoostRegistry::prefetch_read_again(std::uint32_t object_id) const {
    if (const Entry* entry = noted_entry(object_id))
        __builtin_prefetch(entry);
}

void BoostRegistry::prefetch_owner_read_again(std::uint32_t object_id) const {
    const Entry* entry = noted_entry(object_id);
    if (entry && entry->owned())
        prefetch_count(entry->pointer);
}

void BoostRegistry::note_read(const Entry& entry, const std::uint32_t (&ids)[2],
                              const std::type_info& type, std::uint64_t generation) {
    ids_under(generation);
    if (!entry.owned())
        return;
    // The entry is one of this table's: only the caller's view of it is const.
    Entry& kept = const_cast<Entry&>(entry);
    kept.object_id = ids[0];
    kept.block_id = ids[1];
    kept.read_as = &type;
    // Writers hand identifiers out in sequence; others, as a damaged stream may name, are
    // simply not kept, so memory follows the entries.
    const std::size_t limit = 4 * m_entries.size() + 1024;
    if (ids[0] >= limit)
        return;
    if (ids[0] >= m_noted.size())
        m_noted.resize(std::max<std::size_t>(ids[0] + 1, std::min(m_noted.capacity(), limit)));
    m_noted[ids[0]] = std::uint32_t(&kept - m_entries.data()) + 1;
}

const BoostRegistry::Entry* BoostRegistry::add(const boost::shared_ptr<Object>& pointer,
                                               Object* object, PtrRefs* refs) {
    Entry* entry;
    try {
        entry = &entry_for(object);
    } catch (...) {
        if (refs && refs->m_holders <= 0)
            refs->destroy();
        throw;
    }
    if (!pointer)
        return entry;
    if (refs)
        refs->add_ref();
    if (entry->owned() && entry->block && --entry->block->m_holders <= 0)
        entry->block->destroy();
    entry->pointer = pointer;
    entry->block = refs;
    entry->object_id = entry->block_id = 0;
    return entry;
}

const char* BoostRegistry::class_name_of(const Object& object) {
    const std::uint64_t generation = class_names_generation();
    if (generation != m_class_names_generation) {
        m_class_names.clear();
        m_class_names_generation = generation;
    }
    const std::type_info* type = &typeid(object);
    auto found = m_class_names.try_emplace(type);
    if (found.second)
        *found.first = tarvo::class_name_of(object);
    return *found.first;
}

void BoostRegistry::hold_block(PtrRefs* refs) {
    // Counted only once the list holds it, so a failed append leaves the block as it was.
    m_held.push_back(refs);
    refs->add_ref();
}

PtrRefs* BoostRegistry::block_of(const void* object) const {
    const Entry* entry = entry_of(object);
    return entry ? entry->block : nullptr;
}

void BoostRegistry::note_objectless_block(const PtrRefs* refs) {
    m_objectless_blocks[refs] = true;
}

bool BoostRegistry::is_block_of(const PtrRefs* refs, const void* object) const {
    // A block is entered for one object only, and an object's block only once, so the
    // object's entry answers.
    if (object)
        return refs && block_of(object) == refs;
    return m_objectless_blocks.contains(refs);
}

PtrRefs* BoostRegistry::enter_block_of(const void* object, PtrRefs* refs) {
    Entry& entry = entry_for(object);
    if (entry.block)
        return entry.block;
    entry.block = refs;
    return nullptr;
}

void BoostRegistry::set_block_of(const void* object, PtrRefs* refs) {
    entry_for(object).block = refs;
}

bool BoostRegistry::has_owner(const void* object) const {
    return m_index.contains(object);
}

} // namespace tarvo::io::stream

namespace tarvo::io::stream {

std::size_t expect_shared_reads(IStream& in, std::size_t count) {
    const std::int64_t left = in.remaining();
    if (left < 0)
        return 0;
    // A back-reference is two identifiers; a new object adds at least its class reference,
    // and its count block that block's class reference, size and count.
    constexpr std::size_t reference_bytes = 8, new_object_bytes = 24;
    const std::size_t bytes = std::size_t(left);
    const std::size_t fit = bytes / reference_bytes;
    std::size_t fresh = std::min(count, bytes / new_object_bytes);
    // When every pointer fits, each new one takes its bytes beyond a back-reference's.
    if (bytes >= count * reference_bytes)
        fresh = std::min(fresh,
                         (bytes - count * reference_bytes) / (new_object_bytes - reference_bytes));
    if (fresh > 0) {
        in.registry().expect_read_ids(2 * fresh);
        in.shared_refs().expect_objects(fresh);
    }
    return std::min(count, fit);
}

void BoostRegistry::expect_objects(std::size_t count) {
    m_held.reserve(m_held.size() + count);
    m_entries.reserve(m_entries.size() + count);
    m_index.reserve_at_most(m_index.size() + count);
}

const BoostRegistry::Entry* read_shared_again(IStream& in, const std::type_info& type,
                                              Object*& object) {
    std::uint32_t ids[2];
    object = nullptr;
    if (!in.peek_reference_pair(ids))
        return nullptr;
    const BoostRegistry::Entry* entry =
        in.shared_refs().find_read_again(ids, type, in.registry().generation());
    if (!entry)
        return nullptr;
    object = entry->pointer.get();
    in.skip_reference_pair(ids);
    return entry;
}

void prefetch_write(OStream& out, const Object* object) {
    if (!object)
        return;
    const BoostRegistry& table = out.shared_refs();
    const BoostRegistry::Entry* entry = table.find_known(object, out.registry().generation());
    if (entry && entry->block_id)
        return;
    // A first reference reads the object's class and body, and asks the registry.
    __builtin_prefetch(object);
    out.registry().prefetch_written(object);
}

void prefetch_pairs_ahead(IStream& in) {
    // The entry of the object the pair near ahead names, and the owner's count of the next
    // pair's object (its entry asked for one step before).
    constexpr std::size_t pair_bytes = 8, next_pair = 1, near = 2;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good())
        return;
    const std::size_t ready = BufferAreas::ready(*buffer);
    if (ready < near * pair_bytes + sizeof(std::uint32_t))
        return;
    const char* next = BufferAreas::next(*buffer);
    const BoostRegistry& table = in.shared_refs();
    std::uint32_t id = 0;
    std::memcpy(&id, next + near * pair_bytes, sizeof id);
    table.prefetch_read_again(id);
    std::memcpy(&id, next + next_pair * pair_bytes, sizeof id);
    table.prefetch_owner_read_again(id);
}

std::pair<std::uint32_t, std::uint32_t>
write_object_and_block(OStream& out, const Object* object, const char* class_name, PtrRefs* block) {
    const std::uint32_t object_id = out.write_object(object, class_name);
    const std::int32_t size = sizeof(std::int32_t);
    if (!block)
        return {object_id, out.write_shared_buffer(nullptr, size, "long")};
    // The stored count is always 0: counts are rebuilt from the handles read.
    struct Restore {
        PtrRefs* block;
        std::int32_t uses;
        ~Restore() { block->m_uses = uses; }
    } restore{block, block->m_uses};
    block->m_uses = 0;
    return {object_id, out.write_shared_buffer(&block->m_uses, size, "long")};
}

void write_first_shared(OStream& out, const Object* object, PtrRefs* block) {
    const std::uint64_t generation = out.registry().generation();
    const char* class_name = out.shared_refs().class_name_of(*object);
    std::pair<std::uint32_t, std::uint32_t> ids;
    BoostRegistry::Entry* entry = nullptr;
    if (block) {
        ids = write_object_and_block(out, object, class_name, block);
    } else {
        ids.first = out.write_object(object, class_name);
        // The body may have added entries (the one found before may have moved), written a
        // reference to this object with its block (a cycle) or reset the stream.
        entry = out.shared_refs().find_written(object, out.registry().generation());
        if (entry && entry->block_id) {
            ids.second = entry->block_id;
            if (!out.write_raw(&ids.second, sizeof ids.second))
                return;
        } else {
            // The stored count is always 0: counts are rebuilt from the handles read.
            const std::int32_t zero = 0;
            ids.second = out.write_private_buffer(&zero, sizeof zero, "long");
        }
    }
    // Identifiers are kept only for a reference written whole, in the generation it began in.
    if (!ids.first || !ids.second || !out.good() || out.registry().generation() != generation)
        return;
    if (!entry)
        entry = out.shared_refs().find_written(object, generation);
    if (entry) {
        entry->object_id = ids.first;
        entry->block_id = ids.second;
    }
}

void write_known_shared(OStream& out, const BoostRegistry::Entry& entry) {
    // Byte for byte the two back-references the registry would write.
    const std::uint32_t ids[2] = {entry.object_id, entry.block_id};
    out.write_raw(ids, sizeof ids);
}

} // namespace tarvo::io::stream
