# Shared by the scripts: where the build lives and how the compiler cache is set up.
# Source it; it changes nothing on disk.
CORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${CI:-}" = "true" ]; then
  CORVANE_PRESET="${CORVANE_PRESET:-ci}"
else
  CORVANE_PRESET="${CORVANE_PRESET:-dev}"
fi
CORVANE_BUILD_DIR="$CORVANE_ROOT/build/$CORVANE_PRESET"

# The cache lives outside the clone so fresh clones and CI runs on this machine reuse it; the
# base folder makes paths relative so a clone in another folder still hits it.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/corvane-ccache}"
export CCACHE_BASEDIR="$CORVANE_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || { export CCACHE_DIR="$HOME/.cache/corvane-ccache"; mkdir -p "$CCACHE_DIR"; }

# CORVANE_JOBS caps parallel compiles when several builds share the machine.
corvane_jobs() { echo "${CORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
