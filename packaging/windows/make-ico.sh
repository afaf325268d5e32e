#!/usr/bin/env bash
# make-ico.sh OUT.ico SIZE:PNG... writes a Windows icon file holding the PNG
# images as they are (Windows reads PNG entries since Vista).
set -euo pipefail
out=$1
shift
byte() { printf "\\x$(printf %02x "$(($1 & 255))")"; }
le16() { byte "$1"; byte "$(($1 >> 8))"; }
le32() { le16 "$(($1 & 65535))"; le16 "$(($1 >> 16))"; }
{
  le16 0; le16 1; le16 $#          # reserved, type icon, count
  offset=$((6 + 16 * $#))
  for entry; do
    size=${entry%%:*}
    bytes=$(stat -c %s "${entry#*:}")
    byte "$((size >= 256 ? 0 : size))"; byte "$((size >= 256 ? 0 : size))"  # 0 means 256
    le16 0; le16 1; le16 32          # no palette, reserved; one plane; 32 bits
    le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  for entry; do cat "${entry#*:}"; done
} >"$out"
