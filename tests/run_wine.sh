#!/usr/bin/env bash
# Runs a Windows program under wine, quietly and without address-space
# randomisation (wine fails a run now and then without that), in a prefix of
# its own. CI makes one untimed run first, which creates the prefix.
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/qel-wine}
exec setarch x86_64 -R wine "$@"
