#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares its home folder with
# the reference data in place and starts it there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
TESK_HOME=${TESK_HOME:-$HOME/tesk-home}
bash scripts/prepare-home.sh "$BUILD_DIR" "$TESK_HOME"
cd "$TESK_HOME"
exec "$OLDPWD/$BUILD_DIR/tesk" "$@"
