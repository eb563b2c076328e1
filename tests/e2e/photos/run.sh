#!/usr/bin/env bash
# The family photos end to end, headless, in one data folder as a device keeps it:
#  1. three photos added as a parent would (a JPEG turned by EXIF orientation 6, a PNG, an
#     8000x6000 JPEG; bench/photo-import-memory.sh measures what that one costs) are listed upright at
#     1024 px or less; the home page shows the fourth card; the last photo opens as a 2x2 puzzle,
#     is solved and the reward's stars are stored;
#     the child's next 3x2 puzzle makes photo puzzles 3x2;
#  2. after a restart the photos are still there; after a removal there is one fewer;
#  3. the gate: three wrong answers close it and add nothing; random taps never open it in 1,000
#     tries;
#  4. each bad photo (not a picture, truncated, empty, 60 megapixels, a header claiming more than
#     follows, a full disk) is refused with its message, exit status 0, and the stores unchanged
#     byte for byte;
#  5. the same as a parent does it, through --add-photo, the gate, the preview and the panel.
# Usage: run.sh GAME FIXTURE-MAKER RESOURCES
set -euo pipefail
game="$1"; make_fixtures="$2"; resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"; fixtures="$work/fixtures"
mkdir -p "$data" "$fixtures"
"$make_fixtures" "$fixtures"

fail() { echo "FAIL: $*" >&2; exit 1; }
play() {  # play NAME: runs the script on standard input, keeps its output in $work/NAME.out
  local name="$1"; shift
  local code=0
  "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 "$@" --script - >"$work/$name.out" 2>"$work/$name.err" || code=$?
  cat "$work/$name.out"
  [[ $code == 0 ]] || fail "$name: exit status $code"
}
has() { grep -qxF -- "$2" "$work/$1.out" || fail "$1: no line \"$2\""; }
stores() { (cd "$data" && find . -type f \( -name 'prefs*' -o -name '*.jpg' -o -name '*.png' \) | sort | xargs sha256sum); }

# 1.
play add <<EOF
add photo $fixtures/exif6.jpg
add photo $fixtures/photo.png
add photo $fixtures/big.jpg
print photos
wait 1
expect active open_photos_homepage
tap open_photos_homepage
wait 1.5
expect scene fotograflarimiz
tap "foto (3)"
wait 1
expect scene fotograf_yapboz
expect pieces 4
mark stars
solve
wait 8
pop all
wait 2
pop all
wait 2
pop all
wait 2
pop all
wait 8
expect stars popped
expect stars saved
print pref yildiz_count
EOF
has add "photos: 3"
has add "photo 1: 480x640"    # 640x480 as stored, a quarter turn by its orientation
has add "photo 2: 900x675"    # 900x700 framed to 4:3
has add "photo 3: 1024x768"   # 8000x6000 shrunk
grep -q '^pref yildiz_count: [1-9]' "$work/add.out" || fail "no stars stored"
! grep -q 'no name for' "$work/add.err" || fail "a photo puzzle is warned of as a figure without a name"

# The ladder: after the child finishes a 3x2 puzzle a photo puzzle has six pieces.
play ladder <<EOF
load aslan
wait 0.5
solve
wait 1
print pref photo_grid
load fotograflarimiz
wait 1
tap "foto (1)"
wait 1
expect pieces 6
EOF
has ladder "pref photo_grid: 3x2"

# 2.
play restart <<EOF
print photos
expect active open_photos_homepage
remove photo 2
print photos
EOF
has restart "photos: 3"
has restart "photos: 2"
play after-remove <<EOF
print photos
EOF
has after-remove "photos: 2"
has after-remove "photo 3: 1024x768"

# 3.
play gate <<EOF
tap ayarlar_button
tap fotograflar_button
print gate
answer gate wrong
answer gate wrong
print gate
answer gate wrong
print gate
print photos
try gate 1000 20
print gate
EOF
[[ $(grep -c '^gate: shown$' "$work/gate.out") == 2 ]] || fail "gate: not shown until the third wrong answer"
has gate "gate: hidden"
has gate "photos: 2"
grep -q '^gate opened: 0 of 1000 ' "$work/gate.out" || fail "random taps opened the gate"

# 4.
check_refused() {  # FILE KIND
  local file="$1" kind="$2"
  local was; was="$(stores)"
  play "bad-$kind" <<EOF
add photo $file
print photos
EOF
  grep -q "^photo refused: $kind (foto_" "$work/bad-$kind.out" || fail "$file: not refused as $kind"
  has "bad-$kind" "photos: 2"
  [[ "$(stores)" == "$was" ]] || fail "$file: the stores changed"
}
check_refused "$fixtures/not-a-picture.jpg" not-a-picture
check_refused "$fixtures/truncated.jpg" damaged
check_refused "$fixtures/empty.jpg" empty
check_refused "$fixtures/sixty-megapixels.jpg" too-large
check_refused "$fixtures/claims-more.png" damaged
# A full disk: the next photo's temporary file is the system's always-full device.
ln -s /dev/full "$data/photos/4.tmp"
check_refused "$fixtures/photo.png" no-space

# 5. As a parent does it: a file given at start opens the gate, then its preview; kept, it is there.
# Removing one in the photo panel goes through the gate too.
play parent --add-photo "$fixtures/photo.png" <<EOF
frames 2
print gate
answer gate right
answer gate right
answer gate right
answer gate right
expect active fotograf_onizleme
tap onizleme_ileri
tap onizleme_tamam
print photos
wait 0.5
tap ayarlar_button
tap fotograflar_button
print gate
answer gate right
answer gate right
answer gate right
answer gate right
expect active fotograf_paneli
tap "sil (1)"
print photos
EOF
has parent "gate: shown"
has parent "photos: 3"
grep -q '^photo 4: 900x675$' "$work/parent.out" || fail "the parent's photo is not kept"
[[ $(grep -c '^photos: 2$' "$work/parent.out") == 1 ]] || fail "the panel's remove key removed nothing"
echo "photos: all shown"
