// A page of the calendar's property sheet: Help, pressed while it is shown, opens the help
// document; every notification then goes on to the property page as usual.
#pragma once

#include "controls/property_page.h"

class CHelpPage : public CPropertyPage {
public:
    explicit CHelpPage(int templateId) : CPropertyPage(templateId) {}

    int OnNotify(int code) override;
};
