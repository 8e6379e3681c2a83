#pragma once
// Object data: one kind of object a level can show, with its states (each a presentation and
// the reactions of the object in that state). Four kinds, one class each.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"
#include "logic/objects/ObjReaction.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

// Reads the presentation element at a node path, registers it and answers its id (empty when
// there is none there).
using ReadPresentation =
    boost::function<BasicStrDup<char>(const popcap::XmlAttributesReader&, const std::string&)>;
// Writes the presentation of an id into an element.
using WritePresentation = boost::function<void(popcap::xml::Node&, BasicStrDup<char>)>;

enum ObjKind {
    obj_kind_static = 0,
    obj_kind_dynamic = 1,
    obj_kind_animated = 2,
    obj_kind_compound = 3
};

struct ObjData {
    struct State {
        BasicStrDup<char> presentation_name;
        std::vector<ObjReaction> reactions;

        void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                      const ReadPresentation& read_presentation);
        void save_xml(popcap::xml::Node& element,
                      const WritePresentation& write_presentation) const;
    };

    virtual ~ObjData();

    virtual std::vector<BasicStrDup<char>> presentation_names() const;
    // Writes the whole object, or throws before anything is written when it cannot be written
    // so that it reads back the same.
    virtual void save_xml(popcap::xml::Document& document, const std::string& path,
                          const WritePresentation& write_presentation) const;
    // Reading again replaces the states (and the kind's lists), it never appends to them.
    virtual void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                          const ReadPresentation& read_presentation);
    // A copy of the same class, for a catalogue that must change a record it shares.
    virtual boost::shared_ptr<ObjData> clone() const = 0;

    void set_name(BasicStrDup<char> new_name) { name = new_name; }
    // Takes the base fields of another record.
    void assign_base(const ObjData& other);

    std::int32_t kind = 0;
    BasicStrDup<char> name;
    std::string group;
    bool item = false;
    bool randomable = false;
    std::vector<State> states;

protected:
    explicit ObjData(std::int32_t k) : kind(k) {}
    ObjData(const ObjData&) = default;
    ObjData& operator=(const ObjData&) = default;
    // Empty when the object can be written completely, else why it cannot.
    virtual std::string save_refusal() const;
    // The kind's own part of the element at path.
    virtual void save_own_xml(popcap::xml::Document& document, const std::string& path,
                              const WritePresentation& write_presentation) const;
    void add_unique(std::vector<BasicStrDup<char>>& names, BasicStrDup<char> id) const;
};

struct StaticObjData : ObjData {
    StaticObjData() : ObjData(obj_kind_static) {}
    void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                  const ReadPresentation& read_presentation) override;
    boost::shared_ptr<ObjData> clone() const override;

    void init(BasicStrDup<char> new_name, BasicStrDup<char> presentation);
    void init(BasicStrDup<char> new_name, const std::vector<BasicStrDup<char>>& presentations);
};

struct DynamicObjData : ObjData {
    DynamicObjData() : ObjData(obj_kind_dynamic) {}
    std::vector<BasicStrDup<char>> presentation_names() const override;
    void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                  const ReadPresentation& read_presentation) override;
    boost::shared_ptr<ObjData> clone() const override;

    void add_presentation(BasicStrDup<char> id) { presentations.push_back(id); }

    std::vector<BasicStrDup<char>> presentations;
    std::string change_state_sound;
    bool states_cyclic = true;
    bool change_state_only_if_no_child = false;
    bool frame = true;

protected:
    void save_own_xml(popcap::xml::Document& document, const std::string& path,
                      const WritePresentation& write_presentation) const override;
};

struct AnimatedObjData : ObjData {
    enum Limitation { limitation_none = 0, limitation_disable_parent = 1 };

    struct Step {
        BasicStrDup<char> presentation;
        std::string animation_file_name;
        float animation_time = 0;
        BasicStrDup<char> obj_new_name;
        math::Point2<float> obj_new_position_delta;
        std::int32_t obj_new_limitation = limitation_none;
    };

    struct Steps {
        std::vector<Step> list;
        std::int32_t current = -1;

        void next();
        void write(io::OStream& out) const;
        void read(io::IStream& in);
    };

    AnimatedObjData() : ObjData(obj_kind_animated) {}
    std::vector<BasicStrDup<char>> presentation_names() const override;
    void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                  const ReadPresentation& read_presentation) override;
    boost::shared_ptr<ObjData> clone() const override;

    Steps steps;

protected:
    std::string save_refusal() const override;
    void save_own_xml(popcap::xml::Document& document, const std::string& path,
                      const WritePresentation& write_presentation) const override;
};

// "none" 0, "disable_parent" 1; another text throws "Wrong limitation: <text>".
std::int32_t limitation_from_str(const std::string& text);
const char* limitation_to_str(std::int32_t limitation);

struct CompoundObjData : ObjData {
    struct Part {
        BasicStrDup<char> item_obj_name;
        BasicStrDup<char> presentation_name;
    };

    CompoundObjData() : ObjData(obj_kind_compound) {}
    std::vector<BasicStrDup<char>> presentation_names() const override;
    void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path,
                  const ReadPresentation& read_presentation) override;
    boost::shared_ptr<ObjData> clone() const override;

    BasicStrDup<char> first_presentation_id;
    std::list<Part> parts;

protected:
    std::string save_refusal() const override;
    void save_own_xml(popcap::xml::Document& document, const std::string& path,
                      const WritePresentation& write_presentation) const override;
};

} // namespace tarvo::game::logic
