// The list and map encodings: a count, then the elements (or keys and values) as text.
#include <algorithm>
#include <climits>

#include "platform/archive.h"
#include "platform/string_array.h"
#include "platform/string_map.h"

namespace {

// Every stored text takes at least one byte, so a count larger than the bytes left
// (divided by the texts per element) is a damaged record, not a reason to allocate.
int ReadElementCount(CArchive& archive, uint64_t textsPerElement) {
    uint64_t count = archive.ReadCount();
    if (count > archive.BytesLeft() / textsPerElement)
        throw CArchiveException(CArchiveException::endOfFile, "count larger than the data left");
    if (count > static_cast<uint64_t>(INT_MAX))
        throw CArchiveException(CArchiveException::badFormat);
    return static_cast<int>(count);
}

}  // namespace

void CStringArray::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<uint64_t>(GetSize()));
        for (const CString& item : items_) archive << item;
        return;
    }
    int count = ReadElementCount(archive, 1);
    std::vector<CString> loaded;
    // Room for what the data can hold at the least (a text takes four bytes or more when it
    // is UTF-16, as stored ones are), capped, so a damaged count reserves little.
    loaded.reserve(static_cast<size_t>(
        std::min<uint64_t>({static_cast<uint64_t>(count), archive.BytesLeft() / 4, 1u << 20})));
    for (int i = 0; i < count; ++i) archive >> loaded.emplace_back();
    items_ = std::move(loaded);
}

void CMapStringToString::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<uint64_t>(GetCount()));
        CString key, value;
        for (POSITION pos = GetStartPosition(); pos;) {
            GetNextAssoc(pos, key, value);
            archive << key << value;
        }
        return;
    }
    int count = ReadElementCount(archive, 2);
    for (int i = 0; i < count; ++i) {
        CString key, value;
        archive >> key >> value;
        SetAt(key, value);
    }
}
