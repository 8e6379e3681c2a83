/*
 * Loads, saves and copies the descriptions of game objects: a shared part with name, group, flags
 * and states, and the additions of the static, dynamic, animated and compound kinds. Each kind's
 * load runs the shared load and then reads its own data, while a save first asks for a reason to
 * refuse, writes the shared part and ends with the kind's own part. Callbacks from the caller read
 * and write most presentations, so an object holds their ids only. Lists are stored as numbered
 * nodes that end at the first number missing or unusable, which is why the savers number from 0
 * without gaps and refuse entries that would cut a list short.
 */
#include "logic/objects/ObjData.h"

#include "base/error/Exception.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/objects/XmlWrite.h"
#include "support/ValueParsers.h"

#include <algorithm>

namespace tarvo::game::logic {

namespace {

BasicStrDup<char> intern(const std::string& text) {
    return BasicStrDup<char>(text);
}

// Looking for the node first puts the attributes on the one that already holds the object's
// children, not on a second node of the same name.
popcap::xml::Node& object_node(popcap::xml::Document& document, const std::string& path) {
    popcap::xml::NodePtr node = document.find_node(path);
    if (!node) {
        // create_node appends its last piece: make the parent path's node through a child.
        node = document.create_node(path);
    }
    return *node;
}

// Writes the text as the "value" attribute of a child node, the form in which ObjData::load_xml
// reads the shared fields.
void write_value(popcap::xml::Document& document, const std::string& path, const char* child,
                 const std::string& value) {
    popcap::xml::NodePtr node = document.create_node(path + "/" + child);
    set_attr(*node, "value", value);
}

} // namespace

// Reactions are appended without clearing, so this expects a fresh State. The presentation name
// may come back empty, which the object's load takes as the end of its states.
void ObjData::State::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                              const ReadPresentation& read_presentation) {
    presentation_name = read_presentation(reader, path + "/presentation");
    for (int m = 0;; ++m) {
        ObjReaction reaction;
        if (!reaction.load_xml(reader, path + "/reactions/reaction_" + std::to_string(m)))
            break;
        reactions.push_back(reaction);
    }
}

// The "reactions" node is written even when there are none. The branch for an empty presentation
// serves direct callers: ObjData::save_xml has refused such a state before it gets here.
void ObjData::State::save_xml(popcap::xml::Node& element,
                              const WritePresentation& write_presentation) const {
    if (presentation_name.empty()) {
        TARVO_EXPECT(!presentation_name.empty());
    } else {
        popcap::xml::NodePtr presentation = element.add_child("presentation");
        write_presentation(*presentation, presentation_name);
    }
    popcap::xml::NodePtr list = element.add_child("reactions");
    for (std::size_t j = 0; j < reactions.size(); ++j)
        reactions[j].save_xml(*list->add_child("reaction_" + std::to_string(j)));
}

ObjData::~ObjData() = default;

// Keeps the order of first appearance and drops empty ids: adding "a", "b", "a" and "" leaves "a",
// "b".
void ObjData::add_unique(std::vector<BasicStrDup<char>>& names, BasicStrDup<char> id) const {
    if (!id.empty() && std::find(names.begin(), names.end(), id) == names.end())
        names.push_back(id);
}

std::vector<BasicStrDup<char>> ObjData::presentation_names() const {
    std::vector<BasicStrDup<char>> names;
    for (const State& s : states)
        add_unique(names, s.presentation_name);
    return names;
}

// Copies the shared fields only; steps, parts and the other data of a particular kind are not
// touched.
void ObjData::assign_base(const ObjData& other) {
    kind = other.kind;
    name = other.name;
    group = other.group;
    item = other.item;
    randomable = other.randomable;
    states = other.states;
}

// Returns the reason why the object cannot be saved, or an empty text when it can. Loading stops
// at a state without a presentation, so if state 1 of three had none, states 1 and 2 would be lost
// on the next load.
std::string ObjData::save_refusal() const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].presentation_name.empty())
            return "state " + std::to_string(i) + " has no presentation";
    return std::string();
}

void ObjData::save_xml(popcap::xml::Document& document, const std::string& path,
                       const WritePresentation& write_presentation) const {
    // The refusal is asked for before the first node is made, so an object refused here leaves the
    // document unchanged.
    const std::string refusal = save_refusal();
    if (!refusal.empty()) {
        const std::string message = "Cannot save object data " + name.str() + ": " + refusal;
        throw_runtime_error(TARVO_HERE, message.c_str());
    }
    write_value(document, path, "name", name.str());
    write_value(document, path, "group", group);
    write_value(document, path, "item", item ? "true" : "false");
    write_value(document, path, "randomable", randomable ? "true" : "false");
    for (std::size_t i = 0; i < states.size(); ++i) {
        popcap::xml::NodePtr node = document.create_node(path + "/state_" + std::to_string(i));
        states[i].save_xml(*node, write_presentation);
    }
    save_own_xml(document, path, write_presentation);
}

