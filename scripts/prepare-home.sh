#!/usr/bin/env bash
# Prepares the program's home folder (its working directory): the reference
# sources and tables it reads at start-up. Files the user may have changed
# (their own prefixes and names) are never overwritten.
set -euo pipefail
BUILD_DIR=$1
HOME_DIR=$2
SRC=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$HOME_DIR"
if [ -d "$SRC/data" ]; then
  for f in "$SRC"/data/*; do
    [ -f "$f" ] || continue
    name=$(basename "$f")
    case "$name" in
      Prefix2.txt|nameUser.txt) [ -e "$HOME_DIR/$name" ] || cp "$f" "$HOME_DIR/$name" ;;
      VKShires.txt|NZBranch.txt) ;;   # sources of the tables written below
      *) cp "$f" "$HOME_DIR/$name" ;;
    esac
  done
fi

# The supplied tables "VKShires" and "NZBranch", with the user's own shires
# from "VKShires-user.txt" in the home folder.
if [ ! -x "$BUILD_DIR/tools/mktables" ]; then
  echo "prepare-home: $BUILD_DIR/tools/mktables is missing; build the project first" >&2
  exit 1
fi
"$BUILD_DIR/tools/mktables" "$SRC/data" "$HOME_DIR"

# The help book, made by the build from help/.
if [ -f "$BUILD_DIR/tesk3.htb" ]; then
  cp "$BUILD_DIR/tesk3.htb" "$HOME_DIR/tesk3.htb"
fi

# The country list "prefix.lst" is converted from the country file of Debian's
# hamradio-files package (or CTY_DAT), when it is missing or older than that file,
# and again when a newer converter is built and the list was made from that same
# file (a list converted from a country file of the user's own is left alone).
CTY_DAT=${CTY_DAT:-/usr/share/hamradio-files/cty.dat}
CONVERTER="$BUILD_DIR/tools/cty2prefix"
made_from_cty_dat() {
  head -n 1 "$HOME_DIR/prefix.lst" 2>/dev/null | grep -qF "made by cty2prefix from $CTY_DAT"
}
if [ ! -e "$HOME_DIR/prefix.lst" ] || [ "$CTY_DAT" -nt "$HOME_DIR/prefix.lst" ] ||
   { [ "$CONVERTER" -nt "$HOME_DIR/prefix.lst" ] && made_from_cty_dat; }; then
  if [ ! -r "$CTY_DAT" ]; then
    echo "prepare-home: no country file at $CTY_DAT (package hamradio-files); DXCC look-ups stay empty" >&2
  elif [ ! -x "$CONVERTER" ]; then
    echo "prepare-home: $CONVERTER is missing; build the project first" >&2
    exit 1
  else
    "$CONVERTER" "$CTY_DAT" "$HOME_DIR/prefix.lst"
  fi
fi
