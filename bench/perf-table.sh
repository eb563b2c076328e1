#!/usr/bin/env bash
# Measures the performance table of the README in one run, the floor program beside the game so
# that the ratios hold on any machine: start-up to the first puzzle frame; 3x3 puzzles opened as a
# player opens them (a tap on their category page's button, the page torn down, the puzzle built
# and its first frame presented on the screen) in the window sizes that pick the medium
# (1280x720) and the high (1920x1080) quality, with the cut's own share beside them; a 40-piece
# grid opened in the bench; the CPU of an idle puzzle and of an idle category page; the frames
# presented per second while the pieces fly out; peak memory (window and headless); the busiest
# reward frame drawn by the game's renderer against plain SDL2 calls drawing the same quads in the
# same process; the size of the resources shipped. Medians of RUNS runs (default 7; the reward,
# 16 s a run, at most 3; the opens five a run). Prints a Markdown table.
#
#   bench/perf-table.sh [BUILD_DIR]         # needs xvfb-run; builds yapboz, yapboz_floor, yapboz_bench
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
runs="${RUNS:-7}"
if [[ -z "${YAPBOZ_IN_XVFB:-}" ]]; then
  cmake --build "$build" -j "${JOBS:-4}" --target yapboz yapboz_floor yapboz_bench >/dev/null
  YAPBOZ_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build"
fi
res="${RESOURCES:-$build/resources}"
game="$build/yapboz"
floor="$build/yapboz_floor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-pulseaudio}"  # as on a desktop without a sound server: it fails

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# The value nine in ten stay under: the slowest tenth begins there.
tenth() { sort -g | awk '{a[NR]=$1} END {i=int(NR*0.9+0.999); print a[i < 1 ? 1 : i]}'; }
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

# The same idle stretch on a category page (51 buttons on a strip), as a child who looks at it.
: >"$work/page_idle"
for ((i = 0; i < runs; i++)); do
  "$game" --data-dir "$work/data" --resources "$res" --seed 1 --window 1280x720 --scene hayvanlaranasayfa \
    --script "$work/idle.txt" 2>/dev/null | awk '/^cpu:/ {c[n++]=$2} END {print c[1] - c[0]}' >>"$work/page_idle"
done
page_idle_cpu=$(median <"$work/page_idle")

# Frames presented per second while the pieces fly out (each frame moves them): frames counted
# between two marks of the steady clock taken between frames.
fly=$(script "wait 2.2" "print presented" "wait 1.2" "print presented"); cp "$fly" "$work/fly.txt"
: >"$work/fps"
for ((i = 0; i < runs; i++)); do
  "$game" --data-dir "$work/data" --resources "$res" --seed 1 --window 1280x720 --scene aslan --script "$work/fly.txt" \
    2>/dev/null | awk 'BEGIN {k = 0} /^presented:/ {n[k]=$2; t[k]=$4; k++} END {printf "%.3f\n", (n[1] - n[0]) / (t[1] - t[0])}' >>"$work/fps"
done
fps=$(median <"$work/fps")

