#include "site/xml_document.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/unit_search.h"
#include "site/xml_references.h"
#include "site/xml_storage.h"
#include "site/xml_tag.h"

class CXmlDocument::Storage : public XmlStorage {
public:
    using XmlStorage::XmlStorage;

    // text as a text of the tree: a copy in the storage.
    CXmlText Copy(std::u16string_view text) {
        char16_t* room = Room<char16_t>(text.size());
        text.copy(room, text.size());
        return CXmlText(std::u16string_view(room, text.size()));
    }
    // text with its references decoded, written into the storage.
    CXmlText Decoded(std::u16string_view text) {
        char16_t* room = Room<char16_t>(text.size());
        const size_t size = DecodeReferencesInto(text, room);
        GiveBack(room + size);
        return CXmlText(std::u16string_view(room, size));
    }
};

namespace {

// The content of a tag whose buffer is [open, close] ("<" ... ">") without another "<" in it:
// what ClassifyTag gives for such a buffer, as a part of the text.
TagKind PlainTag(const char16_t* open, const char16_t* close, std::u16string_view& content) {
    const char16_t* first = open + 1;
    if (first == close) {
        content = {};
        return TagKind::Open;
    }
    if (*first == u'!' || *first == u'?') return TagKind::Ignored;
    const bool closing = *first == u'/';
    const bool selfClosing = close[-1] == u'/';
    const char16_t* start = closing ? first + 1 : first;
    const char16_t* end = close;
    if (selfClosing && end > start) --end;  // the "/" before ">"
    content = std::u16string_view(start, static_cast<size_t>(end - start));
    return selfClosing ? TagKind::SelfClosing : closing ? TagKind::Closing : TagKind::Open;
}

}  // namespace

// One pass over the document's copy of the text. Every text of the tree is a part of that copy
// unless it had to change (references decoded, character data around a stray ">", the content
// of a tag with a stray "<"); those are written into the storage.
class CXmlDocument::Reader {
public:
    Reader(CXmlDocument& document, std::u16string_view text)
        : document_(document),
          storage_(*document.storage_),
          begin_(text.data()),
          end_(text.data() + text.size()) {}

    void Run() {
        const char16_t* at = begin_;
        const char16_t* data = at;  // where the current run of character data began
        for (;;) {
            const char16_t* mark = Next(at);
            if (mark == end_) return;  // what is left is dropped
            if (*mark == u'>') {
                // A ">" outside a tag is a tag of its own, with nothing in it; the character
                // data goes on around it.
                interrupted_.append(data, mark);
                interrupting_ = true;
                Act(TagKind::Open, {});
                at = data = mark + 1;
                continue;
            }
            SetText(std::u16string_view(data, static_cast<size_t>(mark - data)));
            const char16_t* close = Next(mark + 1);
            if (close == end_) return;
            if (*close == u'>') {
                std::u16string_view content;
                Act(PlainTag(mark, close, content), content);
            } else {
                // Each "<" inside a tag sets the text of the current element to what the
                // character data holds by then: nothing.
                while (*close == u'<') {
                    document_.currentElement->innerText = CXmlText();
                    close = Next(close + 1);
                    if (close == end_) return;
                }
                const TagKind kind = ClassifyTag(
                    std::u16string_view(mark, static_cast<size_t>(close - mark + 1)), content_);
                if (kind != TagKind::Ignored) Act(kind, storage_.Copy(content_).view());
            }
            at = data = close + 1;
        }
    }

private:
    // The next "<" or ">" from `from` on.
    const char16_t* Next(const char16_t* from) { return FindEither(from, end_, u'<', u'>'); }

    // part (of the copy or the storage) with its references decoded: part itself when it
    // has none.
    CXmlText Decoded(std::u16string_view part) {
        if (FindUnit(part.data(), part.data() + part.size(), u'&') == part.data() + part.size())
            return CXmlText(part);
        return storage_.Decoded(part);
    }

    // The character data before a "<" becomes the current element's text.
    void SetText(std::u16string_view run) {
        CXmlText& text = document_.currentElement->innerText;
        if (!interrupting_) {
            // Trimmed before decoding, so a space written as "&#32;" stays.
            const std::u16string_view trimmed = TrimmedView(run);
            text = trimmed.empty() ? CXmlText() : Decoded(trimmed);
            return;
        }
        interrupted_.append(run);
        interrupting_ = false;
        const std::u16string_view trimmed = TrimmedView(interrupted_);
        text = Decoded(storage_.Copy(trimmed).view());
        interrupted_.clear();
    }

    void Act(TagKind kind, std::u16string_view content) {
        if (kind == TagKind::Ignored) return;
        if (kind == TagKind::Open || kind == TagKind::SelfClosing) Open(content);
        if (kind == TagKind::Closing || kind == TagKind::SelfClosing) {
            if (CXmlElement* parent = document_.currentElement->parentElement)
                document_.currentElement = parent;
        }
    }

