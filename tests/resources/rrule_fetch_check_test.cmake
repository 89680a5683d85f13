# Test (cmake -P): the rrule build step takes the pinned files from a folder, and refuses a
# plugin that differs from the pinned one by a single byte.
#   -DSOURCE_DIR=repository  -DFILES=folder with the two verified files  -DWORK=scratch folder
set(script ${SOURCE_DIR}/cmake/FetchRrulePlugin.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/good ${WORK}/bad)
file(COPY ${FILES}/rrule.min.js ${FILES}/fullcalendar-rrule.min.js DESTINATION ${WORK}/good)
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${WORK}/out -DSOURCE_DIR=${WORK}/good -P ${script}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the pinned files were refused:\n${out}${err}")
endif()

file(READ ${FILES}/fullcalendar-rrule.min.js plugin)
string(REPLACE "RRule Plugin" "RRule Plugim" plugin "${plugin}")
file(WRITE ${WORK}/bad/fullcalendar-rrule.min.js "${plugin}")
file(COPY ${FILES}/rrule.min.js DESTINATION ${WORK}/bad)
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${WORK}/out-bad -DSOURCE_DIR=${WORK}/bad -P ${script}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "does[ \n]+not[ \n]+match")
  message(FATAL_ERROR "a changed plugin was accepted (status ${status}):\n${out}${err}")
endif()
if(EXISTS ${WORK}/out-bad/fullcalendar-rrule.min.js)
  message(FATAL_ERROR "a changed plugin was put in place")
endif()
file(REMOVE_RECURSE ${WORK})
