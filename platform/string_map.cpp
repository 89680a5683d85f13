/*
 * Keeps the entries in 17 vectors that are searched linearly, picking the vector by HashKey modulo
 * kBucketCount for reads, writes and removals alike. A vector's tail stands for the front of its
 * chain, so putting a new key in front is a plain push_back. The walk hands out positions computed
 * from indexes, and each step finds its entry anew, so adding or removing entries between two
 * steps can change which entry a position names.
 */
#include "platform/string_map.h"

#include <algorithm>

namespace {

// A POSITION encodes (bucket, index from the chain's front) + 1, so that null ends the walk.
POSITION Encode(unsigned bucket, size_t fromFront) {
    // Five bits are enough for buckets 0 to 16. The second entry of bucket 3 becomes (1 << 5 | 3)
    // + 1 = 36, and the front of bucket 0 becomes 1, not null.
    uintptr_t raw = (static_cast<uintptr_t>(fromFront) << 5 | bucket) + 1;
    return reinterpret_cast<POSITION>(raw);
}

void Decode(POSITION position, unsigned& bucket, size_t& fromFront) {
    uintptr_t raw = reinterpret_cast<uintptr_t>(position) - 1;
    bucket = static_cast<unsigned>(raw & 31);
    fromFront = raw >> 5;
}

}  // namespace

uint32_t CMapStringToString::HashKey(const CString& key) {
    uint32_t h = 0;
    // For "ab", h is 97 and then 97 * 33 + 98 = 3299, which falls in bucket 1.
    for (char16_t unit : key.view()) h = (h << 5) + h + unit;
    return h;
}

CMapStringToString::Entry* CMapStringToString::Find(const CString& key) {
    auto& chain = buckets_[HashKey(key) % kBucketCount];
    auto it = std::find_if(chain.begin(), chain.end(), [&](const Entry& e) { return e.key == key; });
    return it == chain.end() ? nullptr : &*it;
}

const CMapStringToString::Entry* CMapStringToString::Find(const CString& key) const {
    return const_cast<CMapStringToString*>(this)->Find(key);
}

void CMapStringToString::SetAt(const CString& key, const CString& value) { (*this)[key] = value; }

CString& CMapStringToString::operator[](const CString& key) {
    if (Entry* e = Find(key)) return e->value;
    auto& chain = buckets_[HashKey(key) % kBucketCount];
    chain.push_back({key, CString()});
    ++count_;
    // The reference points into a vector, so it holds only until that bucket gains or loses an
    // entry.
    return chain.back().value;
}

bool CMapStringToString::Lookup(const CString& key, CString& value) const {
    const Entry* e = Find(key);
    if (!e) return false;
    value = e->value;
    return true;
}

bool CMapStringToString::RemoveKey(const CString& key) {
    auto& chain = buckets_[HashKey(key) % kBucketCount];
    auto it = std::find_if(chain.begin(), chain.end(), [&](const Entry& e) { return e.key == key; });
    if (it == chain.end()) return false;
    chain.erase(it);
    --count_;
    return true;
}

void CMapStringToString::RemoveAll() {
    for (auto& chain : buckets_) chain.clear();
    count_ = 0;
}

POSITION CMapStringToString::GetStartPosition() const {
    for (unsigned b = 0; b < kBucketCount; ++b)
        if (!buckets_[b].empty()) return Encode(b, 0);
    return nullptr;
}

// The position must not be null: Decode would wrap it round to bucket 31, beyond the last one.
void CMapStringToString::GetNextAssoc(POSITION& position, CString& key, CString& value) const {
    unsigned bucket;
    size_t fromFront;
    Decode(position, bucket, fromFront);
    const auto& chain = buckets_[bucket];
    // In a chain of three, fromFront 0 reads index 2, the newest entry.
    const Entry& e = chain[chain.size() - 1 - fromFront];
    key = e.key;
    value = e.value;
    position = nullptr;
    if (fromFront + 1 < chain.size()) {
        position = Encode(bucket, fromFront + 1);
        return;
    }
    for (unsigned b = bucket + 1; b < kBucketCount; ++b) {
        if (!buckets_[b].empty()) {
            position = Encode(b, 0);
            return;
        }
    }
}
