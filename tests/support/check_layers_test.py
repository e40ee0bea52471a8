#!/usr/bin/env python3
"""Runs scripts/check_layers.py on small made-up repositories: a game header that reaches the JSON
library through other headers fails the build, one that names the document type only does not."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"

ENGINE_CMAKE = "aegis_library(aegis_data engine/data)\naegis_library(aegis_ui engine/ui)\n" \
               "target_link_libraries(aegis_ui PUBLIC aegis_data)\n"
FILES = {
    "engine/CMakeLists.txt": ENGINE_CMAKE,
    "engine/data/json_fwd.h": "#pragma once\n#include <nlohmann/json_fwd.hpp>\n",
    "engine/data/field_codec.h": "#pragma once\n#include <nlohmann/json.hpp>\n",
    "engine/ui/widget.h": '#pragma once\n#include "engine/data/json_fwd.h"\n',
    "engine/ui/widget_codec.h": '#pragma once\n#include "engine/data/field_codec.h"\n',
    "game/menu/register_menu_components.cpp": '#include "engine/ui/widget_codec.h"\n',
}


def run(extra):
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**FILES, **extra}.items():
            path = pathlib.Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    failures = []
    cases = [
        ("headers that name the document type only", {"game/menu/screen.h": '#include "engine/ui/widget.h"\n'}, 0, []),
        ("a header that includes the library", {"game/menu/screen.h": "#include <nlohmann/json.hpp>\n"}, 1,
         ["game/menu/screen.h: reaches the JSON library (nlohmann/json.hpp)"]),
        ("a header two includes away from it",
         {"game/menu/screen.h": '#include "game/menu/item.h"\n', "game/menu/item.h": '#include "engine/ui/widget_codec.h"\n'},
         1, ["game/menu/screen.h: reaches the JSON library (game/menu/item.h -> engine/ui/widget_codec.h -> "
             "engine/data/field_codec.h -> nlohmann/json.hpp)", "game/menu/item.h: reaches the JSON library"]),
        ("headers that include each other", {"game/a.h": '#include "game/b.h"\n', "game/b.h": '#include "game/a.h"\n'}, 0, []),
    ]
    for what, extra, code, expected in cases:
        got_code, out = run(extra)
        if got_code != code:
            failures.append(f"{what}: exit {got_code}, expected {code}\n{out}")
        for line in expected:
            if line not in out:
                failures.append(f"{what}: missing '{line}' in\n{out}")
        if code == 0 and "reaches the JSON library" in out:
            failures.append(f"{what}: unexpected breach\n{out}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
