#!/usr/bin/env bash
# The sanitizer pass: builds the core, the program (without its page) and the
# unit tests a second time with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/, then runs every test that needs no window inside a private
# D-Bus session with an unlocked keyring, as scripts/test.sh does. Any ASan,
# LSan or UBSan report fails the test that made it.
#
# That is the unit tests and the corpus replays (CTest labels unit and fuzz).
# Left out: the end-to-end and package suites (they need the window), the
# page-script and generated-program checks (they exercise Node.js tools on text
# the unit tests already produce here) and the fresh-machine Node.js set-up.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh
scripts/install-deps.sh

BUILD=${QS_ASAN_BUILD_DIR:-build-asan}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Without optimisation and with line tables only (-g1) the build takes less than
# half as long as at -O1 -g, and the stacks stay readable; the program's page is not
# needed by anything that runs here, so npm stays out.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DQS_BUILD_UI=OFF -DQS_BUILD_BENCH=OFF >/dev/null

# The options also reach the test discovery that runs during the build and
# every program a test starts (the program's invoke mode included).
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
start=$(date +%s)
cmake --build "$BUILD" -j"$(nproc)"
echo "sanitizer build: $(( $(date +%s) - start )) s"

export QS_SANITIZE_CTEST_ARGS="${QS_SANITIZE_CTEST_ARGS:-}"
dbus-run-session -- sh -c '
  printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir "'"$BUILD"'" --output-on-failure -j2 -L "^(unit|fuzz)\$" $QS_SANITIZE_CTEST_ARGS
'