// A kind with no data beyond the shared fields, such as the static one, has nothing to add.
void ObjData::save_own_xml(popcap::xml::Document&, const std::string&,
                           const WritePresentation&) const {}

void ObjData::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                       const ReadPresentation& read_presentation) {
    name = intern(popcap::config_get_string(reader, path + "/name/@value"));
    // The key is tested for existence, so only a missing group becomes "Others"; one that is
    // present is taken as read.
    const std::string group_key = path + "/group/@value";
    group = reader.exists(group_key) ? popcap::config_get_string(reader, group_key) : "Others";
    item = popcap::config_get_bool(reader, path + "/item/@value", false);
    randomable = popcap::config_get_bool(reader, path + "/randomable/@value", false);
    states.clear();
    // A new State for each number keeps reactions from running over into the next. The first state
    // without a presentation ends the list and is dropped, along with any reactions it has read.
    for (int n = 0;; ++n) {
        State state;
        state.load_xml(reader, path + "/state_" + std::to_string(n), read_presentation);
        if (state.presentation_name.empty())
            break;
        states.push_back(state);
    }
}

void StaticObjData::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                             const ReadPresentation& read_presentation) {
    ObjData::load_xml(reader, path, read_presentation);
    // Always read, so that the presentation is registered even when states exist.
    const BasicStrDup<char> id = read_presentation(reader, path + "/presentation");
    // A presentation directly under the object is short for a single state, and numbered states
    // take precedence over it. save_xml writes that state as state_0, which loads back to the same
    // list.
    if (!id.empty() && states.empty()) {
        State state;
        state.presentation_name = id;
        states.push_back(state);
    }
}

// Copies the whole derived object, so a caller that knows only the base still gets the data of the
// particular kind.
boost::shared_ptr<ObjData> StaticObjData::clone() const {
    return boost::shared_ptr<ObjData>(new StaticObjData(*this));
}

// Passes through the list form, so the check for existing states applies here too.
void StaticObjData::init(BasicStrDup<char> new_name, BasicStrDup<char> presentation) {
    init(new_name, std::vector<BasicStrDup<char>>(1, presentation));
}

// Makes one state per id, in the given order. Existing states are kept after a soft check, though
// the name has already been replaced by then. Ids are not filtered: an empty one becomes a state
// that save_refusal rejects.
void StaticObjData::init(BasicStrDup<char> new_name,
                         const std::vector<BasicStrDup<char>>& presentations) {
    name = new_name;
    if (!states.empty()) {
        TARVO_EXPECT(states.empty());
        return;
    }
    for (const BasicStrDup<char>& id : presentations) {
        State state;
        state.presentation_name = id;
        states.push_back(state);
    }
}

// The names used by states come first, followed by those the object lists but no state uses.
std::vector<BasicStrDup<char>> DynamicObjData::presentation_names() const {
    std::vector<BasicStrDup<char>> names = ObjData::presentation_names();
    for (const BasicStrDup<char>& id : presentations)
        add_unique(names, id);
    return names;
}

void DynamicObjData::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                              const ReadPresentation& read_presentation) {
    // The catalogue's callback adds every presentation it reads for the object.
    presentations.clear();
    ObjData::load_xml(reader, path, read_presentation);
    // These settings are attributes of the object's own node, unlike the shared fields with their
    // child nodes. When absent, states_cyclic and frame are true and change_state_only_if_no_child
    // is false.
    change_state_sound = popcap::config_get_string(reader, path + "/@change_state_sound");
    states_cyclic = popcap::config_get_bool(reader, path + "/@states_cyclic", true);
    change_state_only_if_no_child =
        popcap::config_get_bool(reader, path + "/@change_state_only_if_no_child", false);
    frame = popcap::config_get_bool(reader, path + "/@frame", true);
}

boost::shared_ptr<ObjData> DynamicObjData::clone() const {
    return boost::shared_ptr<ObjData>(new DynamicObjData(*this));
}

// Writes the settings even when they equal the defaults. The list of presentations is left out,
// since loading gathers it anew through the callback.
void DynamicObjData::save_own_xml(popcap::xml::Document& document, const std::string& path,
                                  const WritePresentation&) const {
    popcap::xml::Node& node = object_node(document, path);
    set_attr(node, "change_state_sound", change_state_sound);
    set_attr(node, "states_cyclic", states_cyclic);
    set_attr(node, "change_state_only_if_no_child", change_state_only_if_no_child);
    set_attr(node, "frame", frame);
}

