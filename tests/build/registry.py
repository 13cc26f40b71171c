"""The registry of processors, platforms/*.json: read, checked and compiled.

Each processor's file holds what is known of it that is not C++: its toolchains, the objdump file
formats of its objects, the assemblies its rule cases are made with, and the audit's rules for its
code, each with its reason ("why") and the cases that prove it. common.json holds what every
processor's code is held to (the runtime's routines, and the checks that the files are what the
audit can read), and arithmetic.json the arithmetics a build can come to and the rows of the table
of which arithmetic computes. platforms/README.md describes the fields.

Everything is checked when it is read: a field that is not known, a rule without its reason, a
regular expression that does not compile or a name that names nothing stops with RegistryError,
saying where, so that a rule that cannot be read fails whatever reads it, loudly.
"""

import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PLATFORMS = os.path.join(ROOT, "platforms")

# The ways a toolchain file builds, each a folder of cmake/toolchains with the code they share,
# and the fields each needs beside those every toolchain has.
TOOLCHAIN_KINDS = {
    "linux": {"required": ("system_processor", "triple", "compiler"), "optional": ("emulator",)},
    "mingw": {"required": ("system_processor", "triple", "compiler", "wine"), "optional": ()},
    "mps2": {"required": ("options", "board"), "optional": ()},
    "wasm": {"required": (), "optional": ()},
}
COMPILERS = ("gcc", "clang")


class RegistryError(Exception):
    """A file of the registry that cannot be read as the registry it must be."""


def _fields(where, value, required, optional=()):
    if not isinstance(value, dict):
        raise RegistryError(f"{where}: not an object")
    unknown = sorted(set(value) - set(required) - set(optional))
    if unknown:
        raise RegistryError(f"{where}: unknown fields: {', '.join(unknown)}")
    missing = [field for field in required if field not in value]
    if missing:
        raise RegistryError(f"{where}: missing fields: {', '.join(missing)}")
    return value


def _strings(where, value, empty=False):
    if not isinstance(value, list) or not all(isinstance(s, str) for s in value):
        raise RegistryError(f"{where}: not a list of strings")
    if not value and not empty:
        raise RegistryError(f"{where}: empty")
    return value


def _text(where, value):
    if not isinstance(value, str) or not value.strip():
        raise RegistryError(f"{where}: not a sentence")
    return value


def _compile(where, pattern):
    try:
        return re.compile(pattern)
    except re.error as error:
        raise RegistryError(f"{where}: the pattern {pattern!r} does not compile: {error}") from None


class Alternatives:
    """A list of patterns, any of which matches: each is compiled alone, for the report of which
    one matched, and all together, for speed."""

    def __init__(self, where, patterns, whole):
        self.where = where
        self.patterns = _strings(where, patterns)
        self.whole = whole
        self.each = [_compile(f"{where}[{i}]", p) for i, p in enumerate(self.patterns)]
        self.any = _compile(where, "|".join(f"(?:{p})" for p in self.patterns))

    def _hit(self, pattern, text):
        return pattern.fullmatch(text) if self.whole else pattern.search(text)

    def matches(self, text):
        """The indexes of the patterns that match TEXT (empty if none does)."""
        if not self._hit(self.any, text):
            return []
        return [i for i, pattern in enumerate(self.each) if self._hit(pattern, text)]


