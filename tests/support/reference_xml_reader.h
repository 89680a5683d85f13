// The outline reader as it was first written, kept as the reference the fast reader is held to:
// character by character through a tag buffer and a character data buffer, every element with
// its own texts and map. Same rules; the differential tests and fuzzer compare both trees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/string_map.h"
#include "site/xml_document.h"

struct ReferenceXmlElement {
    ReferenceXmlElement() = default;
    ~ReferenceXmlElement();  // without recursion, as deep texts are fuzzed
    ReferenceXmlElement(const ReferenceXmlElement&) = delete;
    ReferenceXmlElement& operator=(const ReferenceXmlElement&) = delete;

    CString tagName;
    CString attributeText;
    std::vector<std::unique_ptr<ReferenceXmlElement>> children;
    CMapStringToString attributes;
    ReferenceXmlElement* parent = nullptr;
    CString innerText;
};

struct ReferenceXmlDocument {
    void Load(std::u16string_view text);

    CString sourceText;
    ReferenceXmlElement root;
    ReferenceXmlElement* current = &root;
};

// Empty when document holds the same tree as reference (names, attribute texts, attributes in
// their iteration order, text, children, parents, the element the reader stopped in and the
// source text); otherwise where and how the first difference shows.
std::string TreeDifference(CXmlDocument& document, const ReferenceXmlDocument& reference);
