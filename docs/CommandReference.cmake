# Writes the command reference, docs/commands.md, from swhost's own help: 'swhost --help' and
# each listed command's 'swhost COMMAND --help', as the command table holds them. With CHECK
# set it writes nothing and fails when the file CHECK differs from what it would write.
#   cmake -DSWHOST=build/swhost -DOUTPUT=docs/commands.md -P docs/CommandReference.cmake
#   cmake -DSWHOST=build/swhost -DCHECK=docs/commands.md -P docs/CommandReference.cmake
function(swhost_help out)
  execute_process(COMMAND ${SWHOST} ${ARGN} --help
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'swhost ${ARGN} --help' failed (${status})")
  endif()
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

swhost_help(overview)
set(text "# swhost commands\n\n")
string(APPEND text "<!-- Written from swhost's command table (host/cli/commands.cpp, host/cli/main.cpp)\n"
                   "     by 'ninja -C build commands_reference'; change the texts there, not here. -->\n\n")
string(APPEND text "```text\n${overview}\n```\n")

# The command lines of the overview: two blanks, the name, its summary.
string(REGEX MATCHALL "\n  [a-z]+  +[^\n]+" lines "${overview}")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^\n  ([a-z]+)  +(.+)$" line "${line}")
  set(name ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_2}" 0 1 first)
  string(SUBSTRING "${CMAKE_MATCH_2}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  swhost_help(usage ${name})
  string(APPEND text "\n## ${name}\n\n${first}${rest}.\n\n```text\n${usage}\n```\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "'swhost --help' lists no command")
endif()

if(DEFINED CHECK)
  file(READ ${CHECK} current)
  if(NOT current STREQUAL text)
    get_filename_component(name ${CHECK} NAME)
    message(FATAL_ERROR "docs/${name} is not what swhost's help says now: "
                        "'ninja -C BUILD commands_reference' writes it again")
  endif()
  message(STATUS "docs/commands.md matches the help of swhost's ${count} commands")
else()
  file(WRITE ${OUTPUT} "${text}")
endif()
