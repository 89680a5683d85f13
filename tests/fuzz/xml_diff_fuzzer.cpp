// Any text gives the reader the same tree as the straightforward reader it replaced
// (tests/support/reference_xml_reader.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "site/xml_document.h"
#include "tests/support/reference_xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One unit per byte keeps "<", ">", "/", "=", "&" and quotes frequent; bytes from 0x80 stand
    // for units the rules treat apart (white space beyond ASCII, surrogates, the mark).
    static constexpr char16_t kWide[16] = {0x00A0, 0x1680, 0x2000, 0x2028, 0x2029, 0x3000,
                                           0xFEFF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x00E9,
                                           0x0085, 0xFFFE, 0x200B, 0x4E2D};
    std::u16string text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text += data[i] < 0x80 ? static_cast<char16_t>(data[i]) : kWide[data[i] & 15];
    // The reader stops at a NUL; so does the text the reference is given.
    text = text.substr(0, text.find(u'\0'));

    CXmlDocument document;
    document.Load(text.c_str());
    ReferenceXmlDocument reference;
    reference.Load(text);
    const std::string difference = TreeDifference(document, reference);
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
