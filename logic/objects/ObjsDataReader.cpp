/*
 * Fills the object catalogue from XML files and keeps what goes with it: scalings, masks and lists
 * of what each level file brought. Common files come in through reread, level files through
 * try_load_level_objs, and dynamic objects through the free functions near the end. The class's
 * methods reach a record for change through Impl::own, which stamps a new revision and first
 * copies a record borrowed from another reader. Masks live outside the catalogue in a cache file
 * of their own, which the destructor rewrites when cheating is on and a mask has changed.
 */
#include "logic/objects/ObjsDataReader.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/error/Exception.h"
#include "base/file/FileSystem.h"
#include "base/io/Containers.h"
#include "base/io/IFStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjImages.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/MemoryImage.h"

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
using popcap::config_debug_cheating;
popcap::ConfigValueReadOnly<std::string> config_levels_dir("levels/@dir", "data/logic/levels");

// Stands for "no presentation was read" wherever an id is returned by value or reference.
const BasicStrDup<char>& empty_id() {
    static const BasicStrDup<char> id("");
    return id;
}

// A catalogue file that must be there: a missing one is a soft check, one that does not open
// stops the load naming the file.
void load_required(popcap::XmlAttributesReader& document, const std::string& file_path) {
    if (!file_exists(file_path))
        soft_check("p_FileExists(file_path.c_str())");
    if (!document.load_content(file_path)) {
        const std::string message = "Cannot open" + file_path;
        throw_runtime_error(TARVO_HERE, message.c_str());
    }
}

// Declared ahead because Impl binds it into the catalogue long before its body appears.
bool representation_exists(const char* name, logic::RepresentationType type);

// Entries are numbered from 0 without gaps. The object and shadow loops stop at the first missing
// number, so with obj0, obj1 and obj3 in a file, obj3 is not read.
std::string entry_path(int n) {
    return "obj" + std::to_string(n);
}

// Object records are polymorphic: clone keeps the derived class, while the template below would
// cut the copy down to a plain ObjData. Overload resolution picks this function for them.
boost::shared_ptr<ObjData> copy_record(const boost::shared_ptr<ObjData>& r) {
    return r->clone();
}
template <class T> boost::shared_ptr<T> copy_record(const boost::shared_ptr<T>& r) {
    return boost::shared_ptr<T>(new T(*r));
}

} // namespace

struct ObjsDataReader::Impl {
    boost::shared_ptr<Data> data;
    std::map<std::string, float> scalings;
    // The two counters go up in add_obj_data and add_presentation_data. Records read straight into
    // the catalogue, as from the animated and compound files, change the catalogue's revision
    // stamp but not these.
    std::int32_t objs_revision = 0;
    std::int32_t presentations_revision = 0;
    // Records this reader shares with the reader it was copied from: changed only as copies.
    std::set<const void*> borrowed;
    Masks masks;
    // This reader added or removed a mask since the masks were read or written.
    bool masks_changed = false;

    // What each level file brought or was given, by the file's path as the caller gives it.
    struct LevelObjs {
        // Names are kept instead of records, so the level getters look each one up when asked and
        // return whatever record is registered by then.
        std::set<Id, lib::StrDupLess> obj_names;
        std::int32_t revision = 0;
        std::set<Id, lib::StrDupLess> presentation_ids;
    };
    std::map<std::string, LevelObjs> levels_objs_data;
    std::map<std::string, std::set<Id, lib::StrDupLess>> levels_shadows_data;

    // The record of the entry as this reader's own, ready to be changed.
    template <class Map> typename Map::mapped_type& own(Map& map, const Id& key) {
        // Every change of the maps passes here: what kept a record looks it up again.
        data->revision.bump();
        // An unknown key gets an empty entry here, which the caller has to fill. Callers that want
        // existing records alone must look before calling.
        typename Map::mapped_type& entry = map[key];
        // The address leaves the borrowed set at the first change, so a shared record is copied
        // once and later changes go straight to that copy. The reader it came from keeps the
        // original.
        if (entry && borrowed.erase(entry.get()))
            entry = copy_record(entry);
        return entry;
    }

