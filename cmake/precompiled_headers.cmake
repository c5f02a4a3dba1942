# Shared precompiled headers: much of a source file's compile time goes into parsing the standard
# library, Qt, QCoro, nlohmann/json and GoogleTest headers, so those are compiled once per build
# into one header set per kind of target and every target of that kind reuses it (REUSE_FROM).
# The corvane_add_* wrappers attach the set, so a new folder gets it with no edit.
#
#   library   every corvane_add_library/_executable/_benchmark target (std, Qt Core, QCoro, json)
#   test      corvane_add_test targets and the libraries under tests/ (adds GoogleTest)
#
# A reused header set is only valid for a compile with the same code-generation flags and the same
# values of the macros its headers test; every target here shares them (all code is -fPIC), and
# GCC's -Winvalid-pch names any compile that falls back to the plain headers. The headers' include
# folders and definitions reach every reusing target, so such a fallback still compiles.
# QtTest stays out: it tests per-target macros (QT_TESTCASE_BUILDDIR, QT_*_LIB).
#
# With ccache the compiles stay cacheable given sloppiness pch_defines,time_macros (set below and
# in scripts/common.sh). A clang fuzz build (CORVANE_FUZZ) adds sanitizer flags to single targets,
# which a shared header set cannot match, so it must build without one.
#
# On in the ci preset, which compiles with clang: clang also instantiates the set's templates once
# (-fpch-instantiate-templates, CMake's default), so a batch skips both the parsing and most of the
# instantiating its headers cost. Off by default elsewhere: with GCC, which instantiates again in
# every compile, loading the 190 MB set cost about as much as the parsing it saved.
option(CORVANE_PCH "Compile the shared headers once and reuse them in every target" OFF)
if(CORVANE_FUZZ)
  set(CORVANE_PCH OFF)
endif()

# Only what nearly every source file includes anyway: GCC still instantiates, in every file that
# reuses the set, the templates its headers use, so a header few files need makes the rest slower.
set(CORVANE_PCH_LIBRARY_HEADERS
  <algorithm> <chrono> <functional> <map> <memory> <optional> <stdexcept> <string> <string_view>
  <vector>
  <nlohmann/json.hpp>
  <QByteArray> <QDate> <QDateTime> <QList> <QObject> <QPointer> <QString> <QStringList>
  <qcoro/qcorotask.h>)
# With clang the set also instantiates Json's class and the member templates nearly every file
# reaches (src/core/json/json_pch.h, never included by a source): a json-heavy batch then compiles
# in about 30% less CPU. GCC would instantiate them again in every compile, so it leaves them out.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND CORVANE_PCH_LIBRARY_HEADERS "${CMAKE_SOURCE_DIR}/src/core/json/json_pch.h")
endif()
set(CORVANE_PCH_LIBRARY_DEPENDS Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)
set(CORVANE_PCH_TEST_HEADERS ${CORVANE_PCH_LIBRARY_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
set(CORVANE_PCH_TEST_DEPENDS ${CORVANE_PCH_LIBRARY_DEPENDS} GTest::gtest GTest::gmock)

# corvane_pch_<kind>_headers: the include folders, definitions and options of the set, without
# linking its libraries; corvane_pch_<kind>: the object library that compiles the set once.
function(corvane_add_header_set kind)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
  add_library(corvane_pch_${kind}_headers INTERFACE)
  foreach(dependency IN LISTS ARG_DEPENDS)
    target_include_directories(corvane_pch_${kind}_headers SYSTEM INTERFACE
      $<TARGET_PROPERTY:${dependency},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(corvane_pch_${kind}_headers INTERFACE
      $<TARGET_PROPERTY:${dependency},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(corvane_pch_${kind}_headers INTERFACE
      $<TARGET_PROPERTY:${dependency},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
  set(carrier_source ${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp)
  file(CONFIGURE OUTPUT ${carrier_source} CONTENT "// Carries the shared precompiled headers.\n")
  add_library(corvane_pch_${kind} OBJECT ${carrier_source})
  set_target_properties(corvane_pch_${kind} PROPERTIES AUTOMOC OFF)
  target_compile_options(corvane_pch_${kind} PRIVATE ${CORVANE_WARNINGS})
  target_link_libraries(corvane_pch_${kind} PRIVATE corvane_pch_${kind}_headers)
  target_precompile_headers(corvane_pch_${kind} PRIVATE ${ARG_HEADERS})
  # clang writes the headers' times into the set, so a fresh clone's set differs byte for byte
  # and ccache would miss every compile that uses it.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(corvane_pch_${kind} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# Attaches the header set of `kind` to a target made by a corvane_add_* wrapper.
function(corvane_use_header_set target kind)
  if(CORVANE_PCH)
    target_link_libraries(${target} PRIVATE corvane_pch_${kind}_headers)
    target_precompile_headers(${target} REUSE_FROM corvane_pch_${kind})
  endif()
endfunction()

if(CORVANE_PCH)
  corvane_add_header_set(library HEADERS ${CORVANE_PCH_LIBRARY_HEADERS} DEPENDS ${CORVANE_PCH_LIBRARY_DEPENDS})
  corvane_add_header_set(test HEADERS ${CORVANE_PCH_TEST_HEADERS} DEPENDS ${CORVANE_PCH_TEST_DEPENDS})
  # ccache can cache compiles that use a precompiled header only with these settings; set here too
  # so a bare `cmake --build` outside the scripts still hits the cache.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()
