#include "core/extension.h"
#include "platform/local_date.h"

namespace {

// Sample events, dated in January 2023; SetDefaults moves them into the current month.
constexpr const char16_t* kSampleEvents[] = {
    u"All Day Event|2023-01-01||||#3788d8",
    u"Long Event|2023-01-07||2023-01-10||#3788d8",
    u"Repeating Event|2023-01-09|16:00:00|||#3788d8",
    u"Repeating Event|2023-01-16|16:00:00|||#3788d8",
    u"Conference|2023-01-11||2023-01-13||#3788d8",
    u"Meeting|2023-01-12|10:30:00|2023-01-12|12:30:00|#3788d8",
    u"Lunch|2023-01-12|12:00:00|||#3788d8",
    u"Meeting|2023-01-12|14:30:00|||#3788d8",
    u"Happy Hour|2023-01-12|17:30:00|||#3788d8",
    u"Dinner|2023-01-12|20:00:00|||#3788d8",
    u"Birthday Party|2023-01-13|07:00:00|||#3788d8",
    u"Click for Google|2023-01-28||||#3788d8|https://www.google.com/",
};

}  // namespace

void CSitewrightExtension::SetDefaults() {
    objectId = 0;
    fontSize = 10;
    fontFamily = u"Arial";
    titleFontSize = 16;
    titleFontStyle = 2;
    reservedColor1 = 0xEBEBEB;
    reservedInt1 = 0;
    reservedInt2 = 1;
    clipOverflow = 0;
    dataSource = NoSource;
    csvSeparator = u";";
    weekStart = 0;

    buttonTextToday = u"today";
    buttonTextMonth = u"month";
    buttonTextWeek = u"week";
    buttonTextDay = u"day";
    buttonTextList = u"list";
    language = u"en";

    titleColor = 0x363636;
    reservedColor2 = 0xEEEEEE;
    reservedColor3 = 0xCCCCCC;
    backgroundColor = 0xFFFFFF;
    textColor = 0x000000;
    reservedColor4 = 0xFFFFFF;
    todayBackgroundColor = 0x28DCFF;
    eventBackgroundColor = 0xD88837;
    borderColor = 0xDDDDDD;
    eventTextColor = 0xFFFFFF;

    views = u"dayGridMonth,dayGridWeek,dayGridDay";
    navigation = u"prevYear,prev,next,nextYear today";
    initialDate = u"2023-01-12";

    buttonTextColor = 0xFFFFFF;
    buttonBackgroundColor = 0x503E2C;
    buttonHoverColor = 0x372B1E;
    roundedButtons = 1;
    fullWidth = 1;
    naturalHeight = 0;

    for (const char16_t* sample : kSampleEvents) events.Add(sample);

    LocalDate today;
    if (!GetLocalDate(today)) today = {};
    CString month;
    month.Format(u"%d-%02d", today.year, today.month);
    initialDate.Replace(u"2023-01", month);
    for (int i = 0; i < events.GetSize(); ++i) events.ElementAt(i).Replace(u"2023-01", month);

    StoreBreakpointData();
}
