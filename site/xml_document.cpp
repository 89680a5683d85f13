#include "site/xml_document.h"

#include "site/xml_references.h"
#include "site/xml_tag.h"

namespace {

// A text buffer that starts with room for 4096 units and doubles its room when full.
class Accumulator {
public:
    Accumulator() { text_.Preallocate(room_); }
    void Append(char16_t ch) {
        if (text_.GetLength() == room_) {
            room_ *= 2;
            text_.Preallocate(room_);
        }
        text_ += ch;
    }
    std::u16string_view view() const { return text_.view(); }
    void Empty() { text_.Empty(); }

private:
    int room_ = 4096;
    CString text_;
};

}  // namespace

// The first element names the root; every later one becomes the current element's last child.
void CXmlDocument::OpenElement(std::u16string_view content) {
    size_t space = content.find(u' ');
    std::u16string_view attributes;
    if (space != content.npos) attributes = TrimmedView(content.substr(space + 1));
    CXmlElement* element = &rootElement;
    if (!rootElement.tagName.IsEmpty()) {
        auto child = std::make_unique<CXmlElement>();
        child->parentElement = currentElement;
        element = child.get();
        currentElement->childElements.push_back(std::move(child));
        currentElement = element;
    }
    element->tagName = CString(content.substr(0, space));
    element->attributeText = CString(attributes);
    ParseAttributes(attributes, element->attributeMap);
}

CXmlElement::~CXmlElement() {
    // Each child hands its children to this list before it goes, so no destructor recurses.
    while (!childElements.empty()) {
        if (CXmlElement* first = childElements.front().get())
            childElements.splice(childElements.end(), first->childElements);
        childElements.pop_front();
    }
}

void CXmlDocument::Clear() {
    rootElement.childElements.clear();
    rootElement.tagName.Empty();
    rootElement.attributeText.Empty();
    rootElement.innerText.Empty();
    // Left alone, a second Load would show the first root's attributes.
    rootElement.attributeMap.RemoveAll();
    rootElement.parentElement = nullptr;
    rootElement.childCursor = rootElement.childElements.end();
    currentElement = &rootElement;
}

int CXmlDocument::Load(const char16_t* text) {
    Clear();
    sourceText = text;

    Accumulator tag;
    Accumulator data;
    bool insideTag = false;
    std::u16string content;  // kept across tags, so its room is reused
    for (char16_t ch : sourceText.view()) {
        if (ch == u'<') {
            tag.Append(ch);
            // Trimmed before decoding, so a space written as "&#32;" stays.
            currentElement->innerText = DecodeReferences(TrimmedView(data.view()));
            data.Empty();
            insideTag = true;
        } else if (ch == u'>') {
            tag.Append(ch);
            TagKind kind = ClassifyTag(tag.view(), content);
            tag.Empty();
            insideTag = false;
            if (kind == TagKind::Ignored) continue;
            if (kind == TagKind::Open || kind == TagKind::SelfClosing) OpenElement(content);
            if (kind == TagKind::Closing || kind == TagKind::SelfClosing) {
                if (currentElement->parentElement) currentElement = currentElement->parentElement;
            }
        } else if (insideTag) {
            tag.Append(ch);
        } else {
            data.Append(ch);
        }
    }
    return 1;
}
