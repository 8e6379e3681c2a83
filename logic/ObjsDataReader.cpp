/*
 * Reads the object catalogue from XML into maps of objects, presentations, shadows and light
 * sources, first from a common folder and then from the files of single levels. Records are keyed
 * by name, id or file name, and a repeated key updates or replaces the registered record, so level
 * files can alter common entries. For each level file only the names are remembered, and the
 * records are looked up when asked for. A reader copied from another shares its records until one
 * must change, and Impl::own() then makes the copy. Revision counters tell callers that objects or
 * presentations were added again.
 */
#include "logic/ObjsDataReader.h"

#include "base/config/ConfigValues.h"
#include "base/error/Exception.h"
#include "base/file/FileSystem.h"
#include "base/io/IFStream.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"

#include <boost/bind/bind.hpp>

#include <set>

namespace tarvo::game::core {

using logic::AnimatedObjData;
using logic::CompoundObjData;
using logic::LightSourcePresentationData;
using logic::ObjData;
using logic::PresentationData;
using logic::ShadowData;
using logic::StaticObjData;

namespace {

popcap::ConfigValueReadOnly<std::string> config_objects_folder("data/@objects_folder",
                                                               "data\\Logic\\Objects");
popcap::ConfigValueReadOnly<std::string> config_levels_dir("levels/@dir", "data/logic/levels");

// The empty id stands for "no presentation was read"; callers test it with empty().
const BasicStrDup<char>& empty_id() {
    static const BasicStrDup<char> id("");
    return id;
}

void log_missing(const char* check) {
    log_error_channel.record() << "EXPECT: " << check << std::endl;
}

// A catalogue file that must be there: a missing one is a soft check, one that does not open
// stops the load naming the file.
void load_required(popcap::XmlAttributesReader& document, const std::string& file_path) {
    if (!file_exists(file_path))
        log_missing("p_FileExists(file_path.c_str())");
    if (!document.load(file_path)) {
        const std::string message = "Cannot open" + file_path;
        throw_runtime_error(TARVO_HERE, message.c_str());
    }
}

// Entries are numbered from obj0, and the loops that use this path end at the first number that is
// missing. After obj0, obj1 and obj3 only the first two are read.
std::string entry_path(int n) {
    return "obj" + std::to_string(n);
}

// Objects are copied through clone() so that the copy keeps its derived class. The template below
// would construct a plain ObjData and lose the fields of the kind; overload resolution prefers
// this function for ObjData pointers.
boost::shared_ptr<ObjData> copy_record(const boost::shared_ptr<ObjData>& r) {
    return r->clone();
}
template <class T> boost::shared_ptr<T> copy_record(const boost::shared_ptr<T>& r) {
    return boost::shared_ptr<T>(new T(*r));
}

} // namespace

struct ObjsDataReader::Impl {
    // Handed out by objs_data(), so holders see later changes. copy_from() puts a new Data here,
    // and earlier holders then keep the old one.
    boost::shared_ptr<Data> data;
    // Factor for the junction point of a presentation, by presentation id.
    std::map<std::string, float> scalings;
    std::int32_t objs_revision = 0;
    std::int32_t presentations_revision = 0;
    // Records this reader shares with the reader it was copied from: changed only as copies.
    std::set<const void*> borrowed;

    // What each level file brought or was given, by the file's path as the caller gives it.
    struct LevelObjs {
        // Names and not records: a lookup made later returns whatever record is registered under
        // the name by then.
        std::set<Id, lib::StrDupLess> obj_names;
        // Never reset, not even on a reload, so a caller can compare it with a number it kept.
        std::int32_t revision = 0;
        std::set<Id, lib::StrDupLess> presentation_ids;
    };
    std::map<std::string, LevelObjs> levels_objs_data;
    std::map<std::string, std::set<Id, lib::StrDupLess>> levels_shadows_data;

