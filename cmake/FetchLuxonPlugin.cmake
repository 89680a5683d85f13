# Build step (cmake -P): puts luxon 2.5.2 and FullCalendar's luxon plugin 6.1.4 (the plugin of
# FullCalendar's version; its peer is luxon 2) into OUT_DIR as luxon.min.js and
# fullcalendar-luxon.min.js, checked by SHA-256. They give the calendar named time zones.
#
#   -DOUT_DIR=dir      where the two files go
#   -DSOURCE_DIR=dir   optional: a folder holding the npm tarballs (luxon-2.5.2.tgz,
#                      fullcalendar-luxon2-6.1.4.tgz) or the two files themselves; without it
#                      the tarballs come from `npm pack` (which reads the npm cache first)
#   -DNPM=path         the npm program

set(files luxon fullcalendar-luxon)
set(luxon_package luxon@2.5.2)
set(luxon_tarball luxon-2.5.2.tgz)
set(luxon_member package/build/global/luxon.min.js)
set(luxon_sha256 41925c9f33f761a9c907d5faac667fbb821dc03158390824fc61e56dc8712f15)
set(luxon_size 71248)
set(fullcalendar-luxon_package @fullcalendar/luxon2@6.1.4)
set(fullcalendar-luxon_tarball fullcalendar-luxon2-6.1.4.tgz)
set(fullcalendar-luxon_member package/index.global.min.js)
set(fullcalendar-luxon_sha256 dd30caa5373b14ca7fc461ecf0d74dbb1de5affa42e9c9009552d5f1a4fee06d)
set(fullcalendar-luxon_size 1902)

set(fetch_name luxon)
include(${CMAKE_CURRENT_LIST_DIR}/FetchNpmMembers.cmake)