    // Multiplies in place, so it may run once for each set of values taken from a file. With a
    // factor of 0.5 a junction point of (40, 20) becomes (20, 10); a second call would make it
    // (10, 5). Presentations without a factor are left as they are.
    void scale(PresentationData& p) const {
        auto it = scalings.find(p.id.str());
        if (it != scalings.end()) {
            p.junction_point.x *= it->second;
            p.junction_point.y *= it->second;
        }
    }

    // The catalogue data may outlive its reader: the check needs nothing of the reader.
    void bind_representation_check() {
        data->has_representation = [](const char* name, int type) {
            return representation_exists(name, logic::RepresentationType(type));
        };
    }
};

const char* const ObjsDataReader::mask_cache_path = "data/logic/objects/mask_data.dat";

ObjsDataReader::ObjsDataReader() : m(new Impl) {
    // The data must exist before the check is bound, because the check is stored inside it.
    m->data.reset(new Data);
    m->bind_representation_check();
}

ObjsDataReader::~ObjsDataReader() {
    config_debug_cheating.sync();
    // Only the owner that changed the masks writes them: readers that share them unchanged
    // must not overwrite another reader's edits with an older picture.
    if (config_debug_cheating.value() && masks_changed())
        write_masks_cache();
    // Masks are held by shared pointers and may outlive this reader, so each is told that the
    // reader is going. This comes after the write, which still goes through the mask list.
    for (auto& entry : m->masks)
        if (entry.second)
            entry.second->detach_reader(this);
}

// Copies the maps but not the records in them, which makes the copy cheap. This reader gets a new
// Data, so whoever took the old one from objs_data keeps the old contents and has to ask again to
// see the new ones.
void ObjsDataReader::copy_from(const ObjsDataReader& source) {
    boost::shared_ptr<Data> data(new Data);
    data->obj_datas = source.m->data->obj_datas;
    data->presentations = source.m->data->presentations;
    data->shadows = source.m->data->shadows;
    data->light_sources = source.m->data->light_sources;
    m->data = data;
    m->bind_representation_check();
    m->masks = source.m->masks;
    // Taking over masks is no edit. Masks painted on and not yet written still count, because
    // masks_changed asks each mask as well.
    m->masks_changed = false;
    m->scalings = source.m->scalings;
    m->objs_revision = source.m->objs_revision;
    m->presentations_revision = source.m->presentations_revision;
    m->levels_objs_data = source.m->levels_objs_data;
    m->levels_shadows_data = source.m->levels_shadows_data;
    // Rebuilt from nothing: addresses borrowed earlier belong to the maps just replaced. From here
    // every record in the four maps counts as shared, until own copies it.
    m->borrowed.clear();
    for (const auto& e : data->obj_datas)
        m->borrowed.insert(e.second.get());
    for (const auto& e : data->presentations)
        m->borrowed.insert(e.second.get());
    for (const auto& e : data->shadows)
        m->borrowed.insert(e.second.get());
    for (const auto& e : data->light_sources)
        m->borrowed.insert(e.second.get());
    // A map may hold an empty entry, whose null address is no record to copy.
    m->borrowed.erase(nullptr);
}

// This is the live data and not a snapshot: later reads and additions show through the returned
// pointer until copy_from puts another Data in its place.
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

void ObjsDataReader::reread(bool read_masks) {
    config_objects_folder.sync();
    reread_folder(config_objects_folder.value());
    if (read_masks)
        read_masks_cache();
}

// The catalogue is not emptied first. Names found again are updated, and records whose names have
// gone from the files stay registered.
void ObjsDataReader::reread_folder(const std::string& folder) {
    ProfileScope scope("ObjsDataReader::reread()");
    // Scalings have to come first: a presentation is multiplied by its factor while it is read,
    // and a factor that arrives later would not reach it.
    read_scalings(folder);
    read_common_static_objs(folder);
    read_common_animated_objs(folder);
    read_common_compound_objs(folder);
    read_common_shadows(folder);
    read_light_sources(folder + "/light_sources.xml");
}

