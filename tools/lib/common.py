"""Shared helpers of the asset steps: up-to-date checks, quiet commands, parallel jobs."""
import concurrent.futures
import csv
import os
import subprocess
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.environ.get("YAPBOZ_MANIFEST", os.path.join(TOOLS, "manifest.tsv"))
CATEGORY_FOLDERS = {"animal": "Hayvanlar", "profession": "Meslekler", "fruitveg": "MeyvelerVeSebzeler"}


class StepError(Exception):
    pass


def mtime(path):
    try:
        return os.stat(path).st_mtime
    except FileNotFoundError:
        return None


def up_to_date(out, inputs):
    """True when `out` exists and is newer than every input (a missing input counts as new)."""
    t = mtime(out)
    if t is None:
        return False
    for i in inputs:
        ti = mtime(i)
        if ti is None or ti > t:
            return False
    return True


def write_if_changed(path, text):
    """Writes `text` only when it differs, so that the file's time marks real changes."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def run(cmd, **kw):
    """Runs a command quietly; its error output becomes the exception text when it fails."""
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if res.returncode != 0:
        err = res.stderr.decode(errors="replace").strip() or res.stdout.decode(errors="replace").strip()
        raise StepError(f"{' '.join(str(c) for c in cmd)}\n  -> exit {res.returncode}: {err}")
    return res.stdout


def jobs_count():
    env = os.environ.get("ASSET_JOBS")
    if env:
        return max(1, int(env))
    return max(1, len(os.sched_getaffinity(0)))


def parallel(tasks):
    """Runs (name, callable) pairs on a thread pool; raises with every failure listed."""
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs_count()) as pool:
        futures = {pool.submit(fn): name for name, fn in tasks}
        for fut in concurrent.futures.as_completed(futures):
            try:
                fut.result()
            except Exception as e:  # noqa: BLE001 - collected and reported together
                failures.append(f"{futures[fut]}: {e}")
    if failures:
        failures.sort()
        more = f"\n... and {len(failures) - 6} more" if len(failures) > 6 else ""
        raise StepError("\n".join(failures[:6]) + more)


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [row for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
                if any((v or "").strip() for v in row.values())]


def manifest_rows():
    rows = read_tsv(MANIFEST)
    for r in rows:
        for k in r:
            r[k] = (r[k] or "").strip()
    return rows


def main_guard(fn):
    try:
        fn()
    except StepError as e:
        print(f"{os.path.basename(sys.argv[0])}: {e}", file=sys.stderr)
        sys.exit(1)
