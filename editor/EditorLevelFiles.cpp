#include "editor/EditorLevelFiles.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "base/log/Log.h"
#include "base/xml/XmlDocument.h"
#include "editor/EditorInterface.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace tarvo::game::gui {

namespace {

// One per process: the editor asks for the same level's files at every save and list.
std::pair<std::string, logic::LevelDataFiles>& level_files_cache() {
    static std::pair<std::string, logic::LevelDataFiles> cache;
    return cache;
}

// Every file that could not be written, shown to the author in one box and logged.
void report_unsaved(const std::vector<std::string>& failures) {
    if (failures.empty())
        return;
    std::string text = "Could not save the level's files:";
    for (const std::string& failure : failures) {
        text += "\n" + failure;
        soft_check("level editor: could not save ", failure);
    }
    os::message_box(nullptr, text, "Error", os::mb_ok | os::mb_iconerror);
}

// A name without its number, since entries are renumbered on writing ("obj3" is "obj",
// "state_1" is "state_", the attribute "key2" is "key").
std::string kind_of(std::string_view name) {
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    return std::string(name);
}

// The attribute kinds the written elements of each kind carry.
using WrittenKinds = std::map<std::string, std::set<std::string>>;

void attribute_kinds(const popcap::xml::Node& node, std::set<std::string>& kinds) {
    for (const popcap::xml::Attribute& a : node.attributes)
        kinds.insert(kind_of(a.name.view()));
}

void element_kinds(const popcap::xml::NodeList& nodes, WrittenKinds& kinds) {
    for (const popcap::xml::NodePtr& node : nodes) {
        attribute_kinds(*node, kinds[kind_of(node->name.view())]);
        element_kinds(node->children, kinds);
    }
}

// What of the file the document written in its place has nowhere, each once and in the file's
// order: the elements of a kind it lacks (their children go with them unnamed) and the
// attributes its elements of that kind never carry.
struct Dropped {
    std::vector<std::string> elements;
    std::vector<std::string> attributes;
    std::set<std::pair<std::string, std::string>> attribute_kinds;

    void attributes_of(const popcap::xml::Node& node, const std::set<std::string>& written) {
        for (const popcap::xml::Attribute& a : node.attributes) {
            const std::string kind = kind_of(a.name.view());
            if (!written.count(kind) &&
                attribute_kinds.emplace(kind_of(node.name.view()), kind).second)
                attributes.push_back("<" + node.name.str() + " " + a.name.str() + ">");
        }
    }
};

// Kinds are matched anywhere in the tree, not by their place: the reader takes some elements
// in more than one place (an object's own presentation is written as its first state's).
void dropped_names(const popcap::xml::NodeList& nodes, const WrittenKinds& written,
                   Dropped& dropped) {
    for (const popcap::xml::NodePtr& node : nodes) {
        const auto kind = written.find(kind_of(node->name.view()));
        if (kind != written.end()) {
            dropped.attributes_of(*node, kind->second);
            dropped_names(node->children, written, dropped);
        } else if (std::find(dropped.elements.begin(), dropped.elements.end(), node->name.str()) ==
                   dropped.elements.end()) {
            dropped.elements.push_back(node->name.str());
        }
    }
}

// What writing the document in place of the file loses, as the question names it: its XML
// comments, the elements and the attributes the game does not read; empty when nothing is lost.
std::string lost_in_rewrite(const std::string& path, const popcap::xml::Document& written) {
    std::string bytes;
    if (!os::read_whole_file(os::resolve_path(path), &bytes))
        return {};
    Dropped dropped;
    popcap::xml::Document existing;
    if (existing.load(path)) {
        // The top-level element is matched whatever its name: the reader accepts any.
        WrittenKinds written_kinds;
        std::set<std::string> top_attributes;
        for (const popcap::xml::NodePtr& top : written) {
            attribute_kinds(*top, top_attributes);
            element_kinds(top->children, written_kinds);
        }
        for (const popcap::xml::NodePtr& top : existing) {
            dropped.attributes_of(*top, top_attributes);
            dropped_names(top->children, written_kinds, dropped);
        }
    }
    std::vector<std::string> parts;
    if (bytes.find("<!--") != std::string::npos)
        parts.push_back("its XML comments");
    if (!dropped.elements.empty()) {
        std::string part = "the elements it does not read:";
        for (const std::string& name : dropped.elements)
            part += " <" + name + ">";
        parts.push_back(part);
    }
    if (!dropped.attributes.empty()) {
        std::string part = "the attributes it does not read:";
        for (const std::string& name : dropped.attributes)
            part += " " + name;
        parts.push_back(part);
    }
    if (parts.empty())
        return {};
    std::string lost = path + ": ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        lost += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return lost + "\n";
}

} // namespace

const logic::LevelDataFiles& EditorLevelFiles::level_files() const {
    auto& cache = level_files_cache();
    const std::string& name = m_editor.desktop().level_info().path;
    if (name != cache.first) {
        cache.second = logic::LevelMarkingData::level_data_files(name);
        cache.first = name;
    }
    return cache.second;
}

