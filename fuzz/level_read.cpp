// Arbitrary level files: the input is a level XML, then (after a line "--marking--") the bytes
// of its marking file; without that line both files get the whole input. The full level load
// runs with its checks over a small catalogue: nothing may crash or read out of bounds, a bad
// file gives an exception, and a marking that reads back writes and reads again to the same.
#include "fuzz/FuzzFiles.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace tarvo::game;

void write(const std::string& path, const std::string& bytes) {
    tarvo::fuzz::write_file(path, bytes.data(), bytes.size());
}

void add_static(core::ObjsDataReader& reader, const char* name) {
    boost::shared_ptr<logic::PresentationData> p(new logic::PresentationData);
    p->id = tarvo::StrDup(name);
    reader.add_presentation_data(p);
    boost::shared_ptr<logic::StaticObjData> obj(new logic::StaticObjData);
    obj->init(tarvo::StrDup(name), tarvo::StrDup(name));
    reader.add_obj_data(obj);
}

std::string written(const logic::LevelMarkingData& m) {
    tarvo::io::MemBuf buffer;
    tarvo::io::OStream out(&buffer);
    m.write_user_marking(out);
    return std::string(buffer.data(), buffer.size());
}

// The marking as the editor would write it again: what the file gave.
std::string rewritten(const logic::LevelMarkingData& m) {
    logic::LevelMarkingData copy;
    copy.set_places(m.m_places);
    copy.dyn_objs = m.marking_dyn_objs;
    copy.xml_dyn_objs = m.marking_xml_dyn_objs;
    copy.set_next_place_id(m.peek_next_place_id());
    return written(copy);
}

// What the marking file gave reads back the same after writing it.
void check_round_trip(const logic::LevelMarkingData& m) {
    const std::string bytes = rewritten(m);
    tarvo::io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    tarvo::io::IStream in(&buffer);
    logic::LevelMarkingData back;
    back.load_user_marking(in);
    // Compared as bytes: a NaN read from the file never equals itself.
    if (in.fail() || rewritten(back) != bytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string marker = "\n--marking--\n";
    const std::size_t cut = input.find(marker);
    const std::string level = tarvo::fuzz::scratch_path("lvl");
    write(level + ".xml", cut == std::string::npos ? input : input.substr(0, cut));
    const std::string marking =
        cut == std::string::npos ? input : input.substr(cut + marker.size());
    write(level + ".dat", marking);

    logic::LevelMarkingData alone;
    try {
        alone.load_user_marking_file(level + ".dat");
        check_round_trip(alone);
    } catch (const std::exception&) {
    }

    core::ObjsDataReader reader;
    for (const char* name : {"vase", "book", "box_shut", "box_open", "chest_closed", "chest_open"})
        add_static(reader, name);
    const logic::ObjsDataManager manager(reader.objs_data());
    logic::LevelLoadData load_data{level, manager, {}, {}, {}};
    core::bind_level_readers(load_data, reader);
    load_data.image_params = [](const std::string&) {
        return logic::ObjDrawingImageParams{tarvo::math::Dimensions2<float>(32, 16),
                                            tarvo::math::Vector2<float>(0.5f, 0.5f)};
    };
    logic::LevelMarkingData m;
    try {
        m.load(load_data);
        m.check_empty_places();
        m.check_places_in_window();
        (void)m.play_params_rand();
    } catch (const std::exception&) {
    }
    try {
        (void)logic::read_level_window_size(level + ".xml");
    } catch (const std::runtime_error&) {
        // A level XML that does not parse is reported, naming the file.
    }
    return 0;
}
