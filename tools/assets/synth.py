"""A tiny sound synthesiser: signals are lists of floats in -1..1.

Only the standard library, so that anyone can rebuild the sounds. Every
function takes the sample rate explicitly; none keeps state between calls.
"""

import math
import random
import struct
import wave

TAU = 2.0 * math.pi


def count(rate, seconds):
    return max(0, int(round(rate * seconds)))


def silence(rate, seconds):
    return [0.0] * count(rate, seconds)


def _value(v, t):
    """A parameter is a constant or a function of the time in seconds."""
    return v(t) if callable(v) else v


def oscillator(rate, seconds, freq, shape="sine", phase=0.0):
    """A band-unlimited oscillator; freq may change with time (sweeps, vibrato)."""
    out = []
    p = phase
    for i in range(count(rate, seconds)):
        t = i / rate
        if shape == "sine":
            s = math.sin(TAU * p)
        elif shape == "saw":
            s = 2.0 * (p - math.floor(p + 0.5))
        elif shape == "square":
            s = 1.0 if (p % 1.0) < 0.5 else -1.0
        elif shape == "triangle":
            s = 4.0 * abs((p % 1.0) - 0.5) - 1.0
        elif shape == "pulse":  # a narrow pulse: a buzzy, voice-like source
            s = 1.0 if (p % 1.0) < 0.12 else -0.136
        else:
            raise ValueError(shape)
        out.append(s)
        p += _value(freq, t) / rate
    return out


def partials(rate, seconds, freq, amps, decays=None, ratios=None):
    """A sum of sines at freq times each ratio (harmonics by default), each
    with its own exponential decay (per second); a bell or a horn body."""
    ratios = ratios or [k + 1 for k in range(len(amps))]
    decays = decays or [0.0] * len(amps)
    n = count(rate, seconds)
    out = [0.0] * n
    for ratio, amp, decay in zip(ratios, amps, decays):
        step = TAU * freq * ratio / rate
        if freq * ratio >= rate / 2:
            continue
        fall = math.exp(-decay / rate)
        g = amp
        for i in range(n):
            out[i] += g * math.sin(step * i)
            g *= fall
    # a strike takes a moment, and a cut-off ring must not click
    rise, end = count(rate, 0.002), count(rate, 0.012)
    for i in range(min(rise, n)):
        out[i] *= i / rise
    for i in range(min(end, n)):
        out[n - 1 - i] *= i / end
    return out


def noise(rate, seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count(rate, seconds))]


def brown_noise(rate, seconds, rng):
    """Integrated noise: the rumble under thunder and rockfall."""
    out, y = [], 0.0
    for _ in range(count(rate, seconds)):
        y = 0.995 * y + rng.uniform(-1.0, 1.0) * 0.1
        out.append(y)
    return normalise(out, 1.0)


def crackle(rate, seconds, rng, per_second, length=0.002):
    """Random clicks: fire, skittering claws, rattling dice."""
    out = silence(rate, seconds)
    k = count(rate, length) or 1
    for _ in range(int(per_second * seconds)):
        at = rng.randrange(0, max(1, len(out) - k))
        g = rng.uniform(0.3, 1.0) * rng.choice((-1, 1))
        for j in range(k):
            out[at + j] += g * (1.0 - j / k) * rng.uniform(-1.0, 1.0)
    return out


# --- filters ---------------------------------------------------------------

def lowpass(signal, rate, cutoff):
    """One-pole low-pass; cutoff may change with time."""
    out, y = [], 0.0
    for i, x in enumerate(signal):
        c = _value(cutoff, i / rate)
        a = 1.0 - math.exp(-TAU * min(c, rate * 0.49) / rate)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, rate, cutoff):
    low = lowpass(signal, rate, cutoff)
    return [x - y for x, y in zip(signal, low)]