// Goes round the list: with three steps the index runs 0, 1, 2, 0. With an empty list it ends at
// 0.
void AnimatedObjData::Steps::next() {
    ++current;
    if (current >= std::int32_t(list.size()))
        current = 0;
}

// Each step has a leading byte of its own besides the one for the list, and the current index
// follows the last step. read depends on this exact order.
void AnimatedObjData::Steps::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(list.size()));
    for (const Step& s : list) {
        io::write_pod1(out, std::uint8_t(0));
        out.write_string(s.presentation.str());
        out.write_string(s.animation_file_name);
        io::write_pod4(out, s.animation_time);
        out.write_string(s.obj_new_name.str());
        io::write_pod4(out, s.obj_new_position_delta.x);
        io::write_pod4(out, s.obj_new_position_delta.y);
        io::write_pod4(out, s.obj_new_limitation);
    }
    io::write_pod4(out, current);
}

void AnimatedObjData::Steps::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    list.clear();
    std::int32_t count = 0;
    io::read_pod4(in, count);
    // After -2 the number of steps follows as a second value. Any other negative count gives an
    // empty list, as the loop below does not start.
    if (count == -2)
        io::read_pod4(in, count);
    // The count is not trusted: steps are appended while the stream holds them.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        Step s;
        std::uint8_t lead = 0;
        std::string text;
        io::read_pod1(in, lead);
        in.read_string(text);
        s.presentation = intern(text);
        in.read_string(s.animation_file_name);
        io::read_pod4(in, s.animation_time);
        in.read_string(text);
        s.obj_new_name = intern(text);
        io::read_pod4(in, s.obj_new_position_delta.x);
        io::read_pod4(in, s.obj_new_position_delta.y);
        io::read_pod4(in, s.obj_new_limitation);
        // A step cut off by the end of the stream is dropped; the complete ones before it stay.
        if (in.fail())
            break;
        list.push_back(s);
    }
    io::read_pod4(in, current);
}

// Any text but the two known ones throws, an empty one included, so a caller has to supply "none"
// itself for a missing attribute.
std::int32_t limitation_from_str(const std::string& text) {
    if (text == "none")
        return AnimatedObjData::limitation_none;
    if (text == "disable_parent")
        return AnimatedObjData::limitation_disable_parent;
    const std::string message = "Wrong limitation: " + text;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

// Every value other than limitation_disable_parent is written as "none", so the text can always be
// read back by limitation_from_str.
const char* limitation_to_str(std::int32_t limitation) {
    return limitation == AnimatedObjData::limitation_disable_parent ? "disable_parent" : "none";
}

std::vector<BasicStrDup<char>> AnimatedObjData::presentation_names() const {
    std::vector<BasicStrDup<char>> names = ObjData::presentation_names();
    for (const Step& s : steps.list)
        add_unique(names, s.presentation);
    return names;
}

void AnimatedObjData::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                               const ReadPresentation& read_presentation) {
    ObjData::load_xml(reader, path, read_presentation);
    steps.list.clear();
    steps.current = 0;
    for (int n = 0;; ++n) {
        const std::string step_path = path + "/AnimatedObj/state" + std::to_string(n);
        // The presence of this attribute decides whether a step exists. The name is taken straight
        // from it and not through the callback, and it may be empty: such a step is loaded, but
        // save_refusal rejects it.
        const std::string presentation_key = step_path + "/presentation/@file_name";
        if (!reader.exists(presentation_key))
            break;
        Step s;
        s.presentation = intern(popcap::config_get_string(reader, presentation_key));
        s.animation_file_name =
            popcap::config_get_string(reader, step_path + "/animation/@file_name");
        s.animation_time = lib::attr_float(reader, step_path + "/@animation_time", 0);
        s.obj_new_name = intern(popcap::config_get_string(reader, step_path + "/@obj_new_name"));
        const std::string delta_key = step_path + "/@obj_new_position_delta";
        // Without the attribute the step keeps its default delta. The text is parsed as whole
        // numbers and only then turned into floats.
        if (reader.exists(delta_key)) {
            const math::Vector2<int> d =
                lib::string_to_vector2i(popcap::config_get_string(reader, delta_key), true);
            s.obj_new_position_delta = math::Point2<float>(float(d.x), float(d.y));
        }
        s.obj_new_limitation = limitation_from_str(
            popcap::config_get_string_or(reader, step_path + "/@obj_new_limitation", "none"));
        steps.list.push_back(s);
    }
}

boost::shared_ptr<ObjData> AnimatedObjData::clone() const {
    return boost::shared_ptr<ObjData>(new AnimatedObjData(*this));
}

