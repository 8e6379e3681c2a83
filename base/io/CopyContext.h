#pragma once
// Deep copies of object graphs through the factories: every object is copied once per context,
// so shared and cyclic structures keep their shape.
#include "base/io/FactoryRegistry.h"
#include "base/io/Object.h"
#include "base/util/PtrRefs.h"

#include <boost/shared_ptr.hpp>
#include <unordered_map>

namespace tarvo {

class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    // The newest living context, or null.
    static CopyContext* current();

    io::Object* find_copy(const io::Object* source) const;
    void add_copy(const io::Object* source, io::Object* copy);

    template <class T> Refs<T> find_refs_copy(const T* source) const {
        Refs<T> result;
        auto it = m_refs.find(source);
        if (it != m_refs.end())
            result.reset(static_cast<T*>(it->second.object), it->second.refs);
        return result;
    }
    template <class T> void add_refs_copy(const T* source, const Refs<T>& copy) {
        add_copy(source, copy.get());
        m_refs[source] = RefsCopy{copy.get(), copy.refs()};
    }
    template <class T> boost::shared_ptr<T> find_shared_copy(const T* source) const {
        auto it = m_shared.find(source);
        return it == m_shared.end() ? boost::shared_ptr<T>()
                                    : boost::static_pointer_cast<T>(it->second);
    }
    template <class T> void add_shared_copy(const T* source, const boost::shared_ptr<T>& copy) {
        m_shared[source] = copy;
    }

private:
    struct RefsCopy {
        void* object;
        PtrRefs* refs;
    };
    std::unordered_map<const void*, io::Object*> m_copies;
    std::unordered_map<const void*, RefsCopy> m_refs;
    std::unordered_map<const void*, boost::shared_ptr<void>> m_shared;
    CopyContext* m_previous;
};

using ClassNameFunction = const char* (*)(const io::Object&);

// A deep copy made in the current copy context, or in one made for this call.
io::Object* clone_obj(const io::Object* object, ClassNameFunction class_name = &class_name_of);

template <class T> T* clone(const T* object) {
    return object ? static_cast<T*>(clone_obj(object)) : nullptr;
}

} // namespace tarvo