def bandpass(signal, rate, centre, q=2.0, block=16):
    """A resonant band-pass (a biquad, constant peak gain); the centre and q
    may change with time and are re-read every block samples."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(signal):
        if i % block == 0:
            t = i / rate
            f = min(max(_value(centre, t), 20.0), rate * 0.45)
            w = TAU * f / rate
            alpha = math.sin(w) / (2.0 * _value(q, t))
            norm = 1.0 + alpha
            b0, b2 = alpha / norm, -alpha / norm
            a1, a2 = -2.0 * math.cos(w) / norm, (1.0 - alpha) / norm
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def formants(signal, rate, bands):
    """A voice: the source through parallel resonances (centre, q, gain)."""
    out = [0.0] * len(signal)
    for centre, q, gain in bands:
        for i, y in enumerate(bandpass(signal, rate, centre, q)):
            out[i] += gain * y
    return out


def resonator(rate, seconds, freq, decay):
    """The ring of one struck mode: wood, stone, a hoof on the ground."""
    fall = math.exp(-decay / rate)
    step = TAU * freq / rate
    g, out = 1.0, []
    for i in range(count(rate, seconds)):
        out.append(g * math.sin(step * i))
        g *= fall
    return out


def pluck(rate, seconds, freq, rng, damping=0.996):
    """A plucked string (Karplus-Strong): a bowstring's twang."""
    period = max(2, int(rate / freq))
    buf = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    out = []
    for i in range(count(rate, seconds)):
        j = i % period
        s = buf[j]
        buf[j] = damping * 0.5 * (s + buf[(j + 1) % period])
        out.append(s)
    return out


# --- shaping ---------------------------------------------------------------

def envelope(signal, rate, points):
    """Multiplies by a piecewise-linear curve of (seconds, gain) points."""
    out = []
    k = 0
    for i, x in enumerate(signal):
        t = i / rate
        while k + 1 < len(points) and points[k + 1][0] <= t:
            k += 1
        if k + 1 >= len(points):
            g = points[-1][1]
        else:
            (t0, g0), (t1, g1) = points[k], points[k + 1]
            g = g0 if t <= t0 else g0 + (g1 - g0) * (t - t0) / (t1 - t0)
        out.append(x * g)
    return out


def decay(signal, rate, per_second, attack=0.002):
    """A quick rise and an exponential fall: every struck sound."""
    fall = math.exp(-per_second / rate)
    rise = max(1, count(rate, attack))
    out, g = [], 1.0
    for i, x in enumerate(signal):
        out.append(x * g * min(1.0, (i + 1) / rise))
        g *= fall
    return out


def modulate(signal, rate, gain):
    """Multiplies by a gain that is a function of time (tremolo, flutter)."""
    return [x * gain(i / rate) for i, x in enumerate(signal)]


def drive(signal, amount):
    """Soft saturation: growls and roars get their grit here."""
    return [math.tanh(amount * x) for x in signal]


def gain(signal, g):
    return [g * x for x in signal]


