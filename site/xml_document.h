// The site outline: a small, forgiving XML reader and its element tree.
#pragma once

#include <list>
#include <memory>

#include "platform/cstring.h"
#include "platform/object.h"
#include "platform/string_map.h"

class CXmlElement : public CObject {
public:
    CXmlElement() = default;
    ~CXmlElement() override = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The attribute's value, or empty text; names are case-sensitive.
    CString GetAttribute(const char16_t* name) const;

    CString tagName;
    CString attributeText;
    std::list<std::unique_ptr<CXmlElement>> childElements;
    CMapStringToString attributeMap;
    CXmlElement* parentElement = nullptr;
    // Where GetNextChild goes on; childElements.end() when no walk is under way.
    std::list<std::unique_ptr<CXmlElement>>::iterator childCursor = childElements.end();
    CString innerText;
};

class CXmlDocument {
public:
    CXmlDocument();
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Clears the document and parses text into it; never fails, returns 1.
    int Load(const char16_t* text);
    void Clear();
    CXmlElement* GetFirstChild(CXmlElement* element);
    CXmlElement* GetNextChild(CXmlElement* element);

    CString sourceText;
    CXmlElement rootElement;
    CXmlElement* currentElement = &rootElement;
};
