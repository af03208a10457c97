#!/usr/bin/env bash
# Installs what is missing, builds the program and the tools that prepare its
# home folder (not the tests and benchmarks: scripts/test.sh builds those),
# prepares the home folder with the reference data in place and starts the
# program there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh tesk tesk_tools
BUILD_DIR=${BUILD_DIR:-build}
TESK_HOME=${TESK_HOME:-$HOME/tesk-home}
bash scripts/prepare-home.sh "$BUILD_DIR" "$TESK_HOME"
cd "$TESK_HOME"
exec "$OLDPWD/$BUILD_DIR/tesk" "$@"
