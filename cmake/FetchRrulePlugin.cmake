# Build step (cmake -P): puts rrule 2.8.1 (the library) and FullCalendar's rrule plugin 6.1.4
# into OUT_DIR as rrule.min.js and fullcalendar-rrule.min.js, checked by SHA-256.
#
#   -DOUT_DIR=dir      where the two files go
#   -DSOURCE_DIR=dir   optional: a folder holding the npm tarballs (rrule-2.8.1.tgz,
#                      fullcalendar-rrule-6.1.4.tgz) or the two files themselves; without it
#                      the tarballs come from `npm pack` (which reads the npm cache first)
#   -DNPM=path         the npm program

set(files rrule fullcalendar-rrule)
set(rrule_package rrule@2.8.1)
set(rrule_tarball rrule-2.8.1.tgz)
set(rrule_member package/dist/es5/rrule.min.js)
set(rrule_sha256 f125534233e976a287691398c72b875fd2344837bce560142379b73009ca3427)
set(rrule_size 46464)
set(fullcalendar-rrule_package @fullcalendar/rrule@6.1.4)
set(fullcalendar-rrule_tarball fullcalendar-rrule-6.1.4.tgz)
set(fullcalendar-rrule_member package/index.global.min.js)
set(fullcalendar-rrule_sha256 ac34a11ecec1c14496b4149b3d1208a5909be99c3c8888983e1ecb5ce93ad2cc)
set(fullcalendar-rrule_size 2446)

set(fetch_name rrule)
include(${CMAKE_CURRENT_LIST_DIR}/FetchNpmMembers.cmake)