    // The record of the entry as this reader's own, ready to be changed.
    template <class Map> typename Map::mapped_type& own(Map& map, const Id& key) {
        // A missing key gets an empty entry here, so the caller must fill the returned reference
        // or make sure beforehand that the key exists.
        typename Map::mapped_type& entry = map[key];
        // erase() reports whether the record was shared and forgets it in the same step, so each
        // record is copied once at most. Pointers taken from the map before the copy go on
        // referring to the shared record.
        if (entry && borrowed.erase(entry.get()))
            entry = copy_record(entry);
        return entry;
    }

    // Multiplies in place, so it must run once for each set of values read. A junction point of
    // (10, 20) with factor 0.5 becomes (5, 10); a second call would make it (2.5, 5). An id
    // without a factor is left alone.
    void scale(PresentationData& p) const {
        auto it = scalings.find(p.id.str());
        if (it != scalings.end()) {
            p.junction_point.x *= it->second;
            p.junction_point.y *= it->second;
        }
    }

    // Writes into the current Data object, so it has to be called again whenever data is replaced,
    // as the constructor and copy_from() do.
    void bind_representation_check() {
        // Image representations come with the object images; until then only the kinds that
        // need no image answer yes.
        data->has_representation = [](const char*, int type) {
            if (type == 4)
                TARVO_EXPECT(false);
            return type == 0 || type == 3;
        };
    }
};

ObjsDataReader::ObjsDataReader() : m(new Impl) {
    m->data.reset(new Data);
    m->bind_representation_check();
}

ObjsDataReader::~ObjsDataReader() = default;

// Copies the maps but not the records: both readers point to the same objects afterwards. Each
// shared address goes into borrowed, and a later own() on this reader swaps the entry for a
// private copy before it is changed.
void ObjsDataReader::copy_from(const ObjsDataReader& source) {
    boost::shared_ptr<Data> data(new Data);
    data->obj_datas = source.m->data->obj_datas;
    data->presentations = source.m->data->presentations;
    data->shadows = source.m->data->shadows;
    data->light_sources = source.m->data->light_sources;
    m->data = data;
    // The new Data has not been given the check by the map copies above, so it is bound anew.
    m->bind_representation_check();
    m->scalings = source.m->scalings;
    m->objs_revision = source.m->objs_revision;
    m->presentations_revision = source.m->presentations_revision;
    m->levels_objs_data = source.m->levels_objs_data;
    m->levels_shadows_data = source.m->levels_shadows_data;
    // Addresses noted for the previous contents mean nothing for the new maps and must go before
    // the new ones are entered.
    m->borrowed.clear();
    for (const auto& e : data->obj_datas)
        m->borrowed.insert(e.second.get());
    for (const auto& e : data->presentations)
        m->borrowed.insert(e.second.get());
    for (const auto& e : data->shadows)
        m->borrowed.insert(e.second.get());
    for (const auto& e : data->light_sources)
        m->borrowed.insert(e.second.get());
    // Maps can hold empty entries, and a null pointer is not a shared record.
    m->borrowed.erase(nullptr);
}

boost::shared_ptr<ObjsDataReader::Data> ObjsDataReader::objs_data() const {
    return m->data;
}

std::int32_t ObjsDataReader::objs_revision() const {
    return m->objs_revision;
}

std::int32_t ObjsDataReader::presentations_revision() const {
    return m->presentations_revision;
}

const std::map<std::string, float>& ObjsDataReader::scalings() const {
    return m->scalings;
}

// Reads the configured folder again; the argument has no effect on the result.
void ObjsDataReader::reread(bool) {
    config_objects_folder.sync();
    reread_folder(config_objects_folder.value());
}

// Nothing empties the maps, so entries no longer present in the files stay registered, and those
// still present are updated.
void ObjsDataReader::reread_folder(const std::string& folder) {
    ProfileScope scope("ObjsDataReader::reread()");
    // Must come first: presentations are scaled while the later steps read them, so they would
    // otherwise get the factors of the previous reading.
    read_scalings(folder);
    read_common_static_objs(folder);
    read_common_animated_objs(folder);
    read_common_compound_objs(folder);
    read_common_shadows(folder);
    read_light_sources(folder + "/light_sources.xml");
}

void ObjsDataReader::read_scalings(const std::string& folder) {
    const std::string path = folder + "/" + "scalings.dat";
    // Cleared even when the file is absent, in which case no presentation is scaled.
    m->scalings.clear();
    if (!file_exists(path))
        return;
    io::IFStream in(path.c_str(), mode_in, 0);
    std::uint8_t version = 0;
    // The file holds a version byte, a 32-bit count and then pairs of a string key and a float
    // factor.
    io::read_pod1(in, version);
    std::int32_t count = 0;
    io::read_pod4(in, count);
    // A zero or negative count reads nothing, and a count larger than the file ends with the first
    // failed read.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        std::string key;
        float factor = 0;
        in.read_string(key);
        io::read_pod4(in, factor);
        // Checked before storing, so a key whose factor could not be read does not enter the
        // table.
        if (in.fail())
            break;
        m->scalings[key] = factor;
    }
}

