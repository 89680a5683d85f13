// CObject: the common base of the host library's polymorphic classes.
#pragma once

class CObject {
public:
    virtual ~CObject() = default;
};
