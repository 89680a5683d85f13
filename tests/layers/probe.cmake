# Compiles SOURCE, one #include of HEADER, with the include folders INCLUDES, and checks that
# it compiles (EXPECT COMPILES) or fails because HEADER cannot be found (EXPECT FAILS).
set(flags)
foreach(folder IN LISTS INCLUDES)
  list(APPEND flags "-I${folder}")
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${SOURCE}
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
string(REPLACE "." "\\." pattern "${HEADER}")
if(EXPECT STREQUAL "COMPILES")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "#include \"${HEADER}\" should compile here:\n${errors}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "#include \"${HEADER}\" compiles here, but the layer does not link it")
elseif(NOT errors MATCHES "${pattern}'? file not found|${pattern}: No such file or directory")
  message(FATAL_ERROR "#include \"${HEADER}\" failed for another reason:\n${errors}")
endif()
