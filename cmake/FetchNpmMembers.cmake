# Included by the fetch steps (cmake -P) of npm packages whose files are taken as they are: each
# name of `files` has NAME_package (name@version, as npm pack takes it), NAME_tarball (the file
# npm pack writes), NAME_member (the file inside it), NAME_sha256 and NAME_size; the file goes
# into OUT_DIR as NAME.min.js unless it is there already and matches. `fetch_name` names the
# scratch folder. SOURCE_DIR, a folder with the tarballs or the files themselves, is read before
# npm.
include(${CMAKE_CURRENT_LIST_DIR}/CheckedFile.cmake)

set(work ${OUT_DIR}/fetch-${fetch_name})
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
  require_match(${source} ${${name}_sha256} ${${name}_size} "${${name}_package}: ${source}")
  file(COPY_FILE ${source} ${out})
  file(REMOVE_RECURSE ${work})
  message(STATUS "${${name}_package}: verified in ${out}")
endforeach()
