#!/bin/sh
# Rewrites every kept transcript from the built program. Review each changed
# line (git diff) before keeping it: the transcripts are the expectation.
# usage: tests/shell/golden/regenerate.sh <build-dir>
set -eu
build=${1:?usage: regenerate.sh <build-dir>}
here=$(dirname "$0")
for keys in "$here"/*.keys; do
  cmake -DKELVORA="$build/shell/kelvora" -DKEYS="$keys" -DUPDATE=ON -P "$here/check_golden.cmake"
done
