# Shared by the scripts in this folder; source it, don't run it.

KELVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Build folders are $KELVORA_BUILD_PREFIX, -asan and -fuzz under the root.
KELVORA_BUILD_PREFIX=${KELVORA_BUILD_PREFIX:-build-ci}
KELVORA_BUILD="$KELVORA_ROOT/$KELVORA_BUILD_PREFIX"
KELVORA_JOBS=${KELVORA_JOBS:-2}

# kelvora_configure DIR CMAKE-ARGS...: a Ninja build folder; a folder that
# another generator made is started afresh.
kelvora_configure() {
  local dir=$1
  shift
  if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S "$KELVORA_ROOT" -B "$dir" -G Ninja "$@"
}
