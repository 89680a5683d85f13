// The outline reader on a 20 MB outline, beside a DOM parse of the same text by pugixml.
// Bytes processed are characters of the text (all ASCII), so the MB/s figures compare directly.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "site/xml_document.h"

namespace {

const std::string& Outline() {
    static const std::string text = [] {
        constexpr size_t kSize = 20u << 20;
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<site>\r\n";
        xml.reserve(kSize + 4096);
        for (int folder = 0, page = 0; xml.size() < kSize; ++folder) {
            xml += "  <folder name=\"Folder " + std::to_string(folder) + "\">\r\n";
            for (int i = 0; i < 50; ++i, ++page) {
                std::string name = "Page " + std::to_string(page);
                xml += "    <page name=\"" + name + "\" url=\"./pages/" + name + ".html\"/>\r\n";
            }
            xml += "  </folder>\r\n";
        }
        return xml + "</site>\r\n";
    }();
    return text;
}

const std::u16string& OutlineUtf16() {
    static const std::u16string text(Outline().begin(), Outline().end());
    return text;
}

void BM_OutlineReaderLoad(benchmark::State& state) {
    const std::u16string& text = OutlineUtf16();
    for (auto _ : state) {
        CXmlDocument document;
        document.Load(text.c_str());
        benchmark::DoNotOptimize(document.rootElement.childElements.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OutlineReaderLoad)->Unit(benchmark::kMillisecond);

// pugixml in its own form: UTF-8, parsed in a copy of the buffer.
void BM_PugixmlDomUtf8(benchmark::State& state) {
    const std::string& text = Outline();
    for (auto _ : state) {
        pugi::xml_document document;
        auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                           pugi::encoding_utf8);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlDomUtf8)->Unit(benchmark::kMillisecond);

// pugixml given the same UTF-16 text the reader gets.
void BM_PugixmlDomUtf16(benchmark::State& state) {
    const std::u16string& text = OutlineUtf16();
    for (auto _ : state) {
        pugi::xml_document document;
        auto result = document.load_buffer(text.data(), text.size() * 2, pugi::parse_default,
                                           pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlDomUtf16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
