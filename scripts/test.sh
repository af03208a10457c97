#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then the fuzz
# targets a fixed number of runs each.
# GUI tests need a display: the whole suite runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
(
  cd "$BUILD_DIR"
  # GUI test programs must not wait on desktop services that a bare X server
  # lacks (accessibility bus, session bus auto-launch).
  export NO_AT_BRIDGE=1 GTK_A11Y=none DBUS_SESSION_BUS_ADDRESS=disabled:
  # -noreset: by default the X server resets whenever its last client leaves,
  # and the reset drops every connection still being set up, so a test program
  # starting at that moment fails to start its toolkit. Test programs come and
  # go all the time, so the server must stay as it is.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --output-on-failure -j"$(nproc)" --timeout 180
)
# The readers of outside files under the fuzzer (clang, sanitizers, build-fuzz/).
bash scripts/fuzz.sh
