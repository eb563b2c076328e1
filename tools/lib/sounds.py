#!/usr/bin/python3
"""Sound effects, the music loop and the animal calls, made with sox.

usage: sounds.py WORK OUT
Effects are synthesised from scratch (a fixed random seed keeps them the same from build to
build); animal calls come from the Tux Paint stamps or are synthesised where none exists.
"""
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import MANIFEST, StepError, main_guard, manifest_rows, parallel, run, up_to_date  # noqa: E402

FX_RATE = 44100
CALL_RATE = 22050
QUALITY = "3"
CALL_MAX_S = 2.5
SILENT_PEAK = 0.003  # below this a stamp's call counts as digital silence


def sox(*args):
    run(["sox", *[str(a) for a in args]])


def tone(path, seconds, *synth, rate=FX_RATE):
    """A mono synth clip; `synth` is the rest of sox's synth arguments plus later effects."""
    sox("-n", "-r", rate, "-c", 1, path, "synth", seconds, *synth)


def voices(path, channels, seconds, *synth, rate=FX_RATE):
    """Several synth voices, one per channel, that `synth` must remix down to one channel."""
    sox("-c", channels, "-r", rate, "-n", "-c", 1, path, "synth", seconds, *synth)


def encode(src, dst, *effects, peak_db=-1.5):
    # Vorbis overshoots sharp peaks a little, hence the headroom below full scale.
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    part = dst + ".part.ogg"
    sox(src, "-C", QUALITY, "-c", 1, part, *effects, "norm", peak_db)
    os.replace(part, dst)


def length(path):
    return float(run(["soxi", "-D", path]).decode().strip())


def peak_of(path):
    res = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    if res.returncode != 0:
        raise StepError(f"sox stat {path}: {res.stderr.strip()}")
    m = re.search(r"Maximum amplitude:\s*([-\d.]+).*?Minimum amplitude:\s*([-\d.]+)", res.stderr, re.S)
    if not m:
        raise StepError(f"sox stat {path}: no amplitude in {res.stderr!r}")
    return max(abs(float(m.group(1))), abs(float(m.group(2))))


def write_wav(path, samples, rate=FX_RATE):
    peak_abs = max(1e-9, max(abs(s) for s in samples))
    scale = 32000 / peak_abs
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


# ---- effects ---------------------------------------------------------------------------

def snap(tmp, dst):
    # A bright click on top of a short falling thump: a piece clicking into place.
    click, body = f"{tmp}/click.wav", f"{tmp}/body.wav"
    tone(click, 0.012, "whitenoise", "sinc", "2500-4500", "fade", "q", 0.0005, 0.012, 0.009, "pad", 0, 0.078)
    tone(body, 0.09, "sine", "320:110", "fade", "q", 0.001, 0.09, 0.07)
    mix = f"{tmp}/mix.wav"
    sox("-m", "-v", 0.7, click, "-v", 1, body, mix)
    encode(mix, dst)


def button_click(tmp, dst):
    # A soft wooden tick, shorter and quieter than the snap: a button answering a finger.
    tick, knock = f"{tmp}/tick.wav", f"{tmp}/knock.wav"
    tone(tick, 0.006, "whitenoise", "sinc", "3000-6000", "fade", "q", 0.0005, 0.006, 0.004, "pad", 0, 0.034)
    tone(knock, 0.04, "sine", "1400:700", "fade", "q", 0.001, 0.04, 0.034)
    mix = f"{tmp}/mix.wav"
    sox("-m", "-v", 0.5, tick, "-v", 1, knock, mix)
    encode(mix, dst, peak_db=-7)


def balloon_pop(tmp, dst):
    burst, thump = f"{tmp}/burst.wav", f"{tmp}/thump.wav"
    tone(burst, 0.18, "pinknoise", "lowpass", 4000, "fade", "l", 0.001, 0.18, 0.176)
    tone(thump, 0.05, "sine", "180:60", "fade", "q", 0.001, 0.05, 0.045, "pad", 0, 0.13)
    mix = f"{tmp}/mix.wav"
    sox("-m", burst, thump, mix, "overdrive", 8, 40)
    encode(mix, dst)


def chirp(sweep, seconds, octave=0.2, attack=0.004, tail=0.55, fade="q", peak_db=-2.5):
    def make(tmp, dst):
        raw = f"{tmp}/chirp.wav"
        # A touch of the octave gives the sine a rounder, toy-like colour.
        voices(raw, 2, seconds, "sine", sweep, "sine", _octave(sweep), "remix", f"1v0.9,2v{octave}",
            "fade", fade, attack, seconds, seconds * tail)
        encode(raw, dst, "pad", 0, 0.03, peak_db=peak_db)
    return make


def soft_blip(sweep, seconds):
    """A short, quiet, round blip: a piece taken or given back."""
    return chirp(sweep, seconds, octave=0.12, attack=0.006, tail=0.7, fade="h", peak_db=-9)


