# The one version of a build: the host's "appInfo" answer, the in-process host's and the program's
# version resource all read the header generated from these two settings.
set(CORVANE_VERSION_NAME "1.0.0" CACHE STRING "Version name of the build (major.minor.patch)")
set(CORVANE_BUILD_NUMBER "96" CACHE STRING "Build number of the build (a whole number)")
if(NOT CORVANE_VERSION_NAME MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "CORVANE_VERSION_NAME must read major.minor.patch, not \"${CORVANE_VERSION_NAME}\"")
endif()
set(CORVANE_VERSION_MAJOR ${CMAKE_MATCH_1})
set(CORVANE_VERSION_MINOR ${CMAKE_MATCH_2})
set(CORVANE_VERSION_PATCH ${CMAKE_MATCH_3})
if(NOT CORVANE_BUILD_NUMBER MATCHES "^[0-9]+$")
  message(FATAL_ERROR "CORVANE_BUILD_NUMBER must be a whole number, not \"${CORVANE_BUILD_NUMBER}\"")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvane_version.h.in ${CMAKE_BINARY_DIR}/generated/corvane_version.h @ONLY)
