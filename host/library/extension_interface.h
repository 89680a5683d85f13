// The calendar object as the host calls it: the virtual operations of the extension's object,
// declared from the library's own slot table (core/extension_slots.h), so both sides keep one
// order by construction and tests/unit/host/library/extension_slots_test.cpp compiles the slot
// numbers of this class against the library's class. The host knows nothing else of the object: its
// settings it reaches through the library's settings table, and it never makes or deletes one
// itself (CalendarObject calls CreateExtensionObject and DeleteExtensionObject).
#pragma once

#include "core/extension_slots.h"

class ExtensionInterface {
protected:
    virtual ~ExtensionInterface() = default;  // 0

public:
    ExtensionInterface(const ExtensionInterface&) = delete;
    ExtensionInterface& operator=(const ExtensionInterface&) = delete;

#define DAYLOOM_DECLARE_SLOT(number, result, name, parameters) virtual result name parameters = 0;
    DAYLOOM_EXTENSION_SLOTS(DAYLOOM_DECLARE_SLOT)
#undef DAYLOOM_DECLARE_SLOT
};
