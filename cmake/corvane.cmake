# Target wrappers: every folder's CMakeLists.txt reads the same.
#
#   corvane_add_library(core_json SOURCES json.cpp DEPENDS Qt6::Core nlohmann_json::nlohmann_json)
#   corvane_add_test(core_json_test SOURCES json_test.cpp DEPENDS core_json)
#   corvane_add_test(actions_repository_test BACKEND SOURCES ... DEPENDS ...)
#   corvane_add_benchmark(state_bench SOURCES state_bench.cpp DEPENDS core_state)
#
# Libraries are static, position-independent and linked whole into the `app` shared library, so a
# module with an unresolved symbol fails the app's link rather than a user's run. Includes are
# rooted at src/ ("core/json/json.h") and, for tests, at tests/ ("support/app_fixture.h").
# Every target reuses the shared precompiled headers of its kind (cmake/precompiled_headers.cmake).

set(CORVANE_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# Unity build: most of a source file's compile time goes into the same standard library, Qt, QCoro
# and json templates every other file instantiates too, so compiling a target's sources together
# in batches does that work once per batch. The ci preset and a build from nothing turn it on.
# Sources of one target then share one translation unit: two files defining the same file-local
# name (anonymous namespace, static function, `using namespace`) clash with "redefinition of"
# errors in a unity_N_cxx.cxx file, or quietly overload each other when their parameters differ
# (scripts/unity-clashes lists both kinds from a dev build). Rename the name in one file, or move
# the file from SOURCES to COMPILE_ALONE in its folder's corvane_add_* call (it is then compiled on
# its own). Larger batches cost less: the 40 sources of programme_domain in one unit took 40% less
# CPU than in batches of 16. At 48 every target but the largest presentation folder is one unit.
option(CORVANE_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(CORVANE_UNITY_BATCH 48 CACHE STRING "Most sources of one target compiled as one unit in a unity build")

# Most targets declare no Qt meta-object, yet moc would still scan their headers and an empty
# mocs_compilation.cpp would be compiled for each. Look where moc looks (every source and the
# headers named after it) and leave moc off when none of them names a meta-object macro. A source
# not there yet at configure time is generated: moc keeps looking then.
function(corvane_skip_idle_moc name)
  get_target_property(sources ${name} SOURCES)
  get_target_property(dir ${name} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${dir}/${source}")
    endif()
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    set(candidates "${source}")
    foreach(sibling "${stem}.h" "${stem}.hpp" "${stem}_p.h")
      if(EXISTS "${sibling}")
        list(APPEND candidates "${sibling}")
      endif()
    endforeach()
    foreach(file IN LISTS candidates)
      if(NOT EXISTS "${file}")
        return()
      endif()
      file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        return()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

function(corvane_set_build_mode name)
  # Deferred to the end of the configure: another folder may still add sources to this target.
  # (A deferred call reads its arguments only when it runs, so the name is written in now.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL corvane_skip_idle_moc [[${name}]])")
  if(CORVANE_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CORVANE_UNITY_BATCH})
    # GCC takes every source included by a batch file for a header and warns of anonymous-namespace
    # types inside coroutine frames, which only matters in real headers.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    if(ARGN)
      set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
endfunction()

function(corvane_add_folders root)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${root}/*CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(folder ${list_file} DIRECTORY)
    set(skip FALSE)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      if(folder STREQUAL excluded OR folder MATCHES "^${excluded}/")
        set(skip TRUE)
      endif()
    endforeach()
    if(NOT skip)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/${folder})
    endif()
  endforeach()
endfunction()

function(corvane_add_library name)
  cmake_parse_arguments(ARG "NOT_IN_APP" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;COMPILE_ALONE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_COMPILE_ALONE})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_set_build_mode(${name} ${ARG_COMPILE_ALONE})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  # Support libraries of the tests share the tests' header set.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/tests/" under_tests)
  if(under_tests EQUAL 0)
    corvane_use_header_set(${name} test)
  else()
    corvane_use_header_set(${name} library)
  endif()
  if(NOT ARG_NOT_IN_APP)
    set_property(GLOBAL APPEND PROPERTY CORVANE_APP_MODULES ${name})
  endif()
endfunction()

function(corvane_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;COMPILE_ALONE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_COMPILE_ALONE})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_set_build_mode(${name} ${ARG_COMPILE_ALONE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  corvane_use_header_set(${name} library)
endfunction()

# BACKEND marks tests that need the local backend service running (scripts/test starts it); they
# carry the ctest label "backend" and read CORVANE_BACKEND_URL from the environment.
function(corvane_add_test name)
  cmake_parse_arguments(ARG "BACKEND" "TIMEOUT" "SOURCES;DEPENDS;COMPILE_ALONE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_COMPILE_ALONE})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_set_build_mode(${name} ${ARG_COMPILE_ALONE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest GTest::gmock)
  corvane_use_header_set(${name} test)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(labels unit)
  if(ARG_BACKEND)
    set(labels backend)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

function(corvane_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;COMPILE_ALONE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_COMPILE_ALONE})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_set_build_mode(${name} ${ARG_COMPILE_ALONE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  corvane_use_header_set(${name} library)
endfunction()
