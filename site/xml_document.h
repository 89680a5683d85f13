// The site outline: a small, forgiving XML reader and its element tree.
//
// The reader makes one pass, validates nothing and never fails: any text gives a
// tree, possibly empty or oddly shaped. References (DecodeReferences) are decoded in
// attribute values and in text; tag names, attribute names and attributeText keep them.
#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <string_view>

#include "platform/cstring.h"
#include "platform/object.h"
#include "platform/string_map.h"

class CXmlElement : public CObject {
public:
    using ChildList = std::list<std::unique_ptr<CXmlElement>>;

    CXmlElement() = default;
    // Frees the subtree without recursion, so a deeply nested outline cannot
    // exhaust the stack.
    ~CXmlElement() override;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The attribute's value, or empty text; names are case-sensitive.
    // Inline, like the walk below, so the host can read a tree the library built.
    CString GetAttribute(const char16_t* name) const {
        CString value;
        attributeMap.Lookup(CString(name), value);
        return value;
    }

    CString tagName;        // as written, case kept
    CString attributeText;  // the tag's text after the name, trimmed
    ChildList childElements;
    CMapStringToString attributeMap;
    CXmlElement* parentElement = nullptr;
    // Where GetNextChild goes on; childElements.end() when no walk is under way.
    ChildList::iterator childCursor = childElements.end();
    CString innerText;  // the last run of character data before a tag, trimmed, decoded
};

class CXmlDocument {
public:
    CXmlDocument() = default;
    virtual ~CXmlDocument() = default;
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Clears the document and parses text (null counts as empty) into it.
    // The first element becomes the root; top-level elements after it become
    // its children; a closing tag returns to the parent whatever its name.
    // Invalidates every pointer into the previous tree. Always returns 1.
    int Load(const char16_t* text);

    // Makes the document empty: a root without name, attributes or children.
    void Clear();

    // Starts a walk over element's children: the first child, or null.
    // One walk per element at a time; walks over different elements are independent.
    CXmlElement* GetFirstChild(CXmlElement* element) {
        element->childCursor = element->childElements.begin();
        return GetNextChild(element);
    }
    // The next child of the walk GetFirstChild began, or null at its end.
    CXmlElement* GetNextChild(CXmlElement* element) {
        if (element->childCursor == element->childElements.end()) return nullptr;
        return (element->childCursor++)->get();
    }

    CString sourceText;  // the last text given to Load
    CXmlElement rootElement;
    CXmlElement* currentElement = &rootElement;  // where the reader is; the root otherwise

private:
    void OpenElement(std::u16string_view content);
};
