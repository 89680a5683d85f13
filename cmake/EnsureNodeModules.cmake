# Test set-up step (cmake -P): installs the pinned npm packages of SOURCE_DIR with
# `npm ci` unless node_modules already matches package-lock.json.
set(lock ${SOURCE_DIR}/package-lock.json)
set(installed ${SOURCE_DIR}/node_modules/.package-lock.json)
if(EXISTS ${installed} AND NOT ${lock} IS_NEWER_THAN ${installed})
  return()
endif()
find_program(NPM npm)
if(NOT NPM)
  message(FATAL_ERROR "npm not found: run scripts/setup.sh")
endif()
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --prefer-offline
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm ci failed in ${SOURCE_DIR}")
endif()
