#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The descriptions of vesk and of a tree that sets every attribute, through the JSON
# Schema validator.
#   check_description.sh VESK_DOCS EVERY_ATTRIBUTE_SPEC PYTHON SCHEMA
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" spec >"$out/vesk.json"
"$2" >"$out/every.json"
"$3" "$(dirname "$0")/check_description.py" "$4" "$out/vesk.json" "$out/every.json"