void ObjsDataReader::read_scalings(const std::string& folder) {
    const std::string path = folder + "/" + "scalings.dat";
    m->scalings.clear();
    if (!file_exists(path))
        return;
    // The layout is one version byte, a four-byte count, then for each entry a string key and a
    // four-byte factor. The reads must keep this order and these widths.
    io::IFStream in(path.c_str(), mode_in, 0);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t count = 0;
    io::read_pod4(in, count);
    // A zero or negative count reads nothing, and a failed stream ends the loop even when the
    // count promises more.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        std::string key;
        float factor = 0;
        in.read_string(key);
        io::read_pod4(in, factor);
        // Tested before storing, so an entry cut short is dropped while the complete ones before
        // it stay.
        if (in.fail())
            break;
        m->scalings[key] = factor;
    }
}

// When this file cannot be loaded the method returns and the load goes on without static objects,
// unlike the animated and compound files, which stop it.
void ObjsDataReader::read_common_static_objs(const std::string& folder) {
    const std::string file_path = folder + "/Static.xml";
    if (!file_exists(file_path))
        soft_check("p_FileExists(file_path.c_str())");
    popcap::XmlAttributesReader document;
    if (!document.load_content(file_path))
        return;
    std::vector<ObjDataPtr> objs;
    std::vector<PresentationPtr> presentations;
    load_static_objs(document, objs, presentations);
    for (const ObjDataPtr& obj : objs)
        add_obj_data(obj);
    for (const PresentationPtr& p : presentations)
        add_presentation_data(p);
}

// Fills the two lists and leaves the catalogue alone. The caller registers the records afterwards,
// which lets try_load_level_objs note the names that belong to a level on the way.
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
        std::vector<PresentationPtr> collected;
        // While the object loads, the callback gives it the id of each presentation and puts the
        // presentation itself into the local list, so both come out of one pass over the entry.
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

// Reads straight into the registered records, so whoever holds a record of the right kind that is
// not borrowed sees the new values. The functions passed in supply the three things that differ:
// access to the record, the reading of presentations and the work left for the kind.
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
        // A pointer of its own keeps the record alive while the calls below add to the catalogue.
        boost::shared_ptr<ObjData> record = stored;
        record->load_xml(document, entry, read_presentation);
        // The cast needs no test because a record of another kind was replaced above. It runs
        // after load_xml because the callbacks loop over the steps or parts just loaded.
        read_extra(entry, static_cast<Kind&>(*record));
    }
}

} // namespace