void ObjsDataReader::read_common_static_objs(const std::string& folder) {
    const std::string file_path = folder + "/Static.xml";
    if (!file_exists(file_path))
        log_missing("p_FileExists(file_path.c_str())");
    popcap::XmlAttributesReader document;
    // Unlike Animated.xml and Compound.xml, which go through load_required(), a static catalogue
    // that does not load does not stop the reading.
    if (!document.load(file_path))
        return;
    std::vector<ObjDataPtr> objs;
    std::vector<PresentationPtr> presentations;
    // Loading only gathers the records; registering them is a separate step so that
    // try_load_level_objs() can use the same loader and note the names as well.
    load_static_objs(document, objs, presentations);
    for (const ObjDataPtr& obj : objs)
        add_obj_data(obj);
    for (const PresentationPtr& p : presentations)
        add_presentation_data(p);
}

// Registers nothing: the objects and their presentations are appended to the two vectors in
// document order, and the caller passes them to add_obj_data() and add_presentation_data(). An
// object and its presentations are tied together by id alone.
void ObjsDataReader::load_static_objs(const popcap::XmlAttributesReader& document,
                                      std::vector<ObjDataPtr>& objs,
                                      std::vector<PresentationPtr>& presentations) const {
    ProfileScope scope("ObjsDataReader::load_static_objs()");
    const boost::function<PresentationPtr(const popcap::XmlAttributesReader&, const std::string&)>
        read = [this](const popcap::XmlAttributesReader& d, const std::string& p) {
            return read_presentation(d, p);
        };
    for (int n = 0;; ++n) {
        const std::string entry = entry_path(n);
        if (!document.exists(entry + "/name/@value"))
            break;
        boost::shared_ptr<StaticObjData> obj_data(new StaticObjData);
        // load_xml asks for a presentation through the callback and gets back just the id; the
        // record itself is caught in this vector.
        std::vector<PresentationPtr> collected;
        obj_data->load_xml(document, entry,
                           [&](const popcap::XmlAttributesReader& d, const std::string& p) {
                               return read_presentation_into(d, p, read, &collected);
                           });
        if (obj_data->name.empty())
            TARVO_EXPECT(!obj_data->name.empty());
        if (obj_data->states.empty())
            TARVO_EXPECT(!obj_data->states.empty());
        objs.push_back(obj_data);
        presentations.insert(presentations.end(), collected.begin(), collected.end());
    }
}

