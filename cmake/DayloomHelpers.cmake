# Build helpers shared by every layer.
#
# The layers depend one way: platform -> calendar, resources -> core -> output, site -> ui ->
# module, and calendar -> controls -> ui. A target sees the headers of the layers it links and no others: each folder's
# headers are reached through an include folder of its own (dayloom_include_root), so
# "#include "core/extension.h"" works where core is linked and fails elsewhere. A layer's
# objects must link with the layers below it alone (dayloom_link_check), so no layer calls
# one above it.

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

# Adds the include folder through which the headers of `folder` (a folder of the source
# tree, or one file of it: "core/settings_table.h") are included as "folder/x.h". The folder
# holds a link to the source and nothing else; `name` keeps include folders that expose
# different parts of one folder apart.
function(dayloom_include_root target scope name path)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  if(NOT IS_SYMLINK ${root}/${path})
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# A layer: an object library of the sources in its folder, whose headers are seen by the
# targets that link it.
#   dayloom_layer(NAME FOLDER folder SOURCES file... DEPENDS layer...)
function(dayloom_layer name)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  dayloom_include_root(${name} PUBLIC ${ARG_FOLDER} ${ARG_FOLDER})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  dayloom_warnings(${name})
endfunction()

# Puts the objects of the given object libraries into target.
function(dayloom_link_objects target)
  foreach(lib IN LISTS ARGN)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
  endforeach()
endfunction()

# Links the objects of `layer` and of the object libraries below it into a shared object that
# must resolve every symbol there and in the platform library: a call from the layer into a
# layer above it fails the build. The sanitizer builds leave it out: their checks refer to the
# calendar object's type information, which the module holds, from every layer.
#   dayloom_link_check(layer BELOW layer...)
function(dayloom_link_check layer)
  cmake_parse_arguments(ARG "" "" "BELOW" ${ARGN})
  if(DAYLOOM_SANITIZE)
    return()
  endif()
  # Object libraries linked directly give their objects, and all give their usage requirements.
  add_library(${layer}_link_check SHARED)
  target_link_libraries(${layer}_link_check PRIVATE ${layer} ${ARG_BELOW})
  target_link_options(${layer}_link_check PRIVATE -Wl,--no-undefined)
  set_target_properties(${layer}_link_check PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                        ${CMAKE_BINARY_DIR}/link-checks)
  dayloom_warnings(${layer}_link_check)
endfunction()
