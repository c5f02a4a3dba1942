# Every source of a test program keeps its anonymous namespace's helpers in a namespace of their
# own (CORVANE_UNIT_ID), as sources of one program share batches in a unity build: without it two
# files' helpers of one name meet there, and a call can reach the other file's helper.
#   cmake -DSOURCES_LIST=<build>/test_program_sources.txt -P check_test_units.cmake
file(STRINGS "${SOURCES_LIST}" sources)
set(failures 0)
foreach(source IN LISTS sources)
  if(NOT EXISTS "${source}")
    continue()
  endif()
  file(READ "${source}" text)
  string(REGEX MATCHALL "\nnamespace {\n[^\n]*" opened "\n${text}")
  foreach(opening IN LISTS opened)
    if(NOT opening MATCHES "\nnamespace {\nnamespace CORVANE_UNIT_ID {$")
      message("${source}: an anonymous namespace without namespace CORVANE_UNIT_ID { inside it")
      math(EXPR failures "${failures} + 1")
      break()
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} test sources keep file-local helpers where other sources of their program meet them")
endif()
