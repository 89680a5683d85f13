// A calendar object that the library made, owned: made by the library's CreateExtensionObject
// with its defaults and given back to its DeleteExtensionObject when the owner goes, so no
// command makes or deletes one by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "host/library/extension_interface.h"
#include "host/library/library.h"

class CalendarObject {
public:
    // A new calendar with its defaults; std::bad_alloc when the library makes none. The
    // library must outlive the calendar.
    explicit CalendarObject(const ExtensionLibrary& library);
    ~CalendarObject();
    CalendarObject(CalendarObject&& other) noexcept;
    CalendarObject& operator=(CalendarObject&& other) noexcept;
    CalendarObject(const CalendarObject&) = delete;
    CalendarObject& operator=(const CalendarObject&) = delete;

    // The virtual operations, as the host calls them. The library's object is reached through
    // the host's own interface: both are declared from one slot table, so the object's virtual
    // table is the interface's, as a host that knows only its header calls an extension.
    ExtensionInterface* operator->() const {
        return reinterpret_cast<ExtensionInterface*>(object_);
    }
    // The object as the library's exports and its settings table take it.
    CSitewrightExtension& object() const { return *object_; }

    // The calendar's settings record, as a project stores it.
    std::vector<uint8_t> Record() const;

private:
    ExtensionLibrary::DeleteFn delete_ = nullptr;
    CSitewrightExtension* object_ = nullptr;
};