// Reports the first problem found, with those of the shared part ahead of the steps. A delta of
// 2.5 is cut to 2 and no longer equals itself, so it is refused, while 3.0 passes.
std::string AnimatedObjData::save_refusal() const {
    std::string refusal = ObjData::save_refusal();
    for (std::size_t i = 0; refusal.empty() && i < steps.list.size(); ++i) {
        const Step& s = steps.list[i];
        if (s.presentation.empty())
            refusal = "animation step " + std::to_string(i) + " has no presentation";
        // The reader takes the delta as whole numbers.
        else if (s.obj_new_position_delta.x != float(int(s.obj_new_position_delta.x)) ||
                 s.obj_new_position_delta.y != float(int(s.obj_new_position_delta.y)))
            refusal = "animation step " + std::to_string(i) + " moves by a fraction";
    }
    return refusal;
}

void AnimatedObjData::save_own_xml(popcap::xml::Document& document, const std::string& path,
                                   const WritePresentation& write_presentation) const {
    for (std::size_t i = 0; i < steps.list.size(); ++i) {
        const Step& s = steps.list[i];
        popcap::xml::NodePtr node =
            document.create_node(path + "/AnimatedObj/state" + std::to_string(i));
        popcap::xml::NodePtr presentation = node->add_child("presentation");
        write_presentation(*presentation, s.presentation);
        // The step knows its presentation by the file name.
        set_attr(*presentation, "file_name", s.presentation.str());
        if (!s.animation_file_name.empty())
            set_attr(*node->add_child("animation"), "file_name", s.animation_file_name);
        set_attr(*node, "animation_time", s.animation_time);
        set_attr(*node, "obj_new_name", s.obj_new_name.str());
        // The casts lose nothing, because save_refusal has already turned away deltas with a
        // fraction.
        set_attr(*node, "obj_new_position_delta",
                 pair_text(int(s.obj_new_position_delta.x), int(s.obj_new_position_delta.y)));
        set_attr(*node, "obj_new_limitation", limitation_to_str(s.obj_new_limitation));
    }
}

// The compound's own presentation skips the test for repeats: states with "a", a compound
// presentation "a" and parts "b" and "a" give "a", "a", "b".
std::vector<BasicStrDup<char>> CompoundObjData::presentation_names() const {
    std::vector<BasicStrDup<char>> names = ObjData::presentation_names();
    // Appended as it is, empty or not.
    names.push_back(first_presentation_id);
    for (const Part& p : parts)
        add_unique(names, p.presentation_name);
    return names;
}

void CompoundObjData::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                               const ReadPresentation& read_presentation) {
    ObjData::load_xml(reader, path, read_presentation);
    first_presentation_id = read_presentation(reader, path + "/CompoundObj/presentation");
    // A missing compound presentation is only a soft check on loading, so the object still comes
    // in; saving it is refused.
    if (first_presentation_id.empty())
        TARVO_EXPECT(!first_presentation_id.empty());
    parts.clear();
    for (int n = 0;; ++n) {
        const std::string part_path = path + "/CompoundObj/state" + std::to_string(n);
        // The callback runs before the tests, so it is also called for the number that ends the
        // list. A part needs both the object name and a presentation; the first number lacking
        // either is the end.
        const BasicStrDup<char> id = read_presentation(reader, part_path + "/presentation");
        const std::string name_key = part_path + "/@item_obj_name";
        if (!reader.exists(name_key) || id.empty())
            break;
        parts.push_back(Part{intern(popcap::config_get_string(reader, name_key)), id});
    }
}

boost::shared_ptr<ObjData> CompoundObjData::clone() const {
    return boost::shared_ptr<ObjData>(new CompoundObjData(*this));
}

// Checks the shared part, then the compound's own presentation, then the parts, and keeps the
// first reason. A part without a presentation would end the list on loading and take the later
// parts with it.
std::string CompoundObjData::save_refusal() const {
    std::string refusal = ObjData::save_refusal();
    if (refusal.empty() && first_presentation_id.empty())
        refusal = "no compound presentation";
    int i = 0;
    for (const Part& p : parts) {
        if (!refusal.empty())
            break;
        if (p.presentation_name.empty())
            refusal = "part " + std::to_string(i) + " has no presentation";
        ++i;
    }
    return refusal;
}

// The compound node is made once and everything is hung under it, the parts as state0, state1 and
// so on in list order, as load_xml counts them.
void CompoundObjData::save_own_xml(popcap::xml::Document& document, const std::string& path,
                                   const WritePresentation& write_presentation) const {
    popcap::xml::NodePtr compound = document.create_node(path + "/CompoundObj");
    write_presentation(*compound->add_child("presentation"), first_presentation_id);
    int i = 0;
    for (const Part& p : parts) {
        popcap::xml::NodePtr node = compound->add_child("state" + std::to_string(i++));
        set_attr(*node, "item_obj_name", p.item_obj_name.str());
        write_presentation(*node->add_child("presentation"), p.presentation_name);
    }
}

} // namespace tarvo::game::logic
