#include "site/xml_document.h"

CString CXmlElement::GetAttribute(const char16_t* name) const {
    CString value;
    attributeMap.Lookup(CString(name), value);
    return value;
}

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear() {
    rootElement.childElements.clear();
    rootElement.tagName.Empty();
    rootElement.attributeText.Empty();
    rootElement.innerText.Empty();
    rootElement.attributeMap.RemoveAll();
    rootElement.parentElement = nullptr;
    rootElement.childCursor = rootElement.childElements.end();
    currentElement = &rootElement;
}

// The reader itself comes with the site-outline work; until then a text leaves the document empty.
int CXmlDocument::Load(const char16_t* text) {
    Clear();
    sourceText = text;
    return 1;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* element) {
    if (element->childElements.empty()) {
        element->childCursor = element->childElements.end();
        return nullptr;
    }
    element->childCursor = std::next(element->childElements.begin());
    return element->childElements.front().get();
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* element) {
    if (element->childCursor == element->childElements.end()) return nullptr;
    return (element->childCursor++)->get();
}
