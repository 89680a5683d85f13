// CMapStringToString: a text-to-text map with the host library's iteration order.
//
// Entries live in 17 buckets; a key's bucket is its hash (h = h * 33 + unit over
// its UTF-16 units, 32-bit wrap) modulo 17, and a new key goes to the front of
// its bucket's chain. Iteration visits bucket 0 first, each chain front to back,
// so a stored map is byte-identical to one the host itself writes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cstring.h"

class CArchive;

using POSITION = const void*;

class CMapStringToString {
public:
    static constexpr unsigned kBucketCount = 17;

    int GetCount() const { return count_; }
    int GetSize() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // Adds the key or replaces its value.
    void SetAt(const CString& key, const CString& value);
    bool Lookup(const CString& key, CString& value) const;
    // The value of key, created empty when absent.
    CString& operator[](const CString& key);
    bool RemoveKey(const CString& key);
    void RemoveAll();

    // Walk: POSITION pos = map.GetStartPosition(); while (pos) map.GetNextAssoc(pos, k, v);
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& key, CString& value) const;

    static uint32_t HashKey(const CString& key);

    // Storing writes the count and every key and value in iteration order. Loading
    // sets each stored entry into the map (entries with other keys stay); when the
    // data ends early (CArchiveException) the entries read so far are set.
    void Serialize(CArchive& archive);

private:
    struct Entry {
        CString key;
        CString value;
    };
    // Each bucket's chain is held back to front, so the front of the chain is back().
    std::vector<Entry> buckets_[kBucketCount];
    int count_ = 0;

    Entry* Find(const CString& key);
    const Entry* Find(const CString& key) const;
};
