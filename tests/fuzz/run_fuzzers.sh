#!/usr/bin/env bash
# Builds the fuzz targets of the list readers, of the two picture decoders, of the picture
# file reader, of the structure-file reader, of the SMILES reader, of the name reader and of the namer with clang
# and libFuzzer (by cmake) and runs them for a bounded time each, all at once. Fails on any crash,
# sanitizer report, broken bound, slow input or memory overrun.
#
#   tests/fuzz/run_fuzzers.sh [work-dir] [seconds-per-target]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=${1:-$source_dir/build-fuzz}
seconds=${2:-60}
targets=(fuzz_namelist fuzz_answerfields fuzz_bmp fuzz_jpeg fuzz_picturefile fuzz_molfile
    fuzz_smiles fuzz_namereading fuzz_naming)

# Everything the targets link is instrumented for the fuzzer and the sanitizers; the main
# build uses g++, which has no libFuzzer.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=all"
mkdir -p "$work"
cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DTESSARAN_BUILD_BENCH=OFF -DTESSARAN_BUILD_PACKAGING=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work" --target "${targets[@]}"
bin=$work/tests/fuzz

corpus_of() {
    case $1 in
    fuzz_namelist | fuzz_answerfields) echo "$here/corpus/names $here/corpus/answers" ;;
    fuzz_molfile) echo "$here/corpus/molfiles" ;;
    fuzz_smiles) echo "$here/corpus/smiles" ;;
    fuzz_namereading) echo "$here/corpus/chemnames" ;;
    fuzz_naming) echo "$here/corpus/molecules" ;;
    *) echo "$here/corpus/pictures" ;;
    esac
}

# A list file is read whole up to 1 MiB, a structure file up to 256 KB, a name up to 1000
# characters, and a picture decoded within a pixel limit; one input must cost well under a
# second and a few times its own size in memory; these limits turn anything more into a
# failure.
run() {
    local target=$1
    mkdir -p "$work/corpus-$target"
    # shellcheck disable=SC2046
    "$bin/$target" "$work/corpus-$target" $(corpus_of "$target") \
        -max_total_time="$seconds" -max_len=65536 -timeout=2 -rss_limit_mb=512 \
        -malloc_limit_mb=64 -print_final_stats=1 -artifact_prefix="$work/$target-" \
        >"$work/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
        corpus=$(ls "$work/corpus-$target" | wc -l)
        echo "$target: $runs executions in ${seconds} s, no failure; corpus $corpus inputs"
    else
        status=1
        echo "$target FAILED; the last lines of its log ($work/$target.log):" >&2
        tail -n 40 "$work/$target.log" >&2
        ls "$work/$target-"* 2>/dev/null >&2 || true
    fi
done
exit $status
