#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# GUI tests need a display: each GUI test program starts an X server of its
# own (Xvfb); the suite also runs under xvfb-run for anything that does not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR"
# GUI test programs must not wait on desktop services that a bare X server
# lacks (accessibility bus, session bus auto-launch).
export NO_AT_BRIDGE=1 GTK_A11Y=none DBUS_SESSION_BUS_ADDRESS=disabled:
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j"$(nproc)" --timeout 180
