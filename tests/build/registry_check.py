"""Holds what the repository says of its platforms to the registry of processors (platforms/*.json),
so that each fact stands in one place and every other is checked against it:
  - every toolchain of the registry has its file in cmake/toolchains, and every file there is one
    of the registry's, holding nothing but the line that reads it from there;
  - .ci/run installs every package the registry names, and Python;
  - the README's table of toolchain files names each toolchain once, with its packages, and its
    platform table each platform the conformance run builds through CMake, with how its tests run,
    and the count of the x86-64 builds the table of builds has;
  - docs/exactness.md's table of which arithmetic computes has the registry's rows, in its order,
    each saying its arithmetic;
  - every line of the table of builds names a toolchain or compiler of the registry;
  - every rule and check of the registry has a case, and every file with cases a test of them.
With "quick CTEST FOLDER", it holds instead the tests a build registers for the table of builds'
quick lines (build.arithmetic.*) to the lines themselves, counted here on their own.
A failing check reports its first few findings, and stops.
Usage: registry_check.py [quick CTEST FOLDER]
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import registry as registry_module  # noqa: E402

ROOT = registry_module.ROOT
TOOLCHAINS = os.path.join(ROOT, "cmake", "toolchains")
SHOWN = 5


class Findings:
    def __init__(self):
        self.count = 0

    def __call__(self, message):
        print(f"FAIL: {message}")
        self.count += 1
        if self.count >= SHOWN:
            print("FAIL: and stops there")
            sys.exit(1)


def read(*path):
    with open(os.path.join(ROOT, *path), encoding="utf-8") as stream:
        return stream.read()


def builds():
    """The lines of the table of builds, each as (kind, quick, must, row, toolchain, flags)."""
    lines = []
    for line in read("tests", "conformance", "builds.txt").splitlines():
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        kind, _, quick = words[0].partition(",")
        lines.append((kind, quick == "quick", words[1], words[2], words[3], words[4:]))
    return lines


def table(text, header):
    """The rows of the Markdown table whose header row starts with HEADER, as lists of cells."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(header):
            rows = []
            for row in lines[i + 2:]:
                if not row.startswith("|"):
                    break
                rows.append([cell.strip() for cell in row.strip().strip("|").split("|")])
            return rows
    return None


def items(cell):
    """A cell's list, split at the commas and semicolons outside parentheses and backquotes."""
    found, depth, quoted, start = [], 0, False, 0
    for i, c in enumerate(cell):
        if c == "`":
            quoted = not quoted
        elif c == "(" and not quoted:
            depth += 1
        elif c == ")" and not quoted:
            depth -= 1
        elif c in ",;" and depth == 0 and not quoted:
            found.append(cell[start:i].strip())
            start = i + 1
    found.append(cell[start:].strip())
    return [item for item in found if item]


def toolchain_files(registry, fail):
    line = "include(${CMAKE_CURRENT_LIST_DIR}/common/registry.cmake)"
    files = {name[:-6] for name in os.listdir(TOOLCHAINS) if name.endswith(".cmake")}
    for name in sorted(set(registry.toolchains) - files):
        fail(f"the registry's toolchain {name} has no file cmake/toolchains/{name}.cmake")
    for name in sorted(files - set(registry.toolchains)):
        fail(f"cmake/toolchains/{name}.cmake is no toolchain of the registry")
    for name in sorted(files & set(registry.toolchains)):
        code = [text for text in read("cmake", "toolchains", f"{name}.cmake").splitlines()
                if text.strip() and not text.lstrip().startswith("#")]
        if code != [line]:
            fail(f"cmake/toolchains/{name}.cmake holds more than the line that reads it from the "
                 f"registry, {line}")


def ci_packages(registry, fail):
    text = read(".ci", "run")
    block = re.search(r"^packages=\((.*?)^\)", text, re.S | re.M)
    if not block:
        fail(".ci/run has no list of packages, packages=( ... )")
        return
    listed = set()
    for line in block.group(1).splitlines():
        listed.update(line.split("#", 1)[0].split())
    for package in sorted(registry.packages() | {"python3"}):
        if package not in listed:
            fail(f".ci/run does not install {package}, which the registry names")


def readme_toolchains(registry, fail):
    rows = table(read("README.md"), "| Toolchain file |")
    if rows is None:
        fail("the README has no table of toolchain files (| Toolchain file | ...)")
        return
    seen = {}
    for cells in rows:
        names = re.findall(r"`([^`]+)`", re.sub(r"\([^()]*\)", "", cells[0]))
        packages = set(re.findall(r"`([^`]+)`", cells[-1]))
        used = set()
        for name in names:
            if name in seen:
                fail(f"the README's table of toolchain files names {name} twice")
            seen[name] = cells
            toolchain = registry.toolchains.get(name)
            if toolchain is None:
                fail(f"the README's table of toolchain files names {name}, no toolchain of the "
                     "registry")
                continue
            for package in toolchain.packages:
                general = package.replace(toolchain.triple, "<triple>") if toolchain.triple \
                    else package
                if package in packages:
                    used.add(package)
                elif general in packages:
                    used.add(general)
                else:
                    fail(f"the README's table of toolchain files does not name {package}, which "
                         f"{name} needs, in its row")
        for package in sorted(packages - used):
            fail(f"the README's table of toolchain files names {package} in the row of "
                 f"{', '.join(names)}, none of whose toolchains needs it")
    for name in sorted(set(registry.toolchains) - set(seen)):
        fail(f"the README's table of toolchain files does not name {name}")


