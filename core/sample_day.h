// The day a new calendar opens on: the 12th of the month of its sample events, so that the
// samples show whenever the page is published. A calendar whose events are its own (another
// source, or none of the samples left) has no reason to open there, and opens on the visitor's
// today instead.
#pragma once

class CSitewrightExtension;

// True while the calendar opens on its samples' day: it shows its own events, at least one of
// them a sample event of the month of initialDate, and initialDate is that month's 12th.
bool OpensOnSampleDay(const CSitewrightExtension& calendar);

// After an edit that left initialDate as it was, of a calendar that opened on its samples'
// day before (openedOnSampleDay): when it shows none of the sample events any more, initialDate
// is cleared. True when it was.
bool LeaveSampleDay(CSitewrightExtension& calendar, bool openedOnSampleDay);
