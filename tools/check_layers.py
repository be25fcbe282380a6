#!/usr/bin/env python3
"""Checks that each layer of the tree includes only from itself and the layers below it.

From the bottom: the codecs (core), the rest of the runtime (platform), the shared classes (vk),
then the host, the screens, the activities and the report, which may use the three layers but not
one another (an activity does not reach into another activity or the host). Tests, tools and
benchmarks may use everything. Prints one line per include that reaches up; exits 1 if any do.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()

CORE = {"Amf3", "ByteArray", "Sha256", "Xml", "ZipArchive", "Hex", "Export", "Log"}


def layer_of(path: pathlib.Path) -> str:
    rel = path.relative_to(root)
    top = rel.parts[0]
    if top == "platform" and rel.stem in CORE:
        return "core"
    if top == "activities" and len(rel.parts) > 2:
        return "activities/" + rel.parts[1]
    return top


ALLOWED = {
    "core": {"core"},
    "platform": {"core", "platform"},
    "vk": {"core", "platform", "vk"},
    "host": {"core", "platform", "vk", "host"},
    "screens": {"core", "platform", "vk", "screens"},
    "report": {"core", "platform", "vk", "report"},
}

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
failures = []
for path in sorted(root.glob("*/**/*")):
    if path.suffix not in (".h", ".cpp") or not path.is_file():
        continue
    rel = path.relative_to(root)
    if rel.parts[0] not in ("platform", "vk", "host", "screens", "activities", "report") or "build" in rel.parts[0]:
        continue
    own = layer_of(path)
    allowed = ALLOWED.get(own, {"core", "platform", "vk", own})
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        m = include.match(line)
        if not m:
            continue
        target = root / m.group(1)
        if not target.exists():
            target = path.parent / m.group(1)
        if not target.exists():
            continue  # a system header, or one of a generated folder
        theirs = layer_of(target.resolve()) if root in target.resolve().parents else None
        if theirs is not None and theirs not in allowed:
            failures.append(f"{rel}:{number}: {own} includes {m.group(1)} of {theirs}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