class Rule:
    FIELDS = ("id", "kind", "why", "cases")
    OPTIONAL = ("mnemonics", "operands", "symbols", "also", "formats", "functions", "stores",
                "fence", "returns", "jumps", "branches", "calls", "ends")

    def __init__(self, file, data, kinds):
        where = f"{file}: rule {data.get('id', '?') if isinstance(data, dict) else '?'}"
        _fields(where, data, self.FIELDS, self.OPTIONAL)
        self.file = file
        self.id = _text(where, data["id"])
        self.kind = data["kind"]
        if self.kind not in kinds:
            raise RegistryError(f"{where}: unknown kind {self.kind!r}")
        self.arithmetic = kinds[self.kind]["arithmetic"]
        self.label = kinds[self.kind].get("label")
        self.failure = kinds[self.kind]["failure"]
        self.why = _text(where, data["why"])
        self.formats = data.get("formats")
        if self.formats is not None:
            _strings(f"{where}: formats", self.formats)
        self.also_names = _strings(f"{where}: also", data.get("also", []), empty=True)
        self.also = []
        self.mnemonics = self.operands = self.symbols = None
        if "mnemonics" in data:
            self.mnemonics = Alternatives(f"{where}: mnemonics", data["mnemonics"], whole=True)
        if "operands" in data:
            self.operands = Alternatives(f"{where}: operands", data["operands"], whole=False)
        if "symbols" in data:
            self.symbols = Alternatives(f"{where}: symbols", data["symbols"], whole=True)
        self.functions = None
        if self.kind == "streaming":
            self.functions = _text(f"{where}: functions", data.get("functions"))
            self.stores = Alternatives(f"{where}: stores", data.get("stores"), whole=True)
            self.fence = Alternatives(f"{where}: fence", data.get("fence"), whole=True)
            # How the code leaves a function or goes elsewhere in it, which the fence must be on
            # the way of: its returns, its jumps and its conditional branches.
            self.returns = Alternatives(f"{where}: returns", data.get("returns"), whole=True)
            self.jumps = Alternatives(f"{where}: jumps", data.get("jumps"), whole=True)
            self.branches = Alternatives(f"{where}: branches", data.get("branches"), whole=True)
            # The calls, and the routines among their targets that never return (a sanitizer's
            # report of an error, which ends the program): the code after such a call is not on
            # any way out of the function.
            self.calls = self.ends = None
            if "ends" in data or "calls" in data:
                self.calls = Alternatives(f"{where}: calls", data.get("calls"), whole=True)
                self.ends = Alternatives(f"{where}: ends", data.get("ends"), whole=True)
        elif self.kind == "routine":
            if self.symbols is None or self.mnemonics or self.operands:
                raise RegistryError(f"{where}: a routine rule names symbols, and only those")
        elif self.mnemonics is None or self.symbols is not None:
            raise RegistryError(f"{where}: a rule of instructions names their mnemonics")
        for field in ("functions", "stores", "fence", "returns", "jumps", "branches", "calls",
                      "ends"):
            if field in data and self.kind != "streaming":
                raise RegistryError(f"{where}: {field} is a streaming rule's")
        if "operands" in data and "mnemonics" not in data:
            raise RegistryError(f"{where}: operands without mnemonics")
        self.cases = data["cases"]

    def match(self, mnemonic, operands):
        """The alternatives (rule id, field, index) of this rule, and of the rules it takes in,
        that match the instruction; empty if it does not match."""
        hits = []
        found = self.mnemonics.matches(mnemonic)
        if found and self.operands is not None:
            which = self.operands.matches(operands)
            if not which:
                found = []
            else:
                hits += [(self.id, "operands", i) for i in which]
        hits += [(self.id, "mnemonics", i) for i in found]
        for rule in self.also:
            hits += rule.match(mnemonic, operands)
        return hits

    def reads_operands(self):
        """Whether its matches depend on the operands, not on the mnemonic alone."""
        return self.operands is not None or any(rule.reads_operands() for rule in self.also)

    def match_symbol(self, symbol):
        return [(self.id, "symbols", i) for i in self.symbols.matches(symbol)]

    def alternatives(self):
        """Every alternative this rule defines itself, as match() names them."""
        for field in ("mnemonics", "operands", "symbols"):
            patterns = getattr(self, field)
            if patterns is not None:
                for i in range(len(patterns.patterns)):
                    yield (self.id, field, i)


class Check:
    def __init__(self, file, data):
        where = f"{file}: check {data.get('id', '?') if isinstance(data, dict) else '?'}"
        _fields(where, data, ("id", "why"), ("cases",))
        self.file = file
        self.id = _text(where, data["id"])
        self.why = _text(where, data["why"])
        self.cases = data.get("cases", [])


