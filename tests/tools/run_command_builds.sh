#!/usr/bin/env bash
# The README's run command (scripts/run.sh) builds what the program and its
# home folder need and nothing of the tests or benchmarks: every file under
# the build folder that run.sh and prepare-home.sh use is made by the targets
# run.sh builds, and none of those targets' commands builds a test or a
# benchmark.
#   run_command_builds.sh <source folder> <build folder> [<ninja>]
set -euo pipefail
src=$1
build=$2
ninja=${3:-ninja}

line=$(grep -E '^bash scripts/build\.sh' "$src/scripts/run.sh") || {
  echo "scripts/run.sh does not run scripts/build.sh"; exit 1; }
read -r -a words <<<"$line"
targets=("${words[@]:2}")
if [ ${#targets[@]} -eq 0 ]; then
  echo "scripts/run.sh builds every target (no target named): $line"
  exit 1
fi
commands=$("$ninja" -C "$build" -t commands "${targets[@]}")

status=0
# Paths inside the build folder are relative in the commands: an object or
# program of the tests' or the benchmarks' folders is " tests/..." there.
if grep -qE '(^| )(tests|bench)/' <<<"$commands"; then
  echo "the run command's targets (${targets[*]}) build tests or benchmarks:"
  grep -m 5 -oE '(^| )(tests|bench)/[^ ]+' <<<"$commands"
  status=1
fi
# The files the two scripts use from the build folder.
needed=$(grep -ohE '\$(BUILD_DIR|OLDPWD/\$BUILD_DIR)/[A-Za-z0-9_./-]+' \
           "$src/scripts/run.sh" "$src/scripts/prepare-home.sh" | sed -E 's|^.*BUILD_DIR/||' | sort -u)
[ -n "$needed" ] || { echo "no file of the build folder found in run.sh or prepare-home.sh"; exit 1; }
for f in $needed; do
  if ! grep -qE "(^|[ /])${f//./\\.}( |$)" <<<"$commands"; then
    echo "$f (used by run.sh or prepare-home.sh) is not made by the run command's targets (${targets[*]})"
    status=1
  fi
done
exit $status
