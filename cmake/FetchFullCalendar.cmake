# Build step (cmake -P): puts the two FullCalendar 6.1.4 bundles into OUT_DIR,
# checked by SHA-256, the locales bundle with CR LF line ends.
#
#   -DOUT_DIR=dir      where fullcalendar.min.js and fullcalendar-locales.min.js go
#   -DSOURCE_DIR=dir   optional: a folder holding the two npm tarballs
#                      (fullcalendar-6.1.4.tgz, fullcalendar-core-6.1.4.tgz) or the two
#                      bundles themselves (index.global.min.js / fullcalendar.min.js,
#                      locales-all.global.min.js / fullcalendar-locales.min.js);
#                      without it the tarballs come from `npm pack` (which reads the npm
#                      cache first, so npm_config_cache can point at an offline cache).
#   -DNPM=path         the npm program

set(VERSION 6.1.4)
set(BUNDLE_SHA256 cfcda360e2bfbad880b5e474cfa16320e426756cefc6a5c9eb0b176c62640706)
set(BUNDLE_SIZE 280188)
set(LOCALES_LF_SHA256 28155d10315973a980e6aa7a67339e0a256b1ead9aecf867f2b56606b95891a6)
set(LOCALES_LF_SIZE 25697)

set(bundle_out ${OUT_DIR}/fullcalendar.min.js)
set(locales_out ${OUT_DIR}/fullcalendar-locales.min.js)
set(locales_crlf_sha_file ${OUT_DIR}/fullcalendar-locales.min.js.sha256)

include(${CMAKE_CURRENT_LIST_DIR}/CheckedFile.cmake)

# Already in place and intact: nothing to fetch. The CR LF form's hash is recorded when it
# is made, so a damaged copy is caught too.
file_matches(${bundle_out} ${BUNDLE_SHA256} ${BUNDLE_SIZE} bundle_ok)
if(bundle_ok AND EXISTS ${locales_out} AND EXISTS ${locales_crlf_sha_file})
  file(READ ${locales_crlf_sha_file} recorded)
  file(SHA256 ${locales_out} present)
  string(STRIP "${recorded}" recorded)
  if(present STREQUAL recorded)
    # Newer than this script, so the build does not run the step again.
    file(TOUCH_NOCREATE ${bundle_out} ${locales_out})
    return()
  endif()
endif()

set(work ${OUT_DIR}/fetch)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

set(bundle_src "")
set(locales_src "")
set(bundle_tgz "")
set(core_tgz "")
if(SOURCE_DIR)
  foreach(name index.global.min.js fullcalendar.min.js)
    if(NOT bundle_src AND EXISTS ${SOURCE_DIR}/${name})
      set(bundle_src ${SOURCE_DIR}/${name})
    endif()
  endforeach()
  foreach(name locales-all.global.min.js fullcalendar-locales.min.js)
    if(NOT locales_src AND EXISTS ${SOURCE_DIR}/${name})
      set(locales_src ${SOURCE_DIR}/${name})
    endif()
  endforeach()
  if(EXISTS ${SOURCE_DIR}/fullcalendar-${VERSION}.tgz)
    set(bundle_tgz ${SOURCE_DIR}/fullcalendar-${VERSION}.tgz)
  endif()
  if(EXISTS ${SOURCE_DIR}/fullcalendar-core-${VERSION}.tgz)
    set(core_tgz ${SOURCE_DIR}/fullcalendar-core-${VERSION}.tgz)
  endif()
  if(NOT (bundle_src OR bundle_tgz) OR NOT (locales_src OR core_tgz))
    message(FATAL_ERROR "FullCalendar ${VERSION}: ${SOURCE_DIR} holds neither the npm tarballs "
                        "nor the two bundles (see cmake/FetchFullCalendar.cmake)")
  endif()
else()
  if(NOT NPM)
    message(FATAL_ERROR "FullCalendar ${VERSION}: npm was not found; install it (scripts/setup.sh) "
                        "or set DAYLOOM_FULLCALENDAR_DIR to a folder with the files")
  endif()
  message(STATUS "FullCalendar ${VERSION}: npm pack fullcalendar@${VERSION} @fullcalendar/core@${VERSION}")
  execute_process(
    COMMAND ${NPM} pack --prefer-offline --pack-destination ${work}
            fullcalendar@${VERSION} @fullcalendar/core@${VERSION}
    WORKING_DIRECTORY ${work}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "FullCalendar ${VERSION}: npm pack failed (${status}):\n${err}")
  endif()
  set(bundle_tgz ${work}/fullcalendar-${VERSION}.tgz)
  set(core_tgz ${work}/fullcalendar-core-${VERSION}.tgz)
endif()

# The core package has an index.global.min.js of its own (no views): take only the
# standard bundle's from the fullcalendar package.
if(NOT bundle_src)
  file(ARCHIVE_EXTRACT INPUT ${bundle_tgz} DESTINATION ${work}/fullcalendar
       PATTERNS package/index.global.min.js)
  set(bundle_src ${work}/fullcalendar/package/index.global.min.js)
endif()
if(NOT locales_src)
  file(ARCHIVE_EXTRACT INPUT ${core_tgz} DESTINATION ${work}/core
       PATTERNS package/locales-all.global.min.js)
  set(locales_src ${work}/core/package/locales-all.global.min.js)
endif()
foreach(path ${bundle_src} ${locales_src})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "FullCalendar ${VERSION}: ${path} is missing from the package")
  endif()
endforeach()

set(advice "\nRemove it (or fix DAYLOOM_FULLCALENDAR_DIR) and build again.")
require_match(${bundle_src} ${BUNDLE_SHA256} ${BUNDLE_SIZE}
              "FullCalendar ${VERSION}: the standard bundle (${bundle_src})" "${advice}")
# A folder may hold the locales bundle already converted to CR LF; check its LF form.
file(READ ${locales_src} locales)
string(REPLACE "\r\n" "\n" locales "${locales}")
file(WRITE ${work}/locales-lf.js "${locales}")
require_match(${work}/locales-lf.js ${LOCALES_LF_SHA256} ${LOCALES_LF_SIZE}
              "FullCalendar ${VERSION}: the locales bundle (${work}/locales-lf.js)" "${advice}")

string(REPLACE "\n" "\r\n" locales "${locales}")
file(WRITE ${work}/locales-crlf.js "${locales}")
file(SHA256 ${work}/locales-crlf.js crlf_sha)

file(COPY_FILE ${bundle_src} ${bundle_out})
file(RENAME ${work}/locales-crlf.js ${locales_out})
file(WRITE ${locales_crlf_sha_file} "${crlf_sha}\n")
file(REMOVE_RECURSE ${work})
message(STATUS "FullCalendar ${VERSION}: bundles verified in ${OUT_DIR}")