namespace {

// Shared loop for the kinds whose records are filled directly in the map. The own callback returns
// a reference to the map entry, so the reset() below registers the new record at once. Existing
// records of the right kind are loaded over in place, so holders of the pointer see the new
// values.
template <class Kind>
void read_kind_objs(const popcap::XmlAttributesReader& document,
                    const boost::function<boost::shared_ptr<ObjData>&(BasicStrDup<char>)>& own,
                    const logic::ReadPresentation& read_presentation,
                    const boost::function<void(const std::string&, Kind&)>& read_extra) {
    for (int n = 0;; ++n) {
        const std::string entry = entry_path(n);
        if (!document.exists(entry + "/name/@value"))
            break;
        const BasicStrDup<char> name(popcap::config_get_string(document, entry + "/name/@value"));
        boost::shared_ptr<ObjData>& stored = own(name);
        // A name registered with another kind gets a record of this kind: its fields are
        // never read through the wrong class.
        if (!stored || !dynamic_cast<Kind*>(stored.get()))
            stored.reset(new Kind);
        // The local pointer keeps the record alive through the callbacks that follow.
        boost::shared_ptr<ObjData> record = stored;
        record->load_xml(document, entry, read_presentation);
        // Runs after load_xml because the extra step walks the steps or parts that were just
        // loaded. The static_cast relies on the class check above.
        read_extra(entry, static_cast<Kind&>(*record));
    }
}

} // namespace

// Objects and presentations are written straight into the maps, so neither objs_revision nor
// presentations_revision rises here, as they do for static objects.
void ObjsDataReader::read_animated_objs(const popcap::XmlAttributesReader& document) {
    auto read = [this](const popcap::XmlAttributesReader& d, const std::string& p) {
        return read_common_presentation(d, p);
    };
    read_kind_objs<AnimatedObjData>(
        document,
        [this](BasicStrDup<char> name) -> ObjDataPtr& { return m->own(m->data->obj_datas, name); },
        read,
        [&](const std::string& entry, AnimatedObjData& obj) {
            // One state node per loaded step: the first step of obj3 is read from
            // obj3/AnimatedObj/state0/presentation.
            for (std::size_t i = 0; i < obj.steps.list.size(); ++i) {
                const std::string step = entry + "/AnimatedObj/state" + std::to_string(i);
                const Id pres_name = read_common_presentation(document, step + "/presentation");
                if (pres_name.empty())
                    TARVO_EXPECT(!pres_name.empty());
                // The animation is optional and is looked for only when its file name is given,
                // whereas every step is expected to have a presentation.
                if (document.exists(step + "/animation/@file_name")) {
                    const Id animation = read_common_presentation(document, step + "/animation");
                    if (animation.empty())
                        log_error_channel.record() << "EXPECT: "
                                                   << "!pres_name.empty()" << std::endl;
                }
            }
        });
}

void ObjsDataReader::read_compound_objs(const popcap::XmlAttributesReader& document) {
    auto read = [this](const popcap::XmlAttributesReader& d, const std::string& p) {
        return read_common_presentation(d, p);
    };
    read_kind_objs<CompoundObjData>(
        document,
        [this](BasicStrDup<char> name) -> ObjDataPtr& { return m->own(m->data->obj_datas, name); },
        read,
        [&](const std::string& entry, CompoundObjData& obj) {
            // The object as a whole has its own presentation, apart from those of its parts, which
            // follow under state0, state1 and so on.
            const Id first =
                read_common_presentation(document, entry + "/CompoundObj/presentation");
            if (first.empty())
                log_error_channel.record() << "EXPECT: "
                                           << "!pres_name.empty()" << std::endl;
            for (std::size_t i = 0; i < obj.parts.size(); ++i) {
                const Id pres_name = read_common_presentation(
                    document, entry + "/CompoundObj/state" + std::to_string(i) + "/presentation");
                if (pres_name.empty())
                    TARVO_EXPECT(!pres_name.empty());
            }
        });
}

void ObjsDataReader::read_common_animated_objs(const std::string& folder) {
    popcap::XmlAttributesReader document;
    load_required(document, folder + "/Animated.xml");
    read_animated_objs(document);
}

void ObjsDataReader::read_common_compound_objs(const std::string& folder) {
    popcap::XmlAttributesReader document;
    load_required(document, folder + "/Compound.xml");
    read_compound_objs(document);
}

