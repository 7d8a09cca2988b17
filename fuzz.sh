#!/usr/bin/env bash
# Fuzzes one file reader for a bounded time:  ./fuzz.sh TARGET [SECONDS]   (default 600 seconds)
# (It cannot be called ./fuzz: that is the folder of the targets.)
# Builds build-fuzz/ with clang and every library instrumented (-DQM_FUZZ=ON), copies the target's seeds
# from tests/data/fuzz/TARGET/ into a working corpus that grows from run to run, runs libFuzzer with a
# memory and time limit, and prints the executions and any crash file. Exits non-zero on a crash.
#   QM_FUZZ_JOBS=2      run two fuzzing processes at once
#   QM_FUZZ_BUILD_DIR   another build folder
#   fuzz/TARGET.args    libFuzzer options a target always needs (e.g. -max_len for long inputs)
#   QM_FUZZ_ARGS="-reduce_inputs=0"   further libFuzzer options (that one keeps clear of the engine's own
#                       heap overflow in MutateAndTestOne, which clang 14's libFuzzer meets now and then
#                       while it shrinks the input it is mutating)
#   QM_FUZZ_TIMEOUT=30  seconds one input may take (default 5; the sanitizers slow third-party
#                       decoders such as libwmf a lot on a busy machine)
#   ASAN_OPTIONS=detect_leaks=0   for targets whose third-party library leaks (libwmf keeps each
#                       picture it draws)
# A target that starts GTK (its source calls qmFuzzStartGtk) runs on a virtual display of its own, and
# fuzz/lsan-suppressions.txt keeps GTK's start-up allocations (fontconfig, D-Bus, GLib) out of the leak
# report (LSAN_OPTIONS overrides it).
set -euo pipefail

# All in one function, so that bash has read the whole script before a long run starts and an edit of
# this file during the run cannot change what the run executes.
main() {
  top=$(cd "$(dirname "$0")" && pwd)

  usage() {
    echo "usage: ./fuzz.sh TARGET [SECONDS]" >&2
    echo "targets:" $(cd "$top/fuzz" && ls *.cmake 2>/dev/null | sed 's/\.cmake$//') >&2
    exit 2
  }
  [[ $# -ge 1 && $# -le 2 ]] || usage
  target=$1
  seconds=${2:-600}
  [[ -f "$top/fuzz/$target.cmake" ]] || { echo "no fuzz target '$target'" >&2; usage; }
  [[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "SECONDS must be a positive number" >&2; exit 2; }
  jobs=${QM_FUZZ_JOBS:-1}
  [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "QM_FUZZ_JOBS must be a positive number" >&2; exit 2; }

  # clang and its sanitizer run-time are in scripts/packages.txt (./test links every target with them);
  # a tree from before that installs them here.
  "$top/scripts/install-deps"
  missing=()
  for pkg in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi

  build=${QM_FUZZ_BUILD_DIR:-$top/build-fuzz}
  if [[ ! -f "$build/build.ninja" ]]; then
    mkdir -p "$build"
    CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQM_FUZZ=ON -DQM_BUILD_TESTS=ON
  fi
  mkdir -p "$build"
  # Two targets started at once share the build folder: one build at a time.
  flock "$build/.build-lock" env QM_BUILD_DIR="$build" "$top/scripts/build" --target "fuzz_$target"

  seeds="$top/tests/data/fuzz/$target"
  work="$build/corpus/$target"
  artifacts="$build/crashes/$target"
  logs="$build/logs/$target"
  mkdir -p "$work" "$artifacts" "$logs"
  # New seeds and kept crash files join the working corpus; what the fuzzer found before stays in it.
  if [[ -d "$seeds" ]] && compgen -G "$seeds/*" >/dev/null; then
    cp -n "$seeds"/* "$work"/
  fi

  export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # GTK keeps what fontconfig, D-Bus and GLib allocate when it starts for the whole process: without the
  # suppressions every GTK target would end with a leak report, even on an empty input.
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/fuzz/lsan-suppressions.txt:print_suppressions=0}

  # A target that starts GTK gets a virtual display of its own, so that it neither skips its GTK part
  # (no display) nor shares the caller's.
  display=()
  if grep -q "qmFuzzStartGtk" "$top/fuzz/$target.cpp" 2>/dev/null; then
    display=("$top/scripts/with-display")
  fi
  marker="$logs/.started"
  touch "$marker"
  rm -f "$logs"/fuzz-*.log
  cd "$logs"
  args=(-rss_limit_mb=1024 -timeout="${QM_FUZZ_TIMEOUT:-5}" -max_total_time="$seconds" -print_final_stats=1
        -artifact_prefix="$artifacts/")
  # A target whose inputs must be long (deep nesting) names its own libFuzzer options in fuzz/TARGET.args.
  if [[ -f "$top/fuzz/$target.args" ]]; then
    read -r -a own < "$top/fuzz/$target.args"
    args+=("${own[@]}")
  fi
  if [[ -n "${QM_FUZZ_ARGS:-}" ]]; then
    read -r -a extra <<< "$QM_FUZZ_ARGS"
    args+=("${extra[@]}")
  fi
  set +e
  if ((jobs > 1)); then
    # Each job writes its own fuzz-N.log here; they share the working corpus.
    "${display[@]}" "$build/fuzz/fuzz_$target" "${args[@]}" -jobs="$jobs" -workers="$jobs" "$work"
    rc=$?
    cat fuzz-*.log > run.log 2>/dev/null
  else
    "${display[@]}" "$build/fuzz/fuzz_$target" "${args[@]}" "$work" 2>&1 | tee run.log
    rc=${PIPESTATUS[0]}
  fi
  set -e

  # libFuzzer prints its final statistics again after a crash report: count each process's last figure.
  if ((jobs > 1)); then per_job=(fuzz-*.log); else per_job=(run.log); fi
  executions=0
  for f in "${per_job[@]}"; do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$f" 2>/dev/null | tail -n 1 | awk '{print $2}')
    executions=$((executions + ${n:-0}))
  done
  echo
  echo "target:      $target"
  echo "seconds:     $seconds (jobs: $jobs)"
  echo "executions:  $executions"
  echo "corpus:      $(find "$work" -type f | wc -l) inputs in $work"
  found=$(find "$artifacts" -type f -newer "$marker" | sort)
  if [[ -n "$found" ]]; then
    echo "crash files:"
    echo "$found" | sed 's/^/  /'
    echo "log:         $logs/run.log"
    exit 1
  fi
  echo "crash files: none"
  if ((rc != 0)); then
    echo "the fuzzer stopped with status $rc; see $logs/run.log" >&2
    exit "$rc"
  fi
}

main "$@"
exit
