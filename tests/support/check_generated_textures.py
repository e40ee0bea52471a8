#!/usr/bin/env python3
"""The texture tool makes the same bytes every run, and the textures shipped in content/ are what it
makes now (so a change to the tool comes with its pictures). Usage: check_generated_textures.py SOURCE_DIR"""
import filecmp
import subprocess
import sys
import tempfile
from pathlib import Path

source = Path(sys.argv[1])
tool = source / "tools" / "make_textures.py"
with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
    for folder in (first, second):
        subprocess.run([sys.executable, str(tool), folder], check=True, stdout=subprocess.DEVNULL)
    made = sorted(p.name for p in (Path(first) / "textures").iterdir())
    if not made:
        sys.exit("the tool made no textures")
    faults = []
    for name in made:
        if not filecmp.cmp(Path(first) / "textures" / name, Path(second) / "textures" / name, shallow=False):
            faults.append(f"{name}: two runs made different bytes")
        shipped = source / "content" / "textures" / name
        if not shipped.exists():
            faults.append(f"{name}: not in content/textures")
        elif not filecmp.cmp(Path(first) / "textures" / name, shipped, shallow=False):
            faults.append(f"{name}: content/textures holds an older picture; run tools/make_textures.py")
    if faults:
        sys.exit("\n".join(faults))
    print(f"{len(made)} textures, the same bytes twice and as shipped")