void ObjsDataReader::read_common_shadows(const std::string& folder) {
    const std::string shadows_file_path = folder + "/shadows.xml";
    if (!file_exists(shadows_file_path))
        log_missing("p_FileExists(shadows_file_path.c_str())");
    popcap::XmlAttributesReader document;
    if (!document.load(shadows_file_path))
        return;
    std::vector<ShadowPtr> shadows;
    read_shadows(document, shadows);
    for (const ShadowPtr& s : shadows)
        add_shadow_data(s);
}

void ObjsDataReader::read_shadows(const popcap::XmlAttributesReader& document,
                                  std::vector<ShadowPtr>& shadows) const {
    for (int n = 0;; ++n) {
        const std::string entry = entry_path(n);
        // Shadow entries have no name node; the file name marks that the entry exists and later
        // serves as its key.
        if (!document.exists(entry + "/@file_name"))
            break;
        ShadowPtr shadow(new ShadowData);
        shadow->load_xml(document, entry);
        shadows.push_back(shadow);
    }
}

void ObjsDataReader::read_light_sources(const std::string& file_path) {
    popcap::XmlAttributesReader document;
    // The result is not tested, because the loop ends at the first entry that load_xml refuses; a
    // document without entries therefore adds nothing.
    document.load(file_path);
    for (int n = 0;; ++n) {
        LightSourcePresentationData read;
        if (!read.load_xml(document, entry_path(n)))
            break;
        // The key is known only after reading, so the entry is read into a local value first and
        // then copied over the record that own() has made this reader's.
        boost::shared_ptr<LightSourcePresentationData>& stored =
            m->own(m->data->light_sources, read.id);
        if (!stored)
            stored.reset(new LightSourcePresentationData);
        *stored = read;
    }
}

// Returns a new, already scaled record that is not registered anywhere, or null when there is no
// presentation at the path.
ObjsDataReader::PresentationPtr
ObjsDataReader::read_presentation(const popcap::XmlAttributesReader& document,
                                  const std::string& path) const {
    PresentationPtr p(new PresentationData);
    if (!logic::read_presentation_data(*p, document, path))
        return PresentationPtr();
    m->scale(*p);
    return p;
}

// Reads and registers in one step and returns the id, or the empty id when nothing was read. Two
// paths that yield the same id share one record, and the values read last remain.
ObjsDataReader::Id
ObjsDataReader::read_common_presentation(const popcap::XmlAttributesReader& document,
                                         const std::string& path) {
    PresentationData read;
    if (!logic::read_presentation_data(read, document, path))
        return empty_id();
    // Assigning through the pointer keeps the record's identity, so others who hold it see the new
    // values; own() has made sure that no other reader's record is hit.
    PresentationPtr& stored = m->own(m->data->presentations, read.id);
    if (stored)
        *stored = read;
    else
        stored.reset(new PresentationData(read));
    // Scaled after taking the file's values, so a second reading scales once.
    m->scale(*stored);
    return stored->id;
}

void ObjsDataReader::add_obj_data(const ObjDataPtr& obj_data) {
    ProfileScope scope("ObjsDataReader::add_obj_data()");
    if (!obj_data)
        return;
    // If the caller passes a record still shared with another reader, own() has put a copy in the
    // map by now, so the pointers differ and the copy is updated from the argument.
    ObjDataPtr& stored = m->own(m->data->obj_datas, obj_data->name);
    // A record of another class is replaced: its kind's fields cannot come from this one.
    if (!stored || typeid(*stored) != typeid(*obj_data))
        stored = obj_data;
    else if (stored != obj_data)
        stored->assign_base(*obj_data);
    // Counts calls with a record, not differences: adding equal data again raises it too.
    ++m->objs_revision;
}

