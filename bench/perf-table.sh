#!/usr/bin/env bash
# Measures the performance table of the README in one run, the floor program beside the game so
# that the ratios hold on any machine: start-up to the first puzzle frame, opening a 9- and a
# 40-piece puzzle, the CPU of an idle puzzle window, peak memory (window and headless), and the
# busiest reward frame drawn by the game's renderer against plain SDL2 calls drawing the same
# quads in the same process. Medians of RUNS runs (default 7; the reward, 16 s a run, at most 3).
# Prints a Markdown table.
#
#   bench/perf-table.sh [BUILD_DIR]         # needs xvfb-run; builds yapboz, yapboz_floor, yapboz_bench
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
runs="${RUNS:-7}"
if [[ -z "${YAPBOZ_IN_XVFB:-}" ]]; then
  cmake --build "$build" -j "${JOBS:-4}" --target yapboz yapboz_floor yapboz_bench >/dev/null
  YAPBOZ_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build"
fi
res="${RESOURCES:-$build/resources}"
game="$build/yapboz"
floor="$build/yapboz_floor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-pulseaudio}"  # as on a desktop without a sound server: it fails

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
now() { date +%s.%N; }
script() { printf '%s\n' "$@" quit >"$work/s.txt"; echo "$work/s.txt"; }
run_game() {  # extra args...; prints "seconds maxrss_kib cpu_seconds"
  local t0 t1
  t0=$(now)
  /usr/bin/time -f "%M %U %S" -o "$work/t" "$game" --data-dir "$work/data" --resources "$res" --seed 1 "$@" >/dev/null 2>&1
  t1=$(now)
  read -r rss u s <"$work/t"
  echo "$(echo "$t1 - $t0" | bc -l) $rss $(echo "$u + $s" | bc -l)"
}
run_floor() {
  local t0 t1
  t0=$(now)
  /usr/bin/time -f "%M" -o "$work/t" "$floor" "$res/Fonts/LiberationSans SDF.ttf" "$res/Pictures/Figures/aslan.png" >/dev/null 2>&1
  t1=$(now)
  echo "$(echo "$t1 - $t0" | bc -l) $(cat "$work/t")"
}

first=$(script "frames 1")
: >"$work/floor"; : >"$work/start"
for ((i = 0; i < runs; i++)); do  # interleaved, so load on the machine hits both alike
  run_floor >>"$work/floor"
  run_game --window 1280x720 --scene aslan --script "$first" >>"$work/start"
done
floor_s=$(cut -d' ' -f1 "$work/floor" | median); floor_kib=$(cut -d' ' -f2 "$work/floor" | median)
start_s=$(cut -d' ' -f1 "$work/start" | median)

# Idle: the CPU the game takes over 3 s once the opening show is over (the script reads its own).
idle=$(script "wait 6" "print cpu" "wait 3" "print cpu"); cp "$idle" "$work/idle.txt"
: >"$work/idle"; : >"$work/headless"; : >"$work/window"
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -f "%M" -o "$work/t" "$game" --data-dir "$work/data" --resources "$res" --seed 1 --window 1280x720 \
    --scene aslan --script "$work/idle.txt" 2>/dev/null | awk '/^cpu:/ {c[n++]=$2} END {print c[1] - c[0]}' >>"$work/idle"
  cat "$work/t" >>"$work/window"
  run_game --headless --scene aslan --script "$work/idle.txt" >>"$work/headless"
done
idle_cpu=$(median <"$work/idle")
window_kib=$(median <"$work/window")
headless_kib=$(cut -d' ' -f2 "$work/headless" | median)

# The reward at its busiest: 28 balloons up, four just popped (their bursts and stars flying).
# The game stands still while the same frame is drawn 300 times each way, in interleaved blocks.
reward=$(script "solve" "wait 14" "pop 4" "wait 0.25" "print drawing 300"); cp "$reward" "$work/reward.txt"
: >"$work/reward"
for ((i = 0; i < (runs < 3 ? runs : 3); i++)); do
  "$game" --data-dir "$work/data" --resources "$res" --seed 1 --window 1280x720 --scene aslan --script "$work/reward.txt" \
    2>/dev/null | awk '/^drawing: renderer/ {print $3, $6, $9}' >>"$work/reward"
done
reward_ms=$(cut -d' ' -f1 "$work/reward" | median); raw_ms=$(cut -d' ' -f2 "$work/reward" | median)
reward_quads=$(cut -d' ' -f3 "$work/reward" | median)

"$build/yapboz_bench" --benchmark_filter='BM_OpenPuzzle' --benchmark_repetitions="$((runs < 3 ? 3 : runs))" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/open.csv"
# open_ms COLUMNS ROWS AGAIN QUALITY [COUNTER]: the median time to the first frame drawn, or a counter's.
open_ms() {
  awk -F, -v name="\"BM_OpenPuzzle/columns:$1/rows:$2/again:$3/quality:$4/real_time_median\"" -v counter="${5:-}" '
    NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    $1 == name { print counter == "" ? $3 : $column["\"" counter "\""] }' "$work/open.csv"
}

mib() { echo "scale=1; $1 / 1024" | bc -l; }
printf '| figure | Yapboz | floor | ratio |\n|---|---|---|---|\n'
printf '| start → first puzzle frame shown (aslan) | %.2f s | %.2f s | %.2fx |\n' "$start_s" "$floor_s" "$(echo "$start_s / $floor_s" | bc -l)"
# Medium is what a 1280x720 window gets (512 px figures); high cuts the 1024 px figures.
for q in 1 2; do
  name=$([[ $q == 1 ]] && echo "medium, as at 1280x720" || echo "high, 1024 px figures")
  for grid in "3 3 9" "8 5 40"; do
    read -r c r n <<<"$grid"
    printf '| open a %s-piece puzzle (%sx%s), load request → scene ready, figure decoded, cut and uploaded, %s | %.1f ms | — | first frame drawn: %.1f ms; again: %.1f ms |\n' \
      "$n" "$c" "$r" "$name" "$(open_ms $c $r 0 $q ready_and_upload_ms)" "$(open_ms $c $r 0 $q)" "$(open_ms $c $r 1 $q)"
  done
done
printf '| CPU of an idle puzzle window, 3 s | %.2f s | — | — |\n' "$idle_cpu"
printf '| peak memory, window, in a puzzle | %s MiB | %s MiB | %+.1f MiB |\n' "$(mib "$window_kib")" "$(mib "$floor_kib")" "$(mib $((window_kib - floor_kib)))"
printf '| peak memory headless | %s MiB | — | — |\n' "$(mib "$headless_kib")"
if [[ -n "$reward_ms" && -n "$raw_ms" ]]; then
  printf '| busiest reward frame drawn (%s quads) | %.2f ms | raw SDL2: %.2f ms | %.2fx |\n' "$reward_quads" "$reward_ms" \
    "$raw_ms" "$(echo "$reward_ms / $raw_ms" | bc -l)"
else
  printf '| busiest reward frame drawn | — (no window) | — | — |\n'
fi
echo
echo "medians of $runs runs; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
