// Arbitrary files read by the object catalogue's readers, as every catalogue file and as the
// scalings file: nothing may crash, and every static object that reads back writes and reads
// again into the same object.
#include "fuzz/FuzzFiles.h"

#include "logic/objects/ObjsDataReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace tarvo::game;

// The callback keeps the reader by reference, so the reader must outlive it. An id without a
// presentation in that reader leaves the node as it was.
logic::WritePresentation writer(const core::ObjsDataReader& reader) {
    return [&reader](tarvo::popcap::xml::Node& node, tarvo::BasicStrDup<char> id) {
        if (auto p = reader.presentation_data(id))
            logic::write_presentation_data(*p, node);
    };
}

// The key is fixed at objs/obj0, so the text does not depend on where the object stood in its
// input. A refusal by save_xml goes to the caller as an exception, while a file that cannot be
// written aborts the run.
std::string saved(const logic::ObjData& data, const core::ObjsDataReader& reader,
                  const std::string& path) {
    tarvo::popcap::xml::Document document;
    data.save_xml(document, "objs/obj0", writer(reader));
    if (!document.save(path))
        std::abort();
    return tarvo::fuzz::read_file(path);
}

// Static objects written back read into the same object.
void check_round_trip(const core::ObjsDataReader& reader, const tarvo::popcap::XmlValues& values) {
    std::vector<boost::shared_ptr<logic::ObjData>> objs;
    std::vector<boost::shared_ptr<logic::PresentationData>> presentations;
    reader.load_static_objs(values, objs, presentations);
    for (const auto& obj : objs) {
        // Gets every presentation of the input, because the writer looks them up by id in this
        // reader while the object is saved.
        core::ObjsDataReader own;
        for (const auto& p : presentations)
            own.add_presentation_data(p);
        std::string first;
        try {
            first = saved(*obj, own, tarvo::fuzz::scratch_path("once.xml"));
        } catch (const std::runtime_error&) {
            continue; // refused before writing: nothing to compare
        }
        tarvo::popcap::XmlValues again(tarvo::fuzz::scratch_path("once.xml"));
        core::ObjsDataReader second;
        std::vector<boost::shared_ptr<logic::ObjData>> objs2;
        std::vector<boost::shared_ptr<logic::PresentationData>> presentations2;
        second.load_static_objs(again, objs2, presentations2);
        // One object was written, so exactly one must come back; the index 0 below relies on it.
        if (objs2.size() != 1)
            std::abort();
        for (const auto& p : presentations2)
            second.add_presentation_data(p);
        // The two saved texts are compared, not the input with the first: the input may hold many
        // objects and be laid out differently.
        if (saved(*objs2[0], second, tarvo::fuzz::scratch_path("twice.xml")) != first)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = tarvo::fuzz::scratch_folder();
    const std::string in = dir + "/in.xml";
    tarvo::fuzz::write_file(in, data, size);
    tarvo::fuzz::write_file(dir + "/scalings.dat", data, size);
    tarvo::popcap::XmlValues values;
    values.load(in);
    core::ObjsDataReader reader;
    // Malformed numbers and limitation names throw to the caller by design.
    try {
        reader.read_scalings(dir);
    } catch (const std::exception&) {
    }
    // Each stage has its own try, so input that one reader refuses still reaches the next ones. A
    // throw while loading here skips the registration and the round trip.
    try {
        std::vector<boost::shared_ptr<logic::ObjData>> objs;
        std::vector<boost::shared_ptr<logic::PresentationData>> presentations;
        reader.load_static_objs(values, objs, presentations);
        for (const auto& o : objs)
            reader.add_obj_data(o);
        for (const auto& p : presentations)
            reader.add_presentation_data(p);
        check_round_trip(reader, values);
    } catch (const std::exception&) {
    }
    // The try sits inside the loop, so a refusal of animated objects (kind 0) does not keep
    // compound ones (kind 1) from being read.
    for (int kind = 0; kind < 2; ++kind) {
        try {
            if (kind == 0)
                reader.read_animated_objs(values);
            else
                reader.read_compound_objs(values);
        } catch (const std::exception&) {
        }
    }
    try {
        std::vector<boost::shared_ptr<logic::ShadowData>> shadows;
        reader.read_shadows(values, shadows);
        reader.read_light_sources(in);
    } catch (const std::exception&) {
    }
    // Every registered record answers its lookups.
    for (const auto& e : reader.objs_data()->obj_datas)
        if (e.second)
            (void)e.second->presentation_names();
    // Copied last, so the copy takes in whatever the stages above registered, also when some of
    // them threw.
    core::ObjsDataReader copy;
    copy.copy_from(reader);
    return 0;
}
