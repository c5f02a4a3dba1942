# CORVANE_SANITIZE (the asan preset): every target, the backend service and the helper programs
# included, compiles and links with AddressSanitizer and the undefined-behaviour checks, and any
# report ends the process with a failure. Clang only, one compiler for the whole build: a GCC
# object would need GCC's own runtime.
option(CORVANE_SANITIZE "Build with AddressSanitizer and the undefined-behaviour checks (clang)" OFF)

if(CORVANE_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVANE_SANITIZE needs clang (cmake --preset asan)")
  endif()
  # `undefined` without `function`: clang 14 cannot compile coroutines with it ("Cannot represent
  # a difference across sections"); `object-size` does nothing at -O0.
  set(CORVANE_UB_CHECKS
      alignment bool builtin bounds enum float-cast-overflow integer-divide-by-zero nonnull-attribute null
      pointer-overflow return returns-nonnull-attribute shift signed-integer-overflow unreachable
      vla-bound vptr)
  list(JOIN CORVANE_UB_CHECKS "," ub_checks)
  set(sanitize -fsanitize=address,${ub_checks} -fno-sanitize-recover=all)
  add_compile_options(${sanitize} -fno-omit-frame-pointer)
  # The shared runtime: app.so links with --no-undefined, which the static runtime (linked into
  # programs only) cannot satisfy. Programs find it through their run path.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(asan_runtime_dir "${asan_runtime}" DIRECTORY)
  add_link_options(${sanitize} -shared-libasan "-Wl,-rpath,${asan_runtime_dir}")
  # Every test runs with these (cmake/corvane.cmake). Leaks are not reported: pages and their
  # widgets a test leaves to the process's end would bury every other report.
  set(CORVANE_SANITIZER_ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:detect_stack_use_after_return=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
