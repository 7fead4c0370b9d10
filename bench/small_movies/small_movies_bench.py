#!/usr/bin/env python3
"""Many small movies: the price of a tool process per movie.

40 new 10-second clips (made once, kept under ~/.cache/quenvik-bench/small-movies), their
sheets made in interleaved rounds, each round from none:
  floor        one quenvik-sheet process for all 40
  per-process  one quenvik-sheet process per movie, one after the other, as a run that
               starts the tool once per movie does
CPU time is user + system of the processes; medians. Both at normal priority (-n), so the
tool's own nice 10 does not stretch the wall times on a busy machine.

usage: bench/small_movies/small_movies_bench.py [BUILD_DIR]    (CLIPS=40, ROUNDS=5)
"""
import glob
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
OPTIONS = ["-n", "-c3", "-r4"]


def run(argv):
    """Runs a command; returns (CPU seconds, wall seconds)."""
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return usage.ru_utime + usage.ru_stime, time.monotonic() - start


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build")
    mtn = os.path.abspath(os.path.join(build, "bin", "mtn.exe"))
    if not os.access(mtn, os.X_OK):
        sys.exit(f"build mtn in {build} first")
    clips = int(os.environ.get("CLIPS", "40"))
    rounds = int(os.environ.get("ROUNDS", "5"))
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    folder = os.path.join(cache, "quenvik-bench", "small-movies")
    os.makedirs(folder, exist_ok=True)
    movies = []
    for i in range(clips):
        movie = os.path.join(folder, f"clip {i:02d}.mp4")
        if not os.path.exists(movie):
            # Different pictures per clip, H.264 with a keyframe a second, as a phone makes.
            part = movie + ".part.mp4"
            subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                            "-i", f"testsrc2=s=640x360:r=25:d=10,hue=h={i * 9}", "-c:v",
                            "libx264", "-preset", "veryfast", "-g", "25", part], check=True)
            os.rename(part, movie)
        movies.append(movie)

    def clear():
        for sheet in glob.glob(os.path.join(folder, "*_s.jpg")):
            os.remove(sheet)

    results = {"floor": [], "per-process": []}
    for _ in range(rounds):
        clear()
        results["floor"].append(run([mtn] + OPTIONS + ["--"] + movies))
        clear()
        cpu = wall = 0.0
        for movie in movies:
            c, w = run([mtn] + OPTIONS + ["--", movie])
            cpu += c
            wall += w
        results["per-process"].append((cpu, wall))
    made = len(glob.glob(os.path.join(folder, "*_s.jpg")))
    clear()

    def med(name, i):
        return statistics.median(r[i] for r in results[name])

    print(f"{clips} new 10-s clips, {rounds} interleaved rounds, medians; load "
          + open("/proc/loadavg").read().strip())
    for name in ("floor", "per-process"):
        print(f"{name:12s} CPU {med(name, 0):6.2f} s  wall {med(name, 1):6.2f} s   "
              f"{med(name, 0) / med('floor', 0):.2f}x CPU, {med(name, 1) / med('floor', 1):.2f}x wall")
    print(f"sheets made in the last round: {made} of {clips}")


if __name__ == "__main__":
    main()
