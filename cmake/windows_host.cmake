# The Win32 host layer, cross-compiled with MinGW-w64 and tested under wine (scripts/wine-run).
set(CMAKE_AUTOMOC OFF)
enable_language(RC)
enable_testing()
include(cmake/version.cmake)

set(CORVANE_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
# Wide-character Win32 calls throughout; one program file with no MinGW runtime DLLs beside it.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
add_link_options(-static -static-libgcc -static-libstdc++)

add_subdirectory(host/common)
add_subdirectory(host/windows)
add_subdirectory(tests/host/windows)
