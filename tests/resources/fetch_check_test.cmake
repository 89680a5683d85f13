# Test (cmake -P): the FullCalendar build step takes the pinned bundles from a folder,
# and refuses a bundle that differs from the pinned one by a single byte.
#   -DSOURCE_DIR=repository  -DBUNDLES=folder with the two verified bundles  -DWORK=scratch folder
set(script ${SOURCE_DIR}/cmake/FetchFullCalendar.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/good ${WORK}/bad)

# The folder holds the locales bundle in its CR LF form, as the build tree does.
file(COPY ${BUNDLES}/fullcalendar.min.js ${BUNDLES}/fullcalendar-locales.min.js DESTINATION ${WORK}/good)
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${WORK}/out -DSOURCE_DIR=${WORK}/good -P ${script}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the pinned bundles were refused:\n${out}${err}")
endif()
foreach(name fullcalendar.min.js fullcalendar-locales.min.js)
  file(SHA256 ${BUNDLES}/${name} expected)
  file(SHA256 ${WORK}/out/${name} actual)
  if(NOT expected STREQUAL actual)
    message(FATAL_ERROR "${name} came out different from the build tree's")
  endif()
endforeach()

# One letter changed in the standard bundle's header comment.
file(READ ${BUNDLES}/fullcalendar.min.js bundle)
string(REPLACE "Standard Bundle" "Standard Bundlf" bundle "${bundle}")
file(WRITE ${WORK}/bad/fullcalendar.min.js "${bundle}")
file(COPY ${BUNDLES}/fullcalendar-locales.min.js DESTINATION ${WORK}/bad)
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${WORK}/out-bad -DSOURCE_DIR=${WORK}/bad -P ${script}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "does[ \n]+not[ \n]+match")
  message(FATAL_ERROR "a changed bundle was accepted (status ${status}):\n${out}${err}")
endif()
if(EXISTS ${WORK}/out-bad/fullcalendar.min.js)
  message(FATAL_ERROR "a changed bundle was put in place")
endif()
file(REMOVE_RECURSE ${WORK})
