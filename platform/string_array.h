// CStringArray: an ordered, growable list of CString.
#pragma once

#include <vector>

#include "platform/cstring.h"

class CArchive;

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return items_.empty(); }
    // Resizing keeps the leading elements; new ones are empty.
    void SetSize(int size) { items_.resize(static_cast<size_t>(size < 0 ? 0 : size)); }
    void RemoveAll() { items_.clear(); }
    int Add(const CString& item) {
        items_.push_back(item);
        return GetSize() - 1;
    }
    void InsertAt(int index, const CString& item) { items_.insert(items_.begin() + index, item); }
    void RemoveAt(int index) { items_.erase(items_.begin() + index); }
    const CString& GetAt(int index) const { return items_[static_cast<size_t>(index)]; }
    void SetAt(int index, const CString& item) { items_[static_cast<size_t>(index)] = item; }
    CString& ElementAt(int index) { return items_[static_cast<size_t>(index)]; }
    const CString& operator[](int index) const { return GetAt(index); }
    CString& operator[](int index) { return ElementAt(index); }
    void Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }

    // Storing writes the count and every element. Loading replaces the whole list
    // with the stored one; when the data ends early (CArchiveException) the list
    // keeps its previous elements.
    void Serialize(CArchive& archive);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    friend bool operator==(const CStringArray&, const CStringArray&) = default;

private:
    std::vector<CString> items_;
};
