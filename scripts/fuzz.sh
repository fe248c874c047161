#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer:
#   scripts/fuzz.sh TARGET SECONDS     (TARGET: a name from tests/fuzz/targets.cmake, or "list")
# The core is built by clang 16 into build-fuzz/, instrumented for coverage. New
# inputs go to build-fuzz/corpus/TARGET (the committed seeds in tests/fuzz/corpus
# are only read); a crashing input is saved under build-fuzz/crashes/TARGET/ and
# belongs in tests/fuzz/corpus/TARGET once its fault is fixed, where the normal
# test command replays it.
#
# Debian 12's clang 16 announces concepts as 201907, and libstdc++ 12 then hides
# <expected>; its concepts support is complete enough for <expected>, so the
# feature macro is raised by hand. (libc++ is no way out: Debian's libfmt is
# built against libstdc++.)
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:-60}
targets=$(sed -n '/set(QS_FUZZ_TARGETS/,/)/p' tests/fuzz/targets.cmake | tr -d '()' | sed 's/set//; s/QS_FUZZ_TARGETS//' | xargs)
if [ "$target" = list ]; then echo "$targets" | tr ' ' '\n'; exit 0; fi
case " $targets " in *" $target "*) ;; *) echo "unknown fuzz target '$target'; targets: $targets" >&2; exit 2 ;; esac

missing=()
for p in clang-16 libclang-rt-16-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD=${QS_FUZZ_BUILD_DIR:-build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
flags+=" -D__cpp_concepts=202002L -Wno-macro-redefined"
CC=clang-16 CXX=clang++-16 cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DQS_FUZZ=ON -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCH=OFF -DQS_BUILD_UI=OFF >/dev/null
cmake --build "$BUILD" --target "fuzz_$target" -j"${QS_FUZZ_BUILD_JOBS:-$(nproc)}"

work="$BUILD/corpus/$target"
crashes="$BUILD/crashes/$target"
mkdir -p "$work" "$crashes"
args=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=20
      -artifact_prefix="$crashes/")
[ -f "tests/fuzz/$target.dict" ] && args+=(-dict="tests/fuzz/$target.dict")
# A smaller quarantine than ASan's 256 MB: freed memory is reused sooner, which
# doubles the pace of the allocation-heavy targets; a use after free within one
# input is still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
log="$BUILD/fuzz-$target.log"
set +e
"$BUILD/fuzz_$target" "${args[@]}" "$work" "tests/fuzz/corpus/$target" 2>&1 | tee "$log" | grep -E '^(#[0-9]+ +(INITED|DONE|pulse))|ERROR|SUMMARY|stat::|Test unit written' 
status=${PIPESTATUS[0]}
set -e
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
if [ -n "$execs" ]; then
  echo "$target: $execs executions, $rate exec/s, run of $seconds s (log: $log)"
fi
exit "$status"
