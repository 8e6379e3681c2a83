/*
 * Keeps a count of needed objects and an output group, and carries them through a binary record
 * and XML attributes. The remaining methods are neutral: the checks accept everything, and
 * generation and marking change nothing.
 */
#include "logic/modes/NecessaryObjects.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"

#include "base/xml/XmlDocument.h"
#include "logic/level/Place.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

NecessaryObjects::~NecessaryObjects() = default;

void NecessaryObjects::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, num);
    io::write_pod4(out, output_group);
}

// Both values go through locals, so a failed read leaves the object as it was. The version byte is
// read to move past it and selects no other layout.
void NecessaryObjects::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t count = 0;
    std::int32_t group = 0;
    io::read_pod4(in, count);
    io::read_pod4(in, group);
    if (in.fail())
        return;
    num = count;
    output_group = group;
}

namespace {

std::wstring decimal(std::int32_t value) {
    // The text holds only digits and perhaps a minus sign, so widening it character by character
    // is exact.
    const std::string text = std::to_string(value);
    return std::wstring(text.begin(), text.end());
}

} // namespace

void NecessaryObjects::save_xml(popcap::xml::Document& document, const std::string& path) const {
    document.set_attribute(path, "num", decimal(num));
    document.set_attribute(path, "output_group", decimal(output_group));
}

std::int32_t NecessaryObjects::task_list_elements_need() const {
    // A negative count is reported but still returned unchanged.
    if (num < 0)
        lib::soft_check("task_list_elements_need() >= 0");
    return num;
}

bool NecessaryObjects::check_marking(Game&, const std::vector<Place>&) {
    return true;
}

void NecessaryObjects::generate_objs(GeneratedLevelContent&, Game&, const std::vector<Place>&,
                                     const std::vector<bool>&, float, float) {}

bool NecessaryObjects::is_data_correct(const ObjsDataManager&) {
    return true;
}

void NecessaryObjects::load_xml(const popcap::xml::Document& document, const std::string& path) {
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node) {
        TARVO_EXPECT(node);
        return;
    }
    const popcap::xml::Attribute* count = node->find_attribute("num");
    const popcap::xml::Attribute* group = node->find_attribute("output_group");
    // This test precedes both assignments, so without a group neither field changes.
    if (!group) {
        soft_check("output_group");
        return;
    }
    // A missing num is stored as -1, which task_list_elements_need later reports.
    num = count ? count->as_int() : -1;
    output_group = group->as_int();
}

void NecessaryObjects::apply_to_marking(const ObjsDataManager&, const popcap::xml::Document&,
                                        const std::string&, std::list<Place>&) {}

} // namespace tarvo::game::logic
