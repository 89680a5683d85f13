// The calendar's settings by member name, for commands that show or change them.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CSitewrightExtension;

enum class SettingKind { Int, Color, Text, TextList };

struct Setting {
    const char* name;
    SettingKind kind;
};

const std::vector<Setting>& Settings();
const Setting* FindSetting(const std::string& name);

// The value as text: decimal, "#RRGGBB" for colours, UTF-8 text; a list joins its
// elements with newlines.
std::string GetSettingText(CSitewrightExtension& calendar, const Setting& setting);

// Sets a value from text in the form above; a list takes one element per line.
// Returns an error message, or nothing on success.
std::optional<std::string> SetSettingText(CSitewrightExtension& calendar, const Setting& setting,
                                          const std::string& text);

// Applies NAME=VALUE; an unknown name or bad value gives an error message.
std::optional<std::string> ApplyAssignment(CSitewrightExtension& calendar,
                                           const std::string& assignment);
