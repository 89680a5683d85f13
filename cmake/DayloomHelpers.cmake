# Build helpers shared by every layer.

function(dayloom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(DAYLOOM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(DAYLOOM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(DAYLOOM_FUZZ)
    # Coverage of the code under test, not only of the fuzz target, guides the fuzzer.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A layer: an object library whose sources live in its folder.
function(dayloom_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  dayloom_warnings(${name})
endfunction()

# Puts the objects of the given object libraries into target.
function(dayloom_link_objects target)
  foreach(lib IN LISTS ARGN)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
  endforeach()
endfunction()

# Sanitizer link flags for executables that link sanitized objects.
function(dayloom_executable_flags target)
  dayloom_warnings(${target})
endfunction()
