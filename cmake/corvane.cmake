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
      # Given to moc by corvane_moc_into_batches already (the header, and moc's output).
      get_source_file_property(skipped "${file}" TARGET_DIRECTORY ${name} SKIP_AUTOMOC)
      if(skipped)
        continue()
      endif()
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

# In a unity build moc's output joins the batches too. AUTOMOC would compile the moc files of a
# target together in one mocs_compilation.cpp of its own, which reads every header of the target
# once more (about a fifth of a build's step time), and it runs a scanning step per target. So moc
# runs here on each header named after a source that declares a meta-object, its output is one
# more source of the target (in the batch of that source's test in a test program), and AUTOMOC
# keeps only what it alone finds (then the target keeps its autogen step, as before).
function(corvane_moc_into_batches name)
  get_target_property(sources ${name} SOURCES)
  get_target_property(dir ${name} SOURCE_DIR)
  get_property(wrapped GLOBAL PROPERTY CORVANE_MOC_WRAPPED)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    set(absolute "${source}")
    if(NOT IS_ABSOLUTE "${absolute}")
      set(absolute "${dir}/${source}")
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header "${absolute}")
    if(NOT EXISTS "${header}" OR header IN_LIST wrapped)
      continue()
    endif()
    file(STRINGS "${header}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(NOT hits)
      continue()
    endif()
    set(moc_source)
    qt6_wrap_cpp(moc_source "${header}" TARGET ${name})
    target_sources(${name} PRIVATE "${moc_source}")
    get_property(group GLOBAL PROPERTY CORVANE_UNITY_GROUP_${absolute})
    if(group)
      set_property(SOURCE "${moc_source}" PROPERTY UNITY_GROUP ${group})
    endif()
    set_property(GLOBAL APPEND PROPERTY CORVANE_MOC_WRAPPED "${header}")
  endforeach()
endfunction()

function(corvane_set_build_mode name)
  if(CORVANE_UNITY)
    corvane_moc_into_batches(${name})
  endif()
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

# GNU_ONLY targets include headers clang cannot compile with libstdc++ (qpdf's): in a clang build
# they compile with GCC through cmake/gcc_launcher.sh, without the shared header set (its clang
# form means nothing to GCC). Objects of both compilers link together (one C++ ABI, libstdc++).
# A sanitizer build keeps one compiler: there its sources that include qpdf compile with clang one
# file at a time as C++17, where libstdc++ still takes a vector of an incomplete type (objects of
# both standards link together, one library ABI).
function(corvane_compile_with_gcc name)
  if(CORVANE_SANITIZE)
    get_target_property(sources ${name} SOURCES)
    get_target_property(dir ${name} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${dir}/${source}")
      endif()
      file(STRINGS "${source}" includes_qpdf REGEX "#include <qpdf/" LIMIT_COUNT 1)
      if(includes_qpdf)
        set_source_files_properties("${source}" TARGET_DIRECTORY ${name} PROPERTIES
          COMPILE_OPTIONS -std=c++17 SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set_target_properties(${name} PROPERTIES
      CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/gcc_launcher.sh
      DISABLE_PRECOMPILE_HEADERS ON)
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
  cmake_parse_arguments(ARG "NOT_IN_APP;GNU_ONLY" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;COMPILE_ALONE" ${ARGN})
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
  if(ARG_GNU_ONLY)
    corvane_compile_with_gcc(${name})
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

# Test programs. Most of a test source's compile time goes into the same GoogleTest, Qt and
# project headers and templates, and a test target holds two sources on average, so one program
# per corvane_add_test compiled those headers and linked the fixtures about 240 times. With
# CORVANE_TEST_PROGRAMS (on by default) every corvane_add_test of one feature (tests/features/<f>)
# or of one other top folder of tests/ (core, shared, backend, app...) adds its sources to one test
# program, `<feature>_tests`, whose sources then compile in unity batches like any other target.
# Each corvane_add_test keeps its own ctest entry: it runs that program filtered to the test suites
# its own sources define, in a process of its own as before, with its labels, time-out and test
# properties. A test whose suites another test of the program already defines, or whose sources
# have a main() of their own, stays a program of its own. `<feature>_tests_unclaimed` runs whatever
# a filter missed (a suite defined through a macro of the test's own), so every test still runs.
#
# BACKEND marks tests that need the local backend service running (scripts/test starts it); they
# carry the ctest label "backend" and read CORVANE_BACKEND_URL from the environment.
# DEFINITIONS are compile definitions of the test's own sources; NEEDS names targets that must be
# built before the test runs (a helper program it starts). LABELS adds ctest labels ("journey":
# the tests of tests/journeys, `scripts/test -L journey`).
option(CORVANE_TEST_PROGRAMS "Compile the tests of one feature into one program" ON)
set(CORVANE_TEST_UNITY_BATCH 24 CACHE STRING "Most sources of one test program compiled as one unit in a unity build")

# Test sources of one program share batches, so each keeps its file-local helpers in a namespace
# of its own inside the anonymous one:
#
#   namespace {
#   namespace CORVANE_UNIT_ID {
#   ... helpers and tests ...
#   } // namespace CORVANE_UNIT_ID
#   } // namespace
#
# In a batch CORVANE_UNIT_ID names each source apart (CMake's UNITY_BUILD_UNIQUE_ID); compiled on
# its own a source needs no name of its own. source_layering_test checks every test source does so.
function(corvane_name_test_units name)
  if(CORVANE_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_UNIQUE_ID CORVANE_UNIT_ID)
    if(ARGN)
      set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_DEFINITIONS CORVANE_UNIT_ID=file_local)
    endif()
  else()
    target_compile_definitions(${name} PRIVATE CORVANE_UNIT_ID=file_local)
  endif()
endfunction()

function(corvane_test_program_for dir out)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" ";" parts "${relative}")
  list(GET parts 0 top)
  set(program ${top})
  list(LENGTH parts depth)
  if(top STREQUAL "features" AND depth GREATER 1)
    list(GET parts 1 program)
  endif()
  set(${out} ${program}_tests PARENT_SCOPE)
endfunction()

# The suites the sources define, as names: TEST, TEST_F, TEST_P, TYPED_TEST(_P) and the suites of
# INSTANTIATE_(TYPED_)TEST_SUITE_P.
function(corvane_test_suites out)
  set(suites)
  set(has_main FALSE)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} lines REGEX "(TEST(_F|_P)?|TYPED_TEST(_P)?|INSTANTIATE_(TYPED_)?TEST_SUITE_P)[ \t]*\\(|int[ \t]+main[ \t]*\\(")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*int[ \t]+main[ \t]*\\(")
        set(has_main TRUE)
      elseif(line MATCHES "INSTANTIATE_(TYPED_)?TEST_SUITE_P[ \t]*\\([ \t]*[A-Za-z0-9_]*[ \t]*,[ \t]*([A-Za-z0-9_]+)")
        list(APPEND suites ${CMAKE_MATCH_2})
      elseif(line MATCHES "(^|[^A-Za-z0-9_])(TEST(_F|_P)?|TYPED_TEST(_P)?)[ \t]*\\([ \t]*([A-Za-z0-9_]+)[ \t]*,")
        list(APPEND suites ${CMAKE_MATCH_5})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(has_main)
    set(suites "MAIN")
  endif()
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

function(corvane_test_properties name backend timeout)
  if(NOT timeout)
    set(timeout 300)
  endif()
  set(labels unit)
  if(backend)
    set(labels backend)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;CORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(CORVANE_SANITIZE)
    list(APPEND environment ${CORVANE_SANITIZER_ENVIRONMENT})
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${timeout}
    ENVIRONMENT "${environment}")
endfunction()

function(corvane_add_test name)
  cmake_parse_arguments(ARG "BACKEND;GNU_ONLY;SCHEMA" "TIMEOUT;LOCK" "SOURCES;DEPENDS;COMPILE_ALONE;DEFINITIONS;NEEDS;LABELS" ${ARGN})
  set(sources)
  foreach(source IN LISTS ARG_SOURCES ARG_COMPILE_ALONE)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()
  set(alone)
  foreach(source IN LISTS ARG_COMPILE_ALONE)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND alone ${source})
  endforeach()

  set(program "")
  if(CORVANE_TEST_PROGRAMS)
    corvane_test_program_for(${CMAKE_CURRENT_SOURCE_DIR} candidate)
    corvane_test_suites(suites ${sources})
    get_property(claimed GLOBAL PROPERTY CORVANE_${candidate}_SUITES)
    set(free TRUE)
    if(NOT suites OR "MAIN" IN_LIST suites OR ARG_GNU_ONLY)
      set(free FALSE)
    endif()
    foreach(suite IN LISTS suites)
      if(suite IN_LIST claimed)
        set(free FALSE)
      endif()
    endforeach()
    if(free)
      set(program ${candidate})
    endif()
  endif()

  if(program)
    get_property(programs GLOBAL PROPERTY CORVANE_TEST_PROGRAM_NAMES)
    if(NOT programs)
      cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL corvane_make_test_programs)")
    endif()
    if(NOT program IN_LIST programs)
      set_property(GLOBAL APPEND PROPERTY CORVANE_TEST_PROGRAM_NAMES ${program})
    endif()
    set_property(GLOBAL APPEND PROPERTY CORVANE_${program}_SUITES ${suites})
    set_property(GLOBAL APPEND PROPERTY CORVANE_${program}_SOURCES ${sources})
    # The program's batches are cut at the end of the configure, a test's sources kept together.
    set_property(GLOBAL APPEND PROPERTY CORVANE_${program}_TESTS ${name})
    set_property(GLOBAL PROPERTY CORVANE_${name}_TEST_SOURCES ${sources})
    set_property(GLOBAL APPEND PROPERTY CORVANE_${program}_ALONE ${alone})
    set_property(GLOBAL APPEND PROPERTY CORVANE_${program}_DEPENDS ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY CORVANE_${program}_NEEDS ${ARG_NEEDS})
    if(ARG_DEFINITIONS)
      foreach(source IN LISTS sources)
        set_property(GLOBAL APPEND PROPERTY CORVANE_DEFINITIONS_${source} ${ARG_DEFINITIONS})
        set_property(GLOBAL APPEND PROPERTY CORVANE_DEFINED_SOURCES ${source})
      endforeach()
    endif()
    set(filter)
    foreach(suite IN LISTS suites)
      list(APPEND filter "${suite}.*" "${suite}/*" "*/${suite}.*" "*/${suite}/*")
    endforeach()
    list(JOIN filter ":" filter)
    add_test(NAME ${name} COMMAND ${program} --gtest_filter=${filter})
  else()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
    target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
    corvane_set_build_mode(${name} ${alone})
    corvane_name_test_units(${name} ${alone})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest GTest::gmock)
    if(ARG_DEFINITIONS)
      target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    endif()
    if(ARG_NEEDS)
      add_dependencies(${name} ${ARG_NEEDS})
    endif()
    corvane_use_header_set(${name} test)
    if(ARG_GNU_ONLY)
      corvane_compile_with_gcc(${name})
    endif()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  corvane_test_properties(${name} "${ARG_BACKEND}" "${ARG_TIMEOUT}")
  if(ARG_LABELS)
    set_property(TEST ${name} APPEND PROPERTY LABELS ${ARG_LABELS})
  endif()
  # Tests of one platform-wide table share a lock so they never run side by side.
  if(ARG_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${ARG_LOCK})
  endif()
  # A test that renames, retypes or revokes a table of the shared local backend runs alone: for
  # those moments every other test would read a schema that is not the application's.
  if(ARG_SCHEMA)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# Runs at the end of the configure, in the top folder, once every corvane_add_test has been read.