class Format:
    """An objdump file format's table of rules, for each arithmetic."""

    def __init__(self, file, group, data):
        where = f"{file}: format {group}"
        _fields(where, data, ("names",), ("readings", "llvm", "why"))
        self.file = file
        self.group = group
        self.names = data["names"]
        readings = data.get("readings", {"gnu": [], "llvm": []})
        _fields(f"{where}: readings", readings, ("gnu", "llvm"))
        self.readings = {tool: _strings(f"{where}: readings", readings[tool], empty=True)
                         for tool in ("gnu", "llvm")}
        self.llvm = _strings(f"{where}: llvm", data.get("llvm", []), empty=True)
        if ("readings" in data or "llvm" in data) and "why" not in data:
            raise RegistryError(f"{where}: its readings need their reason")
        self.rules = []


class Assembly:
    def __init__(self, file, name, data):
        where = f"{file}: assembly {name}"
        _fields(where, data, ("binutils", "head", "evidence"),
                ("flags", "tail", "assembler", "why"))
        self.file = file
        self.name = name
        binutils = _fields(f"{where}: binutils", data["binutils"], ("prefix", "package"))
        self.prefix = _text(f"{where}: binutils", binutils["prefix"])
        self.package = _text(f"{where}: binutils", binutils["package"])
        self.assembler = _strings(f"{where}: assembler",
                                  data.get("assembler", [self.prefix + "as"]))
        self.flags = _strings(f"{where}: flags", data.get("flags", []), empty=True)
        self.head = _strings(f"{where}: head", data["head"], empty=True)
        self.tail = _strings(f"{where}: tail", data.get("tail", []), empty=True)
        self.evidence = _strings(f"{where}: evidence", data["evidence"], empty=True)
        self.objdump = self.prefix + "objdump"
        self.nm = self.prefix + "nm"


class Toolchain:
    COMMON = ("about", "kind", "packages")

    def __init__(self, file, name, data):
        where = f"{file}: toolchain {name}"
        if not isinstance(data, dict) or data.get("kind") not in TOOLCHAIN_KINDS:
            raise RegistryError(f"{where}: kind is none of {', '.join(TOOLCHAIN_KINDS)}")
        kind = TOOLCHAIN_KINDS[data["kind"]]
        _fields(where, data, self.COMMON + kind["required"], kind["optional"] + ("platform",))
        self.file = file
        self.name = name
        self.kind = data["kind"]
        self.about = _text(where, data["about"])
        self.packages = _strings(f"{where}: packages", data["packages"])
        self.platform = data.get("platform")
        self.triple = data.get("triple")
        self.compiler = data.get("compiler")
        if self.compiler is not None and self.compiler not in COMPILERS:
            raise RegistryError(f"{where}: compiler is none of {', '.join(COMPILERS)}")
        self.emulator = data.get("emulator")
        if self.emulator is not None:
            _strings(f"{where}: emulator", self.emulator)
        for field in ("options",):
            if field in data:
                _strings(f"{where}: {field}", data[field])
        self.data = data
        for program, package in self.programs():
            if package not in self.packages:
                raise RegistryError(f"{where}: {program} is of {package}, not among its packages")

    def programs(self):
        """The programs a configure with this toolchain needs, each with its Debian package."""
        if self.kind == "linux":
            found = [(f"{self.triple}-g++", f"g++-{self.triple}")]
        elif self.kind == "mingw":
            machine = self.triple.split("-")[0].replace("_", "-")
            found = [(f"{self.triple}-g++-posix", f"g++-mingw-w64-{machine}")]
        elif self.kind == "mps2":
            found = [("arm-none-eabi-g++", "gcc-arm-none-eabi")]
        else:
            found = [("em++", "emscripten"), ("node", "nodejs")]
        if self.compiler == "clang":
            found.append(("clang++", "clang"))
        return found

    def runner(self):
        """How the tests of a build with this toolchain run, as the README's tables say it; None
        where they do not run."""
        if self.kind == "mps2":
            return "qemu-system-arm"
        if self.kind == "mingw":
            return "Wine"
        if self.kind == "wasm":
            return "Node"
        if not self.emulator:
            return None
        return "qemu-user" if os.path.basename(self.emulator[0]).startswith("qemu-") else "natively"


