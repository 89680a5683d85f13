/*
 * Ties a library's object to the delete function of the same library. A null object_ marks an
 * owner that was moved from, which then deletes nothing and must not be used through operator-> or
 * object().
 */
#include "host/library/calendar_object.h"

#include <new>
#include <utility>

#include "platform/archive.h"

CalendarObject::CalendarObject(const ExtensionLibrary& library)
    : delete_(library.DeleteExtensionObject), object_(library.CreateExtensionObject()) {
    if (!object_) throw std::bad_alloc();
}

CalendarObject::~CalendarObject() {
    if (object_) delete_(object_);
}

CalendarObject::CalendarObject(CalendarObject&& other) noexcept
    : delete_(other.delete_), object_(std::exchange(other.object_, nullptr)) {}

CalendarObject& CalendarObject::operator=(CalendarObject&& other) noexcept {
    if (this != &other) {
        // The old object goes back through the old delete_ before that is replaced, since other
        // may come from a different library.
        if (object_) delete_(object_);
        delete_ = other.delete_;
        object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
}

std::vector<uint8_t> CalendarObject::Record() const {
    return StoredBytes([&](CArchive& archive) { (*this)->Serialize(archive); });
}
