#pragma once
// Writing a level's own objects and shadows files in the layout their readers load
// ("root/obj<N>" entries). The reader's save operations (ObjsDataReader::save_level_objs and
// save_level_shadows) are built on these.
#include "base/util/StrDup.h"
#include "base/xml/XmlDocument.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"
#include "support/StrDupLess.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace tarvo::game::core {

using PresentationsById =
    std::map<BasicStrDup<char>, boost::shared_ptr<logic::PresentationData>, lib::StrDupLess>;

// Writes the presentation of the id into the node; false (a soft check) when the map has none.
bool write_presentation_by_id(popcap::xml::Node& node, BasicStrDup<char> id,
                              const PresentationsById& presentations);
// "root/obj<i>" for every object, its states' presentations written from the map. Throws,
// before the document is changed for it, when an object cannot be written completely.
void write_obj_datas(popcap::xml::Document& document,
                     const std::vector<boost::shared_ptr<logic::ObjData>>& objs,
                     const PresentationsById& presentations);
void write_shadow_datas(popcap::xml::Document& document,
                        const std::vector<boost::shared_ptr<logic::ShadowData>>& shadows);

} // namespace tarvo::game::core