def readme_platforms(registry, fail, lines):
    text = read("README.md")
    rows = table(text, "| Platform |")
    if rows is None:
        fail("the README has no platform table (| Platform | ...)")
        return
    platforms = {}
    for toolchain in registry.toolchains.values():
        if toolchain.platform:
            platforms.setdefault(toolchain.platform, []).append(toolchain)
    for name, compiler in registry.compilers.items():
        platforms.setdefault(compiler.get("platform", "x86-64"), []).append(None)
    placed = {}
    for cells in rows:
        for item in items(cells[0]):
            item = re.sub(r"^Linux ", "", item)
            for platform in platforms:
                if item == platform or item.startswith(platform + " ("):
                    placed.setdefault(platform, []).append(cells)
    for platform, toolchains in sorted(platforms.items()):
        if platform not in placed:
            if any(toolchain and toolchain.name in {line[4] for line in lines if line[0] == "cmake"}
                   for toolchain in toolchains):
                fail(f"the README's platform table does not list {platform}, which the table of "
                     "builds builds through CMake")
            continue
        if len(placed[platform]) > 1:
            fail(f"the README's platform table lists {platform} in two rows")
        runs = placed[platform][0][-1]
        for toolchain in toolchains:
            runner = toolchain.runner() if toolchain else "natively"
            if runner and runner not in runs:
                fail(f"the README's platform table says {platform}'s tests run {runs!r}, and "
                     f"{toolchain.name if toolchain else 'the host'}'s run {runner}")
    host = {name for name in registry.compilers}
    cmake = sum(1 for line in lines if line[0] == "cmake" and line[4] in host)
    hand = sum(1 for line in lines if line[0] == "hand" and line[4] in host)
    for said in re.finditer(r"(\d+) CMake builds, (\d+) flag sets by hand", text):
        if (int(said.group(1)), int(said.group(2))) != (cmake, hand):
            fail(f"the README says {said.group(0)}; the table of builds has {cmake} and {hand} "
                 "on the host's compilers")


def docs_rows(registry, fail):
    text = read("docs", "exactness.md")
    rows = table(text, "| Row |")
    if rows is None:
        fail("docs/exactness.md has no table of which arithmetic computes (| Row | ...)")
        return
    said = []
    for cells in rows:
        name = re.fullmatch(r"`([a-z0-9-]+)`", cells[0])
        if not name:
            fail(f"docs/exactness.md: a row of the table of which arithmetic computes without its "
                 f"name in backquotes: {cells[0]}")
            continue
        said.append((name.group(1), cells[-1]))
    names = [row for row, _ in said]
    if names != [row for row, _ in registry.rows]:
        fail(f"docs/exactness.md's rows are {', '.join(names)}; platforms/arithmetic.json's "
             f"{', '.join(row for row, _ in registry.rows)}")
    for (row, arithmetic), (_, cell) in zip(registry.rows, said):
        says = registry.arithmetics[arithmetic]["says"]
        if not cell.startswith(says):
            fail(f"docs/exactness.md's row {row} says {cell!r}, which does not begin with "
                 f"{says!r}, as its arithmetic, {arithmetic}, is said")


def build_toolchains(registry, fail, lines):
    known = set(registry.toolchains) | set(registry.compilers)
    for kind, _, _, _, toolchain, flags in lines:
        if toolchain not in known:
            fail(f"tests/conformance/builds.txt: {kind} {toolchain} {' '.join(flags)}: "
                 f"{toolchain} is no toolchain or compiler of the registry")


def cases(registry, fail):
    named = {case.rule for case in registry.cases}
    named.update(case["rule"] for case in registry.compiled.cases)
    for rule in registry.rules.values():
        if rule.id not in named:
            fail(f"{rule.file}: the rule {rule.id} has no case")
    for check in registry.checks.values():
        if check.id not in named:
            fail(f"{check.file}: the check {check.id} has no case")
    for stem, data in registry.processors.items():
        if (data.get("rules") or data.get("cases")) and not data.get("assemblies"):
            fail(f"{stem}.json has cases and no assembly, which the tests of the rules are made "
                 "from")


def quick(ctest, folder, fail):
    lines = [line for line in builds() if line[1]]
    result = subprocess.run([ctest, "--test-dir", folder, "-N", "-R", r"^build\.arithmetic\."],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, errors="replace",
                            check=False)
    if result.returncode != 0:
        fail(f"{ctest} cannot list the tests of {folder}: {result.stdout.strip()}")
        return
    tests = re.findall(r"Test +#\d+: (build\.arithmetic\.\S.*)$", result.stdout, re.M)
    if len(tests) != len(lines):
        fail(f"the table of builds has {len(lines)} quick lines, and this build registers "
             f"{len(tests)} tests build.arithmetic.*")
        return
    for kind, _, _, _, toolchain, flags in lines:
        name = "build.arithmetic." + " ".join([toolchain] + flags)
        if name not in tests:
            fail(f"the quick line {kind} {toolchain} {' '.join(flags)} has no test {name}")
    print(f"quick lines: {len(lines)}, each a test build.arithmetic.*")


def main(argv):
    fail = Findings()
    if argv[1:2] == ["quick"] and len(argv) == 4:
        quick(argv[2], argv[3], fail)
        return 1 if fail.count else 0
    if len(argv) != 1:
        print(__doc__.split("Usage: ")[1], file=sys.stderr)
        return 2
    try:
        registry = registry_module.load()
    except registry_module.RegistryError as error:
        fail(f"the registry cannot be read: {error}")
        return 1
    lines = builds()
    toolchain_files(registry, fail)
    ci_packages(registry, fail)
    readme_toolchains(registry, fail)
    readme_platforms(registry, fail, lines)
    docs_rows(registry, fail)
    build_toolchains(registry, fail, lines)
    cases(registry, fail)
    if fail.count:
        return 1
    print(f"registry: {len(registry.toolchains)} toolchains, {len(registry.rules)} rules, "
          f"{len(registry.cases)} cases, each where the repository names them")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
