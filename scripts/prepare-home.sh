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
      *) cp "$f" "$HOME_DIR/$name" ;;
    esac
  done
fi
