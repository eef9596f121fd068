#!/usr/bin/env python3
"""Checks that includes in src/ point down the layers and the folders, never up.

Layers (the library or program a file is built into, from CMake):
  vizo_core < vizo_player < vizo_ui < vizo_web < the programs.
A file may include files of its own layer or a lower one. Core uses neither Qt nor GStreamer,
the player layer no Qt Widgets, and only the web layer Qt WebEngine.

Folders: core data sits below the windows that show it. A file may include its own folder or
one of a lower rank (FOLDER_RANKS); folders of the same rank do not include each other.

Usage: include_direction.py SRC_DIR SOURCE_TARGETS_FILE QT_WIDGETS_INCLUDE_DIR
"""

import os
import re
import sys

LAYER_RANKS = {"vizo_core": 0, "vizo_player": 1, "vizo_ui": 2, "vizo_web": 3, "vizoviewer": 4, "vizoviewer-browser": 4, "vizoviewer-cli": 4}

FOLDER_RANKS = {
    "texts": 0,
    "platform": 1,
    "skin": 2,
    "store": 2,
    "catalogue": 3,
    "drivedata": 3,
    "devicecfg": 3,
    "player": 4,
    "playback": 5,
    "map": 5,
    "report": 5,
    "app": 6,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def read_targets(path, src):
    targets = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            target, _, file = line.rstrip("\n").partition(" ")
            file = os.path.normpath(file)
            if file.startswith(src + os.sep):
                targets[os.path.relpath(file, src)] = target
    return targets


def system_header_problem(layer, header, widget_dir):
    rank = LAYER_RANKS[layer]
    if rank == 0 and (header.startswith(("Q", "gst/", "glib")) or header.startswith("Qt")):
        return "core uses neither Qt nor GStreamer"
    is_widgets = header.startswith("QtWidgets/") or os.path.isfile(os.path.join(widget_dir, header))
    if rank == 1 and is_widgets:
        return "the player layer uses no Qt Widgets"
    if rank < LAYER_RANKS["vizo_web"] and header.startswith(("QWebEngine", "QtWebEngine")):
        return "only the web layer uses Qt WebEngine"
    return None


def main():
    src, targets_file, widget_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    targets = read_targets(targets_file, src)
    problems = []
    for root, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            file = os.path.relpath(os.path.join(root, name), src)
            layer = targets.get(file)
            if layer is None:
                problems.append(f"{file}: belongs to no library or program in CMake")
                continue
            folder = file.split(os.sep)[0]
            if folder not in FOLDER_RANKS:
                problems.append(f"{file}: the folder {folder} has no rank in {os.path.basename(__file__)}")
                continue
            with open(os.path.join(src, file), encoding="utf-8") as text:
                includes = INCLUDE.findall(text.read())
            for kind, header in includes:
                if kind == "<":
                    why = system_header_problem(layer, header, widget_dir)
                    if why:
                        problems.append(f"{file} ({layer}) includes <{header}>: {why}")
                    continue
                if not os.path.isfile(os.path.join(src, header)):
                    continue  # generated or beside the file, not one of ours in src/
                included_layer = targets.get(os.path.normpath(header))
                if included_layer and LAYER_RANKS[included_layer] > LAYER_RANKS[layer]:
                    problems.append(f"{file} ({layer}) includes {header} ({included_layer}): a higher layer")
                included_folder = header.split("/")[0]
                if included_folder != folder and FOLDER_RANKS.get(included_folder, 99) >= FOLDER_RANKS[folder]:
                    problems.append(f"{file} includes {header}: {included_folder} is not below {folder}")
    for problem in problems:
        print(problem)
    if not targets:
        print(f"no source files listed in {targets_file}")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
