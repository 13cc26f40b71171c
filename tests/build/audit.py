"""Audits the machine code of a build of the library: the objects of its units, or a program they
are linked into (where link-time optimisation compiled them there). The code must be the
arithmetic the build is held to (platforms/arithmetic.json): the processor's, whose double
division and multiplication are there and no other rounding operation or mode; the library's own,
with no floating-point arithmetic instruction of any kind; or, by region, both: the functions of a
namespace the registry names held to one, the rest to the other. Neither calls nor holds the
runtime library's floating-point routines. The rules are those of the files' format, in the
registry (platforms/*.json), each with its reason, which the audit says when it fires.

A program linked statically holds the C and C++ runtime's code too, compiled as the system was:
given the program's link map (--link-map), the audit leaves out the code the linker took from the
runtime's archives, and still sees every call of the rest into them. Together with the exhaustive
proof of the library's own arithmetic, this makes each build's exactness a statement about every
input, not only about the inputs tried.

Usage: audit.py [--link-map MAP] OBJDUMP NM ARITHMETIC FILE...
Exits with status 0 where the code is clean, 1 where it is not or cannot be audited, saying why.
"""

import bisect
import functools
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import registry as registry_module  # noqa: E402

FUNCTION = re.compile(r"^([0-9a-f]+) <(.*)>:$")
INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):[ \t]+(.*)$")
UNDECODED = re.compile(r":\s+(\(bad\)|<unknown>)\s*$")
REFERENCE = re.compile(r"<([^<>+@]+)(?:@[^<>+]*)?(?:\+0x[0-9a-f]+)?>")
FORMAT = re.compile(r"file format (\S+)")
SECTION = re.compile(r"^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)(?:\s|$)")
# The parts GCC splits off a function (its cold code), and its clones: the same function's code.
CLONE = re.compile(r"(?: \[clone [^\]]*\])+$|\.(?:cold|part\.[0-9]+)$")
BLANKS = re.compile(r"[ \t]+")
# The prefixes objdump writes as a mnemonic of their own before a return or a jump.
PREFIXES = {"rep", "repz", "repe", "bnd", "notrack"}
# A direct jump's target, as objdump writes it: its address, then its symbol and offset.
JUMP_TARGET = re.compile(r"^(?:0x)?([0-9a-f]+)(?: <.*>)?$")
# A relocation objdump -r writes under the instruction it applies to, and the symbol it names.
RELOCATION = re.compile(
    r"^\s*[0-9a-f]+:\s+(?:R_|IMAGE_REL_)[A-Za-z0-9_]+\s+(.+?)(?:[+-]0x[0-9a-f]+)?$")
# A call's target where the linker has filled it in: its symbol, without its offset or @plt.
CALL_TARGET = re.compile(r"<([^<>+]+?)(?:@[^<>+]*)?(?:\+0x[0-9a-f]+)?>$")
SHOWN = 10


class Refused(Exception):
    """The files cannot be audited: CHECK names the registry's check that refuses them."""

    def __init__(self, check, message):
        super().__init__(message)
        self.check = check


class Failure:
    def __init__(self, rule, message, lines=(), why=None):
        self.rule = rule
        self.message = message
        self.lines = list(lines)
        self.why = why


class Report:
    def __init__(self):
        self.failures = []
        self.hits = set()
        self.format = None
        self.instructions = 0
        self.left_out = 0
        self.left_out_archives = set()

    def fired(self):
        return {failure.rule for failure in self.failures}


def run(command, what):
    """COMMAND's standard output; a command that fails, or cannot start, refuses the audit."""
    try:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                errors="replace", check=False)
    except OSError as error:
        raise Refused("unreadable", f"{command[0]} cannot run: {error}") from None
    if result.returncode != 0:
        said = result.stderr.strip().splitlines()
        raise Refused("unreadable", f"{command[0]} cannot {what}: "
                      + ("; ".join(said[:3]) if said else f"status {result.returncode}"))
    return result