std::string dropped_objects_text(const std::vector<std::pair<std::int32_t, std::string>>& dropped) {
    std::string text;
    for (const auto& [id, name] : dropped)
        text += "place " + std::to_string(id) + ": " + name + "\n";
    return text;
}

bool EditorLevelFiles::save_level() {
    logic::LevelMarkingData& marking = m_editor.game().level_marking_data();
    if (!marking.dropped_objects.empty() &&
        os::message_box(nullptr,
                        "Saving writes these places without their lost object:\n" +
                            dropped_objects_text(marking.dropped_objects) + "Save anyway?",
                        "Level editor",
                        os::mb_yesno | os::mb_iconwarning | os::mb_defbutton2) != os::id_yes)
        return false;
    const logic::LevelDataFiles files = level_files();
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    // The objects and shadows files are written anew from their entries: a designer's comments
    // and the elements the game does not read would be gone without a word.
    popcap::xml::Document objs_document;
    popcap::xml::Document shadows_document;
    reader.level_shadows_document(files.shadows_data_file_path, shadows_document);
    std::string lost = lost_in_rewrite(files.shadows_data_file_path, shadows_document);
    if (reader.level_objs_document(files.objs_data_file_path, objs_document))
        lost = lost_in_rewrite(files.objs_data_file_path, objs_document) + lost;
    if (!lost.empty() &&
        os::message_box(nullptr,
                        "Saving writes these files anew, without what the game does not read in "
                        "them:\n" +
                            lost + "Save anyway?",
                        "Level editor",
                        os::mb_yesno | os::mb_iconwarning | os::mb_defbutton2) != os::id_yes)
        return false;
    std::vector<std::string> failures;
    // A file the author made read-only is kept as it is, as a read-only folder keeps its files;
    // the replacing rename would otherwise go through.
    const auto writable = [&failures](const std::string& path) {
        unsigned attributes = 0;
        if (!os::file_attributes(os::resolve_path(path), &attributes) ||
            !(attributes & os::attr_readonly))
            return true;
        failures.push_back(path + ": the file is read-only");
        return false;
    };
    // Each file is replaced whole or left as it was; a failed one does not stop the others.
    if (writable(files.objs_data_file_path) && !reader.save_level_objs(files.objs_data_file_path))
        failures.push_back(files.objs_data_file_path);
    if (writable(files.shadows_data_file_path) &&
        !reader.save_level_shadows(files.shadows_data_file_path))
        failures.push_back(files.shadows_data_file_path);
    marking.set_places(m_editor.document().places());
    if (writable(files.level_marking_file_path)) {
        try {
            marking.save_user_marking();
        } catch (const std::exception& e) {
            failures.push_back(e.what());
        }
    }
    if (!failures.empty()) {
        report_unsaved(failures);
        return false;
    }
    m_saved_places = m_editor.document().places();
    marking.dropped_objects.clear();
    std::string text = "Saved the level's files:";
    for (const std::string* path : {&files.level_marking_file_path, &files.objs_data_file_path,
                                    &files.shadows_data_file_path})
        text += "\n" + *path;
    log_info_channel.record() << "Level editor: " << text << std::endl;
    os::message_box(nullptr, text, "Level editor", os::mb_ok | os::mb_iconinformation);
    return true;
}

bool EditorLevelFiles::has_unsaved_edits() const {
    return m_editor.document().places() != m_saved_places;
}

void EditorLevelFiles::mark_saved() {
    m_saved_places = m_editor.document().places();
}

bool EditorLevelFiles::may_leave_level() {
    if (m_editor.game().edit_mode() != 1 || !has_unsaved_edits())
        return true;
    const int answer = os::message_box(
        nullptr,
        "The level's places have unsaved edits.\n"
        "Yes: save them. No: discard them. Cancel: stay.",
        "Level editor", os::mb_yesnocancel | os::mb_iconquestion | os::mb_defbutton1);
    if (answer == os::id_yes)
        return save_level();
    if (answer != os::id_no)
        return false;
    m_editor.put_places(m_saved_places);
    return true;
}

void EditorLevelFiles::save_objs() {
    const std::string path =
        logic::LevelMarkingData::level_data_files(m_editor.desktop().level_info().path)
            .objs_data_file_path;
    if (!m_editor.desktop().objs_data_reader().save_level_objs(path))
        report_unsaved({path});
}

void EditorLevelFiles::switch_level() {
    const std::int32_t index = m_editor.dialog_data().level_index;
    if (index < 0 || std::size_t(index) >= m_editor.lists().level_records().size())
        return;
    const LevelLaunchData& record = m_editor.lists().level_records()[std::size_t(index)];
    if (record.same_path(m_editor.desktop().level_info()) || !may_leave_level())
        return;
    m_editor.desktop().change_level(boost::make_shared<LevelLaunchData>(record));
}

} // namespace tarvo::game::gui