class Case:
    FIELDS = ("rule", "assembly", "arithmetic", "evidence", "code", "archive", "strip", "missing",
              "text", "with", "nm")

    def __init__(self, file, where, data, rule=None):
        if rule is not None:
            if not isinstance(data, dict):
                raise RegistryError(f"{where}: not an object")
            data = dict(data, rule=rule)
        _fields(where, data, ("rule",), self.FIELDS)
        self.file = file
        self.where = where
        self.rule = data["rule"]
        self.assembly = data.get("assembly")
        self.arithmetic = data.get("arithmetic")
        self.evidence = data.get("evidence")
        self.code = _strings(f"{where}: code", data.get("code", []), empty=True)
        self.archive = data.get("archive", False)
        self.strip = data.get("strip", False)
        self.missing = data.get("missing", False)
        self.text = data.get("text")
        self.nm = data.get("nm")
        self.also = None
        if "with" in data:
            self.also = Case(file, f"{where}: with", dict(data["with"], rule=self.rule))

    def describe(self):
        code = "; ".join(self.code) if self.code else "no code of its own"
        return f"{self.rule}, {self.arithmetic}: {code}"


class Compiled:
    """The cases compiled with a compiler of this machine's: a source, and the flags of each."""

    def __init__(self, file, data):
        where = f"{file}: compiled"
        _fields(where, data, ("why", "source", "cases"))
        self.why = _text(where, data["why"])
        self.source = "\n".join(_strings(f"{where}: source", data["source"])) + "\n"
        self.cases = []
        for i, case in enumerate(data["cases"]):
            at = f"{where}: case {i + 1}"
            _fields(at, case, ("rule", "flags"), ("clang", "program", "map"))
            _strings(f"{at}: flags", case["flags"])
            self.cases.append(dict(case, where=at))


