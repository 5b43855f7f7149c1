"""Bakes data/sounds into the game's audio folder: bake_sounds.py SOURCES OUTPUT CACHE SOUNDFONT.

Effects become WAV files and music_* becomes a seamless FLAC loop, each brought to its level. A source is only baked
when the cache has nothing under its content's hash. docs/sounds.md describes the sources.
"""

import concurrent.futures
import filecmp
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

RATE = "44100"
WORKING_FORMAT = ["-e", "float", "-b", "32"]
# In dB below full scale, of the loudest tenth of a second. The ceiling leaves room for sounds to overlap.
DEFAULT_LEVEL = -20.0
PEAK_CEILING = -6.0
SILENCE = -70.0


class BakeError(Exception):
    pass


def run(*command):
    done = subprocess.run([str(word) for word in command], capture_output=True, text=True)
    if done.returncode != 0:
        raise BakeError(f"{command[0]} ended with {done.returncode}: {(done.stderr or done.stdout).strip()}")
    return done.stdout + done.stderr


def sox(*arguments):
    return run("sox", "-R", *arguments)


def mix(inputs, output, effects=()):
    return sox(*(["-m"] if len(inputs) > 1 else []), *inputs, *WORKING_FORMAT, output, *effects)


def render_recipe(source, work):
    layers, finish = [], []
    for line in source.read_text().splitlines():
        words = re.sub(r"(^|\s)#.*", "", line).split()
        if not words or words[0] == "level":
            continue
        if words[0] == "then":
            finish += words[1:]
            continue
        delay = ["pad", words.pop(0)[1:]] if words[0].startswith("@") else []
        if "decay" in words:
            fade_out = ["fade", "t", "0.002", words[1], f"{float(words[1]) - 0.003:.3f}"]
            words[words.index("decay") : words.index("decay") + 1] = fade_out * 3
        layers.append(work / f"layer{len(layers)}.wav")
        sox("-r", RATE, "-c", "1", "-n", *WORKING_FORMAT, layers[-1], *words, *delay)
    if not layers:
        raise BakeError("the recipe has no layer")
    mix(layers, work / "dry.wav", ["vol", "0.25", "highpass", "30", *finish])
    return work / "dry.wav"


def tune_seconds(midi):
    """The length of a tune at its one tempo, to the nearest beat."""
    data = midi.read_bytes()
    position, last_tick, microseconds_per_beat = 14, 0, 500_000

    def number():
        nonlocal position
        value = 0
        while True:
            byte = data[position]
            position += 1
            value = value << 7 | byte & 0x7F
            if byte < 0x80:
                return value

    while position < len(data):
        end = position + 8 + struct.unpack_from(">I", data, position + 4)[0]
        position, tick = position + 8, 0
        while position < end:
            tick += number()
            status, kind = data[position], data[position + 1]
            if status == 0xFF:
                position += 2
                length = number()
                if kind == 0x51:
                    microseconds_per_beat = int.from_bytes(data[position : position + 3], "big")
                position += length
            else:
                position += 2 if status >> 4 in (0xC, 0xD) else 3
        last_tick = max(last_tick, tick)
    return round(last_tick / struct.unpack_from(">H", data, 12)[0]) * microseconds_per_beat / 1e6


def render_tune(source, work, soundfont, loops):
    midi, played = work / "tune.mid", work / "played.wav"
    complaints = [line for line in run("abc2midi", source, "-o", midi).splitlines() if re.match("Error|Warning", line)]
    if complaints:
        raise BakeError("\n".join(complaints))
    run("fluidsynth", "-niq", "-R", "0", "-C", "0", "-g", "0.3", "-r", RATE, "-O", "float", "-F", played, soundfont, midi)
    wet = work / "wet.wav"
    sox(played, wet, *([] if loops else ["remix", "-"]), "pad", "0", "3", "reverb", "40", "50", "70")
    if not loops:
        return wet

    # What rings on past the last bar is laid over the first, so that the seam cannot be heard.
    length = f"{round(tune_seconds(midi) * int(RATE))}s"
    sox(wet, work / "body.wav", "trim", "0", length)
    sox(wet, work / "tail.wav", "trim", length)
    mix([work / "body.wav", work / "tail.wav"], work / "loop.wav")
    return work / "loop.wav"


def measure(path):
    """The peak and the loudest tenth of a second, in dB."""
    report = sox(path, "-n", "pad", "0.5", "0.5", "stats", "-w", "0.1")
    return [float(re.search(rf"{label}\s+(\S+)", report)[1]) for label in ("Pk lev dB", "RMS Pk dB")]


def bake(source, target, soundfont):
    text = source.read_text()
    is_music = target.suffix == ".flac"
    level = re.search(r"(?m)^(?:% )?level (-[\d.]+)", text)
    with tempfile.TemporaryDirectory(dir=target.parent) as folder:
        work = Path(folder)
        raw = render_recipe(source, work) if source.suffix == ".sox" else render_tune(source, work, soundfont, is_music)
        peak, loudness = measure(raw)
        if peak < SILENCE:
            raise BakeError("the sound is silent")
        gain = min((float(level[1]) if level else DEFAULT_LEVEL) - loudness, PEAK_CEILING - peak)

        baked = work / target.name
        trim_end = ["reverse", "silence", "1", "1s", "-58d", "fade", "t", "0.004", "reverse"]
        keeps_length = is_music or source.stem.endswith("_loop")
        encoding = ["-b", "16", "-C", "2"] if is_music else ["-e", "signed", "-b", "16"]
        sox("-D", raw, *encoding, baked, "gain", f"{gain:.2f}", *([] if keeps_length else trim_end))

        peak, loudness = measure(baked)
        facts = {"seconds": float(run("soxi", "-D", baked)), "peak": peak, "loudness": loudness}
        (work / "facts.json").write_text(json.dumps(facts))
        os.replace(work / "facts.json", target.with_suffix(".json"))
        os.replace(baked, target)


def deliver(source, name, output, cache, soundfont):
    suffix = ".flac" if source.stem.startswith("music_") else ".wav"
    ingredients = Path(__file__).read_bytes() + source.name.encode() + source.read_bytes() + soundfont.name.encode()
    cached = cache / (hashlib.sha1(ingredients).hexdigest() + suffix)
    if not (cached.exists() and cached.with_suffix(".json").exists()):
        try:
            bake(source, cached, soundfont)
        except BakeError as error:
            sys.exit(f"{source}: error: {error}")

    file = output / (name + suffix)
    file.parent.mkdir(parents=True, exist_ok=True)
    if not file.exists() or not filecmp.cmp(cached, file):
        shutil.copy2(cached, file)
    return {"file": name + suffix, **json.loads(cached.with_suffix(".json").read_text())}


def main(sources, output, cache, soundfont):
    cache.mkdir(parents=True, exist_ok=True)
    output.mkdir(parents=True, exist_ok=True)
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for source in sorted(path for path in sources.rglob("*") if path.suffix in (".sox", ".abc")):
            name = source.relative_to(sources).with_suffix("").as_posix()
            if name in jobs:
                sys.exit(f"{source}: error: another source has this name")
            jobs[name] = pool.submit(deliver, source, name, output, cache, soundfont)
    index = {name: job.result() for name, job in jobs.items()}

    wanted = {output / entry["file"] for entry in index.values()}
    for file in output.rglob("*"):
        if file.is_file() and file not in wanted:
            file.unlink()
    (output / "index.json").write_text(json.dumps(index, indent=1))


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