void ObjsDataReader::read_animated_objs(const popcap::XmlAttributesReader& document) {
    auto read = [this](const popcap::XmlAttributesReader& d, const std::string& p) {
        return read_common_presentation(d, p);
    };
    read_kind_objs<AnimatedObjData>(
        document,
        [this](BasicStrDup<char> name) -> ObjDataPtr& { return m->own(m->data->obj_datas, name); },
        read,
        [&](const std::string& entry, AnimatedObjData& obj) {
            // The loop follows the steps the object has just loaded, so two steps of obj3 lead to
            // obj3/AnimatedObj/state0 and state1. The ids are merely checked here; what matters is
            // that each call registers its presentation.
            for (std::size_t i = 0; i < obj.steps.list.size(); ++i) {
                const std::string step = entry + "/AnimatedObj/state" + std::to_string(i);
                const Id pres_name = read_common_presentation(document, step + "/presentation");
                if (pres_name.empty())
                    TARVO_EXPECT(!pres_name.empty());
                // An animation is optional: without a file name nothing is read or reported, while
                // one that is named but gives no id is.
                if (document.exists(step + "/animation/@file_name")) {
                    const Id animation = read_common_presentation(document, step + "/animation");
                    if (animation.empty())
                        soft_check("!pres_name.empty()");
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
            // The object as a whole has a presentation directly under CompoundObj, apart from
            // those of its parts, which sit under state0, state1 and so on.
            const Id first =
                read_common_presentation(document, entry + "/CompoundObj/presentation");
            if (first.empty())
                soft_check("!pres_name.empty()");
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
        soft_check("p_FileExists(shadows_file_path.c_str())");
    popcap::XmlAttributesReader document;
    if (!document.load_content(shadows_file_path))
        return;
    std::vector<ShadowPtr> shadows;
    read_shadows(document, shadows);
    for (const ShadowPtr& s : shadows)
        add_shadow_data(s);
}

// A shadow has no name of its own: its file_name attribute marks the entry as present and later
// serves as its key in the catalogue.
void ObjsDataReader::read_shadows(const popcap::XmlAttributesReader& document,
                                  std::vector<ShadowPtr>& shadows) const {
    for (int n = 0;; ++n) {
        const std::string entry = entry_path(n);
        if (!document.exists(entry + "/@file_name"))
            break;
        ShadowPtr shadow(new ShadowData);
        shadow->load_xml(document, entry);
        shadows.push_back(shadow);
    }
}

void ObjsDataReader::read_light_sources(const std::string& file_path) {
    popcap::XmlAttributesReader document;
    document.load_content(file_path);
    for (int n = 0;; ++n) {
        // Read into a local first, because the id that serves as the key is known only after
        // reading.
        LightSourcePresentationData read;
        if (!read.load_xml(document, entry_path(n)))
            break;
        // An existing record is overwritten where it is, so the pointers to it stay good; a
        // borrowed one has been copied by own before that.
        boost::shared_ptr<LightSourcePresentationData>& stored =
            m->own(m->data->light_sources, read.id);
        if (!stored)
            stored.reset(new LightSourcePresentationData);
        *stored = read;
    }
}

// Makes a record that is not registered yet. As its values are fresh from the file, scaling it
// here happens once.
ObjsDataReader::PresentationPtr
ObjsDataReader::read_presentation(const popcap::XmlAttributesReader& document,
                                  const std::string& path) const {
    PresentationPtr p(new PresentationData);
    if (!logic::read_presentation_data(*p, document, path))
        return PresentationPtr();
    m->scale(*p);
    return p;
}

// Unlike read_presentation this registers the result at once and returns its id, or an empty id
// when nothing could be read, in which case the catalogue is unchanged.
ObjsDataReader::Id
ObjsDataReader::read_common_presentation(const popcap::XmlAttributesReader& document,
                                         const std::string& path) {
    PresentationData read;
    if (!logic::read_presentation_data(read, document, path))
        return empty_id();
    PresentationPtr& stored = m->own(m->data->presentations, read.id);
    if (stored)
        *stored = read;
    else
        stored.reset(new PresentationData(read));
    // Scaled after taking the file's values, so a second reading scales once.
    m->scale(*stored);
    return stored->id;
}

// A new name stores the caller's pointer itself, so the caller and the catalogue then share one
// record. For a known name of the same class the values are copied by assign_base and the caller's
// record stays separate.
void ObjsDataReader::add_obj_data(const ObjDataPtr& obj_data) {
    ProfileScope scope("ObjsDataReader::add_obj_data()");
    if (!obj_data)
        return;
    // If the caller passes a record that is still borrowed, own has replaced the entry with a copy
    // by now, so the pointers differ and the assignment below runs on equal values.
    ObjDataPtr& stored = m->own(m->data->obj_datas, obj_data->name);
    // A record of another class is replaced: its kind's fields cannot come from this one.
    if (!stored || typeid(*stored) != typeid(*obj_data))
        stored = obj_data;
    else if (stored != obj_data)
        stored->assign_base(*obj_data);
    // Each call with a record counts, even when the record was already registered.
    ++m->objs_revision;
}

// Nothing is scaled here: records from load_static_objs were scaled when read, and those from
// other callers are stored as given.
void ObjsDataReader::add_presentation_data(const PresentationPtr& presentation) {
    ProfileScope scope("ObjsDataReader::add_presentation_data()");
    if (!presentation)
        return;
    PresentationPtr& stored = m->own(m->data->presentations, presentation->id);
    if (!stored)
        stored = presentation;
    else if (stored != presentation)
        *stored = *presentation;
    ++m->presentations_revision;
}

// The file name is the key, so two shadows with one picture share a record and the later junction
// point wins. Shadows have no counter like objects and presentations.
void ObjsDataReader::add_shadow_data(const ShadowPtr& shadow) {
    ProfileScope scope("ObjsDataReader::add_shadow_data()");
    if (!shadow)
        return;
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
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type() : it->second;
}
} // namespace

ObjsDataReader::ObjDataPtr ObjsDataReader::obj_data(Id name) const {
    return lookup(m->data->obj_datas, name);
}

ObjsDataReader::PresentationPtr ObjsDataReader::presentation_data(Id id) const {
    return lookup(m->data->presentations, id);
}

ObjsDataReader::ShadowPtr ObjsDataReader::shadow_data(Id name) const {
    return lookup(m->data->shadows, name);
}

// Looked up first because own would add an empty entry for an unknown name. Each successful call
// stamps a new revision, whether or not the caller then changes anything.
ObjsDataReader::ObjDataPtr ObjsDataReader::obj_data_for_change(Id name) {
    auto it = m->data->obj_datas.find(name);
    if (it == m->data->obj_datas.end() || !it->second)
        return ObjDataPtr();
    return m->own(m->data->obj_datas, name);
}

// The change has to go through the returned pointer: one taken earlier from presentation_data may
// be the borrowed record, which the catalogue has by now swapped for a copy.
ObjsDataReader::PresentationPtr ObjsDataReader::presentation_data_for_change(Id id) {
    auto it = m->data->presentations.find(id);
    if (it == m->data->presentations.end() || !it->second)
        return PresentationPtr();
    return m->own(m->data->presentations, id);
}

ObjsDataReader::ImagePtr ObjsDataReader::image_representation(const char* name,
                                                              logic::RepresentationType type,
                                                              bool no_cache) {
    const std::string text = name ? name : "";
    // Switching on the number lets a value outside the enumeration, such as one passed through
    // has_representation as an int, reach the default branch.
    switch (int(type)) {
    case logic::representation_contour:
        soft_check("ObjsDataReader::image_representation(", text, ", representation_contour");
        {
            // A contour is not loaded from a file: the caller gets an image of 1 by 1 instead of
            // an empty pointer, along with the soft check.
            boost::shared_ptr<Sexy::MemoryImage> placeholder(new Sexy::MemoryImage);
            placeholder->Create(1, 1);
            return placeholder;
        }
    case logic::representation_icon:
        return icon_image(text, no_cache);
    case logic::representation_part:
        return part_image(text, no_cache);
    case logic::representation_original:
    case logic::representation_types_num:
        TARVO_EXPECT(false);
        return ImagePtr();
    default:
        return ImagePtr();
    }
}

bool ObjsDataReader::has_representation(const char* name, logic::RepresentationType type) const {
    return representation_exists(name, type);
}

// The lists of the level are emptied and filled again, so they describe the latest load. Records
// that an earlier load registered stay in the catalogue. If a file does not load, its lists stay
// empty, and light sources are not listed by level at all.
void ObjsDataReader::try_load_level_objs(const logic::LevelDataFiles& files) {
    ProfileScope scope("ObjsDataReader::try_load_level_objs()");
    Impl::LevelObjs& record = m->levels_objs_data[files.objs_data_file_path];
    record.obj_names.clear();
    // One step for the load and one for each object: a file with three objects takes the revision
    // from 0 to 4, and loading it again to 8.
    ++record.revision;
    record.presentation_ids.clear();
    std::set<Id, lib::StrDupLess>& shadow_names =
        m->levels_shadows_data[files.shadows_data_file_path];
    shadow_names.clear();
    {
        ProfileScope objs_scope("objs_data and presentations_data");
        popcap::XmlAttributesReader document;
        if (document.load_content(files.objs_data_file_path)) {
            std::vector<ObjDataPtr> objs;
            std::vector<PresentationPtr> presentations;
            load_static_objs(document, objs, presentations);
            for (const ObjDataPtr& obj : objs) {
                record.obj_names.insert(obj->name);
                ++record.revision;
                add_obj_data(obj);
            }
            // Presentations are listed but do not raise the level's revision, which follows
            // objects.
            for (const PresentationPtr& p : presentations) {
                record.presentation_ids.insert(p->id);
                add_presentation_data(p);
            }
        }
    }
    {
        ProfileScope shadows_scope("shadows_data");
        popcap::XmlAttributesReader document;
        if (document.load_content(files.shadows_data_file_path)) {
            std::vector<ShadowPtr> shadows;
            read_shadows(document, shadows);
            for (const ShadowPtr& shadow : shadows) {
                shadow_names.insert(Id(shadow->file_name));
                add_shadow_data(shadow);
            }
        }
    }
    ProfileScope lights_scope("light_sources");
    read_light_sources(files.light_sources_data_file_path);
}

namespace {

// Contour and original count as present for any name, without a look at the files. Icons and parts
// are tested by really loading the picture, so asking about many names costs as many loads.
bool representation_exists(const char* name, logic::RepresentationType type) {
    switch (int(type)) {
    case logic::representation_contour:
    case logic::representation_original:
        return true;
    case logic::representation_icon:
    case logic::representation_part:
        return bool(ObjsDataReader::image_representation(name, type, true));
    case logic::representation_types_num:
        TARVO_EXPECT(false);
        return false;
    default:
        return false;
    }
}

// The registered records of the names, skipping (with the soft check) those not registered.
template <class Ptr, class Names, class Find>
std::vector<Ptr> registered(const Names& names, Find find, const char* check) {
    std::vector<Ptr> found;
    for (const auto& name : names) {
        if (Ptr p = find(name))
            found.push_back(p);
        else
            soft_check(check);
    }
    return found;
}

} // namespace

ObjsDataReader::MaskPtr ObjsDataReader::mask_data(const std::string& name) const {
    auto it = m->masks.find(name);
    return it == m->masks.end() ? MaskPtr() : it->second;
}

void ObjsDataReader::add_mask_data(const MaskPtr& mask) {
    if (!mask)
        return;
    // The key is the name at the time of adding, and a mask already stored under that name is
    // replaced.
    m->masks[mask->name()] = mask;
    m->masks_changed = true;
}

void ObjsDataReader::remove_mask_data(const std::string& name) {
    // Removing an unknown name changes nothing, so it does not cause the cache to be written.
    if (m->masks.erase(name))
        m->masks_changed = true;
}

const ObjsDataReader::Masks& ObjsDataReader::masks() const {
    return m->masks;
}

// The flag covers masks added or removed through this reader. Painting happens on the mask itself,
// so every mask has to be asked too.
bool ObjsDataReader::masks_changed() const {
    if (m->masks_changed)
        return true;
    for (const auto& entry : m->masks)
        if (entry.second && entry.second->painted())
            return true;
    return false;
}

// Takes the lowest free number: if mask_tree_0 is an object and mask_tree_1 a presentation, the
// base "tree" gives mask_tree_2. The name is not reserved, so a second call before it is
// registered returns the same one.
std::string ObjsDataReader::unique_mask_name(const std::string& base) const {
    for (unsigned n = 0;; ++n) {
        const std::string candidate = "mask_" + base + "_" + std::to_string(n);
        const Id id(candidate);
        if (!obj_data(id) && !presentation_data(id))
            return candidate;
    }
}

void ObjsDataReader::trim_masks() {
    for (auto& entry : m->masks)
        if (entry.second)
            entry.second->trim();
}

void ObjsDataReader::untrim_masks() {
    for (auto& entry : m->masks)
        if (entry.second)
            entry.second->untrim();
}

void ObjsDataReader::read_masks_cache() {
    read_masks_cache(mask_cache_path);
}

void ObjsDataReader::read_masks_cache(const std::string& path) {
    ProfileScope scope("ObjsDataReader::read_masks_cache()");
    const std::string disk = os::resolve_path(path);
    // No file means no masks, so the ones in memory are dropped as well and nothing counts as
    // changed.
    if (!file_exists(disk)) {
        m->masks.clear();
        m->masks_changed = false;
        return;
    }
    // Gathered apart from the current masks, which are replaced after reading ends. If the file
    // breaks off at the third of five entries, the first two are still taken over.
    Masks read;
    try {
        io::IFStream in(disk.c_str(), mode_in, 0);
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        std::int32_t count = 0;
        if (io::read_count(in, count))
            for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
                std::string key;
                MaskPtr mask;
                // The key from the file serves this local map alone; the reader's own map is keyed
                // by the name the mask itself gives.
                in.read_string(key);
                io::read_refs(in, mask);
                if (in.fail())
                    break;
                if (mask)
                    read[key] = mask;
            }
    } catch (const std::exception& e) {
        log_error_channel.record() << "Mask cache " << path << ": " << e.what() << std::endl;
    }
    m->masks.clear();
    for (auto& entry : read) {
        entry.second->add_to_reader(*this);
        m->masks[entry.second->name()] = entry.second;
    }
    // Cleared after the loop, since taking masks over from the file is no edit, whatever the calls
    // in it have marked.
    m->masks_changed = false;
}

void ObjsDataReader::write_masks_cache() {
    write_masks_cache(mask_cache_path);
}

void ObjsDataReader::write_masks_cache(const std::string& path) {
    ProfileScope scope("ObjsDataReader::write_masks_cache()");
    bool written = false;
    std::string why;
    try {
        // Everything is put together in memory first, so an error while writing out a mask leaves
        // the file on disk untouched.
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        io::write_pod1(out, std::uint8_t(0));
        // The count includes empty entries, and the loop writes those too, so the number and the
        // entries that follow agree.
        io::write_pod4(out, std::int32_t(m->masks.size()));
        for (const auto& entry : m->masks) {
            out.write_string(entry.first);
            io::write_refs(out, entry.second);
        }
        const std::string disk = os::resolve_path(path);
        const std::string folder(split_path(disk).folder);
        // The stream is tested before the disk is touched. The system's error is fetched right
        // after the call that failed, before another call can change it.
        if (!out.good())
            why = "stream failed";
        else if ((!folder.empty() && !os::create_folders(folder)) ||
                 !os::write_file_safely(disk, buffer.data(), buffer.size()))
            why = os::error_text(os::last_error());
        else
            written = true;
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!written) {
        // "Could not write the file: "
        soft_check("\xcd\xe5 \xf3\xe4\xe0\xeb\xee\xf1\xfc \xe7\xe0\xef\xe8\xf1\xe0\xf2\xfc "
                   "\xf4\xe0\xe9\xeb: ",
                   path, " (", why, ")");
        return;
    }
    // The marks are taken off only after a successful write. After a failure the masks still count
    // as changed, so the next attempt writes them again.
    m->masks_changed = false;
    for (auto& entry : m->masks)
        if (entry.second)
            entry.second->clear_painted();
}

// The names come from the level's list and the records from the catalogue. A path not seen before
// gets an empty list, which is why this method cannot be const.
std::vector<ObjsDataReader::ObjDataPtr>
ObjsDataReader::level_obj_datas(const std::string& objs_file_path) {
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

// A path that was not loaded or added to gives 0.
std::int32_t ObjsDataReader::level_objs_revision(const std::string& objs_file_path) {
    return m->levels_objs_data[objs_file_path].revision;
}

// Raises both the level's revision and, through add_obj_data, the reader's own count. The name is
// listed once however often it is added.
void ObjsDataReader::add_level_obj_data(const std::string& objs_file_path,
                                        const ObjDataPtr& obj_data) {
    if (!obj_data)
        return;
    Impl::LevelObjs& record = m->levels_objs_data[objs_file_path];
    record.obj_names.insert(obj_data->name);
    ++record.revision;
    add_obj_data(obj_data);
}

// Lists the id under the object file's path, since a level keeps its presentations with its
// objects, and leaves the level's revision as it is.
void ObjsDataReader::add_level_presentation_data(const std::string& objs_file_path,
                                                 const PresentationPtr& presentation) {
    if (!presentation)
        return;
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

// Answers whether the path has a record, not whether its file was loaded: the level getters create
// an empty one for a path they do not know.
bool ObjsDataReader::has_level_objs_record(const std::string& objs_file_path) const {
    return m->levels_objs_data.count(objs_file_path) != 0;
}

// Returns the object's name, or an empty string when the entry has none. An existing dynamic
// object is loaded again in place; a missing one, or one of another kind, gives way to a new
// record.
std::string read_dyn_obj_data(ObjsDataReader& reader, const popcap::XmlAttributesReader& document,
                              const std::string& path) {
    if (!document.exists(path + "/name/@value"))
        return "";
    const BasicStrDup<char> name(popcap::config_get_string(document, path + "/name/@value"));
    ObjsDataReader::ObjDataPtr record = reader.obj_data_for_change(name);
    if (!record || !dynamic_cast<logic::DynamicObjData*>(record.get())) {
        // Stored without counting a revision: no level file lists it.
        record.reset(new logic::DynamicObjData);
        // This store goes past Impl::own, so the stamp has to be renewed by hand; otherwise
        // whoever kept the old record would go on using it.
        reader.objs_data()->revision.bump();
        reader.objs_data()->obj_datas[name] = record;
    }
    // Presentations met inside the entry are registered in the catalogue at once, before the
    // object has finished loading.
    record->load_xml(document, path,
                     [&reader](const popcap::XmlAttributesReader& d, const std::string& p) {
                         return reader.read_common_presentation(d, p);
                     });
    return name.str();
}

// The object has to be registered as a dynamic one before this call. Otherwise the soft check
// reports it, and the presentation stays in the catalogue without being attached to the object.
std::string read_dyn_obj_presentation(ObjsDataReader& reader, const std::string& obj_name,
                                      const popcap::XmlAttributesReader& document,
                                      const std::string& path) {
    const BasicStrDup<char> name(obj_name);
    const BasicStrDup<char> presentation_name = reader.read_common_presentation(document, path);
    if (presentation_name.empty())
        TARVO_EXPECT(!presentation_name.empty());
    const ObjsDataReader::ObjDataPtr record = reader.obj_data_for_change(name);
    // The cast of a null pointer is null, so an unknown name and an object of another kind take
    // the same branch.
    if (logic::DynamicObjData* dynamic = dynamic_cast<logic::DynamicObjData*>(record.get()))
        dynamic->add_presentation(presentation_name);
    else
        soft_check("dyn_obj_data");
    return presentation_name.str();
}

// The returned functions hold the reader by reference, so it must outlive them. They share one
// parsed document, so reading many entries of one file parses it once.
LevelXmlReaders level_xml_readers(ObjsDataReader& reader) {
    struct Shared {
        std::string path;
        popcap::XmlAttributesReader document;
        bool loaded = false;
    };
    boost::shared_ptr<Shared> shared(new Shared);
    auto document = [shared](const std::string& path) -> const popcap::XmlAttributesReader* {
        // Just the latest file is kept: asking for a, a, b, a parses three times. A file that
        // failed to load is tried again at each request, while a loaded one is not checked for
        // changes on disk.
        if (shared->path != path || !shared->loaded) {
            shared->path = path;
            // Starts from an empty document so that nothing of the previous file remains if this
            // load fails.
            shared->document = popcap::XmlAttributesReader();
            shared->loaded = shared->document.load_content(path);
        }
        // The pointer is good until another path is asked for, which is why the callers use it at
        // once and do not keep it.
        return shared->loaded ? &shared->document : nullptr;
    };
    LevelXmlReaders readers;
    readers.obj_data = [&reader, document](const std::string& xml_path, const std::string& path) {
        const popcap::XmlAttributesReader* d = document(xml_path);
        return d ? read_dyn_obj_data(reader, *d, path) : std::string();
    };
    readers.presentation = [&reader, document](const std::string& xml_path,
                                               const std::string& obj_name,
                                               const std::string& path) {
        const popcap::XmlAttributesReader* d = document(xml_path);
        return d ? read_dyn_obj_presentation(reader, obj_name, *d, path) : std::string();
    };
    return readers;
}

// The folder setting is brought up to date at each call. With the default folder, "a.xml" gives
// "data/logic/levels/a.xml".
std::string level_path(const std::string& file_name) {
    config_levels_dir.sync();
    return config_levels_dir.value() + "/" + file_name;
}

// Lets an object's loader, which wants just an id, work with a function that makes whole records.
// The list may be null when the caller has no use for the records; a failed read adds nothing to
// it and gives an empty id.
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