void ObjsDataReader::add_presentation_data(const PresentationPtr& presentation) {
    ProfileScope scope("ObjsDataReader::add_presentation_data()");
    if (!presentation)
        return;
    PresentationPtr& stored = m->own(m->data->presentations, presentation->id);
    // A first record is adopted as it is, so the caller and the map then hold the same object.
    // Later ones are copied into it by value.
    if (!stored)
        stored = presentation;
    else if (stored != presentation)
        *stored = *presentation;
    ++m->presentations_revision;
}

void ObjsDataReader::add_shadow_data(const ShadowPtr& shadow) {
    ProfileScope scope("ObjsDataReader::add_shadow_data()");
    if (!shadow)
        return;
    // Shadows are keyed by file name and have no revision counter.
    ShadowPtr& stored = m->own(m->data->shadows, Id(shadow->file_name));
    if (!stored) {
        stored = shadow;
    } else if (stored != shadow) {
        stored->file_name = shadow->file_name;
        stored->junction_point = shadow->junction_point;
    }
}

namespace {
template <class Map>
typename Map::mapped_type lookup(const Map& map, const BasicStrDup<char>& key) {
    // Uses find() and not operator[], so asking for an unknown key returns null without leaving an
    // empty entry in the map.
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type() : it->second;
}
} // namespace

// The record may be shared with another reader; take it from obj_data_for_change() before changing
// it.
ObjsDataReader::ObjDataPtr ObjsDataReader::obj_data(Id name) const {
    return lookup(m->data->obj_datas, name);
}

ObjsDataReader::PresentationPtr ObjsDataReader::presentation_data(Id id) const {
    return lookup(m->data->presentations, id);
}

ObjsDataReader::ShadowPtr ObjsDataReader::shadow_data(Id name) const {
    return lookup(m->data->shadows, name);
}

ObjsDataReader::ObjDataPtr ObjsDataReader::obj_data_for_change(Id name) {
    auto it = m->data->obj_datas.find(name);
    // Checked before own(), which would otherwise create an empty entry for an unknown name.
    if (it == m->data->obj_datas.end() || !it->second)
        return ObjDataPtr();
    return m->own(m->data->obj_datas, name);
}

// Rebuilds the lists of one level and registers its records in the same maps as the common ones. A
// level object named like a common object therefore updates or replaces it, and records from an
// earlier load stay in the maps even when the level no longer lists them.
void ObjsDataReader::try_load_level_objs(const logic::LevelDataFiles& files) {
    ProfileScope scope("ObjsDataReader::try_load_level_objs()");
    Impl::LevelObjs& record = m->levels_objs_data[files.objs_data_file_path];
    record.obj_names.clear();
    // One step for the load and one more for each object below: a first load with 3 objects ends
    // at 4, and loading the same file again ends at 8. Even an empty or absent file changes the
    // number.
    ++record.revision;
    record.presentation_ids.clear();
    std::set<Id, lib::StrDupLess>& shadow_names =
        m->levels_shadows_data[files.shadows_data_file_path];
    shadow_names.clear();
    {
        ProfileScope objs_scope("objs_data and presentations_data");
        popcap::XmlAttributesReader document;
        // A file that does not load leaves the level with empty lists, and the shadows and light
        // sources are still tried.
        if (document.load(files.objs_data_file_path)) {
            std::vector<ObjDataPtr> objs;
            std::vector<PresentationPtr> presentations;
            load_static_objs(document, objs, presentations);
            for (const ObjDataPtr& obj : objs) {
                record.obj_names.insert(obj->name);
                ++record.revision;
                add_obj_data(obj);
            }
            for (const PresentationPtr& p : presentations) {
                record.presentation_ids.insert(p->id);
                add_presentation_data(p);
            }
        }
    }
    {
        ProfileScope shadows_scope("shadows_data");
        popcap::XmlAttributesReader document;
        if (document.load(files.shadows_data_file_path)) {
            std::vector<ShadowPtr> shadows;
            read_shadows(document, shadows);
            for (const ShadowPtr& shadow : shadows) {
                shadow_names.insert(Id(shadow->file_name));
                add_shadow_data(shadow);
            }
        }
    }
    ProfileScope lights_scope("light_sources");
    // Light sources join the common map only; no list of them is kept for the level.
    read_light_sources(files.light_sources_data_file_path);
}

