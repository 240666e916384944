#!/usr/bin/env bash
# Runs a test DLL inside the host-range launcher under Wine: run-in-host.sh LAUNCHER TEST.dll ARGS...
launcher=$1; dll=$2; shift 2
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
exec wine "$(winpath "$launcher")" "$(winpath "$dll")" "$@"
