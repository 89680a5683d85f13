# Prints the guide into a PDF with headless Chromium (cmake -P).
#   -DCHROMIUM=path -DINPUT=guide.html -DOUTPUT=file.pdf -DPROFILE=folder for a fresh profile
# The PDF is written to a temporary name and renamed, so a failed print leaves no PDF that
# a later build would take for up to date.
foreach(var CHROMIUM INPUT OUTPUT PROFILE)
  if(NOT ${var})
    message(FATAL_ERROR "PrintGuide: -D${var}=... is missing")
  endif()
endforeach()
if(NOT EXISTS ${CHROMIUM})
  message(FATAL_ERROR "PrintGuide: chromium '${CHROMIUM}' does not exist (reconfigure, or set "
                      "DAYLOOM_CHROMIUM)")
endif()

file(REMOVE_RECURSE ${PROFILE})
file(MAKE_DIRECTORY ${PROFILE})
set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})

# Without the background-networking flags Chromium keeps trying to reach its services,
# which on a closed network can stall the print. Its sandbox refuses to start as root.
set(flags --headless --disable-gpu --disable-quic --no-first-run --no-default-browser-check
  --disable-background-networking --disable-component-update --disable-sync
  --disable-extensions --user-data-dir=${PROFILE}
  --no-pdf-header-footer --print-to-pdf=${partial})
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  list(APPEND flags --no-sandbox)
endif()

execute_process(COMMAND ${CHROMIUM} ${flags} ${INPUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE ${PROFILE})

set(head "")
if(EXISTS ${partial})
  file(READ ${partial} head LIMIT 5)
endif()
if(NOT result EQUAL 0 OR NOT head MATCHES "^%PDF-")
  file(REMOVE ${partial})
  message(FATAL_ERROR "PrintGuide: chromium did not print ${INPUT} (result: ${result})\n${err}")
endif()
file(RENAME ${partial} ${OUTPUT})
