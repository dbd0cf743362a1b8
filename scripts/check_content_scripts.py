#!/usr/bin/env python3
"""Checks that the content scripts made what content/ holds: each make_*.py that writes content runs in a
copy of scripts/ and content/ of its own, and every file it writes must equal the one in content/.

Usage: scripts/check_content_scripts.py PELLAR STAMPS_DIR [SCRIPT ...]
  PELLAR      the pellar executable (the brick wall's script asks it for its brick meshes)
  STAMPS_DIR  where a passing script's stamp is kept: the hash of the script, of contentgen.py and of
              the files it wrote. A script whose stamp still holds is not run again, so the check costs
              nothing until a script or what it made changes.
Exit status 1, naming each changed or new file, when a script's output differs from content/."""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# Not content: the README's sheet (checked by make_gallery.py --check) and a run's summary sheet.
NOT_CONTENT = {"make_gallery.py", "make_summary.py", "check_content_scripts.py"}


def digest(paths):
    h = hashlib.sha256()
    for p in paths:
        h.update(p.encode() + b"\0")
        full = os.path.join(ROOT, p)
        h.update(open(full, "rb").read() if os.path.isfile(full) else b"<missing>")
    return h.hexdigest()


def key(name, files):
    return digest(["scripts/" + name, "scripts/contentgen.py"] + sorted(files))


def run(name, pellar):
    """Runs one script in a fresh copy; returns (files it wrote, relative to the root; differences)."""
    with tempfile.TemporaryDirectory(prefix="pellar-content-check-") as tmp:
        for part in ("scripts", "content"):
            shutil.copytree(os.path.join(ROOT, part), os.path.join(tmp, part))
        started = time.time() - 1  # file times may be coarse
        args = [sys.executable, os.path.join(tmp, "scripts", name)]
        if name == "make_brickwall_scene.py":
            args.append(pellar)
        done = subprocess.run(args, cwd=tmp, capture_output=True, text=True)
        if done.returncode != 0:
            return None, [f"{name} failed ({done.returncode}): {done.stderr.strip()[-400:]}"]
        written, differences = [], []
        for dirpath, _, names in os.walk(tmp):
            for n in names:
                full = os.path.join(dirpath, n)
                if os.path.getmtime(full) < started or "__pycache__" in full:
                    continue
                rel = os.path.relpath(full, tmp)
                written.append(rel)
                mine = os.path.join(ROOT, rel)
                if not os.path.isfile(mine):
                    differences.append(f"{name} writes {rel}, which is not in the repository")
                elif open(mine, "rb").read() != open(full, "rb").read():
                    differences.append(f"{name} writes {rel} differently from the repository's")
        return written, differences


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pellar, stamps = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(stamps, exist_ok=True)
    names = sys.argv[3:] or sorted(n for n in os.listdir(os.path.join(ROOT, "scripts"))
                                   if n.startswith("make_") and n.endswith(".py") and n not in NOT_CONTENT)
    due = []
    for name in names:
        stamp = os.path.join(stamps, name + ".json")
        try:
            with open(stamp) as f:
                s = json.load(f)
            if s["key"] == key(name, s["files"]):
                print(f"{name}: unchanged since its last check")
                continue
        except (OSError, ValueError, KeyError):
            pass
        due.append(name)
    failures = []
    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for name, (written, differences) in zip(due, pool.map(lambda n: run(n, pellar), due)):
            if differences:
                failures += differences
                continue
            with open(os.path.join(stamps, name + ".json"), "w") as f:
                json.dump({"key": key(name, written), "files": sorted(written)}, f)
            print(f"{name}: wrote {len(written)} files, each as the repository has it")
    for line in failures:
        print(line, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