def _octave(sweep):
    a, b = sweep.split(":")
    return f"{float(a) * 2:g}:{float(b) * 2:g}"


def star_chime(tmp, dst):
    notes = [1046.50, 1318.51, 1567.98, 2093.00]  # C6 E6 G6 C7
    parts = []
    for k, f in enumerate(notes):
        p = f"{tmp}/n{k}.wav"
        voices(p, 2, 1.1, "sine", f, "sine", round(f * 2.76, 2),
            "remix", "1v0.8,2v0.22", "fade", "l", 0.002, 1.1, 1.06, "pad", round(0.09 * k, 3), 0.4)
        parts.append(p)
    mix = f"{tmp}/mix.wav"
    sox("-m", *parts, mix, "reverb", 35, 50, 60, "trim", 0, 1.4, "fade", "t", 0, 1.4, 0.25)
    encode(mix, dst)


def applause(tmp, dst):
    rng = random.Random(20240611)
    total = 3.4
    n = 260
    times = [rng.uniform(0, 2.2) for _ in range(int(n * 0.7))]
    # The rest thins out towards 3.2 s: density falls linearly after 2.2 s.
    times += [2.2 + 1.0 * (1 - (1 - rng.random()) ** 0.5) for _ in range(n - len(times))]
    samples = [0.0] * int(total * FX_RATE)
    clap_len = int(0.025 * FX_RATE)
    for t in times:
        start = int(t * FX_RATE)
        gain = rng.uniform(0.25, 1.0)
        tau = rng.uniform(0.004, 0.008) * FX_RATE
        lp = rng.uniform(0.3, 0.9)  # a one-pole low-pass varies each clap's colour
        y = 0.0
        for i in range(clap_len):
            j = start + i
            if j >= len(samples):
                break
            y += lp * (rng.uniform(-1, 1) - y)
            env = min(1.0, i / 40) * pow(2.718281828, -i / tau)
            samples[j] += gain * env * y
    raw = f"{tmp}/claps.wav"
    write_wav(raw, samples)
    encode(raw, dst, "sinc", "800-3200", "highpass", 300, "lowpass", 9000,
           "compand", "0.002,0.15", "6:-50,-50,-30,-18,-10,-8,0,-4", -4,
           "reverb", 45, 50, 70, "fade", "t", 0.005, total, 0.5, "trim", 0, total)


def music_loop(tmp, dst):
    """I-V-vi-IV in C, 3.75 s a chord, twice: sine pads with a slow tremolo and a plucked
    arpeggio in eighths. The reverb tail past 30 s is mixed back onto the start."""
    bar = 3.75
    eighth = bar / 8
    loop = 8 * bar
    tail = 4.0
    midi = lambda m: 440.0 * 2 ** ((m - 69) / 12)  # noqa: E731
    chords = [(48, [60, 64, 67]), (43, [62, 67, 71]), (45, [60, 64, 69]), (41, [60, 65, 69])]
    inputs = []
    for rep in range(2):
        for c, (bass, triad) in enumerate(chords):
            at = (rep * 4 + c) * bar
            pad = f"{tmp}/pad{rep}{c}.wav"
            freqs = [midi(bass)] + [midi(m - 12) for m in triad]
            synth = []
            for f in freqs:
                synth += ["sine", round(f, 3)]
            voices(pad, len(freqs), bar + 1.2, *synth,
                "remix", ",".join(f"{i + 1}v0.25" for i in range(len(freqs))),
                "tremolo", 0.4, 35, "fade", "q", 0.9, bar + 1.2, 1.4, "pad", round(at, 4), 0)
            inputs += ["-v", 0.9, pad]
            tones = [triad[0], triad[1], triad[2], triad[0] + 12, triad[1] + 12, triad[0] + 12, triad[2], triad[1]]
            for i, m in enumerate(tones):
                note = f"{tmp}/arp{rep}{c}{i}.wav"
                t0 = at + i * eighth
                sox("-n", "-r", FX_RATE, "-c", 1, note, "synth", 1.4, "pluck", round(midi(m), 3),
                    "lowpass", 3500, "fade", "q", 0.002, 1.4, 1.1, "pad", round(t0, 4), 0)
                inputs += ["-v", 0.33 if i % 2 else 0.4, note]
    full = f"{tmp}/full.wav"
    sox("-m", *inputs, full, "reverb", 50, 50, 85, "pad", 0, tail, "trim", 0, loop + tail)
    body, wrap = f"{tmp}/body.wav", f"{tmp}/wrap.wav"
    sox(full, body, "trim", 0, loop)
    sox(full, wrap, "trim", loop, tail, "pad", 0, loop - tail)
    looped = f"{tmp}/loop.wav"
    sox("-m", "-v", 1, body, "-v", 1, wrap, looped)
    encode(looped, dst, peak_db=-6)


# ---- animal calls ----------------------------------------------------------------------