# Opens as a player makes them: the animals page, a tap on a 3x3 puzzle's button, the puzzle on
# the screen, back to the page, the next one; each a first open (its figure decoded and cut).
# "print open" times them from the start of the frame that read the tap (app/PerfCommands.cpp).
nine=(civciv zurafa penguen zebra yilan baykus panda keci esek ugurbocegi flamingo devekusu agackakan)
opens_script() {  # FIRST COUNT
  echo "set pref butonlar_ilk_kayit_hayvanlar 1"
  local p k
  for p in "${nine[@]}"; do echo "set pref ${p}_kilitli_button 1"; done
  printf '%s\n' "load hayvanlaranasayfa" "wait 1.5"
  for ((k = 0; k < $2; k++)); do
    p=${nine[$((($1 + k) % ${#nine[@]}))]}
    printf '%s\n' "swipe-to $p" "wait 0.6" "tap $p" "wait 0.3" "print open" "tap AnaSayfaButton" "wait 1.2"
  done
  echo quit
}
# Beside them the floor's picture: a figure read, decoded, uploaded, drawn and presented by plain
# SDL2 calls in a window of the same size that has drawn a frame already (no cut).
for size in 1280x720 1920x1080; do
  : >"$work/opens-$size"; : >"$work/floor-open-$size"
  for ((i = 0; i < runs; i++)); do
    "$floor" "$res/Fonts/LiberationSans SDF.ttf" "$res/Pictures/Figures/${nine[$((i % ${#nine[@]}))]}.png" "$size" 2>/dev/null |
      awk '/^picture:/ {print $2}' >>"$work/floor-open-$size"
    opens_script $((i * 5)) 5 >"$work/opens.txt"
    rm -rf "$work/data"
    "$game" --data-dir "$work/data" --resources "$res" --seed 1 --window "$size" --script "$work/opens.txt" 2>/dev/null |
      awk '/^open: .* ready .* presented [0-9]/ {print $4, $7}' >>"$work/opens-$size"
  done
done
# open_stat SIZE COLUMN(1 ready, 2 presented) median|tenth
open_stat() { cut -d' ' -f"$2" "$work/opens-$1" | "$3"; }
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

"$build/yapboz_bench" --benchmark_filter='BM_OpenPuzzle|BM_PuzzleCut' --benchmark_repetitions="$((runs < 3 ? 3 : runs))" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/open.csv"
# open_ms COLUMNS ROWS AGAIN QUALITY [COUNTER]: the median time to the first frame drawn, or a counter's.
open_ms() {
  awk -F, -v name="\"BM_OpenPuzzle/columns:$1/rows:$2/again:$3/quality:$4/real_time_median\"" -v counter="${5:-}" '
    NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    $1 == name { print counter == "" ? $3 : $column["\"" counter "\""] }' "$work/open.csv"
}

# cut_ms QUALITY: the cut's own share of a first 3x3 open (pieces, shadows, silhouette).
cut_ms() {
  awk -F, -v name="\"BM_PuzzleCut/columns:3/rows:3/quality:$1_median\"" '$1 == name { print $3 }' "$work/open.csv"
}

mib() { echo "scale=1; $1 / 1024" | bc -l; }
printf '| figure | Yapboz | floor | ratio |\n|---|---|---|---|\n'
printf '| start → first puzzle frame shown (aslan) | %.2f s | %.2f s | %.2fx |\n' "$start_s" "$floor_s" "$(echo "$start_s / $floor_s" | bc -l)"
# A 1280x720 window gets the medium quality (512 px figures), 1920x1080 the high (1024 px).
for size in 1280x720 1920x1080; do
  q=$([[ $size == 1280x720 ]] && echo 1 || echo 2)
  name=$([[ $q == 1 ]] && echo "medium, 1280x720" || echo "high, 1920x1080")
  shown=$(open_stat $size 2 median); floor_ms=$(median <"$work/floor-open-$size")
  printf '| a 3x3 puzzle opened from its category page, %s: tap → scene ready / → first frame presented | %.1f ms / %.1f ms | a figure to the screen: %.1f ms | presented %.2fx; slowest tenth from %.1f / %.1f ms (%s opens); the cut itself %.1f ms |\n' \
    "$name" "$(open_stat $size 1 median)" "$shown" "$floor_ms" "$(echo "$shown / $floor_ms" | bc -l)" \
    "$(open_stat $size 1 tenth)" "$(open_stat $size 2 tenth)" "$(wc -l <"$work/opens-$size")" "$(cut_ms $q)"
done
# The 40-piece grid, which no puzzle of the catalogue has: in the bench, from the load request.
for q in 1 2; do
  name=$([[ $q == 1 ]] && echo "medium" || echo "high")
  printf '| open a 40-piece grid (8x5) in the bench, %s: load request → scene ready, figure decoded, cut and uploaded | %.1f ms | — | first frame drawn off screen: %.1f ms; again: %.1f ms |\n' \
    "$name" "$(open_ms 8 5 0 $q ready_and_upload_ms)" "$(open_ms 8 5 0 $q)" "$(open_ms 8 5 1 $q)"
done
printf '| CPU of an idle puzzle window, 3 s | %.2f s | — | — |\n' "$idle_cpu"
printf '| CPU of an idle category page (animals, 1280x720), 3 s | %.3f s | — | — |\n' "$page_idle_cpu"
printf '| frames presented per second while the pieces fly out | %.2f | — | — |\n' "$fps"
printf '| peak memory, window, in a puzzle | %s MiB | %s MiB | %+.1f MiB |\n' "$(mib "$window_kib")" "$(mib "$floor_kib")" "$(mib $((window_kib - floor_kib)))"
printf '| peak memory headless | %s MiB | — | — |\n' "$(mib "$headless_kib")"
if [[ -n "$reward_ms" && -n "$raw_ms" ]]; then
  printf '| busiest reward frame drawn (%s quads) | %.2f ms | raw SDL2: %.2f ms | %.2fx |\n' "$reward_quads" "$reward_ms" \
    "$raw_ms" "$(echo "$reward_ms / $raw_ms" | bc -l)"
else
  printf '| busiest reward frame drawn | — (no window) | — | — |\n'
fi
printf '| resources shipped (`du -sm`) | %s MB | — | — |\n' "$(du -sm "$res" | cut -f1)"
echo
echo "medians of $runs runs; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
