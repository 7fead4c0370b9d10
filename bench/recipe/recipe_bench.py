#!/usr/bin/env python3
"""The README's GNU parallel recipe run again over a library where nothing changed.

N movies (1,000 by default) whose sheets are up to date; in interleaved rounds:
  floor   quenvik-sheet -u over all of them in one call
  recipe  the README's one-machine command, as written (find | sort | parallel -X ...)
and, with PER_MOVIE=1, the same command without -X (a tool per movie: slow, one round).
CPU time is user + system of the command and everything it started; medians.

usage: bench/recipe/recipe_bench.py [BUILD_DIR]     (N=1000 movies, ROUNDS=7)
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))


def readme_command():
    """The first sh block of the README's many-machines section (this machine's command)."""
    text = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
    section = text[text.index("## Many movies, many machines"):]
    return re.search(r"```sh\n(.*?)```", section, re.S).group(1).strip()


def run(argv, **kw):
    """Runs a command; returns (CPU seconds of it and all it waited for, wall seconds)."""
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, **kw)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{argv[0]} exited {proc.returncode}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build")
    mtn = os.path.abspath(os.path.join(build, "bin", "mtn.exe"))
    if not os.access(mtn, os.X_OK):
        sys.exit(f"build mtn in {build} first")
    if shutil.which("parallel") is None:
        sys.exit("GNU parallel is not installed (Debian package parallel)")
    n = int(os.environ.get("N", "1000"))
    rounds = int(os.environ.get("ROUNDS", "7"))
    with tempfile.TemporaryDirectory() as tmp:
        library = os.path.join(tmp, "library")
        bindir = os.path.join(tmp, "bin")
        os.makedirs(library)
        os.makedirs(bindir)
        os.symlink(mtn, os.path.join(bindir, "quenvik-sheet"))
        env = dict(os.environ, HOME=os.path.join(tmp, "home"), TMPDIR=tmp,
                   PATH=bindir + os.pathsep + os.environ["PATH"])
        os.makedirs(env["HOME"])
        # One tiny movie and its sheet as the recipe makes it, copied N times (the sheets
        # after the movies, so each is up to date and records the recipe's options).
        one = os.path.join(tmp, "one.mp4")
        subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                        "testsrc2=s=160x90:r=10:d=2", "-c:v", "libx264", "-g", "10", one],
                       check=True)
        subprocess.run([mtn, "-n", "-c3", "-r4", one], check=True)
        movies = []
        for i in range(n):
            folder = os.path.join(library, f"season {i // 100:02d}")
            os.makedirs(folder, exist_ok=True)
            movie = os.path.join(folder, f"episode {i:04d}.mp4")
            shutil.copyfile(one, movie)
            movies.append(movie)
        past = time.time() - 3600
        for movie in movies:
            os.utime(movie, (past, past))
            shutil.copyfile(os.path.join(tmp, "one_s.jpg"), movie[:-4] + "_s.jpg")
        done = time.time()

        command = readme_command().replace("~/Videos", f'"{library}"')
        without_x = command.replace(" -X ", " ")
        floor_cmd = [mtn, "-u", "-c3", "-r4", "--"] + movies
        cpu = {"floor": [], "recipe": []}
        wall = {"floor": [], "recipe": []}
        for _ in range(rounds):
            for name, argv in (("floor", floor_cmd), ("recipe", ["bash", "-c", command])):
                c, w = run(argv, env=env, cwd=tmp)
                cpu[name].append(c)
                wall[name].append(w)
        jobs = sum(1 for _ in open(os.path.join(tmp, "sheets.log"))) - 1
        per_movie = None
        if os.environ.get("PER_MOVIE") == "1":
            per_movie = run(["bash", "-c", without_x], env=env, cwd=tmp)
        rewritten = sum(1 for m in movies if os.stat(m[:-4] + "_s.jpg").st_mtime > done)

    f_cpu, r_cpu = statistics.median(cpu["floor"]), statistics.median(cpu["recipe"])
    f_wall, r_wall = statistics.median(wall["floor"]), statistics.median(wall["recipe"])
    print(f"{n} up-to-date movies, {rounds} interleaved rounds, medians; load "
          + open("/proc/loadavg").read().strip())
    print(f"floor  (one quenvik-sheet -u call): CPU {f_cpu * 1e3:7.0f} ms  wall {f_wall * 1e3:7.0f} ms")
    print(f"recipe (README, parallel -X, {jobs} jobs): CPU {r_cpu * 1e3:7.0f} ms  wall "
          f"{r_wall * 1e3:7.0f} ms   {r_cpu / f_cpu:.2f}x CPU, {r_wall / f_wall:.2f}x wall")
    if per_movie:
        print(f"without -X (a tool per movie, one run): CPU {per_movie[0]:.1f} s  wall {per_movie[1]:.1f} s")
    print(f"sheets rewritten: {rewritten}")
    print("goal: the recipe's re-run within 2 s of CPU")


if __name__ == "__main__":
    main()
