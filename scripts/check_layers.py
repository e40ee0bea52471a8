#!/usr/bin/env python3
"""Fails (exit 1) when a source file reaches past its layer.

- engine/ never includes game/ or app/; game/ never includes app/.
- A folder of the engine includes only the engine folders its library links (engine/CMakeLists.txt),
  so a layer never includes one above it.
- A third-party platform library (SDL, GL, OpenAL, Bullet, Recast/Detour, SQLite) is included only by
  the layer that owns it, never by game/, and never from a public header of that layer (only from its
  sources and its detail/ or gl/ headers), so nothing above sees it.
- No header of game/ reaches the JSON library, directly or through the headers it includes: scene
  data is read by the registry, and a component's codecs live in its registration file, so game
  code compiles without it. (engine/data/json_fwd.h names the document type without the library.)

Usage: check_layers.py [REPOSITORY_ROOT]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)

# Which layer may include which library's headers, by the header's first path component or name.
LIBRARY_OWNERS = {
    "SDL": {"engine/platform"},
    "SDL2": {"engine/platform"},
    "epoxy": {"engine/platform", "engine/render"},
    "EGL": {"engine/render"},
    "GL": {"engine/render", "engine/platform"},
    "GLES3": {"engine/render"},
    "AL": {"engine/audio"},
    "btBulletDynamicsCommon.h": {"engine/physics"},
    "btBulletCollisionCommon.h": {"engine/physics"},
    "BulletCollision": {"engine/physics"},
    "BulletDynamics": {"engine/physics"},
    "LinearMath": {"engine/physics"},
    "bullet": {"engine/physics"},
    "Recast.h": {"engine/nav"},
    "DetourNavMesh.h": {"engine/nav"},
    "DetourNavMeshBuilder.h": {"engine/nav"},
    "DetourNavMeshQuery.h": {"engine/nav"},
    "DetourCrowd.h": {"engine/nav"},
    "DetourCommon.h": {"engine/nav"},
    "DetourStatus.h": {"engine/nav"},
    "recastnavigation": {"engine/nav"},
    "sqlite3.h": {"engine/store"},
}
PRIVATE_HEADER_FOLDERS = ("detail", "gl")
# The JSON library's headers, which no game/ header may reach; its forward declarations are fine.
JSON_LIBRARY = re.compile(r"^nlohmann/(?!json_fwd\.hpp$)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def engine_layers():
    """Folder of each engine library and the folders it may include (itself and what it links)."""
    text = (ROOT / "engine" / "CMakeLists.txt").read_text()
    folder_of = dict(re.findall(r"aegis_library\((aegis_\w+)\s+(engine/\w+)\)", text))
    links = {}
    for name, body in re.findall(r"target_link_libraries\((aegis_\w+)([^)]*)\)", text):
        links.setdefault(name, set()).update(re.findall(r"aegis_\w+", body))

    def reach(name, seen):
        for dep in links.get(name, ()):
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    allowed = {}
    for name, folder in folder_of.items():
        allowed[folder] = {folder} | {folder_of[d] for d in reach(name, set()) if d in folder_of}
    return allowed


def layer_of(relative):
    parts = relative.parts
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0]


def json_chain(header, includes_of, memo):
    """The include chain from `header` (a path relative to ROOT) to the JSON library, or None."""
    if header in memo:
        return memo[header]
    memo[header] = None  # a cycle reaches nothing new
    for kind, target in includes_of(header):
        if kind == "<" and JSON_LIBRARY.match(target):
            memo[header] = [header, target]
            return memo[header]
        if kind == '"' and (ROOT / target).is_file():
            chain = json_chain(target, includes_of, memo)
            if chain:
                memo[header] = [header] + chain
                return memo[header]
    return None


def json_breaches():
    cache = {}

    def includes_of(relative):
        if relative not in cache:
            cache[relative] = INCLUDE.findall((ROOT / relative).read_text(errors="replace"))
        return cache[relative]

    memo = {}
    breaches = []
    for path in sorted((ROOT / "game").rglob("*.h")):
        relative = path.relative_to(ROOT).as_posix()
        chain = json_chain(relative, includes_of, memo)
        if chain:
            breaches.append(f"{relative}: reaches the JSON library ({' -> '.join(chain[1:])}): "
                            "keep codecs in the registration file")
    return breaches


def check():
    allowed = engine_layers()
    breaches = []
    for top in ("engine", "game", "app"):
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".hpp", ".inl"):
                continue
            relative = path.relative_to(ROOT)
            layer = layer_of(relative)
            text = path.read_text(errors="replace")
            for kind, target in INCLUDE.findall(text):
                first = target.split("/")[0]
                where = f"{relative}: includes {kind}{target}{'>' if kind == '<' else kind}"
                if kind == '"':
                    if top == "engine" and first in ("game", "app"):
                        breaches.append(f"{where}: the engine knows nothing of the game")
                    elif top == "game" and first == "app":
                        breaches.append(f"{where}: the game does not reach the executable")
                    elif top == "engine" and first == "engine" and layer in allowed:
                        target_layer = "engine/" + target.split("/")[1] if target.count("/") >= 2 else None
                        if target_layer and target_layer not in allowed[layer]:
                            breaches.append(f"{where}: {layer} does not link {target_layer}")
                    continue
                owners = LIBRARY_OWNERS.get(first) or LIBRARY_OWNERS.get(target)
                if owners is None:
                    continue
                if layer not in owners:
                    breaches.append(f"{where}: only {', '.join(sorted(owners))} may use that library")
                elif path.suffix == ".h" and not any(p in PRIVATE_HEADER_FOLDERS for p in relative.parts[2:-1]):
                    breaches.append(f"{where}: a public header would hand the library to every layer above")
    return breaches + json_breaches()


def main():
    breaches = check()
    for line in breaches:
        print(line)
    if breaches:
        print(f"{len(breaches)} layering breach(es)")
        return 1
    print("layers: every include stays within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