    // The first element names the root; every later one becomes the current element's last
    // child. content lies in the copy or the storage.
    void Open(std::u16string_view content) {
        const char16_t* space = FindUnit(content.data(), content.data() + content.size(), u' ');
        const size_t nameSize = static_cast<size_t>(space - content.data());
        std::u16string_view attributes;
        if (nameSize < content.size()) attributes = TrimmedView(content.substr(nameSize + 1));
        CXmlElement* element = &document_.rootElement;
        if (!element->tagName.IsEmpty()) {
            element = storage_.Make<CXmlElement>();
            CXmlElement* parent = document_.currentElement;
            element->parentElement = parent;
            CXmlElement::ChildList& children = parent->childElements;
            (children.last_ ? children.last_->nextSibling_ : children.first_) = element;
            children.last_ = element;
            ++children.size_;
            document_.currentElement = element;
        }
        element->tagName = CXmlText(content.substr(0, nameSize));
        element->attributeText = CXmlText(attributes);
        if (!attributes.empty()) SetAttributes(element->attributeMap, attributes);
    }

    // The attributes of the text set into map one by one, as into the host library's map: a
    // name set again keeps its place and takes the new value, a new name goes first in its
    // bucket. The map holds something already only for a root opened twice.
    void SetAttributes(CXmlAttributes& map, std::u16string_view text) {
        SplitAttributes(text, pairs_);
        if (pairs_.empty()) return;
        if (map.IsEmpty() && pairs_.size() <= CXmlAttributes::kSetOrderMost) return SetFew(map);
        // The entries held, oldest first within each bucket: as held, when they are in the
        // order set; turned round, when in the map's order (each bucket newest first).
        set_.clear();
        for (size_t i = 0; i < map.count_; ++i) set_.push_back(map.entries_[i]);
        if (map.mapOrder_) std::reverse(set_.begin(), set_.end());
        const bool large = set_.size() + pairs_.size() > CXmlAttributes::kSetOrderMost;
        index_.clear();
        if (large)
            for (size_t i = 0; i < set_.size(); ++i) index_.emplace(set_[i].key.view(), i);
        for (const RawAttribute& pair : pairs_) {
            size_t found = set_.size();
            if (large) {
                auto it = index_.find(pair.name);
                if (it != index_.end()) found = it->second;
            } else {
                for (size_t i = 0; i < set_.size() && found == set_.size(); ++i)
                    if (set_[i].key == pair.name) found = i;
            }
            if (found < set_.size()) {
                set_[found].value = Value(pair);
                continue;
            }
            if (large) index_.emplace(pair.name, set_.size());
            set_.push_back({CXmlText(pair.name), Value(pair)});
        }
        const bool mapOrder = set_.size() > CXmlAttributes::kSetOrderMost;
        if (mapOrder) {
            // Newest first, then bucket by bucket.
            std::reverse(set_.begin(), set_.end());
            std::stable_sort(set_.begin(), set_.end(), [](const auto& a, const auto& b) {
                return CXmlAttributes::BucketOf(a.key) < CXmlAttributes::BucketOf(b.key);
            });
        }
        Store(map, set_.data(), set_.size(), mapOrder);
    }

    // SetAttributes for an element's first few attributes: kept in the order set.
    void SetFew(CXmlAttributes& map) {
        CXmlAttributes::Entry few[CXmlAttributes::kSetOrderMost];
        size_t count = 0;
        for (const RawAttribute& pair : pairs_) {
            size_t k = 0;
            while (k < count && few[k].key != pair.name) ++k;
            if (k == count) few[count++].key = CXmlText(pair.name);
            few[k].value = Value(pair);
        }
        Store(map, few, count, false);
    }

    CXmlText Value(const RawAttribute& pair) {
        return pair.hasReference ? storage_.Decoded(pair.value) : CXmlText(pair.value);
    }

    void Store(CXmlAttributes& map, const CXmlAttributes::Entry* entries, size_t count,
               bool mapOrder) {
        auto* room = storage_.Room<CXmlAttributes::Entry>(count);
        for (size_t i = 0; i < count; ++i) new (room + i) CXmlAttributes::Entry(entries[i]);
        map.entries_ = room;
        map.count_ = count;
        map.mapOrder_ = mapOrder;
    }

    CXmlDocument& document_;
    Storage& storage_;
    const char16_t* begin_;
    const char16_t* end_;
    std::u16string interrupted_;  // character data before the ">"s met in it so far
    bool interrupting_ = false;
    std::u16string content_;
    std::vector<RawAttribute> pairs_;
    std::vector<CXmlAttributes::Entry> set_;
    std::unordered_map<std::u16string_view, size_t> index_;
};

CXmlDocument::CXmlDocument() = default;

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear() {
    CXmlElement& root = rootElement;
    root.tagName = root.attributeText = root.innerText = CXmlText();
    // Left alone, a second Load would show the first root's attributes.
    root.attributeMap = CXmlAttributes();
    root.childElements = CXmlElement::ChildList();
    root.parentElement = root.childCursor = root.nextSibling_ = nullptr;
    currentElement = &rootElement;
    sourceText = CXmlText();
    storage_.reset();  // the whole tree at once
}

int CXmlDocument::Load(const char16_t* text) {
    Clear();
    const size_t length = text ? TerminatedLength(text) : 0;
    // Room for the copy and, as a guess, the tree of an ordinary outline of that length.
    storage_ = std::make_unique<Storage>(length * 5 + 1024);
    char16_t* copy = storage_->Room<char16_t>(length);
    if (length) std::memcpy(copy, text, length * sizeof(char16_t));
    sourceText = CXmlText(std::u16string_view(copy, length));
    Reader(*this, sourceText.view()).Run();
    return 1;
}
