/*
 * Registers the class with the factory under its full name and saves it as the base's data
 * followed by one version byte, read back in the same order.
 */
#include "logic/scene/StaticObj.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"

namespace tarvo::game::logic {

namespace {
Factory<StaticObj> g_static_obj_factory("class tarvo::game::logic::StaticObj");
}

void StaticObj::write(io::OStream& out) const {
    MaterialObj::write(out);
    io::write_pod1(out, std::uint8_t(0));
}

void StaticObj::read(io::IStream& in) {
    MaterialObj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

} // namespace tarvo::game::logic