namespace {

// The registered records of the names, skipping (with the soft check) those not registered.
template <class Ptr, class Names, class Find>
std::vector<Ptr> registered(const Names& names, Find find, const char* check) {
    // An entry that exists but is empty counts as not registered, since find returns null for
    // both.
    std::vector<Ptr> found;
    for (const auto& name : names) {
        if (Ptr p = find(name))
            found.push_back(p);
        else
            log_missing(check);
    }
    return found;
}

} // namespace

std::vector<ObjsDataReader::ObjDataPtr>
ObjsDataReader::level_obj_datas(const std::string& objs_file_path) {
    // operator[] makes an empty record for a path not seen before, which is why these queries are
    // not const. The path is compared as text, so one file spelled in two ways has two records.
    return registered<ObjDataPtr>(
        m->levels_objs_data[objs_file_path].obj_names, [this](const Id& n) { return obj_data(n); },
        "obj_data_");
}

std::vector<ObjsDataReader::PresentationPtr>
ObjsDataReader::level_presentation_datas(const std::string& objs_file_path) {
    return registered<PresentationPtr>(
        m->levels_objs_data[objs_file_path].presentation_ids,
        [this](const Id& n) { return presentation_data(n); }, "presentation_data_");
}

std::vector<ObjsDataReader::ShadowPtr>
ObjsDataReader::level_shadow_datas(const std::string& shadows_file_path) {
    return registered<ShadowPtr>(
        m->levels_shadows_data[shadows_file_path], [this](const Id& n) { return shadow_data(n); },
        "shadow_data_");
}

std::int32_t ObjsDataReader::level_objs_revision(const std::string& objs_file_path) {
    // An unknown path answers 0.
    return m->levels_objs_data[objs_file_path].revision;
}

void ObjsDataReader::add_level_obj_data(const std::string& objs_file_path,
                                        const ObjDataPtr& obj_data) {
    if (!obj_data)
        return;
    Impl::LevelObjs& record = m->levels_objs_data[objs_file_path];
    record.obj_names.insert(obj_data->name);
    // Raises the level's own revision; add_obj_data() below raises the common one as well.
    ++record.revision;
    add_obj_data(obj_data);
}

void ObjsDataReader::add_level_presentation_data(const std::string& objs_file_path,
                                                 const PresentationPtr& presentation) {
    if (!presentation)
        return;
    // The level's revision follows objects only, so a new presentation shows up in
    // presentations_revision() and not there.
    m->levels_objs_data[objs_file_path].presentation_ids.insert(presentation->id);
    add_presentation_data(presentation);
}

void ObjsDataReader::add_level_shadow_data(const std::string& shadows_file_path,
                                           const ShadowPtr& shadow) {
    if (!shadow)
        return;
    m->levels_shadows_data[shadows_file_path].insert(Id(shadow->file_name));
    add_shadow_data(shadow);
}

// Returns the object's name, or an empty string when the path has no name. The name is what
// read_dyn_obj_presentation() needs afterwards to find the object.
std::string read_dyn_obj_data(ObjsDataReader& reader, const popcap::XmlAttributesReader& document,
                              const std::string& path) {
    if (!document.exists(path + "/name/@value"))
        return "";
    const BasicStrDup<char> name(popcap::config_get_string(document, path + "/name/@value"));
    ObjsDataReader::ObjDataPtr record = reader.obj_data_for_change(name);
    // The cast fails for a record of another kind, which is then replaced in the map by a new
    // dynamic one. An existing dynamic record is loaded over in place.
    if (!record || !dynamic_cast<logic::DynamicObjData*>(record.get())) {
        // Stored without counting a revision: no level file lists it.
        record.reset(new logic::DynamicObjData);
        reader.objs_data()->obj_datas[name] = record;
    }
    record->load_xml(document, path,
                     [&reader](const popcap::XmlAttributesReader& d, const std::string& p) {
                         return reader.read_common_presentation(d, p);
                     });
    return name.str();
}

