# The checks of a pinned file, for the fetch steps (cmake -P) that put npm files in place.
include_guard(GLOBAL)

# file_matches(PATH SHA256 SIZE RESULT): RESULT is true when PATH exists with that SHA-256
# and, unless SIZE is "", that many bytes.
function(file_matches path sha size result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS ${path})
    file(SIZE ${path} actual_size)
    file(SHA256 ${path} actual_sha)
    if((size STREQUAL "" OR actual_size EQUAL size) AND actual_sha STREQUAL sha)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# require_match(PATH SHA256 SIZE WHAT [ADVICE]): stops with "WHAT does not match the pinned
# file", the expected and the found size and hash, then ADVICE, unless PATH matches.
function(require_match path sha size what)
  file_matches("${path}" "${sha}" "${size}" ok)
  if(NOT ok)
    file(SIZE ${path} actual_size)
    file(SHA256 ${path} actual_sha)
    message(FATAL_ERROR
      "${what} does not match the pinned file:\n"
      "  expected ${size} bytes, sha256 ${sha}\n"
      "  found    ${actual_size} bytes, sha256 ${actual_sha}" ${ARGN})
  endif()
endfunction()

# require_sha256(PATH SHA256 WHAT): stops with "WHAT: PATH has sha256 ..., not the pinned ..."
# unless PATH has that SHA-256.
function(require_sha256 path sha what)
  file(SHA256 ${path} actual_sha)
  if(NOT actual_sha STREQUAL sha)
    message(FATAL_ERROR "${what}: ${path} has sha256 ${actual_sha}, not the pinned ${sha}")
  endif()
endfunction()
