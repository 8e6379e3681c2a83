/*
 * Turns a level's object and shadow records into XML documents and saves them to their files. For
 * objects it gathers the level's own presentations, adds those the objects name from the common
 * catalogue, and lets each object write its numbered entry, fetching presentations by id through a
 * callback. The document is built in memory and saved only once it is complete, so a failure while
 * building it never touches the file on disk. Shadows take the same path without presentations.
 */
#include "logic/level/LevelObjsWriter.h"

#include "base/log/Log.h"
#include "logic/objects/ObjsDataReader.h"
#include "support/ValueParsers.h"

#include <exception>

namespace tarvo::game::core {

namespace {

// Callers pass the zero-based index in their list, so the first entry is "root/obj0" and the
// thirteenth "root/obj12".
std::string entry_path(std::size_t n) {
    return "root/obj" + std::to_string(n);
}

// "Could not save <what> to the file "<path>""
void log_failed_save(const char* what, const std::string& path) {
    soft_check("\xcd\xe5 \xf3\xe4\xe0\xeb\xee\xf1\xfc \xf1\xee\xf5\xf0\xe0\xed\xe8\xf2\xfc ", what,
               " \xe2 \xf4\xe0\xe9\xeb \"", path, "\"");
}

// Made even without entries, so that an empty list is still a well-formed file.
void root_node(popcap::xml::Document& document) {
    if (!document.find_node("root"))
        document.create_node("root");
}

} // namespace

bool write_presentation_by_id(popcap::xml::Node& node, BasicStrDup<char> id,
                              const PresentationsById& presentations) {
    // A null pointer stored under the id counts as missing, because the value is dereferenced
    // below.
    auto it = presentations.find(id);
    if (it == presentations.end() || !it->second) {
        lib::soft_check("it != presentations.end()");
        return false;
    }
    logic::write_presentation_data(*it->second, node);
    return true;
}

void write_obj_datas(popcap::xml::Document& document,
                     const std::vector<boost::shared_ptr<logic::ObjData>>& objs,
                     const PresentationsById& presentations) {
    // The map is captured by value: the callback holds its own entries, while the presentations
    // behind them stay shared.
    const logic::WritePresentation write = [presentations](popcap::xml::Node& node,
                                                           BasicStrDup<char> id) {
        write_presentation_by_id(node, id, presentations);
    };
    root_node(document);
    // The entry number is the position in the list, so order is kept and the numbers have no gaps.
    for (std::size_t i = 0; i < objs.size(); ++i)
        objs[i]->save_xml(document, entry_path(i), write);
}

void write_shadow_datas(popcap::xml::Document& document,
                        const std::vector<boost::shared_ptr<logic::ShadowData>>& shadows) {
    root_node(document);
    for (std::size_t i = 0; i < shadows.size(); ++i)
        shadows[i]->save_xml(document, entry_path(i));
}

bool ObjsDataReader::level_objs_document(const std::string& objs_file_path,
                                         popcap::xml::Document& document) {
    if (!has_level_objs_record(objs_file_path))
        return false;
    const std::vector<ObjDataPtr> objs = level_obj_datas(objs_file_path);
    PresentationsById presentations;
    // The level's own presentations go in first, so the lookup in the common catalogue below only
    // fills ids that are still absent. Of two with the same id, the later one wins.
    for (const PresentationPtr& p : level_presentation_datas(objs_file_path))
        presentations[p->id] = p;
    // A state may show a presentation of the common catalogue: it is written in full too, or
    // the saved object would read back without it.
    for (const ObjDataPtr& obj : objs)
        for (const Id& id : obj->presentation_names())
            if (!presentations.count(id))
                if (PresentationPtr common = presentation_data(id))
                    presentations[id] = common;
    // An exception can leave the document holding the entries of earlier objects. After false it
    // must not be saved, which the && in save_level_objs ensures.
    try {
        write_obj_datas(document, objs, presentations);
    } catch (const std::exception& e) {
        soft_check(e.what());
        return false;
    }
    return true;
}

void ObjsDataReader::level_shadows_document(const std::string& shadows_file_path,
                                            popcap::xml::Document& document) {
    write_shadow_datas(document, level_shadow_datas(shadows_file_path));
}

bool ObjsDataReader::save_level_objs(const std::string& objs_file_path) {
    // Without a record the save ends here with a soft check, before a document is made or the file
    // is opened for writing.
    if (!has_level_objs_record(objs_file_path)) {
        lib::soft_check("m.levels_objs_data.find(level_objs_data_file_path) != "
                        "m.levels_objs_data.end()");
        return false;
    }
    // The live file keeps its entries rather than losing the one that cannot be written.
    popcap::xml::Document document;
    const bool saved =
        level_objs_document(objs_file_path, document) && document.save(objs_file_path);
    if (!saved)
        log_failed_save("level_objs_data", objs_file_path);
    else if (objs_file_path.empty())
        lib::soft_check("!saved || !level_objs_data_file_path.empty()");
    return saved;
}

bool ObjsDataReader::save_level_shadows(const std::string& shadows_file_path) {
    popcap::xml::Document document;
    level_shadows_document(shadows_file_path, document);
    const bool saved = document.save(shadows_file_path);
    if (!saved)
        log_failed_save("level_shadows_data", shadows_file_path);
    else if (shadows_file_path.empty())
        lib::soft_check("!saved || !level_shadows_data_file_path.empty()");
    return saved;
}

} // namespace tarvo::game::core
