# Test set-up step (cmake -P): installs the pinned npm packages of SOURCE_DIR's
# package.json and package-lock.json into DEST_DIR (in the build tree) with `npm ci`,
# unless DEST_DIR/node_modules already matches the lockfile.
set(lock ${SOURCE_DIR}/package-lock.json)
set(installed ${DEST_DIR}/node_modules/.package-lock.json)
if(EXISTS ${installed} AND NOT ${lock} IS_NEWER_THAN ${installed}
   AND NOT ${SOURCE_DIR}/package.json IS_NEWER_THAN ${installed})
  return()
endif()
find_program(NPM npm)
if(NOT NPM)
  message(FATAL_ERROR "npm not found: run scripts/setup.sh")
endif()
file(MAKE_DIRECTORY ${DEST_DIR})
file(COPY ${SOURCE_DIR}/package.json ${lock} DESTINATION ${DEST_DIR})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --prefer-offline
  WORKING_DIRECTORY ${DEST_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm ci failed in ${DEST_DIR}")
endif()
