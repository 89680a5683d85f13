# Build step (cmake -P): puts ical.js 1.5.0 (build/ical.min.js of the npm package) into
# OUT_DIR as ical.min.js, checked by SHA-256. Pages whose events come from an iCalendar feed
# read the feed with it in the visitor's browser.
#
#   -DOUT_DIR=dir      where ical.min.js goes
#   -DSOURCE_DIR=dir   optional: a folder holding ical.js-1.5.0.tgz or ical.min.js itself;
#                      without it the tarball comes from `npm pack` (npm's cache first)
#   -DNPM=path         the npm program

set(VERSION 1.5.0)
set(TGZ_SHA256 815e73274b061c06dcbaa36b158cd477543ccaf2c0a21243195488282bd368f4)
set(FILE_SHA256 ba8b552a5b54bf99de2ac225671af151c71b6b43daa6dbac163ea9fb0f12a27b)
set(out ${OUT_DIR}/ical.min.js)

if(EXISTS ${out})
  file(SHA256 ${out} present)
  if(present STREQUAL FILE_SHA256)
    file(TOUCH_NOCREATE ${out})
    return()
  endif()
endif()

set(work ${OUT_DIR}/fetch-icaljs)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(src "")
set(tgz "")
if(SOURCE_DIR AND EXISTS ${SOURCE_DIR}/ical.min.js)
  set(src ${SOURCE_DIR}/ical.min.js)
elseif(SOURCE_DIR AND EXISTS ${SOURCE_DIR}/ical.js-${VERSION}.tgz)
  set(tgz ${SOURCE_DIR}/ical.js-${VERSION}.tgz)
else()
  if(NOT NPM)
    message(FATAL_ERROR "ical.js ${VERSION}: npm was not found; install it (scripts/setup.sh)")
  endif()
  execute_process(
    COMMAND ${NPM} pack --prefer-offline --pack-destination ${work} ical.js@${VERSION}
    WORKING_DIRECTORY ${work} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ical.js ${VERSION}: npm pack failed (${status}):\n${err}")
  endif()
  set(tgz ${work}/ical.js-${VERSION}.tgz)
endif()
if(tgz)
  file(SHA256 ${tgz} tgz_sha)
  if(NOT tgz_sha STREQUAL TGZ_SHA256)
    message(FATAL_ERROR "ical.js ${VERSION}: ${tgz} has sha256 ${tgz_sha}, not the pinned ${TGZ_SHA256}")
  endif()
  file(ARCHIVE_EXTRACT INPUT ${tgz} DESTINATION ${work} PATTERNS package/build/ical.min.js)
  set(src ${work}/package/build/ical.min.js)
endif()
file(SHA256 ${src} sha)
if(NOT sha STREQUAL FILE_SHA256)
  message(FATAL_ERROR "ical.js ${VERSION}: ${src} has sha256 ${sha}, not the pinned ${FILE_SHA256}")
endif()
file(COPY_FILE ${src} ${out})
file(REMOVE_RECURSE ${work})
message(STATUS "ical.js ${VERSION}: verified in ${OUT_DIR}")