// The object must have been read by read_dyn_obj_data() first. Without it the presentation is
// still registered and its id returned, but it is attached to no object.
std::string read_dyn_obj_presentation(ObjsDataReader& reader, const std::string& obj_name,
                                      const popcap::XmlAttributesReader& document,
                                      const std::string& path) {
    const BasicStrDup<char> name(obj_name);
    const BasicStrDup<char> presentation_name = reader.read_common_presentation(document, path);
    if (presentation_name.empty())
        TARVO_EXPECT(!presentation_name.empty());
    const ObjsDataReader::ObjDataPtr record = reader.obj_data_for_change(name);
    // dynamic_cast of a null pointer gives null, so an unknown name and an object of another kind
    // both end in the log message.
    if (logic::DynamicObjData* dynamic = dynamic_cast<logic::DynamicObjData*>(record.get()))
        dynamic->add_presentation(presentation_name);
    else
        log_missing("dyn_obj_data");
    return presentation_name.str();
}

// Fills two callbacks of the load data. They hold the reader by reference, so it must outlive any
// call made through them.
void bind_level_readers(logic::LevelLoadData& data, ObjsDataReader& reader) {
    struct Shared {
        std::string path;
        popcap::XmlAttributesReader document;
        bool loaded = false;
    };
    // Both callbacks own this state together, so a document parsed for an object is reused for its
    // presentations. It lives as long as either callback does.
    boost::shared_ptr<Shared> shared(new Shared);
    auto document = [shared](const std::string& path) -> const popcap::XmlAttributesReader* {
        // Only the last file is kept: requests for A, A, B, A parse three times. A failed load is
        // not remembered as a result, so the next request tries the file again. The returned
        // pointer shows another file after a request for a different path.
        if (shared->path != path || !shared->loaded) {
            shared->path = path;
            // Starts from a fresh reader so that nothing of the previous file remains if the new
            // one does not load.
            shared->document = popcap::XmlAttributesReader();
            shared->loaded = shared->document.load(path);
        }
        return shared->loaded ? &shared->document : nullptr;
    };
    data.read_dyn_obj_data = [&reader, document](const std::string& xml_path,
                                                 const std::string& path) {
        const popcap::XmlAttributesReader* d = document(xml_path);
        return d ? read_dyn_obj_data(reader, *d, path) : std::string();
    };
    data.read_dyn_obj_presentation = [&reader, document](const std::string& obj_name,
                                                         const std::string& xml_path,
                                                         const std::string& path) {
        const popcap::XmlAttributesReader* d = document(xml_path);
        return d ? read_dyn_obj_presentation(reader, obj_name, *d, path) : std::string();
    };
}

std::string level_path(const std::string& file_name) {
    // With the default setting, a file name of "a.xml" gives "data/logic/levels/a.xml".
    config_levels_dir.sync();
    return config_levels_dir.value() + "/" + file_name;
}

// Splits a presentation in two: the caller gets the id to store in its object, and the record goes
// to the vector. The vector may be null when just the id is wanted; when nothing is read, the id
// is empty and nothing is appended.
BasicStrDup<char>
read_presentation_into(const popcap::XmlAttributesReader& document, const std::string& path,
                       const boost::function<boost::shared_ptr<logic::PresentationData>(
                           const popcap::XmlAttributesReader&, const std::string&)>& read,
                       std::vector<boost::shared_ptr<logic::PresentationData>>* presentations) {
    boost::shared_ptr<logic::PresentationData> p = read(document, path);
    if (!p)
        return empty_id();
    if (presentations)
        presentations->push_back(p);
    return p->id;
}

} // namespace tarvo::game::core
