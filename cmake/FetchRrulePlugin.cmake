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

function(file_matches path sha size result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS ${path})
    file(SIZE ${path} actual_size)
    file(SHA256 ${path} actual_sha)
    if(actual_size EQUAL size AND actual_sha STREQUAL sha)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(work ${OUT_DIR}/fetch-rrule)
foreach(name ${files})
  set(out ${OUT_DIR}/${name}.min.js)
  file_matches(${out} ${${name}_sha256} ${${name}_size} ok)
  if(ok)
    file(TOUCH_NOCREATE ${out})
    continue()
  endif()
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  set(source "")
  if(SOURCE_DIR AND EXISTS ${SOURCE_DIR}/${name}.min.js)
    set(source ${SOURCE_DIR}/${name}.min.js)
  else()
    if(SOURCE_DIR AND EXISTS ${SOURCE_DIR}/${${name}_tarball})
      set(tarball ${SOURCE_DIR}/${${name}_tarball})
    else()
      if(NOT NPM)
        message(FATAL_ERROR "${${name}_package}: npm was not found; install it (scripts/setup.sh) "
                            "or set DAYLOOM_FULLCALENDAR_DIR to a folder with the tarballs")
      endif()
      message(STATUS "npm pack ${${name}_package}")
      execute_process(
        COMMAND ${NPM} pack --prefer-offline --pack-destination ${work} ${${name}_package}
        WORKING_DIRECTORY ${work}
        RESULT_VARIABLE status
        ERROR_VARIABLE err
        OUTPUT_QUIET)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${${name}_package}: npm pack failed (${status}):\n${err}")
      endif()
      set(tarball ${work}/${${name}_tarball})
    endif()
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${work}/x PATTERNS ${${name}_member})
    set(source ${work}/x/${${name}_member})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${${name}_package}: ${${name}_member} is missing from the package")
    endif()
  endif()
  file_matches(${source} ${${name}_sha256} ${${name}_size} ok)
  if(NOT ok)
    file(SIZE ${source} actual_size)
    file(SHA256 ${source} actual_sha)
    message(FATAL_ERROR
      "${${name}_package}: ${source} does not match the pinned file:\n"
      "  expected ${${name}_size} bytes, sha256 ${${name}_sha256}\n"
      "  found    ${actual_size} bytes, sha256 ${actual_sha}")
  endif()
  file(COPY_FILE ${source} ${out})
  file(REMOVE_RECURSE ${work})
  message(STATUS "${${name}_package}: verified in ${out}")
endforeach()
