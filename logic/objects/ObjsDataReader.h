#pragma once
// The object catalogue reader: gathers object data, presentations, shadows and light sources
// from the common catalogue files of the objects folder into one catalogue data object that
// the game's object data managers share.
//
// A level's reader starts as a copy of the session's (copy_from): both share every record
// then. The copy never changes a shared record in place: it changes a copy of its own (copy
// on write), so a level's overrides never reach the session's catalogue or the next level,
// and the loading thread never writes what the main thread reads.
#include "base/util/PtrRefs.h"
#include "logic/objects/LevelDataFiles.h"
#include "logic/objects/ObjsDataManager.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::popcap::xml {
class Document;
}

namespace tarvo::game::core {

class MaskData;

class ObjsDataReader {
public:
    using Id = BasicStrDup<char>;
    using Data = logic::ObjsDataManager::Data;
    using ObjDataPtr = boost::shared_ptr<logic::ObjData>;
    using PresentationPtr = boost::shared_ptr<logic::PresentationData>;
    using ShadowPtr = boost::shared_ptr<logic::ShadowData>;
    using MaskPtr = Refs<MaskData>;
    using Masks = std::map<std::string, MaskPtr>;
    using ImagePtr = boost::shared_ptr<Sexy::Image>;

    // The mask cache; relative to the current folder, it does not follow the objects folder.
    static const char* const mask_cache_path;

    ObjsDataReader();
    // With "debug/@cheating" on, a reader whose masks changed writes the mask cache.
    ~ObjsDataReader();
    ObjsDataReader(const ObjsDataReader&) = delete;
    ObjsDataReader& operator=(const ObjsDataReader&) = delete;

    void copy_from(const ObjsDataReader& source);

    boost::shared_ptr<Data> objs_data() const;
    std::int32_t objs_revision() const;
    std::int32_t presentations_revision() const;

    // Reads the common catalogue files of the configured objects folder, then the mask cache
    // when read_masks is set.
    void reread(bool read_masks);
    // The same over a given folder.
    void reread_folder(const std::string& folder);

    void add_obj_data(const ObjDataPtr& obj_data);
    void add_presentation_data(const PresentationPtr& presentation);
    void add_shadow_data(const ShadowPtr& shadow);

    ObjDataPtr obj_data(Id name) const;
    PresentationPtr presentation_data(Id id) const;
    ShadowPtr shadow_data(Id name) const;
    // The registered record, made this reader's own first when it is shared with the reader
    // it was copied from: use it for every change of a record.
    ObjDataPtr obj_data_for_change(Id name);
    PresentationPtr presentation_data_for_change(Id id);

    // The image of one representation of an object; contour gives a 1 x 1 placeholder.
    static ImagePtr image_representation(const char* name, logic::RepresentationType type,
                                         bool no_cache);
    // Bound into the catalogue data's representation check.
    bool has_representation(const char* name, logic::RepresentationType type) const;

    // Empty when no mask has the name.
    MaskPtr mask_data(const std::string& name) const;
    // Stored under the mask's name, replacing an earlier one.
    void add_mask_data(const MaskPtr& mask);
    void remove_mask_data(const std::string& name);
    const Masks& masks() const;
    // "mask_<base>_<N>" for the first N that names neither an object nor a presentation.
    std::string unique_mask_name(const std::string& base) const;
    void trim_masks();
    void untrim_masks();
    // A missing cache leaves no masks; a damaged one keeps the masks read before the damage.
    void read_masks_cache();
    void read_masks_cache(const std::string& path);
    // Writes every mask (trimmed), through a temporary file and a rename; a failure is a soft
    // check naming the file.
    void write_masks_cache();
    void write_masks_cache(const std::string& path);
    // Whether this reader changed its masks (added, removed or painted one) since they were
    // read or written.
    bool masks_changed() const;

