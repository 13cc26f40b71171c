"""Holds the machine-code audit (audit.py) to its rules, for the processor of one file of the
registry (platforms/GROUP.json): each case of the file, a few instructions assembled with the
processor's binutils, must fail the audit under exactly the rule that names it, by its id, and the
clean ones must pass. An audit that misses one (as it once missed AVX-512's estimates of doubles,
and Alpha's rounding qualifiers) would pass every build that uses it. So every rule and check the
file defines must have a case, every alternative of its rules must be matched by one, and each
arithmetic its rules hold code to must have a clean case: a rule no case proves is one that may
never fire.

With --compiled, the cases compiled with a compiler of this machine's (common.json's "compiled"):
link-time optimisation's objects, which the audit refuses, and programs linked with it, statically
too, which it audits with their link maps.

Exits with status 77 (skipped) where the binutils the cases need are missing, naming the package.
Usage: audit_rules.py GROUP | --compiled CXX OBJDUMP NM
"""

import functools
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audit as audit_module  # noqa: E402
import registry as registry_module  # noqa: E402

SKIP = 77
SHOWN = 5


class Stop(Exception):
    pass


class Run:
    def __init__(self, registry, work):
        self.registry = registry
        self.work = work
        self.failures = 0
        self.count = 0
        self.hits = set()

    def fail(self, message, output=()):
        for line in list(output)[:20]:
            print(line)
        print(f"FAIL: {message}")
        self.failures += 1
        if self.failures >= SHOWN:
            print("FAIL: and stops there")
            raise Stop()

    def judge(self, name, expected, objdump, nm, arithmetic, files, link_map=None):
        """Audits FILES, which must come to EXPECTED: clean, or the id of the one rule or check
        that refuses them."""
        self.count += 1
        try:
            report = audit_module.audit(self.registry, objdump, nm, arithmetic, files, link_map)
        except audit_module.Refused as refusal:
            fired = {refusal.check}
            said = [f"  refused [{refusal.check}]: {refusal}"]
        else:
            self.hits.update(report.hits)
            fired = report.fired()
            said = [line for failure in report.failures
                    for line in failure.lines + [f"  [{failure.rule}] {failure.message}"]]
        if expected == "clean":
            if fired:
                self.fail(f"{name}: the audit refuses clean code", said)
        elif not fired:
            self.fail(f"{name}: the audit passes code that it must refuse ({expected})")
        elif fired != {expected}:
            self.fail(f"{name}: the audit fails under {', '.join(sorted(fired))}, not under "
                      f"{expected} alone", said)


def missing_tools(registry, assemblies):
    """The first tool of ASSEMBLIES that is not installed, with its package; None if all are."""
    for name in assemblies:
        assembly = registry.assemblies[name]
        for tool in (assembly.assembler[0], assembly.objdump, assembly.nm):
            if shutil.which(tool) is None:
                return tool, assembly.package
    return None


def make(run, case, path):
    """Writes the file of CASE at PATH: the assembled object, or the text or absence it names.
    Returns the file to audit, or None where it cannot be made."""
    assembly = run.registry.assemblies[case.assembly]
    if case.missing:
        return path
    if case.text is not None:
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(case.text)
        return path
    lines = assembly.head + (assembly.evidence if case.evidence else []) + case.code + assembly.tail
    source = path + ".s"
    with open(source, "w", encoding="utf-8") as stream:
        stream.write("\n".join(lines) + "\n")
    command = assembly.assembler + assembly.flags + [source, "-o", path]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            errors="replace", check=False)
    if result.returncode != 0:
        run.fail(f"{case.where}: {' '.join(command)} cannot assemble it",
                 result.stdout.splitlines())
        return None
    if case.strip:
        subprocess.run([assembly.prefix + "strip", path], check=True)
    return path


