/*
 * Supplies the neutral base behaviour for a group of required objects: the marking, generation and
 * checking hooks accept their input and change nothing, while load_xml reads the two settings that
 * derived classes share.
 */
#include "logic/NecessaryObjects.h"

#include "base/log/Log.h"
#include "base/xml/XmlDocument.h"
#include "logic/Place.h"

namespace tarvo::game::logic {

NecessaryObjects::~NecessaryObjects() = default;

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
    if (!group) {
        log_error_channel.record() << "EXPECT: "
                                   << "output_group" << std::endl;
        return;
    }
    // Both fields are set only once the group is known, so a node without output_group leaves them
    // as they were. A missing num becomes -1, which NecessaryObjectsTitles::load_xml replaces with
    // the number of loaded elements.
    num = count ? count->as_int() : -1;
    output_group = group->as_int();
}

void NecessaryObjects::apply_to_marking(const ObjsDataManager&, const popcap::xml::Document&,
                                        const std::string&, std::list<Place>&) {}

} // namespace tarvo::game::logic
