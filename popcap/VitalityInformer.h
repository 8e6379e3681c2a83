#pragma once
// Lets others find out whether an object still exists: a shared record {use count, alive},
// made on the first request, marked dead when the informer goes. Holders keep a VitalityRef.
#include <cstdint>

namespace tarvo {

struct VitalityRecord {
    std::int32_t m_use_count;
    bool m_alive;
};

// One use of a record given back; the record is freed with its last use.
inline void release_vitality(VitalityRecord* record) {
    if (record && --record->m_use_count == 0)
        delete record;
}

class VitalityInformer {
public:
    VitalityInformer() = default;
    VitalityInformer(const VitalityInformer&) = delete;
    VitalityInformer& operator=(const VitalityInformer&) = delete;
    ~VitalityInformer() {
        if (m_vitality) {
            m_vitality->m_alive = false;
            release_vitality(m_vitality);
        }
    }

    // The record with one use for the caller.
    VitalityRecord* vitality() {
        if (!m_vitality)
            m_vitality = new VitalityRecord{2, true};
        else
            ++m_vitality->m_use_count;
        return m_vitality;
    }

private:
    VitalityRecord* m_vitality = nullptr;
};

// A weak reference: the object, while its informer lives.
template <class T> class VitalityRef {
public:
    explicit VitalityRef(T* object) : m_object(object), m_record(object->vitality()) {}
    VitalityRef(const VitalityRef& o) : m_object(o.m_object), m_record(o.m_record) {
        ++m_record->m_use_count;
    }
    VitalityRef& operator=(const VitalityRef&) = delete;
    ~VitalityRef() { release_vitality(m_record); }

    // Null once the object is gone.
    T* get() const { return m_record->m_alive ? m_object : nullptr; }

private:
    T* m_object;
    VitalityRecord* m_record;
};

} // namespace tarvo