class Registry:
    def __init__(self, directory=PLATFORMS):
        self.directory = directory
        self.files = {}
        names = sorted(n for n in os.listdir(directory) if n.endswith(".json"))
        for name in names:
            path = os.path.join(directory, name)
            try:
                with open(path, encoding="utf-8") as stream:
                    self.files[name[:-5]] = json.load(stream)
            except (OSError, ValueError) as error:
                raise RegistryError(f"{path}: {error}") from None
        for required in ("common", "arithmetic"):
            if required not in self.files:
                raise RegistryError(f"{directory}: no {required}.json")
        self._arithmetic()
        self._common()
        self.processors = {}
        self.rules = {}
        self.formats = {}
        self.assemblies = {}
        self.toolchains = {}
        self.compilers = {}
        self.cases = []
        for stem, data in self.files.items():
            if stem in ("arithmetic",):
                continue
            self._file(stem, data)
        self._resolve()

    def _arithmetic(self):
        data = _fields("arithmetic.json", self.files["arithmetic"],
                       ("about", "arithmetics", "rows"))
        self.arithmetics = {}
        for name, kind in data["arithmetics"].items():
            where = f"arithmetic.json: {name}"
            _fields(where, kind, ("says", "why"), ("region", "rest", "audited"))
            if "region" in kind:
                _fields(f"{where}: region", kind["region"], ("namespace", "arithmetic", "name"))
                if "rest" not in kind:
                    raise RegistryError(f"{where}: a region, and no arithmetic for the rest")
            self.arithmetics[name] = kind
        for name, kind in self.arithmetics.items():
            for part in (kind.get("region", {}).get("arithmetic"), kind.get("rest")):
                if part is not None and (part not in self.arithmetics or
                                         "region" in self.arithmetics[part]):
                    raise RegistryError(f"arithmetic.json: {name}: {part} is no plain arithmetic")
        self.rows = []
        for i, row in enumerate(data["rows"]):
            _fields(f"arithmetic.json: row {i + 1}", row, ("row", "arithmetic"))
            if row["arithmetic"] not in self.arithmetics:
                raise RegistryError(f"arithmetic.json: row {row['row']}: unknown arithmetic")
            self.rows.append((row["row"], row["arithmetic"]))
        if len({row for row, _ in self.rows}) != len(self.rows):
            raise RegistryError("arithmetic.json: a row named twice")

    def audited(self):
        """The arithmetics the audit holds code to."""
        return [name for name, kind in self.arithmetics.items() if kind.get("audited", True)]

    def _common(self):
        data = self.files["common"]
        _fields("common.json", data, ("about", "rule_kinds", "runtime_archives", "assemblies",
                                      "checks", "rules", "cases", "compiled"))
        self.rule_kinds = {}
        for name, kind in data["rule_kinds"].items():
            _fields(f"common.json: rule kind {name}", kind, ("arithmetic", "failure"), ("label",))
            if kind["arithmetic"] not in ("processor", "own", "any"):
                raise RegistryError(f"common.json: rule kind {name}: arithmetic is none of "
                                    "processor, own, any")
            if name not in ("evidence",) and "label" not in kind:
                raise RegistryError(f"common.json: rule kind {name}: no label")
        self.rule_kinds = data["rule_kinds"]
        archives = _fields("common.json: runtime_archives", data["runtime_archives"],
                           ("why", "names"))
        self.runtime_archives = Alternatives("common.json: runtime_archives", archives["names"],
                                             whole=True)
        self.checks = {}
        for check in data["checks"]:
            check = Check("common.json", check)
            if check.id in self.checks:
                raise RegistryError(f"common.json: check {check.id} twice")
            self.checks[check.id] = check
        self.compiled = Compiled("common.json", data["compiled"])

    def _file(self, stem, data):
        file = f"{stem}.json"
        if stem == "common":
            known = ("about", "rule_kinds", "runtime_archives", "assemblies", "checks", "rules",
                     "cases", "compiled")
            required = ("about",)
        else:
            known = ("processor", "about", "toolchains", "compilers", "formats", "assemblies",
                     "rules", "cases")
            required = ("processor", "about", "formats", "assemblies", "rules", "cases")
            if data.get("processor") != stem:
                raise RegistryError(f"{file}: processor is not {stem}, as the file is named")
        _fields(file, data, required, tuple(set(known) - set(required)))
        self.processors[stem] = data
        for name, assembly in data.get("assemblies", {}).items():
            if name in self.assemblies:
                raise RegistryError(f"{file}: assembly {name} is "
                                    f"{self.assemblies[name].file}'s too")
            self.assemblies[name] = Assembly(file, name, assembly)
        for name, toolchain in data.get("toolchains", {}).items():
            if name in self.toolchains:
                raise RegistryError(f"{file}: toolchain {name} is "
                                    f"{self.toolchains[name].file}'s too")
            self.toolchains[name] = Toolchain(file, name, toolchain)
        for name, compiler in data.get("compilers", {}).items():
            _fields(f"{file}: compiler {name}", compiler, ("packages",))
            self.compilers[name] = dict(compiler, file=file)
        groups = {}
        for group, entry in data.get("formats", {}).items():
            fmt = Format(file, group, entry)
            groups[group] = fmt
            for name in _strings(f"{file}: format {group}: names", entry["names"]):
                if name in self.formats:
                    raise RegistryError(f"{file}: format {name} is {self.formats[name].file}'s too")
                self.formats[name] = fmt
        for rule in data.get("rules", []):
            rule = Rule(file, rule, self.rule_kinds)
            if rule.id in self.rules or rule.id in self.checks or rule.id == "clean":
                raise RegistryError(f"{file}: rule {rule.id} named twice")
            if stem != "common" and not rule.id.startswith(stem + "."):
                raise RegistryError(f"{file}: rule {rule.id} does not start with {stem}.")
            for group in rule.formats or []:
                if group not in groups:
                    raise RegistryError(f"{file}: rule {rule.id}: no format {group} here")
            rule.groups = groups
            self.rules[rule.id] = rule
            for i, case in enumerate(rule.cases):
                self.cases.append(Case(file, f"{file}: rule {rule.id}: case {i + 1}", case,
                                       rule.id))
        for i, case in enumerate(data.get("cases", [])):
            self.cases.append(Case(file, f"{file}: case {i + 1}", case))
        for check in self.checks.values():
            if check.file == file:
                for i, case in enumerate(check.cases):
                    self.cases.append(Case(file, f"{file}: check {check.id}: case {i + 1}", case,
                                           check.id))

    def _resolve(self):
        for rule in self.rules.values():
            for name in rule.also_names:
                if name not in self.rules or self.rules[name].file != rule.file:
                    raise RegistryError(f"{rule.file}: rule {rule.id}: also {name}, no rule of "
                                        "this file")
                rule.also.append(self.rules[name])
            for group, fmt in rule.groups.items():
                if rule.formats is None or group in rule.formats:
                    fmt.rules.append(rule)
        common = [rule for rule in self.rules.values() if rule.file == "common.json"]
        for fmt in set(self.formats.values()):
            fmt.rules = common + fmt.rules
            if not any(rule.kind == "evidence" for rule in fmt.rules):
                raise RegistryError(f"{fmt.file}: format {fmt.group} has no evidence rule")
        for case in self.cases:
            self._case(case)

    def _case(self, case):
        rule = self.rules.get(case.rule)
        if rule is None and case.rule not in self.checks and case.rule != "clean":
            raise RegistryError(f"{case.where}: names {case.rule}, which is no rule or check")
        if case.assembly is None:
            own = [n for n, a in self.assemblies.items() if a.file == case.file]
            if not own:
                raise RegistryError(f"{case.where}: no assembly named, and its file has none")
            case.assembly = own[0]
        if case.assembly not in self.assemblies:
            raise RegistryError(f"{case.where}: no assembly {case.assembly}")
        if case.arithmetic is None:
            case.arithmetic = rule.arithmetic if rule and rule.arithmetic != "any" else "processor"
        if case.arithmetic not in self.audited():
            raise RegistryError(f"{case.where}: {case.arithmetic} is no arithmetic the audit reads")
        if case.evidence is None:
            case.evidence = (case.arithmetic == "processor" and
                             not (rule and rule.kind == "evidence"))
        if case.also is not None:
            case.also.arithmetic = case.arithmetic
            case.also.evidence = case.evidence
            if case.also.assembly is None:
                case.also.assembly = case.assembly
            if case.also.assembly not in self.assemblies:
                raise RegistryError(f"{case.also.where}: no assembly {case.also.assembly}")

    def packages(self):
        """Every Debian package the registry names: the toolchains', the host compilers', and the
        binutils its cases are assembled with."""
        found = set()
        for toolchain in self.toolchains.values():
            found.update(toolchain.packages)
        for compiler in self.compilers.values():
            found.update(compiler["packages"])
        for assembly in self.assemblies.values():
            found.add(assembly.package)
        return found


def load(directory=PLATFORMS):
    return Registry(directory)


def main(argv):
    """registry.py toolchains: each toolchain's name, then the programs a configure with it needs,
    each as PROGRAM:PACKAGE; registry.py packages: every package, one a line. Exits with status 1,
    saying why, where the registry cannot be read."""
    try:
        registry = load()
    except RegistryError as error:
        print(f"FAIL: the registry cannot be read: {error}")
        return 1
    what = argv[1] if len(argv) > 1 else ""
    if what == "toolchains":
        for name, toolchain in sorted(registry.toolchains.items()):
            print(name, *(f"{program}:{package}" for program, package in toolchain.programs()))
    elif what == "packages":
        print("\n".join(sorted(registry.packages())))
    else:
        print("usage: registry.py toolchains|packages")
        return 2
    return 0


if __name__ == "__main__":
    import sys

    sys.exit(main(sys.argv))