def woodpecker(tmp, dst):
    knock = f"{tmp}/knock.wav"
    tok = f"{tmp}/tok.wav"
    noise = f"{tmp}/noise.wav"
    tone(noise, 0.008, "brownnoise", "sinc", "900-3000", "fade", "q", 0.0003, 0.008, 0.006, "pad", 0, 0.052, rate=CALL_RATE)
    tone(tok, 0.03, "sine", "1150:850", "fade", "l", 0.0005, 0.03, 0.028, "pad", 0, 0.03, rate=CALL_RATE)
    sox("-m", noise, tok, knock)
    roll = []
    for burst in range(2):
        for k in range(15):
            roll += ["-v", round(1.0 - 0.035 * k - 0.15 * burst, 3), knock]
        if burst == 0:
            gap = f"{tmp}/gap.wav"
            sox("-n", "-r", CALL_RATE, "-c", 1, gap, "trim", 0, 0.35)
            roll.append(gap)
    out = f"{tmp}/roll.wav"
    sox(*roll, out)
    encode(out, dst)


def snake_hiss(tmp, dst):
    raw = f"{tmp}/hiss.wav"
    tone(raw, 1.7, "whitenoise", "highpass", 2800, "lowpass", 9000, "tremolo", 7, 18,
         "fade", "h", 0.3, 1.7, 0.7, rate=CALL_RATE)
    encode(raw, dst, peak_db=-3)


def chick_peeps(tmp, dst):
    rng = random.Random(7)
    parts = []
    for k in range(5):
        p = f"{tmp}/peep{k}.wav"
        hi = 4300 + rng.uniform(-250, 250)
        lo = 3000 + rng.uniform(-200, 200)
        d = round(rng.uniform(0.08, 0.11), 3)
        sox("-n", "-r", CALL_RATE, "-c", 1, p, "synth", d, "sine", f"{hi:.0f}:{lo:.0f}",
            "fade", "q", 0.012, d, d * 0.5, "pad", 0, round(rng.uniform(0.12, 0.2), 3))
        parts.append(p)
    out = f"{tmp}/peeps.wav"
    sox(*parts, out)
    encode(out, dst, peak_db=-2.5)


SYNTH_CALLS = {"agackakan": woodpecker, "yilan": snake_hiss, "civciv": chick_peeps}


def stamp_call(src, dst, tmp):
    """A stamp's call, trimmed of silence and cut to CALL_MAX_S with a soft end."""
    trimmed = f"{tmp}/trimmed.wav"
    sox(src, trimmed, "channels", 1, "rate", CALL_RATE, "highpass", 60,
        "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%", "reverse")
    if length(trimmed) > CALL_MAX_S:
        encode(trimmed, dst, "trim", 0, CALL_MAX_S, "fade", "t", 0.005, CALL_MAX_S, 0.4)
    else:
        encode(trimmed, dst, "fade", "t", 0.005)


def stamp_path(call):
    m = re.match(r"deb tuxpaint-stamps-default (/\S+\.ogg)", call)
    return m.group(1) if m else None


# ---- driver ----------------------------------------------------------------------------

EFFECTS = {
    "snap": snap,
    "click": button_click,
    "pop": balloon_pop,
    "pop_extra1": chirp("350:1100", 0.12),
    "pop_extra2": chirp("900:1800", 0.07),
    "pop_extra3": chirp("600:250", 0.08),
    "pickup": soft_blip("520:780", 0.07),
    "putback": soft_blip("620:360", 0.12),
    "star": star_chime,
    "applause": applause,
    "music": music_loop,
}


def in_tmp(fn, *args):
    def go():
        with tempfile.TemporaryDirectory(prefix="snd_") as tmp:
            fn(*args, tmp) if fn is stamp_call else fn(tmp, *args)
    return go


def main():
    work, out = sys.argv[1:3]
    sounds = os.path.join(out, "Sounds")
    tasks = []
    for name, fn in EFFECTS.items():
        dst = os.path.join(sounds, name + ".ogg")
        if not up_to_date(dst, [__file__]):
            tasks.append((name, in_tmp(fn, dst)))
    silent = []
    for row in manifest_rows():
        key = row["key"]
        dst = os.path.join(sounds, "Calls", key + ".ogg")
        if key in SYNTH_CALLS:
            if not up_to_date(dst, [__file__]):
                tasks.append((f"call {key}", in_tmp(SYNTH_CALLS[key], dst)))
            continue
        src = stamp_path(row["call"])
        if not src:
            continue
        if not os.path.exists(src):
            raise StepError(f"{key}: missing call {src} (is tuxpaint-stamps-default installed?)")
        if up_to_date(dst, [src, __file__, MANIFEST]):
            continue
        if peak_of(src) < SILENT_PEAK:
            silent.append(key)
            continue
        tasks.append((f"call {key}", in_tmp(stamp_call, src, dst)))
    parallel(tasks)
    if silent and os.environ.get("VERBOSE"):
        print(f"sounds: silent stamp calls skipped: {', '.join(silent)}", file=sys.stderr)


if __name__ == "__main__":
    main_guard(main)