@functools.lru_cache(maxsize=None)
def is_llvm(objdump):
    """Whether OBJDUMP is LLVM's, which takes options of its own."""
    result = subprocess.run([objdump, "--version"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, errors="replace", check=False)
    return "LLVM" in result.stdout


def components(name):
    """The components of a demangled function's qualified name: without its return type, its
    parameters and GCC's clone suffixes; "(anonymous namespace)" is one component."""
    name = re.sub(r"\.(constprop|isra|lto_priv)\.[0-9]+$", "", CLONE.sub("", name))
    depth = 0
    cut = len(name)
    start = 0
    parts = []
    i = 0
    # The parameters: the last parenthesis at depth 0 that opens after the name.
    while i < len(name):
        c = name[i]
        if name.startswith("(anonymous namespace)", i):
            i += len("(anonymous namespace)")
            continue
        if c in "<(":
            if c == "(" and depth == 0:
                cut = i
                break
            depth += 1
        elif c in ">)":
            depth -= 1
        elif c == " " and depth == 0:
            start = i + 1  # A return type, before the name.
        i += 1
    name = name[start:cut]
    depth = 0
    begin = 0
    i = 0
    while i < len(name):
        if name.startswith("(anonymous namespace)", i):
            i += len("(anonymous namespace)")
            continue
        c = name[i]
        if c in "<(":
            depth += 1
        elif c in ">)":
            depth -= 1
        elif depth == 0 and name.startswith("::", i):
            parts.append(name[begin:i])
            begin = i + 2
            i += 2
            continue
        i += 1
    parts.append(name[begin:])
    return parts


class LinkMap:
    """The code a program's linker took from the runtime's archives, by address, from its link
    map (GNU ld's -Map)."""

    ORIGIN = re.compile(r"^\s+(?:\S+\s+)?0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*?)\s*$")
    OUTPUT = re.compile(r"^(\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)")
    MEMBER = re.compile(r"^(.*?)([^/()]+\.a)\((.+)\)$")

    def __init__(self, path, archives):
        try:
            with open(path, encoding="utf-8", errors="replace") as stream:
                lines = stream.read().splitlines()
        except OSError as error:
            raise Refused("map", f"the link map cannot be read: {error}") from None
        try:
            start = lines.index("Linker script and memory map")
        except ValueError:
            raise Refused("map", f"{path} is no link map of GNU ld's") from None
        ranges = []
        self.outputs = {}
        self.archives = set()
        for line in lines[start + 1:]:
            output = self.OUTPUT.match(line)
            if output:
                self.outputs.setdefault(output.group(1), (int(output.group(2), 16),
                                                          int(output.group(3), 16)))
                continue
            origin = self.ORIGIN.match(line)
            if not origin:
                continue
            member = self.MEMBER.match(origin.group(3))
            size = int(origin.group(2), 16)
            if member and size and archives.matches(member.group(2)):
                begin = int(origin.group(1), 16)
                ranges.append((begin, begin + size))
                self.archives.add(member.group(2))
        ranges.sort()
        self.starts = [begin for begin, _ in ranges]
        self.ends = [end for _, end in ranges]

    def holds(self, address):
        i = bisect.bisect_right(self.starts, address) - 1
        return i >= 0 and address < self.ends[i]

    def describes(self, sections, program):
        """Refuses a map whose .text is not the program's."""
        if ".text" not in sections or self.outputs.get(".text") != sections[".text"]:
            raise Refused("map", f"the link map does not describe {program}: its .text is "
                          f"{self.outputs.get('.text')}, the program's {sections.get('.text')}")


class Audit:
    def __init__(self, registry, objdump, nm, arithmetic, files, link_map=None):
        self.registry = registry
        self.objdump = objdump
        self.nm = nm
        self.files = list(files)
        self.link_map_path = link_map
        if arithmetic not in registry.audited():
            raise ValueError(f"unknown arithmetic: {arithmetic} (the audit reads "
                             f"{', '.join(registry.audited())})")
        self.arithmetic = arithmetic
        self.kind = registry.arithmetics[arithmetic]
        self.what = " ".join(self.files)
        self.report = Report()

    def refuse(self, check, message):
        raise Refused(check, message)

    def llvm(self):
        return is_llvm(self.objdump)

    def headers(self):
        """The files' format, which must name a processor with rules, and their sections, each
        with its address and size. GCC's link-time optimisation keeps its intermediate code in
        .gnu.lto_ sections, Clang's fat objects (Clang 17 on) in .llvm.lto."""
        for file in self.files:
            if not os.path.isfile(file):
                self.refuse("missing", f"no such file: {file}")
        result = subprocess.run([self.objdump, "-h", *self.files], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, errors="replace", check=False)
        if result.returncode != 0:
            for file in self.files:
                with open(file, "rb") as stream:
                    magic = stream.read(4)
                if magic in (b"BC\xc0\xde", b"\xde\xc0\x17\x0b"):
                    self.refuse("bitcode", f"{file} is LLVM bitcode, link-time optimisation's "
                                "intermediate code, which the linker compiles into the program: "
                                "audit the program it is linked into")
            said = result.stderr.strip().splitlines()
            self.refuse("unreadable", f"{self.objdump} cannot read {self.what}"
                        + (f": {said[0]}" if said else f": status {result.returncode}"))
        found = set(FORMAT.findall(result.stdout))
        if not found:
            self.refuse("unreadable", f"{self.objdump} names no file format for {self.what}")
        if len(found) > 1:
            self.refuse("formats", f"{self.what} are of the formats {', '.join(sorted(found))}: "
                        "the rules are those of one")
        name = found.pop()
        if name not in self.registry.formats:
            self.refuse("format", f"no audit rules for the file format {name}")
        self.report.format = name
        sections = {}
        for line in result.stdout.splitlines():
            section = SECTION.match(line)
            if section:
                sections.setdefault(section.group(1), (int(section.group(3), 16),
                                                       int(section.group(2), 16)))
        lto = [name for name in sections if name.startswith((".gnu.lto_", ".llvm.lto"))]
        if lto:
            self.refuse("lto", f"{self.what} hold link-time optimisation's intermediate code "
                        f"({lto[0]}), which the linker compiles into the program (and not any "
                        "machine code they hold): audit the program they are linked into")
        return self.registry.formats[name], sections

    def code(self, fmt, link_map):
        """The instructions, each as (mnemonic, operands, line), of the region and of the rest,
        in each reading of the code; and the functions of the first reading, by name."""
        region = self.kind.get("region")
        regions = {"region": [], "rest": []}
        functions = {}
        options = []
        readings = [[]]
        if self.llvm():
            options = fmt.llvm
            readings += [[option] for option in fmt.readings["llvm"]]
        else:
            readings += [[option] for option in fmt.readings["gnu"]]
        # The relocations too, where a rule follows calls: in an object, a call's target is
        # written only there.
        if any(rule.kind == "streaming" and rule.ends for rule in fmt.rules):
            readings[0] = ["-r"]
        for n, reading in enumerate(readings):
            text = run([self.objdump, "-d", "-C", "--no-show-raw-insn", *options, *reading,
                        *self.files], "disassemble " + self.what).stdout
            lines = text.splitlines()
            # An instruction no reading decodes, by its file, section and address; one that
            # another reading decodes (SPE's, in LLVM's plain reading of PowerPC) is seen there.
            these = set()
            file = section = None
            into = regions["rest"]
            name = None
            for line in lines:
                if " file format " in line and not line.startswith((" ", "\t")):
                    file, section = line, None
                    continue
                if line.startswith("Disassembly of "):
                    section = line
                    continue
                where = (file, section)
                if UNDECODED.search(line):
                    these.add((where, line.split(":", 1)[0].strip()))
                function = FUNCTION.match(line)
                if function:
                    name = CLONE.sub("", function.group(2))
                    parts = components(name)
                    into = regions["rest"]
                    if region and region["namespace"] in parts[:-1]:
                        into = regions["region"]
                    if n == 0:
                        # By its file too: an archive's members may each have one of that name.
                        functions.setdefault((where, name), (parts, []))
                    continue
                relocation = RELOCATION.match(line)
                if relocation:
                    if n == 0 and name is not None and functions[(where, name)][1]:
                        last = functions[(where, name)][1][-1]
                        if last[4] is None:
                            functions[(where, name)][1][-1] = last[:4] + (relocation.group(1),)
                    continue
                instruction = INSTRUCTION.match(line)
                if not instruction:
                    continue
                if link_map and link_map.holds(int(instruction.group(1), 16)):
                    self.report.left_out += 1
                    continue
                text = BLANKS.sub(" ", instruction.group(2)).replace(", ", ",").strip()
                if not text:
                    continue
                mnemonic, _, operands = text.partition(" ")
                into.append((mnemonic, operands, text))
                if n == 0 and name is not None:
                    functions[(where, name)][1].append(
                        (mnemonic, operands, text, int(instruction.group(1), 16), None))
            undecoded = these if n == 0 else undecoded & these
        if undecoded:
            self.refuse("decode", f"{self.objdump} cannot decode every instruction of "
                        f"{self.what}: {len(undecoded)} instructions that no rule sees")
        return regions, functions

    def symbols(self, link_map):
        found = set()
        for file in self.files:
            result = subprocess.run([self.nm, file], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    errors="replace", check=False)
            if result.returncode != 0:
                said = result.stderr.strip().splitlines()
                self.refuse("unreadable", f"{self.nm} cannot read {file}"
                            + (f": {said[0]}" if said else ""))
            lines = [line.split() for line in result.stdout.splitlines()]
            lines = [fields for fields in lines if len(fields) > 1]
            if not lines:
                self.refuse("stripped", f"{file} has no symbols (stripped?): the routines linked "
                            "into it cannot be seen")
            for fields in lines:
                if link_map and len(fields) == 3 and re.fullmatch("[0-9a-f]+", fields[0]) and \
                        link_map.holds(int(fields[0], 16)):
                    continue
                found.add(fields[-1].split("@")[0])
        return found

    def found(self, rule, distinct):
        """The instructions RULE finds among DISTINCT (each distinct mnemonic and operands, with
        its count and first instance), as the report's lines: each mnemonic with its count and a
        first instance, the most frequent first."""
        counts = {}
        reads_operands = rule.reads_operands()
        cache = {}
        for (mnemonic, operands), (count, first) in distinct.items():
            key = (mnemonic, operands) if reads_operands else mnemonic
            hits = cache.get(key)
            if hits is None:
                hits = cache[key] = rule.match(mnemonic, operands)
            if hits:
                self.report.hits.update(hits)
                had, earlier = counts.get(mnemonic, (0, None))
                counts[mnemonic] = (had + count, earlier if earlier is not None else first)
        return self.listed(rule, counts)

    @staticmethod
    def distinct(instructions):
        """Each distinct mnemonic and operands of INSTRUCTIONS, with its count and first instance,
        in the order they first come."""
        found = {}
        for mnemonic, operands, text in instructions:
            entry = found.get((mnemonic, operands))
            if entry is None:
                found[(mnemonic, operands)] = [1, text]
            else:
                entry[0] += 1
        return found

    def listed(self, rule, counts):
        ordered = sorted(((count, first) for count, first in counts.values()),
                         key=lambda item: (-item[0], item[1]))
        lines = [f"  {rule.label}: {count} {first}" for count, first in ordered[:SHOWN]]
        if len(ordered) > SHOWN:
            lines.append(f"  {rule.label}: and {len(ordered) - SHOWN} more")
        return lines

    def fail(self, rule, what, lines=()):
        self.report.failures.append(Failure(rule.id, f"{what} {rule.failure}", lines, rule.why))

    def hold(self, arithmetic, fmt, instructions, what):
        """Holds INSTRUCTIONS, those of WHAT, to ARITHMETIC's rules of the format."""
        distinct = self.distinct(instructions)
        for rule in fmt.rules:
            if rule.arithmetic != arithmetic:
                continue
            if rule.kind == "evidence":
                hits = set()
                for mnemonic, operands in distinct:
                    hits.update(rule.match(mnemonic, operands))
                self.report.hits.update(hits)
                if not hits:
                    self.fail(rule, what)
                continue
            lines = self.found(rule, distinct)
            if lines:
                self.fail(rule, what, lines)

    def streaming(self, fmt, functions):
        for rule in fmt.rules:
            if rule.kind != "streaming":
                continue
            for (_, name), (parts, instructions) in functions.items():
                if not parts[-1].startswith(rule.functions):
                    continue
                stores = [i for i, (m, *_) in enumerate(instructions) if rule.stores.matches(m)]
                if not stores:
                    self.fail(rule, f"{name} in {self.what}", [
                        f"  {rule.label}: none: a function of the streaming stores without one"])
                    continue
                unfenced = self.unfenced(rule, instructions, stores)
                if unfenced is not None:
                    store, end = unfenced
                    self.fail(rule, f"{name} in {self.what}", [
                        f"  {rule.label}: {instructions[store][2]}, and after it {end}, with no "
                        f"{rule.fence.patterns[0]} between them"])

    @staticmethod
    def unfenced(rule, instructions, stores):
        """A store of STORES (indexes of INSTRUCTIONS, a function's) from which the function's
        code can leave it, by a return, a jump out of it, one whose target it cannot see, or its
        last instruction, without passing a fence; and how it leaves: None where every way out
        passes one. The code is followed by its jumps and branches, not read in the order the
        compiler laid it out, which puts a loop's blocks where it likes; a call of a routine that
        never returns ends the way it is on."""
        at = {address: i for i, (_, _, _, address, _) in enumerate(instructions)}

        def target(operands):
            found = JUMP_TARGET.match(operands)
            return at.get(int(found.group(1), 16)) if found else None

        for store in stores:
            seen = set()
            waiting = [store + 1]
            while waiting:
                i = waiting.pop()
                if i in seen:
                    continue
                seen.add(i)
                if i >= len(instructions):
                    return store, "the function's end"
                mnemonic, operands, text, _, relocated = instructions[i]
                # A prefix (repz ret, bnd jmp, notrack jmp) before the instruction that moves.
                if mnemonic in PREFIXES and operands:
                    mnemonic, _, operands = operands.partition(" ")
                if rule.fence.matches(mnemonic):
                    continue
                if rule.returns.matches(mnemonic):
                    return store, text
                if rule.calls and rule.calls.matches(mnemonic):
                    found = CALL_TARGET.search(operands)
                    called = relocated or (found.group(1) if found else None)
                    if called is not None and rule.ends.matches(called.strip()):
                        continue
                jump = rule.jumps.matches(mnemonic)
                if jump or rule.branches.matches(mnemonic):
                    to = target(operands)
                    if to is None:
                        return store, text
                    waiting.append(to)
                    if jump:
                        continue
                waiting.append(i + 1)
        return None

    def routines(self, fmt, symbols, instructions):
        references = set()
        for _, operands, _ in instructions:
            if "<" in operands:
                references.update(REFERENCE.findall(operands))
        names = symbols | references
        for rule in fmt.rules:
            if rule.kind != "routine":
                continue
            counts = {}
            for name in sorted(names):
                hits = rule.match_symbol(name)
                if hits:
                    self.report.hits.update(hits)
                    counts[name] = (1, name)
            if counts:
                self.fail(rule, self.what, self.listed(rule, counts))

    def run(self):
        fmt, sections = self.headers()
        link_map = None
        if self.link_map_path:
            if len(self.files) != 1:
                raise ValueError("a link map describes one program")
            link_map = LinkMap(self.link_map_path, self.registry.runtime_archives)
            link_map.describes(sections, self.files[0])
            self.report.left_out_archives = link_map.archives
        regions, functions = self.code(fmt, link_map)
        everything = regions["region"] + regions["rest"]
        self.report.instructions = len(everything)
        if not everything:
            self.refuse("code", f"{self.what} hold no machine code")
        symbols = self.symbols(link_map)
        self.routines(fmt, symbols, everything)
        region = self.kind.get("region")
        if region:
            if not regions["region"]:
                check = self.registry.checks["region"]
                self.report.failures.append(Failure(
                    "region", f"{self.what} hold no {region['name']}: not a build that takes it at "
                    f"run time", why=check.why))
            else:
                self.hold(region["arithmetic"], fmt, regions["region"],
                          f"the {region['name']} of {self.what}")
            self.hold(self.kind["rest"], fmt, regions["rest"], f"the rest of {self.what}")
        else:
            self.hold(self.arithmetic, fmt, everything, self.what)
        self.streaming(fmt, functions)
        return self.report


def audit(registry, objdump, nm, arithmetic, files, link_map=None):
    """The report of the audit: its failures, each under its rule's id, and the alternatives of
    the rules that matched. Raises Refused where the files cannot be audited."""
    return Audit(registry, objdump, nm, arithmetic, files, link_map).run()


def main(argv):
    args = argv[1:]
    link_map = None
    if args[:1] == ["--link-map"] and len(args) > 1:
        link_map = args[1]
        args = args[2:]
    if len(args) < 4:
        print(__doc__.split("Usage: ")[1].splitlines()[0].join(["usage: ", ""]), file=sys.stderr)
        return 2
    objdump, nm, arithmetic, files = args[0], args[1], args[2], args[3:]
    try:
        registry = registry_module.load()
    except registry_module.RegistryError as error:
        print(f"FAIL: the audit's rules cannot be read: {error}")
        return 1
    try:
        report = audit(registry, objdump, nm, arithmetic, files, link_map)
    except ValueError as error:
        print(f"FAIL: {error}")
        return 1
    except Refused as refusal:
        print(f"FAIL: {refusal} [{refusal.check}]")
        print(f"  why: {registry.checks[refusal.check].why}")
        return 1
    for failure in report.failures:
        for line in failure.lines:
            print(line)
        print(f"FAIL: {failure.message} [{failure.rule}]")
        if failure.why:
            print(f"  why: {failure.why}")
    left_out = ""
    if link_map:
        left_out = (f"; {report.left_out} instructions of the runtime's archives left out "
                    f"({', '.join(sorted(report.left_out_archives)) or 'none'})")
    if report.failures:
        return 1
    print(f"audit: {report.format}, {arithmetic} arithmetic: {report.instructions} instructions, "
          f"clean{left_out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
