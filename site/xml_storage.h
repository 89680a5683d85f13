// The memory of one outline's tree: taken in blocks that grow, handed out in order and given
// back all at once, so reading an outline costs a few allocations and freeing it no walk at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

class XmlStorage {
public:
    // room: the bytes the first block should hold (a guess from the text's length).
    explicit XmlStorage(size_t room) : nextBlock_(room < kSmallest ? kSmallest : room) {}

    // Uninitialised room for count objects of type T.
    template <typename T>
    T* Room(size_t count, size_t align = alignof(T)) {
        return static_cast<T*>(Take(count * sizeof(T), align));
    }
    // A T made in the storage; it is never destroyed, so T's destructor must do nothing.
    template <typename T>
    T* Make() {
        return new (Room<T>(1)) T;
    }
    // Gives back the end of the last room taken, from `end` on.
    void GiveBack(void* end) { next_ = static_cast<std::byte*>(end); }

private:
    static constexpr size_t kSmallest = 16 * 1024;
    static constexpr size_t kLargest = 64u << 20;

    void* Take(size_t size, size_t align) {
        std::byte* at = Aligned(next_, align);
        if (!at || at > end_ || static_cast<size_t>(end_ - at) < size)
            at = Aligned(NewBlock(size + align), align);
        next_ = at + size;
        return at;
    }
    static std::byte* Aligned(std::byte* at, size_t align) {
        const auto address = reinterpret_cast<uintptr_t>(at);
        return reinterpret_cast<std::byte*>((address + align - 1) & ~(align - 1));
    }
    std::byte* NewBlock(size_t atLeast) {
        const size_t size = atLeast > nextBlock_ ? atLeast : nextBlock_;
        if (nextBlock_ < kLargest) nextBlock_ *= 2;
        blocks_.emplace_back(static_cast<std::byte*>(::operator new(size)));
        next_ = blocks_.back().get();
        end_ = next_ + size;
        return next_;
    }

    struct Free {
        void operator()(std::byte* block) const { ::operator delete(block); }
    };
    std::vector<std::unique_ptr<std::byte, Free>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    size_t nextBlock_;
};
