// Arbitrary saved bodies of scene objects: the first byte picks the class (static, animated,
// compound, dynamic), the rest is its body. Nothing may crash; a body that reads cleanly writes
// and reads again into the same bytes, and the object then joins a game with an empty
// catalogue, steps and takes clicks.
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/AnimatedObj.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/StaticObj.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::game::logic;

boost::shared_ptr<MaterialObj> make(std::uint8_t kind) {
    switch (kind % 4) {
    case 0:
        return boost::make_shared<StaticObj>();
    case 1:
        return boost::make_shared<AnimatedObj>();
    case 2:
        return boost::make_shared<CompoundObj>();
    default:
        return boost::make_shared<DynamicObj>();
    }
}

std::string written(const MaterialObj& obj) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        obj.write(out);
    }
    return std::string(buffer.data(), buffer.size());
}

// Null when the bytes do not read cleanly.
boost::shared_ptr<MaterialObj> read(std::uint8_t kind, const char* data, std::size_t size,
                                    std::unique_ptr<io::IStream>& in, io::MemBuf& buffer) {
    buffer.sputn(data, std::streamsize(size));
    buffer.pubseekpos(0, std::ios_base::in);
    in = std::make_unique<io::IStream>(&buffer);
    boost::shared_ptr<MaterialObj> obj = make(kind);
    try {
        obj->read(*in);
    } catch (const std::exception&) {
        return nullptr;
    }
    return in->fail() ? nullptr : obj;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t kind = data[0];
    io::MemBuf buffer;
    std::unique_ptr<io::IStream> in;
    boost::shared_ptr<MaterialObj> obj =
        read(kind, reinterpret_cast<const char*>(data + 1), size - 1, in, buffer);
    if (!obj)
        return 0;
    const std::string once = written(*obj);
    io::MemBuf again_buffer;
    std::unique_ptr<io::IStream> again_in;
    boost::shared_ptr<MaterialObj> again =
        read(kind, once.data(), once.size(), again_in, again_buffer);
    if (!again || written(*again) != once)
        std::abort();

    // Loaded indices must hold up in a running game (the stream keeps referenced objects).
    Game game((ObjsDataManager()));
    game.set_action_handler([](const GameAction&) {});
    game.add_obj(obj);
    for (int i = 0; i < 3; ++i) {
        game.set_time(float(i));
        obj->update(0.5f);
        obj->on_click();
        game.remove_expired_objs();
        game.objs_map().update(game.objs());
    }
    return 0;
}
