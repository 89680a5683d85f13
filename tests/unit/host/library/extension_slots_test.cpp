// The host's view of the calendar object and the library's class, compiled side by side: every
// operation stands in the slot its number says, in both. A wrong slot is a wrong virtual call.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "core/extension.h"
#include "host/library/extension_interface.h"

namespace {

// The place in the virtual table that a pointer to a virtual member function names, as the
// Itanium C++ ABI encodes it: one more than the slot's byte offset, and no adjustment.
template <typename F>
std::ptrdiff_t VirtualTableOffset(F member) {
    static_assert(sizeof member == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof member);
    EXPECT_EQ(1, words[0] & 1) << "not a virtual function";
    EXPECT_EQ(0, words[1]);
    return words[0] - 1;
}

TEST(ExtensionSlots, TheHostsInterfaceAndTheLibrarysClassShareEverySlot) {
    // The destructor takes two entries (the complete and the deleting destructor), so slot n
    // is entry n + 1.
    int slots = 0;
#define DAYLOOM_CHECK_SLOT(number, result, name, parameters)                                       \
    {                                                                                              \
        const std::ptrdiff_t expected = (number + 1) * static_cast<std::ptrdiff_t>(sizeof(void*)); \
        EXPECT_EQ(expected, VirtualTableOffset(&CSitewrightExtension::name)) << #name;             \
        EXPECT_EQ(expected, VirtualTableOffset(&ExtensionInterface::name)) << #name;               \
        ++slots;                                                                                   \
    }
    DAYLOOM_EXTENSION_SLOTS(DAYLOOM_CHECK_SLOT)
#undef DAYLOOM_CHECK_SLOT
    EXPECT_EQ(38, slots);
}

}  // namespace
