# Shared by the scripts: where the build lives and how the compiler cache is set up.
# Source it; it changes nothing on disk.
CORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Two build folders: build/ci compiles each target's sources in batches (unity build), the cheap
# way to build from nothing, and is what CI and a newcomer's first run use; build/dev compiles one
# file per step, so a rebuild after an edit compiles that file alone. The scripts use build/dev
# once it has been made (`cmake --preset dev`), else build/ci; CORVANE_PRESET picks one outright.
if [ -z "${CORVANE_PRESET:-}" ]; then
  if [ "${CI:-}" != "true" ] && [ -f "$CORVANE_ROOT/build/dev/build.ninja" ]; then
    CORVANE_PRESET=dev
  else
    CORVANE_PRESET=ci
  fi
fi
CORVANE_BUILD_DIR="$CORVANE_ROOT/build/$CORVANE_PRESET"

# The cache lives outside the clone so fresh clones and CI runs on this machine reuse it; the
# base folder makes paths relative so a clone in another folder still hits it.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/corvane-ccache}"
export CCACHE_BASEDIR="$CORVANE_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# Compiles that reuse a precompiled header are cached only with these (cmake/precompiled_headers.cmake).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || { export CCACHE_DIR="$HOME/.cache/corvane-ccache"; mkdir -p "$CCACHE_DIR"; }

# CORVANE_JOBS caps parallel compiles when several builds share the machine.
corvane_jobs() { echo "${CORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
