"""Writes the long tables: each script in tools/tables turns the curves into one or more JSON files."""

import importlib
import json
import sys
from pathlib import Path


def main(curves_file, output_folder):
    curves = json.loads(Path(curves_file).read_text(encoding="utf-8"))
    scripts = Path(__file__).parent / "tables"
    sys.path.insert(0, str(scripts))
    stale = set(Path(output_folder).rglob("*.json"))
    for script in sorted(scripts.glob("[!_]*.py")):
        for name, table in importlib.import_module(script.stem).generate(curves).items():
            path = Path(output_folder) / f"{name}.json"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(json.dumps(table, separators=(",", ":"), allow_nan=False), encoding="utf-8")
            stale.discard(path)
    for path in stale:
        path.unlink()


if __name__ == "__main__":
    main(*sys.argv[1:])
