/*
 * Keeps one page's settings as typed values that can be edited apart from the calendar. The
 * constructor picks the page's rows and fixes each value's type from the row's kind; CopyFrom and
 * CopyTo then pass the values through Setting::Visit, where the member's own type selects the
 * variant alternative. Find looks a copy up by name and returns a reference into it, so an edit
 * through that reference is what the next CopyTo writes. Until CopyFrom runs, the copies hold only
 * empty values.
 */
#include "ui/setting_copies.h"

#include <stdexcept>
#include <type_traits>
#include <string>

namespace {

const char* PageName(SettingPage page) {
    switch (page) {
        case SettingPage::General:
            return "General";
        case SettingPage::Style:
            return "Style";
        case SettingPage::None:
            break;
    }
    return "no";
}

}  // namespace

SettingCopies::SettingCopies(std::span<const Setting> table, SettingPage page) : page_(page) {
    for (const Setting& setting : table) {
        if (setting.page != page) continue;
        Value value;
        switch (setting.kind) {
            case SettingKind::Number:
            case SettingKind::Flag:
                // The literal's type picks the alternative: int here, for flags too, and unsigned
                // for the 0u of a colour.
                value = 0;
                break;
            case SettingKind::Color:
                value = 0u;
                break;
            case SettingKind::Text:
                value = CString();
                break;
            case SettingKind::List:
                value = CStringArray();
                break;
            case SettingKind::Map:
                throw std::logic_error(std::string("the ") + PageName(page) +
                                       " page cannot hold the map " + setting.name);
        }
        // Only the constructor adds to copies_; growing it later could move the values and leave
        // references from Find dangling. The row's address is kept, so the table must outlive this
        // object.
        copies_.push_back({&setting, std::move(value)});
    }
}

void SettingCopies::CopyFrom(const CSitewrightExtension& calendar) {
    for (Copy& copy : copies_)
        copy.setting->Visit(calendar, [&](const auto& member) {
            using Member = std::decay_t<decltype(member)>;
            // The lambda must compile for a map member too, and Value has no such alternative for
            // std::get.
            if constexpr (!std::is_same_v<Member, CMapStringToString>)
                std::get<Member>(copy.value) = member;
        });
}

void SettingCopies::CopyTo(CSitewrightExtension& calendar) const {
    for (const Copy& copy : copies_)
        copy.setting->Visit(calendar, [&](auto& member) {
            using Member = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Member, CMapStringToString>)
                member = std::get<Member>(copy.value);
        });
}

template <typename T>
T& SettingCopies::Find(std::string_view name) {
    for (Copy& copy : copies_) {
        if (name != copy.setting->name) continue;
        if (T* value = std::get_if<T>(&copy.value)) return *value;
        throw std::logic_error("the setting " + std::string(name) + " is of another kind");
    }
    throw std::logic_error("the " + std::string(PageName(page_)) + " page holds no setting " +
                           std::string(name));
}

int& SettingCopies::Number(std::string_view name) { return Find<int>(name); }
unsigned& SettingCopies::Color(std::string_view name) { return Find<unsigned>(name); }
CString& SettingCopies::Text(std::string_view name) { return Find<CString>(name); }
CStringArray& SettingCopies::List(std::string_view name) { return Find<CStringArray>(name); }

std::vector<const Setting*> SettingCopies::Rows() const {
    std::vector<const Setting*> rows;
    for (const Copy& copy : copies_) rows.push_back(copy.setting);
    return rows;
}