    void load_static_objs(const popcap::XmlAttributesReader& document,
                          std::vector<ObjDataPtr>& objs,
                          std::vector<PresentationPtr>& presentations) const;
    void read_shadows(const popcap::XmlAttributesReader& document,
                      std::vector<ShadowPtr>& shadows) const;
    PresentationPtr read_presentation(const popcap::XmlAttributesReader& document,
                                      const std::string& path) const;
    Id read_common_presentation(const popcap::XmlAttributesReader& document,
                                const std::string& path);

    void read_scalings(const std::string& folder);
    void read_common_static_objs(const std::string& folder);
    void read_common_animated_objs(const std::string& folder);
    void read_common_compound_objs(const std::string& folder);
    void read_common_shadows(const std::string& folder);
    void read_light_sources(const std::string& file_path);
    // The entries of documents already loaded, as the two file readers above read them.
    void read_animated_objs(const popcap::XmlAttributesReader& document);
    void read_compound_objs(const popcap::XmlAttributesReader& document);

    const std::map<std::string, float>& scalings() const;

    // A level's own files over the catalogue: objects, shadows and light sources. Each file's
    // names are remembered, so that its entries can be listed and saved. Missing files give
    // nothing.
    void try_load_level_objs(const logic::LevelDataFiles& files);
    std::vector<ObjDataPtr> level_obj_datas(const std::string& objs_file_path);
    std::vector<PresentationPtr> level_presentation_datas(const std::string& objs_file_path);
    std::vector<ShadowPtr> level_shadow_datas(const std::string& shadows_file_path);
    std::int32_t level_objs_revision(const std::string& objs_file_path);
    void add_level_obj_data(const std::string& objs_file_path, const ObjDataPtr& obj_data);
    void add_level_presentation_data(const std::string& objs_file_path,
                                     const PresentationPtr& presentation);
    void add_level_shadow_data(const std::string& shadows_file_path, const ShadowPtr& shadow);
    // Whether the objects file has a record (loaded, listed or added to).
    bool has_level_objs_record(const std::string& objs_file_path) const;

    // The editor's save of a level's own entries, renumbered in listing order. The files are
    // replaced only by complete ones; a failure is a soft check naming the file, and false.
    bool save_level_objs(const std::string& objs_file_path);
    bool save_level_shadows(const std::string& shadows_file_path);
    // The documents those saves write, built without writing; false when the objects file has
    // no record or one of its objects cannot be written completely.
    bool level_objs_document(const std::string& objs_file_path, popcap::xml::Document& document);
    void level_shadows_document(const std::string& shadows_file_path,
                                popcap::xml::Document& document);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The presentation callback of ObjData::load_xml over a reading function: a read presentation
// is collected and its id answered; none gives the empty id.
BasicStrDup<char>
read_presentation_into(const popcap::XmlAttributesReader& document, const std::string& path,
                       const boost::function<boost::shared_ptr<logic::PresentationData>(
                           const popcap::XmlAttributesReader&, const std::string&)>& read,
                       std::vector<boost::shared_ptr<logic::PresentationData>>* presentations);

// A dynamic object's own data in the level XML at path: read into the catalogue (a new
// DynamicObjData when the name has no record), its name answered; "" without "/name/@value".
std::string read_dyn_obj_data(ObjsDataReader& reader, const popcap::XmlAttributesReader& document,
                              const std::string& path);
// One state presentation of that object, registered and added to its presentations.
std::string read_dyn_obj_presentation(ObjsDataReader& reader, const std::string& obj_name,
                                      const popcap::XmlAttributesReader& document,
                                      const std::string& path);
// The two readers of a level XML's own entries over the reader, sharing one reading of the
// file: loaded again only for another path, and a failed load is not kept ("" then).
struct LevelXmlReaders {
    // (level XML path, node path): the object data's name.
    boost::function<std::string(const std::string&, const std::string&)> obj_data;
    // (level XML path, object name, node path): the presentation's name.
    boost::function<std::string(const std::string&, const std::string&, const std::string&)>
        presentation;
};
LevelXmlReaders level_xml_readers(ObjsDataReader& reader);

// The levels folder ("levels/@dir") joined with a file name.
std::string level_path(const std::string& file_name);

} // namespace tarvo::game::core