function(corvane_make_test_programs)
  get_property(programs GLOBAL PROPERTY CORVANE_TEST_PROGRAM_NAMES)
  get_property(defined_sources GLOBAL PROPERTY CORVANE_DEFINED_SOURCES)
  # For the check that every source sharing a program's batches names its helpers apart.
  set(shared_sources)
  foreach(program IN LISTS programs)
    get_property(sources GLOBAL PROPERTY CORVANE_${program}_SOURCES)
    list(APPEND shared_sources ${sources})
  endforeach()
  list(REMOVE_DUPLICATES shared_sources)
  list(JOIN shared_sources "\n" shared_sources)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_program_sources.txt CONTENT "${shared_sources}\n")
  foreach(program IN LISTS programs)
    get_property(sources GLOBAL PROPERTY CORVANE_${program}_SOURCES)
    get_property(alone GLOBAL PROPERTY CORVANE_${program}_ALONE)
    get_property(depends GLOBAL PROPERTY CORVANE_${program}_DEPENDS)
    get_property(needs GLOBAL PROPERTY CORVANE_${program}_NEEDS)
    get_property(suites GLOBAL PROPERTY CORVANE_${program}_SUITES)
    list(REMOVE_DUPLICATES sources)
    if(depends)
      list(REMOVE_DUPLICATES depends)
    endif()
    # Batches of up to CORVANE_TEST_UNITY_BATCH sources, each test's sources in one batch (and
    # moc's output of a test header in its test's batch).
    get_property(tests GLOBAL PROPERTY CORVANE_${program}_TESTS)
    set(batch 0)
    set(batch_size 0)
    foreach(test IN LISTS tests)
      get_property(test_sources GLOBAL PROPERTY CORVANE_${test}_TEST_SOURCES)
      list(LENGTH test_sources count)
      if(batch_size GREATER 0 AND batch_size GREATER_EQUAL ${CORVANE_TEST_UNITY_BATCH})
        math(EXPR batch "${batch} + 1")
        set(batch_size 0)
      endif()
      math(EXPR batch_size "${batch_size} + ${count}")
      foreach(source IN LISTS test_sources)
        get_property(grouped GLOBAL PROPERTY CORVANE_UNITY_GROUP_${source} SET)
        if(NOT grouped)
          set_property(GLOBAL PROPERTY CORVANE_UNITY_GROUP_${source} ${program}_${batch})
        endif()
      endforeach()
    endforeach()
    add_executable(${program} ${sources})
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
    target_compile_options(${program} PRIVATE ${CORVANE_WARNINGS})
    corvane_set_build_mode(${program} ${alone})
    corvane_name_test_units(${program} ${alone})
    if(CORVANE_UNITY)
      set_target_properties(${program} PROPERTIES UNITY_BUILD_MODE GROUP)
      foreach(source IN LISTS sources)
        get_property(group GLOBAL PROPERTY CORVANE_UNITY_GROUP_${source})
        set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${group})
      endforeach()
    endif()
    target_link_libraries(${program} PRIVATE ${depends} test_support GTest::gtest GTest::gmock)
    if(needs)
      add_dependencies(${program} ${needs})
    endif()
    # A test's definitions (fixture folders) become the program's while no two tests give one name
    # two values; a source whose definition would clash compiles on its own with it (CMake keeps a
    # source with definitions of its own out of the batches).
    set(program_definitions)
    set(clashing_sources)
    foreach(source IN LISTS sources)
      if(source IN_LIST defined_sources)
        get_property(definitions GLOBAL PROPERTY CORVANE_DEFINITIONS_${source})
        foreach(definition IN LISTS definitions)
          string(REGEX REPLACE "=.*" "" definition_name "${definition}")
          foreach(taken IN LISTS program_definitions)
            string(REGEX REPLACE "=.*" "" taken_name "${taken}")
            if(taken_name STREQUAL definition_name AND NOT taken STREQUAL definition)
              list(APPEND clashing_sources ${source})
            endif()
          endforeach()
        endforeach()
        if(NOT source IN_LIST clashing_sources)
          list(APPEND program_definitions ${definitions})
        endif()
      endif()
    endforeach()
    if(program_definitions)
      list(REMOVE_DUPLICATES program_definitions)
      target_compile_definitions(${program} PRIVATE ${program_definitions})
    endif()
    foreach(source IN LISTS clashing_sources)
      get_property(definitions GLOBAL PROPERTY CORVANE_DEFINITIONS_${source})
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${definitions})
      if(CORVANE_UNITY)
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS CORVANE_UNIT_ID=file_local)
      endif()
    endforeach()
    corvane_use_header_set(${program} test)
    set(negative)
    foreach(suite IN LISTS suites)
      list(APPEND negative "${suite}.*" "${suite}/*" "*/${suite}.*" "*/${suite}/*")
    endforeach()
    list(JOIN negative ":" negative)
    add_test(NAME ${program}_unclaimed COMMAND ${program} --gtest_filter=-${negative})
    corvane_test_properties(${program}_unclaimed FALSE 300)
  endforeach()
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
