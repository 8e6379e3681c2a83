// XML reading against pugixml on the same 5 MB file: the pull parser to the end against
// pugixml's load plus a walk over every node and attribute, and the document load against
// pugixml's load_file. Both sides count the elements and attributes they saw.
#include "base/xml/XmlDocument.h"
#include "platform/sexy/xml/XMLParser.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

struct Counts {
    long elements = 0, attributes = 0;
    bool operator==(const Counts& o) const {
        return elements == o.elements && attributes == o.attributes;
    }
};

// A resource-like file: groups of items with a few attributes each, some text and entities.
const std::string& bench_file() {
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("tarvo_bench_xml_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir);
        const std::string p = (dir / "big.xml").string();
        std::ofstream out(p, std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<resources>\n";
        std::size_t size = 0;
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
        return p;
    }();
    return path;
}

Counts walk(const pugi::xml_node& node) {
    Counts c;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_element) {
            ++c.elements;
            for (pugi::xml_attribute a : n.attributes()) {
                benchmark::DoNotOptimize(a.value());
                ++c.attributes;
            }
        }
        benchmark::DoNotOptimize(n.value());
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != node)
            n = n.parent();
        if (!n || n == node)
            break;
        n = n.next_sibling();
    }
    return c;
}

Counts pugixml_counts() {
    pugi::xml_document doc;
    doc.load_file(bench_file().c_str());
    return walk(doc);
}

Counts parser_counts() {
    Sexy::XMLParser parser;
    Counts c;
    if (!parser.OpenFile(bench_file()))
        return c;
    Sexy::XMLElement e;
    while (parser.NextElement(&e))
        if (e.mType == Sexy::XMLElement::TYPE_START) {
            ++c.elements;
            c.attributes += long(e.mAttributeList.size());
        }
    return c;
}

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

void parser_ours(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parser_counts());
    if (!(parser_counts() == pugixml_counts()))
        state.SkipWithError("the pull parser saw other elements than pugixml");
}

void parser_pugixml(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pugixml_counts());
}

void document_ours(benchmark::State& state) {
    for (auto _ : state) {
        tarvo::popcap::xml::Document doc;
        doc.load(bench_file());
        const std::size_t top = doc.size();
        benchmark::DoNotOptimize(top);
    }
    tarvo::popcap::xml::Document doc;
    if (!doc.load(bench_file()) || !doc.load_error().empty() ||
        !(document_counts(doc) == pugixml_counts()))
        state.SkipWithError("the document holds other elements than pugixml's");
}

void document_pugixml(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_file(bench_file().c_str());
        benchmark::DoNotOptimize(doc.first_child());
    }
}

// Names: <row>/ours and <row>/<reference>; scripts/bench.sh divides ours by each reference.
BENCHMARK(parser_ours)->Name("xml_pull_parser/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(parser_pugixml)->Name("xml_pull_parser/pugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(document_ours)->Name("xml_document_load/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(document_pugixml)->Name("xml_document_load/pugixml")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string& file = bench_file();
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
