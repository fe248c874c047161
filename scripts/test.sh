#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core's tests and the
# end-to-end tests through CTest (inside a private D-Bus session with an unlocked
# keyring, so the real secret service is used and the user's own is never touched),
# then the page's unit tests through vitest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh
scripts/install-deps.sh
scripts/build.sh
(cd ui && npx vitest run)
export QS_CTEST_ARGS="${QS_CTEST_ARGS:-}"
dbus-run-session -- sh -c '
  printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir build --output-on-failure -j2 $QS_CTEST_ARGS
'