def add(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, x in enumerate(s):
            out[i] += x
    return out


def place(track, signal, rate, at, g=1.0):
    """Mixes signal into track at the time at, growing the track as needed."""
    start = count(rate, at)
    need = start + len(signal)
    if need > len(track):
        track.extend([0.0] * (need - len(track)))
    for i, x in enumerate(signal):
        track[start + i] += g * x
    return track


def echo(signal, rate, delay, feedback, repeats=4):
    """A few fading repeats: caves, halls and ghosts."""
    d = count(rate, delay)
    out = list(signal) + [0.0] * (d * repeats)
    for i in range(d, len(out)):
        out[i] += feedback * out[i - d]
    return out


def reverb(signal, rate, size=1.0, wet=0.3):
    """A small room: four parallel combs and an all-pass, enough for a hall."""
    delays = [int(rate * s * size) for s in (0.0297, 0.0371, 0.0411, 0.0437)]
    tail = int(rate * 0.6 * size)
    dry = list(signal) + [0.0] * tail
    wetsum = [0.0] * len(dry)
    for d in delays:
        buf = [0.0] * d
        for i, x in enumerate(dry):
            y = buf[i % d]
            buf[i % d] = x + 0.78 * y
            wetsum[i] += y * 0.25
    d = int(rate * 0.005)
    buf = [0.0] * d
    for i, x in enumerate(wetsum):
        y = buf[i % d]
        buf[i % d] = x + 0.5 * y
        wetsum[i] = y - 0.5 * x
    return [a + wet * b for a, b in zip(dry, wetsum)]


def fade(signal, rate, start=0.005, end=0.02):
    """Short ramps at both ends so that no sound starts or stops with a click."""
    out = list(signal)
    a, b = count(rate, start), count(rate, end)
    for i in range(min(a, len(out))):
        out[i] *= i / a
    for i in range(min(b, len(out))):
        out[len(out) - 1 - i] *= i / b
    return out


def trim(signal, rate, floor=0.01):
    """Drops the tail that lies below floor (relative to the peak): what
    reverb and echo leave that nobody hears."""
    top = max((abs(x) for x in signal), default=0.0)
    end = len(signal)
    while end > 0 and abs(signal[end - 1]) < floor * top:
        end -= 1
    return signal[:end]


def halve_rate(signal):
    """Down-samples by two behind a windowed-sinc low-pass, so that what lies
    above the new Nyquist frequency is removed instead of folded back."""
    taps = 31
    mid = taps // 2
    cutoff = 0.45  # of the old Nyquist band: just under the new Nyquist frequency
    kernel = []
    for k in range(taps):
        x = k - mid
        w = 0.42 - 0.5 * math.cos(TAU * k / (taps - 1)) + 0.08 * math.cos(2 * TAU * k / (taps - 1))
        h = cutoff if x == 0 else math.sin(math.pi * cutoff * x) / (math.pi * x)
        kernel.append(h * w)
    total = sum(kernel)
    kernel = [h / total for h in kernel]
    out = []
    n = len(signal)
    for i in range(0, n, 2):
        acc = 0.0
        for k, h in enumerate(kernel):
            j = i + k - mid
            if 0 <= j < n:
                acc += h * signal[j]
        out.append(acc)
    return out


def normalise(signal, peak=0.89):
    top = max((abs(x) for x in signal), default=0.0)
    return [x * peak / top for x in signal] if top > 0 else list(signal)


def rms(signal):
    return math.sqrt(sum(x * x for x in signal) / len(signal)) if signal else 0.0


def level(signal, peak=0.89, quiet=0.10, loud=0.28):
    """Brings a sound to a loudness near its neighbours': peak-normalised,
    then a sparse one (clicks, knocks) is raised behind a soft limiter and a
    dense one (roars, wind) is lowered, so that no effect startles and none
    is lost."""
    out = normalise(signal, peak)
    r = rms(out)
    if 0 < r < quiet:
        boost = min(2.5, quiet / r)
        out = [peak * math.tanh(boost * x / peak) for x in out]
    elif r > loud:
        out = [x * loud / r for x in out]
    return out


# --- output ----------------------------------------------------------------

def write_wav(path, signal, rate, bits, rng):
    """Writes a mono WAV: 16-bit signed, or 8-bit unsigned with a little dither."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setframerate(rate)
        if bits == 16:
            w.setsampwidth(2)
            frames = struct.pack("<%dh" % len(signal),
                                 *(max(-32767, min(32767, int(round(x * 32767)))) for x in signal))
        elif bits == 8:
            w.setsampwidth(1)
            frames = bytes(max(0, min(255, int(round(128 + x * 127 + rng.uniform(-0.5, 0.5)))))
                           for x in signal)
        else:
            raise ValueError(bits)
        w.writeframes(frames)


def seeded(name):
    """A random source of its own per sound, so every run makes the same files."""
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))