def group(registry, stem, work):
    file = f"{stem}.json"
    if stem not in registry.processors:
        print(f"FAIL: no file {file} in the registry")
        return 1
    cases = [case for case in registry.cases if case.file == file]
    needed = []
    for case in cases:
        for assembly in (case.assembly, case.also.assembly if case.also else None):
            if assembly is not None and assembly not in needed:
                needed.append(assembly)
    missing = missing_tools(registry, needed)
    if missing:
        print(f"SKIP: {missing[0]} is not installed (Debian: {missing[1]})")
        return SKIP
    run = Run(registry, work)
    try:
        for n, case in enumerate(cases):
            assembly = registry.assemblies[case.assembly]
            files = [make(run, case, os.path.join(work, f"case{n}.o"))]
            if case.also is not None:
                files.append(make(run, case.also, os.path.join(work, f"case{n}-with.o")))
            if None in files:
                continue
            if case.archive:
                # The objects, members of one archive.
                archive = os.path.join(work, f"case{n}.a")
                subprocess.run([assembly.prefix + "ar", "rc", archive, *files], check=True)
                files = [archive]
            run.judge(f"{case.where} ({case.describe()})", case.rule, assembly.objdump,
                      case.nm or assembly.nm, case.arithmetic, files)
        coverage(run, stem, cases)
    except Stop:
        return 1
    if run.failures:
        return 1
    print(f"audit rules: {stem}: {run.count} cases, each as it must be; every rule and "
          "alternative proven by one")
    return 0


def coverage(run, stem, cases):
    """Every rule and check of the file has a case, every alternative of its rules is matched by
    one, and each arithmetic its rules hold code to has a clean case."""
    registry = run.registry
    file = f"{stem}.json"
    named = {case.rule for case in cases}
    if stem == "common":
        # Its compiled cases run in a test of their own, with this machine's compiler.
        named.update(case["rule"] for case in registry.compiled.cases)
    for rule in registry.rules.values():
        if rule.file != file:
            continue
        if rule.id not in named:
            run.fail(f"{file}: the rule {rule.id} has no case")
        for alternative in rule.alternatives():
            if alternative not in run.hits:
                _, field, index = alternative
                pattern = getattr(rule, field).patterns[index]
                run.fail(f"{file}: no case matches the rule {rule.id}'s {field} {pattern!r}")
        if rule.arithmetic != "any":
            clean = [case for case in cases if case.rule == "clean" and
                     case.arithmetic == rule.arithmetic]
            if not clean:
                run.fail(f"{file}: no clean case on the {rule.arithmetic} arithmetic, which "
                         f"{rule.id} holds code to")
    for check in registry.checks.values():
        if check.file == file and check.id not in named:
            run.fail(f"{file}: the check {check.id} has no case")
    if not any(case.rule == "clean" for case in cases):
        run.fail(f"{file}: no clean case")


@functools.lru_cache(maxsize=None)
def is_clang(cxx):
    result = subprocess.run([cxx, "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            errors="replace", check=False)
    return "clang" in result.stdout.lower()


def compiled(registry, cxx, objdump, nm, work):
    run = Run(registry, work)
    source = os.path.join(work, "f.cpp")
    with open(source, "w", encoding="utf-8") as stream:
        stream.write(registry.compiled.source)

    def build(flags, name, program):
        output = os.path.join(work, name)
        command = [cxx, *flags, source, "-o", output]
        if program:
            command.append(f"-Wl,-Map={output}.map")
        else:
            command.insert(1, "-c")
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                errors="replace", check=False)
        if result.returncode != 0:
            run.fail(f"{' '.join(command)} cannot build", result.stdout.splitlines())
            return None
        return output

    try:
        for n, case in enumerate(registry.compiled.cases):
            expected = case.get("clang", case["rule"]) if is_clang(cxx) else case["rule"]
            output = build(case["flags"], f"case{n}", case.get("program", False))
            if output is None:
                continue
            link_map = None
            if case.get("program"):
                link_map = output + ".map"
                if case.get("map") == "other":
                    other = build(case["flags"] + ["-DPOWER"], f"case{n}-other", True)
                    if other is None:
                        continue
                    link_map = other + ".map"
            run.judge(f"{case['where']} ({cxx} {' '.join(case['flags'])})", expected, objdump, nm,
                      "processor", [output], link_map)
    except Stop:
        return 1
    if run.failures:
        return 1
    print(f"audit rules: compiled: {run.count} of {cxx}'s objects and programs, each as it must be")
    return 0


def main(argv):
    try:
        registry = registry_module.load()
    except registry_module.RegistryError as error:
        print(f"FAIL: the registry cannot be read: {error}")
        return 1
    with tempfile.TemporaryDirectory() as work:
        if argv[1:2] == ["--compiled"] and len(argv) == 5:
            return compiled(registry, argv[2], argv[3], argv[4], work)
        if len(argv) == 2:
            return group(registry, argv[1], work)
    print("usage: audit_rules.py GROUP | --compiled CXX OBJDUMP NM", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
