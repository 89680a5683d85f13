# Build step (cmake -P) of the benchmarks only: puts FullCalendar's own iCalendar plugin 6.1.4
# (its peer is ical.js 1.x, which the pages ship) into OUT_DIR as fullcalendar-icalendar.min.js,
# checked by SHA-256. The feed benchmark draws a feed with it beside the page's own reader; no
# page is published with it.
#
#   -DOUT_DIR=dir      where the file goes
#   -DSOURCE_DIR=dir   optional: a folder holding the npm tarball (fullcalendar-icalendar-6.1.4.tgz)
#                      or the file itself; without it the tarball comes from `npm pack`
#   -DNPM=path         the npm program

set(files fullcalendar-icalendar)
set(fullcalendar-icalendar_package @fullcalendar/icalendar@6.1.4)
set(fullcalendar-icalendar_tarball fullcalendar-icalendar-6.1.4.tgz)
set(fullcalendar-icalendar_member package/index.global.min.js)
set(fullcalendar-icalendar_sha256 17230aef1ca00907b9b4f00df9600f5583f2173beb81aa6caa20bfcd4372728e)
set(fullcalendar-icalendar_size 3346)

set(fetch_name icalendar)
include(${CMAKE_CURRENT_LIST_DIR}/FetchNpmMembers.cmake)
