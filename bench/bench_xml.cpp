// XML reading against pugixml on the same 5 MB files (resources, and a skin with and without
// its windows-1251 declaration): the pull parser to the end against pugixml's load plus a walk
// over every node and attribute, and the document load against pugixml's load_file. Both
// sides count the elements and attributes they saw, checked equal before timing.
#include "base/xml/XmlDocument.h"
#include "platform/sexy/xml/XMLParser.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

namespace {

// Every reader's view of a file is reduced to these two totals, so three different libraries'
// trees and events can be compared with ==. The input files are generated on first use in a
// temporary directory of the process and shared by all rows until main removes it. The timed
// functions take a Row that picks the file, and register_rows() combines four of them with three
// files into twelve benchmarks. The rows for the project's own readers stop with an error if their
// totals differ from pugixml's.
struct Counts {
    long elements = 0, attributes = 0;
    bool operator==(const Counts& o) const {
        return elements == o.elements && attributes == o.attributes;
    }
};

std::string temp_file(const std::string& name) {
    // Chosen and created once per process; the random number keeps runs at the same time apart.
    // main finds the directory again through this same static.
    static const auto dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("tarvo_bench_xml_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return (dir / name).string();
}

// A resource-like file: groups of items with a few attributes each, some text and entities.
const std::string& resources_file() {
    static const std::string path = [] {
        const std::string p = temp_file("resources.xml");
        std::ofstream out(p, std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<resources>\n";
        std::size_t size = 0;
        // The limit is 5242880 bytes, tested before each group, so the last group carries the file
        // slightly past it.
        for (int group = 0; size < 5u << 20; ++group) {
            std::string g = "  <group id=\"g" + std::to_string(group) + "\" kind=\"images\">\n";
            for (int i = 0; i < 50; ++i) {
                const std::string n = std::to_string(group * 50 + i);
                g += "    <item id=\"IMAGE_" + n + "\" path=\"images/folder/picture_" + n +
                     ".png\" x=\"" + std::to_string(i * 3) + "\" flags=\"a &amp; b\">Text " + n +
                     "</item>\n";
            }
            g += "  </group>\n";
            size += g.size();
            out << g;
        }
        out << "</resources>\n";
        // out is closed as the lambda returns, so the file is complete before a caller can see its
        // path.
        return p;
    }();
    return path;
}

// A file shaped like the game's skins and catalogues: groups of 50 items of five attributes
// (integers, decimals, a boolean, a text with an entity), an empty element after every fourth
// item; with or without the encoding the game's own content declares.
std::string skin_file_text(bool windows_1251) {
    // The rest of the text is plain ASCII, so the two variants differ only in this line and any
    // difference in time comes from how a reader treats the declared encoding.
    std::string text = windows_1251 ? "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                    : "<?xml version=\"1.0\"?>\n";
    text += "<skin>\n";
    for (int group = 0; text.size() < 5u << 20; ++group) {
        text += "  <group" + std::to_string(group) + ">\n";
        for (int i = 0; i < 50; ++i) {
            // Numbers run on across groups. Group 1 with i = 3 gives item3 with position "21; 10",
            // alpha "0.35", visible "true", count "53" and the text "Caption 53 &amp; more".
            const std::string n = std::to_string(group * 50 + i);
            text += "    <item" + std::to_string(i) + " position=\"" + std::to_string(i * 7) +
                    "; " + std::to_string(i * 3 + 1) + "\" alpha=\"0." + std::to_string(i % 10) +
                    "5\" visible=\"" + (i % 2 ? "true" : "false") + "\" count=\"" + n +
                    "\" text=\"Caption " + n + " &amp; more\"/>\n";
            // True for i = 3, 7, up to 47, which is 12 times a group. Each group thus holds 63
            // elements, counting its own, and 250 attributes.
            if (i % 4 == 3)
                text += "    <empty/>\n";
        }
        text += "  </group" + std::to_string(group) + ">\n";
    }
    return text + "</skin>\n";
}

const std::string& skin_file(bool windows_1251) {
    // Both files are written on the first call, whichever one is asked for. The temporary ofstream
    // closes at the end of its statement, before the path is returned.
    static const std::string plain = [] {
        const std::string p = temp_file("skin.xml");
        std::ofstream(p, std::ios::binary) << skin_file_text(false);
        return p;
    }();
    static const std::string declared = [] {
        const std::string p = temp_file("skin_1251.xml");
        std::ofstream(p, std::ios::binary) << skin_file_text(true);
        return p;
    }();
    return windows_1251 ? declared : plain;
}

Counts walk(const pugi::xml_node& node) {
    Counts c;
    // Visits nodes in document order without recursion: down to the first child if there is one,
    // otherwise on to the next sibling. The start node itself is not counted, and without children
    // the loop does not run.
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_element) {
            ++c.elements;
            for (pugi::xml_attribute a : n.attributes()) {
                // Uses each value so that the walk cannot be optimised away.
                benchmark::DoNotOptimize(a.value());
                ++c.attributes;
            }
        }
        benchmark::DoNotOptimize(n.value());
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs until a node has a next sibling or the start is reached. For a containing b,
        // followed by c, it goes from b up to a and on to c; from c it reaches the start and the
        // walk ends.
        while (n && !n.next_sibling() && n != node)
            n = n.parent();
        if (!n || n == node)
            break;
        n = n.next_sibling();
    }
    return c;
}

Counts pugixml_counts(const std::string& file) {
    pugi::xml_document doc;
    doc.load_file(file.c_str());
    return walk(doc);
}

// Only start events count, so end tags and text add nothing. A file that does not open gives zero
// totals, which cannot equal pugixml's for a file it has loaded.
Counts parser_counts(const std::string& file) {
    Sexy::XMLParser parser;
    Counts c;
    if (!parser.OpenFile(file))
        return c;
    Sexy::XMLElement e;
    while (parser.NextElement(&e))
        if (e.mType == Sexy::XMLElement::TYPE_START) {
            ++c.elements;
            c.attributes += long(e.mAttributes.size());
        }
    return c;
}

// Adds up each node and, by recursion, its children. The depth follows the nesting of the file,
// which is three levels in the generated ones.
Counts document_counts(const tarvo::popcap::xml::NodeList& nodes) {
    Counts c;
    for (const auto& n : nodes) {
        ++c.elements;
        c.attributes += long(n->attributes.size());
        const Counts sub = document_counts(n->children);
        c.elements += sub.elements;
        c.attributes += sub.attributes;
    }
    return c;
}

// The files of the rows.
enum class Row { resources, skin, skin_1251 };

const std::string& row_file(Row row) {
    switch (row) {
    case Row::skin:
        return skin_file(false);
    case Row::skin_1251:
        return skin_file(true);
    default:
        return resources_file();
    }
}

void parser_ours(benchmark::State& state, Row row) {
    const std::string& file = row_file(row);
    // Runs on each call of the function but outside the state loop, so it is not timed.
    if (!(parser_counts(file) == pugixml_counts(file))) {
        state.SkipWithError("the pull parser saw other elements than pugixml");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(parser_counts(file));
}

void parser_pugixml(benchmark::State& state, Row row) {
    const std::string& file = row_file(row);
    for (auto _ : state)
        benchmark::DoNotOptimize(pugixml_counts(file));
}

void document_ours(benchmark::State& state, Row row) {
    const std::string& file = row_file(row);
    {
        // The inner block frees this checked document before timing starts.
        tarvo::popcap::xml::Document doc;
        if (!doc.load(file) || !doc.load_error().empty() ||
            !(document_counts(doc) == pugixml_counts(file))) {
            state.SkipWithError("the document holds other elements than pugixml's");
            return;
        }
    }
    for (auto _ : state) {
        // Built and destroyed in each iteration, so the time includes freeing the tree;
        // document_pugixml does the same.
        tarvo::popcap::xml::Document doc;
        doc.load(file);
        const std::size_t top = doc.size();
        benchmark::DoNotOptimize(top);
    }
}

void document_pugixml(benchmark::State& state, Row row) {
    const std::string& file = row_file(row);
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_file(file.c_str());
        benchmark::DoNotOptimize(doc.first_child());
    }
}

// Names: <row>/ours and <row>/<reference>; scripts/bench.sh divides ours by each reference.
void register_rows() {
    const std::pair<const char*, Row> files[] = {
        {"", Row::resources}, {"_skin", Row::skin}, {"_skin_1251", Row::skin_1251}};
    const std::pair<const char*, void (*)(benchmark::State&, Row)> sides[] = {
        {"xml_pull_parser%s/ours", parser_ours},
        {"xml_pull_parser%s/pugixml", parser_pugixml},
        {"xml_document_load%s/ours", document_ours},
        {"xml_document_load%s/pugixml", document_pugixml}};
    for (const auto& [pattern, function] : sides)
        for (const auto& [suffix, row] : files) {
            // The suffix replaces %s, giving names such as "xml_pull_parser_skin_1251/ours". The
            // longest has 35 characters, well within the buffer, and the library keeps its own
            // copy of the name.
            char name[80];
            std::snprintf(name, sizeof name, pattern, suffix);
            benchmark::RegisterBenchmark(name, function, row)->Unit(benchmark::kMillisecond);
        }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before RunSpecifiedBenchmarks, which runs only what has been registered by then.
    register_rows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // temp_file only builds a path, so no file "x" is created; its parent is the shared directory.
    // This comes last because the rows read their files from there.
    std::filesystem::remove_all(std::filesystem::path(temp_file("x")).parent_path());
}
