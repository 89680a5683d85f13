// Where the property sheet shows a setting, in the words the designer reads there: the
// caption of its page and the label before its control with the group around it ("Events:
// Text"), from the templates and the pages' bindings. No window here.
#pragma once

#include "platform/cstring.h"

struct SettingWords {
    CString page;   // "General", "Style"
    CString label;  // "Filename", "Events: Text"; empty for a setting no labelled control shows
};

// setting is a member name ("onlineFilePath"); an unknown one has no words.
SettingWords SettingWordsOf(const CString& setting);
