# Fails when a file under SOURCE_DIR includes code of a layer above its own, as the README's
# source map orders them, lowest first: core, shared, features, app_shell; src/app and
# src/main.cpp sit on top. Run as a test:
#   cmake -DSOURCE_DIR=<repo>/src -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layering.cmake: set SOURCE_DIR")
endif()

# The folders each layer must not include from.
set(above_core shared features app_shell app)
set(above_shared features app_shell app)
set(above_features app_shell app)
set(above_app_shell app)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" layer "${source}")
  if(NOT DEFINED above_${layer})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[\"<]([a-z_]+)/[^\">]*" included "${line}")
    set(included_layer "${CMAKE_MATCH_1}")
    if(included_layer IN_LIST above_${layer})
      string(SUBSTRING "${included}" 1 -1 included)
      list(APPEND faults "  ${source} includes ${included}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers (core < shared < features < app_shell < app):\n${text}")
endif()
message(STATUS "Every include in ${SOURCE_DIR} stays within its layer or below.")
