// The texts and attribute maps of the outline's tree. Both only look into the storage of the
// document that read them (its copy of the source text and the texts it decoded), so they are
// valid until that document's next Load or Clear, like the elements that hold them.
//
// Header-only: the host reads a tree the library built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/cstring.h"
#include "platform/string_map.h"

// A text of the tree, read as CString's constant operations read one. It converts to CString
// (a copy) and to std::u16string_view.
class CXmlText {
public:
    CXmlText() = default;
    explicit CXmlText(std::u16string_view text)
        : data_(text.data() ? text.data() : u""), size_(text.size()) {}

    std::u16string_view view() const { return {data_, size_}; }
    operator std::u16string_view() const { return view(); }
    operator CString() const { return CString(view()); }

    bool IsEmpty() const { return size_ == 0; }
    int GetLength() const { return static_cast<int>(size_); }
    char16_t GetAt(int index) const { return data_[index]; }
    std::string ToUtf8() const { return ::ToUtf8(view()); }
    int Compare(std::u16string_view other) const {
        const int order = view().compare(other);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    int CompareNoCase(std::u16string_view other) const { return ::CompareNoCase(view(), other); }

    friend bool operator==(const CXmlText& a, std::u16string_view b) { return a.view() == b; }

private:
    const char16_t* data_ = u"";
    size_t size_ = 0;
};

// An element's attributes: name to value, names case-sensitive, a repeated name holding the
// last value. Read as the host library's text map is read (Lookup, and GetStartPosition and
// GetNextAssoc in that map's order: CMapStringToString's buckets, in each the name set last
// first).
class CXmlAttributes {
public:
    struct Entry {
        CXmlText key;
        CXmlText value;
    };

    int GetCount() const { return static_cast<int>(count_); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return count_ == 0; }

    // The value of key, or null.
    const CXmlText* Find(std::u16string_view key) const {
        for (size_t i = 0; i < count_; ++i)
            if (entries_[i].key == key) return &entries_[i].value;
        return nullptr;
    }
    bool Lookup(std::u16string_view key, CString& value) const {
        const CXmlText* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    bool Lookup(const CString& key, CString& value) const { return Lookup(key.view(), value); }

    // Walk: POSITION pos = map.GetStartPosition(); while (pos) map.GetNextAssoc(pos, k, v);
    POSITION GetStartPosition() const { return count_ ? Position(0) : nullptr; }
    void GetNextAssoc(POSITION& position, CString& key, CString& value) const {
        const size_t rank = reinterpret_cast<uintptr_t>(position) - 1;
        const Entry& entry = entries_[mapOrder_ ? rank : Ranked(rank)];
        key = entry.key;
        value = entry.value;
        position = rank + 1 < count_ ? Position(rank + 1) : nullptr;
    }

    // A map of at most this many entries keeps them in the order their names were first set
    // and works out the map's order when it is walked; a larger one holds them in that order.
    static constexpr size_t kSetOrderMost = 8;

    // The host library map's bucket of a name.
    static unsigned BucketOf(std::u16string_view key) {
        uint32_t hash = 0;
        for (char16_t unit : key) hash = (hash << 5) + hash + unit;
        return hash % CMapStringToString::kBucketCount;
    }

private:
    friend class CXmlDocument;
    static POSITION Position(size_t rank) { return reinterpret_cast<POSITION>(rank + 1); }

    // The entry at rank in the map's order, of entries held in the order set.
    size_t Ranked(size_t rank) const {
        unsigned bucket[kSetOrderMost];
        for (size_t i = 0; i < count_; ++i) bucket[i] = BucketOf(entries_[i].key);
        for (size_t i = 0; i < count_; ++i) {
            size_t before = 0;
            for (size_t j = 0; j < count_; ++j)
                before += bucket[j] < bucket[i] || (bucket[j] == bucket[i] && j > i);
            if (before == rank) return i;
        }
        return 0;
    }

    const Entry* entries_ = nullptr;
    size_t count_ = 0;
    bool mapOrder_ = false;  // entries_ in the map's order, not in the order set
};
