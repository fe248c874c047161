#!/usr/bin/env bash
# The install script on a machine whose Node.js is too old for the page's tools
# (Debian 12's own is 18): it must bring a recent one and put it first on PATH.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
# An old Node.js: it reports 18 (and runs npm with the real one, as Debian's 18 would).
real_node="$(command -v node)"
printf '#!/bin/sh\nif [ "$1" = --version ]; then echo v18.19.0; else exec "%s" "$@"; fi\n' "$real_node" > "$work/bin/node"
chmod +x "$work/bin/node"
cd "$root"
PATH="$work/bin:$PATH" QS_TOOLS_DIR="$work/tools" bash scripts/install-deps.sh
version="$("$work/tools/node/bin/node" --version)"
echo "fetched Node.js $version"
[ "$(printf '%s\n%s\n' 20.19.0 "${version#v}" | sort -V | head -n1)" = 20.19.0 ]
# The scripts' environment puts it before the old one.
[ "$(PATH="$work/bin:$PATH" QS_TOOLS_DIR="$work/tools" bash -c '. scripts/env.sh; node --version')" = "$version" ]
