# Shared by the scripts in this folder; source it, don't run it.

KELVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Build folders are $KELVORA_BUILD_PREFIX, -asan and -fuzz under the root,
# made from the presets ci, asan and fuzz of CMakePresets.json; the presets'
# own folders are build-ci, build-ci-asan and build-ci-fuzz.
KELVORA_BUILD_PREFIX=${KELVORA_BUILD_PREFIX:-build-ci}
KELVORA_BUILD="$KELVORA_ROOT/$KELVORA_BUILD_PREFIX"
KELVORA_JOBS=${KELVORA_JOBS:-2}

# kelvora_configure PRESET DIR CMAKE-ARGS...: the preset's build in DIR; a
# folder that another generator made is started afresh.
kelvora_configure() {
  local preset=$1 dir=$2
  shift 2
  if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S "$KELVORA_ROOT" --preset "$preset" -B "$dir" "$@"
}

# kelvora_build PRESET DIR CMAKE-BUILD-ARGS...: a build preset reads its own
# folder only, so another folder is built directly.
kelvora_build() {
  local preset=$1 dir=$2
  shift 2
  if [[ $dir == "$(kelvora_preset_dir "$preset")" ]]; then
    (cd "$KELVORA_ROOT" && cmake --build --preset "$preset" -j "$KELVORA_JOBS" "$@")
  else
    cmake --build "$dir" -j "$KELVORA_JOBS" "$@"
  fi
}

# kelvora_test PRESET DIR: the preset's tests, run in DIR.
kelvora_test() {
  (cd "$KELVORA_ROOT" && ctest --preset "$1" --test-dir "$2" -j "$KELVORA_JOBS")
}

kelvora_preset_dir() {
  case $1 in
    ci) echo "$KELVORA_ROOT/build-ci" ;;
    asan | fuzz) echo "$KELVORA_ROOT/build-ci-$1" ;;
    run) echo "$KELVORA_ROOT/build-run" ;;
  esac
}
