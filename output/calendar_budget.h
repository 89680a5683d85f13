// What reading a calendar's repeats may cost: the iCalendar files a page is published with,
// and the report's look at a series' repeats. swhost's report compiles this header.
#pragma once

// The work a file may ask for, in steps: every period of its repeat rules' frequencies that
// libical steps through within the range (a rule of days or longer without a COUNT is started
// at the range; others from their start), every change of one of the file's time zones it
// would work out, every occurrence drawn. A step is one to two microseconds of libical's time,
// so a file that asks for everything still reads in about a second. A series that costs more
// than is left is not drawn out, an occurrence or zone past the budget is left out, and the
// problems say so.
inline constexpr long long kCalendarFileBudget = 500000;
