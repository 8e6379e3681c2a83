#pragma once
// The read-only catalogue through which the game finds an object's data and a presentation's
// data by name. Copies share one Data.
#include "base/util/StrDup.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"
#include "support/StrDupLess.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvo::game::logic {

// Ways of showing an object besides its presentation; names in representation_type_names.
enum RepresentationType {
    representation_contour = 0,
    representation_icon = 1,
    representation_part = 2,
    representation_original = 3,
    representation_types_num = 4
};
extern const char* const representation_type_names[representation_types_num];

class ObjsDataManager {
public:
    using Id = BasicStrDup<char>;
    using ObjDataPtr = boost::shared_ptr<ObjData>;
    using PresentationPtr = boost::shared_ptr<PresentationData>;
    using ObjDatas = std::vector<ObjDataPtr>;

    // A stamp of a catalogue's contents that no other catalogue and no earlier contents had:
    // what reads a record once and keeps it compares stamps instead of looking it up again.
    // A copied catalogue gets a stamp of its own.
    class Revision {
    public:
        Revision() : m_value(next()) {}
        Revision(const Revision&) : m_value(next()) {}
        Revision& operator=(const Revision&) {
            m_value = next();
            return *this;
        }
        // The contents are about to change.
        void bump() { m_value = next(); }
        std::uint64_t value() const { return m_value; }

    private:
        static std::uint64_t next();
        std::uint64_t m_value;
    };

    struct Data {
        // Bumped by whatever changes the maps (the catalogue reader does).
        Revision revision;
        std::map<Id, ObjDataPtr, lib::StrDupLess> obj_datas;
        std::map<Id, PresentationPtr, lib::StrDupLess> presentations;
        std::map<Id, boost::shared_ptr<ShadowData>, lib::StrDupLess> shadows;
        std::map<Id, boost::shared_ptr<LightSourcePresentationData>, lib::StrDupLess> light_sources;
        boost::function<bool(const char*, int)> has_representation;
    };

    explicit ObjsDataManager(boost::shared_ptr<Data> data = boost::shared_ptr<Data>(new Data));

    const boost::shared_ptr<Data>& data() const { return m_data; }
    std::uint64_t revision() const { return m_data->revision.value(); }

    bool obj_data_exists(Id name) const { return bool(obj_data(name)); }
    ObjDataPtr obj_data(Id name) const;
    bool presentation_exists(Id id) const;
    PresentationPtr presentation_data(Id id) const;
    bool shadow_data_exists(Id name) const { return bool(shadow_data(name)); }
    boost::shared_ptr<ShadowData> shadow_data(Id name) const;
    bool light_source_data_exists(Id name) const { return bool(light_source_data(name)); }
    boost::shared_ptr<LightSourcePresentationData> light_source_data(Id name) const;

    ObjDatas objs_with_presentation(Id presentation_name, bool only_randomable,
                                    bool no_items) const;
    ObjDatas objs_with_key(const std::string& key, bool only_randomable, bool no_items) const;
    ObjDatas objs_with_title_key(Id title_key, bool only_randomable, bool no_items) const;
    ObjDatas all_objs(bool only_randomable, bool no_items) const;
    ObjDatas objs_of_kind(int kind) const;
    ObjDatas obj_datas_of_kind(int kind) const { return objs_of_kind(kind); }
    // Object data with a presentation that carries every key of the set.
    ObjDatas obj_datas_with_keys(const KeysHolder& keys, bool only_randomable,
                                 bool skip_items) const;
    std::vector<ShadowData*> all_shadow_data() const;

private:
    template <class Test> ObjDatas select(bool only_randomable, bool no_items, Test test) const;

    boost::shared_ptr<Data> m_data;
};

// The presentation's title key, empty when the id is not in the catalogue.
BasicStrDup<char> presentation_title_key(const ObjsDataManager& manager, BasicStrDup<char> id);

} // namespace tarvo::game::logic
