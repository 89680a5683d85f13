// The site outline: a small, forgiving XML reader and its element tree.
//
// The reader makes one pass, validates nothing and never fails: any text gives a
// tree, possibly empty or oddly shaped. References (DecodeReferencesInto) are decoded in
// attribute values and in text; tag names, attribute names and attributeText keep them.
//
// The document holds the whole tree: its elements, a copy of the text and the texts it
// decoded live in storage it takes in a few large blocks and gives back at once, on the next
// Load, Clear or its destruction. Every pointer into the tree and every text of it (CXmlText)
// is valid until then.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/cstring.h"
#include "platform/object.h"
#include "site/xml_text.h"

class CXmlElement : public CObject {
public:
    // The children in document order, as a range of CXmlElement*.
    class ChildList {
    public:
        class iterator {
        public:
            using value_type = CXmlElement*;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            explicit iterator(CXmlElement* element) : element_(element) {}
            CXmlElement* operator*() const { return element_; }
            CXmlElement* operator->() const { return element_; }
            iterator& operator++();
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(iterator, iterator) = default;

        private:
            CXmlElement* element_ = nullptr;
        };

        iterator begin() const { return iterator(first_); }
        iterator end() const { return iterator(); }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        CXmlElement* front() const { return first_; }
        CXmlElement* back() const { return last_; }

    private:
        friend class CXmlDocument;
        CXmlElement* first_ = nullptr;
        CXmlElement* last_ = nullptr;
        size_t size_ = 0;
    };

    CXmlElement() = default;
    ~CXmlElement() override = default;  // the document frees its elements all at once
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The attribute's value, or empty text; names are case-sensitive.
    CString GetAttribute(const char16_t* name) const {
        const CXmlText* value = attributeMap.Find(name ? name : u"");
        return value ? CString(*value) : CString();
    }

    CXmlText tagName;        // as written, case kept
    CXmlText attributeText;  // the tag's text after the name, trimmed
    ChildList childElements;
    CXmlAttributes attributeMap;
    CXmlElement* parentElement = nullptr;
    // The child GetNextChild gives next; null when no walk is under way or it has ended.
    CXmlElement* childCursor = nullptr;
    CXmlText innerText;  // the last run of character data before a tag, trimmed, decoded

private:
    friend class CXmlDocument;
    CXmlElement* nextSibling_ = nullptr;
};

inline CXmlElement::ChildList::iterator& CXmlElement::ChildList::iterator::operator++() {
    element_ = element_->nextSibling_;
    return *this;
}

class CXmlDocument {
public:
    CXmlDocument();
    virtual ~CXmlDocument();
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
        element->childCursor = element->childElements.front();
        return GetNextChild(element);
    }
    // The next child of the walk GetFirstChild began, or null at its end.
    CXmlElement* GetNextChild(CXmlElement* element) {
        CXmlElement* child = element->childCursor;
        if (child) element->childCursor = child->nextSibling_;
        return child;
    }

    CXmlText sourceText;  // the last text given to Load
    CXmlElement rootElement;
    CXmlElement* currentElement = &rootElement;  // where the reader is; the root otherwise

private:
    class Reader;
    class Storage;
    std::unique_ptr<Storage> storage_;
};
