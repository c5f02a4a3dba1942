#!/usr/bin/env bash
# Compiler launcher of the targets marked GNU_ONLY in a clang build: runs the compile clang was
# given with GCC (through ccache when there is one), with clang's spellings of the same options
# mapped to GCC's. qpdf's headers keep a vector of their own incomplete JSON type, which GCC
# accepts and clang with libstdc++ refuses.
set -euo pipefail
shift # the clang++ CMake chose
args=(-Wno-subobject-linkage)
for arg in "$@"; do
  case "$arg" in
    -fcoroutines-ts) args+=(-fcoroutines) ;;
    -fcolor-diagnostics) args+=(-fdiagnostics-color=always) ;;
    *) args+=("$arg") ;;
  esac
done
if command -v ccache >/dev/null 2>&1; then
  exec ccache g++ "${args[@]}"
fi
exec g++ "${args[@]}"
