// The outline reader on a 20 MB outline, beside a DOM parse of the same text by pugixml, as
// UTF-8 (its own form) and as the UTF-16 the reader gets. Each side builds its tree and frees
// it again. Bytes processed are characters of the text (all ASCII), so the MB/s figures compare
// directly.
#include <pugixml.hpp>
#include <string>

#include "site/xml_document.h"
#include "support/side_by_side.h"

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

void Ours() {
    CXmlDocument document;
    document.Load(OutlineUtf16().c_str());
    benchmark::DoNotOptimize(document.rootElement.childElements.size());
}

void Pugixml(const void* data, size_t bytes, pugi::xml_encoding encoding) {
    pugi::xml_document document;
    auto result = document.load_buffer(data, bytes, pugi::parse_default, encoding);
    benchmark::DoNotOptimize(result.status);
}

void BM_OutlineLoad(benchmark::State& state) {
    const std::string& utf8 = Outline();
    const std::u16string& utf16 = OutlineUtf16();
    side_by_side::Sides(
        state, {{"ours", Ours},
                {"pugixml/utf16",
                 [&] { Pugixml(utf16.data(), utf16.size() * 2, pugi::encoding_utf16_le); }},
                {"pugixml/utf8", [&] { Pugixml(utf8.data(), utf8.size(), pugi::encoding_utf8); }}});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf16.size()));
}
BENCHMARK(BM_OutlineLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return side_by_side::Main(argc, argv, [] {
        side_by_side::CompareTimes("outline Load, 20 M characters", "ours", "pugixml/utf16",
                                   "pugixml DOM, UTF-16", 1.0);
        side_by_side::CompareTimes("outline Load, 20 M characters", "ours", "pugixml/utf8",
                                   "pugixml DOM, UTF-8", 2.0);
    });
}
