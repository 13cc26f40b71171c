#!/bin/sh
# Audits the machine code of a build of the library: the objects of its units, or a program they
# are linked into (where link-time optimisation compiled them there). The code must be the
# arithmetic that the build is held to:
#   processor  the processor's own double arithmetic: its division and multiplication are there,
#              and no call of the runtime library's floating-point routines, no x87 arithmetic
#              (and on x86-64 no x87 instruction at all), no fused multiply-add and no
#              reciprocal estimate (and on WebAssembly no rounding operation but binary64
#              addition, subtraction, multiplication and division);
#   own        the library's own integer arithmetic: no floating-point arithmetic instruction of
#              any kind, and no call of the runtime library's floating-point routines. Moves of
#              a double that the calling convention needs (into the register a double is
#              returned in) are allowed: they change no value the library returns.
# Together with the exhaustive proof of the library's own arithmetic, this makes each build's
# exactness a statement about every input, not only about the inputs tried.
# Usage: audit.sh OBJDUMP NM processor|own FILE...
set -u
objdump=$1
nm=$2
arithmetic=$3
shift 3
. "$(dirname "$0")/../support/checks.sh"

case $arithmetic in processor | own) ;; *) abort "unknown arithmetic: $arithmetic" ;; esac

# The calls of the runtime library's floating-point routines, as GCC and Clang name them: libgcc's
# soft-float (__adddf3, __extendsfdf2, __fixdfsi...), ARM's run-time ABI (__aeabi_dadd...), the
# quad-precision routines of SPARC (_Q_add) and PowerPC (__gcc_qadd, __addkf3).
routines='^(__(add|sub|mul|div|neg|pow)[sdtxkh]f[23]|__(extend|trunc)[a-z]+[23]|__fix(uns)?[sdtxk]f[sdt]i|__float(un)?[sdt]i[sdtxk]f|__(eq|ne|lt|le|gt|ge|un|cmp)[sdtxk]f2|__aeabi_[df](add|sub|rsub|mul|div|neg|cmp[a-z]*|2[a-z0-9]+)|__aeabi_[a-z0-9]+2[df]|_Qp?_[a-z0-9]+|__gcc_q[a-z]+)$'

# The mnemonics of the files' code, one a line, and the processor their format names.
format=
for file in "$@"; do
  [ -f "$file" ] || abort "no such file: $file"
  this=$("$objdump" -f "$file" 2>/dev/null | sed -n 's/.*file format \([^ ]*\).*/\1/p' | head -n 1)
  [ -n "$this" ] || abort "$objdump cannot read $file"
  format=$this
done
"$objdump" -d --no-show-raw-insn "$@" >"$work/code" 2>&1 || abort "$objdump cannot disassemble $*"
# An instruction's line is its address, a colon, blanks, then its mnemonic (GNU and LLVM objdump).
awk '/^ *[0-9a-f]+:[ \t]/ { sub(/^ *[0-9a-f]+:[ \t]*/, ""); sub(/[ \t].*/, ""); if ($0 != "") print }' \
  "$work/code" >"$work/mnemonics"
[ -s "$work/mnemonics" ] ||
  abort "$* hold no machine code (the compiler's own code of link-time optimisation?): audit the program they are linked into"
"$nm" -u "$@" 2>/dev/null | awk '{ print $NF }' | sed 's/@.*//' | sort -u >"$work/undefined"

# Per processor: the processor's double division and multiplication (evidence), its fused
# multiply-adds and reciprocal estimates (contracted), its floating-point arithmetic of any kind
# (arithmetic), all as extended regular expressions on the mnemonics.
case $format in
  elf64-x86-64 | pe-x86-64 | pei-x86-64 | coff-x86-64 | elf32-x86-64 | elf32-i386 | pe-i386 | \
    pei-i386 | coff-i386)
    evidence='^v?(div|mul)[sp]d$'
    # AVX-512's estimates (vrcp14sd, vrsqrt14pd...) are of doubles too.
    contracted='^vf(n)?m(add|sub|addsub|subadd)[0-9]*[sp][sd]$|^v?(rcp|rsqrt)[0-9]*[sp][sd]$'
    x87_arithmetic='^fi?(add|sub|subr|mul|div|divr)[pls]?$|^f(sqrt|prem1?|scale|rndint|sin|cos|sincos|ptan|patan|yl2xp?1?|2xm1|xtract|chs|abs|u?comi?p?|u?comp?p?|tst)$'
    case $format in
      # Every x87 instruction starts with f, and x86-64 needs none.
      *x86-64) x87='^f' ;;
      # The 32-bit calling convention returns a double on the x87 stack: loads and stores.
      *) x87=$x87_arithmetic ;;
    esac
    # The library's own arithmetic may have its doubles moved by x87 loads and stores too
    # (GCC makes a +0.0 so under -mfpmath=387), which change no value it returns.
    arithmetic_code="$x87_arithmetic"'|^v?(add|sub|mul|div|sqrt|min|max|round|rndscale|scalef|getexp|getmant|reduce|range|u?comi|cvt[a-z0-9]*|cmp[a-z]*)[sp][sd]$|'"$contracted"
    ;;
  elf64-littleaarch64 | elf64-bigaarch64)
    evidence='^fdiv$'
    contracted='^f(n)?m(add|sub)$|^fml[as]$|^f(recp|rsqrt)[esx]$'
    arithmetic_code='^f(add|sub|mul|div|n?madd|n?msub|nmul|sqrt|cvt[a-z]*|cmpe?|ccmpe?|min|max|minnm|maxnm|abs|neg|rint[a-z]*|recp[a-z]*|rsqrt[a-z]*|ml[as])$'
    ;;
  elf32-littlearm | elf32-bigarm)
    evidence='^vdiv\.f64$'
    contracted='^vf(n)?m[as](\.f(32|64))?$|^vr(ecp|sqrt)[es](\.f32)?$'
    # Any operation on doubles but a move.
    arithmetic_code='^v[a-z]*\.f64|^vcvt[a-z]*\.[a-z0-9]*\.f64$'
    ;;
  elf64-powerpcle | elf64-powerpc | elf32-powerpc | elf32-powerpcle)
    evidence='^(fdiv|xsdivdp|xvdivdp)$'
    contracted='^f(n)?m(add|sub)s?\.?$|^x[sv](n)?m(add|sub)[am][sd]p$|^fres?\.?$|^frsqrtes?\.?$|^x[sv](re|rsqrte)[sd]p$'
    arithmetic_code='^f(add|sub|mul|div|n?madd|n?msub|sqrt|re|rsqrte|cfid[a-z]*|cti[dw][a-z]*|rsp|cmp[uo])s?\.?$|^x[sv](add|sub|mul|div|n?madd[am]|n?msub[am]|sqrt|cvdp[a-z]*|cmp[a-z]*)dp$'
    ;;
  elf64-s390)
    evidence='^(ddbr?|[wv]fddb)$'
    contracted='^(madbr?|msdbr?|maebr?|msebr?|[wv]fn?m[as][sd]b)$'
    arithmetic_code='^(adbr?|sdbr?|mdbr?|ddbr?|sqdbr?|cdbr?|kdbr?|madbr?|msdbr?|ldebr?|ledbr?|cdfbr|cfdbr|cgdbr|cdgbr|[wv]f[a-z]*db)$'
    ;;
  elf64-littleriscv | elf32-littleriscv)
    evidence='^fdiv\.d$'
    contracted='^fn?m(add|sub)\.[sd]$'
    arithmetic_code='^f(add|sub|mul|div|sqrt|n?madd|n?msub|eq|lt|le|min|max|class)\.d$|^fcvt\..*d'
    ;;
  elf32-tradbigmips | elf32-tradlittlemips | elf64-tradbigmips | elf64-tradlittlemips | \
    elf32-ntradbigmips | elf32-ntradlittlemips)
    evidence='^div\.d$'
    contracted='^n?m(add|sub)f?\.[sd]$|^(recip|rsqrt)\.[sd]$'
    arithmetic_code='^(add|sub|mul|div|sqrt|abs|neg|n?madd|n?msub|maddf|msubf|recip|rsqrt)\.d$|^c\.[a-z]+\.d$|^cmp\.[a-z]+\.d$|^(cvt|trunc|round|ceil|floor)\.[a-z]+\.d$|^cvt\.d\.'
    ;;
  elf64-sparc | elf32-sparc)
    evidence='^fdivd$'
    contracted='^fn?m(add|sub)[sd]$'
    arithmetic_code='^f(add|sub|mul|div|sqrt|cmpe?)[sdq]$|^f[sdqix]to[sdqix]$|^fsmuld$|^fdmulq$'
    ;;
  elf64-alpha)
    evidence='^divt'
    contracted='^$'
    arithmetic_code='^(add|sub|mul|div|sqrt)[st](/.*)?$|^cvt[a-z]+(/.*)?$|^cmpt[a-z]+(/.*)?$'
    ;;
  elf32-hppa-linux | elf32-hppa)
    evidence='^fdiv,dbl$'
    contracted='^fmpyn?fadd'
    arithmetic_code='^f(add|sub|mpy|div|sqrt|cmp|rnd|cnv[a-z]*|mpyn?fadd|mpyadd|mpysub)(,|$)'
    ;;
  elf32-m68k)
    evidence='^f(s|d)?div'
    contracted='^$'
    # The calling convention returns a double in fp0, so fmove is there.
    arithmetic_code='^f(s|d)?(add|sub|mul|div|sqrt|abs|neg|int|intrz|sgl[a-z]+)[bwlsdxp]?$|^f(cmp|tst|rem|mod|scale|getexp|getman|sin|cos|tan|atan|etox|log[a-z0-9]*)[bwlsdxp]?$'
    ;;
  wasm)
    # WebAssembly's f64 operations round once, by the standard; any other operation that rounds
    # (single precision, square roots, conversions, the relaxed SIMD family's fused and
    # approximate ones) has no place in the library.
    evidence='^f64(x2)?\.(div|mul)$'
    contracted='\.relaxed_'
    other='^f32(x4)?\.(add|sub|mul|div)$|^f(32|64)(x[24])?\.(sqrt|ceil|floor|trunc|nearest|convert_[a-z0-9_]+|demote_[a-z0-9_]+|promote_[a-z0-9_]+)$|^i(32|64)(x[24])?\.trunc_[a-z0-9_]*f(32|64)[a-z0-9_]*$'
    arithmetic_code='^f(32|64)(x[24])?\.(add|sub|mul|div|sqrt|min|max|pmin|pmax|abs|neg|ceil|floor|trunc|nearest|copysign|eq|ne|lt|gt|le|ge|convert_[a-z0-9_]+|demote_[a-z0-9_]+|promote_[a-z0-9_]+)$|'"$other|$contracted"
    ;;
  *)
    abort "no audit rules for the file format $format"
    ;;
esac

# found NAME PATTERN FILE: the lines of FILE that PATTERN matches, listed under NAME; false if none.
found() {
  grep -E "$2" "$3" | sort | uniq -c | sed "s/^/  $1: /" >"$work/found"
  [ -s "$work/found" ] && cat "$work/found"
}

if found "runtime floating-point routine" "$routines" "$work/undefined"; then
  fail "$* call the runtime library's floating-point routines"
fi
if [ "$arithmetic" = processor ]; then
  grep -Eq "$evidence" "$work/mnemonics" ||
    fail "$* hold none of the processor's double divisions and multiplications ($evidence): not the processor's arithmetic"
  if found "fused multiply-add or reciprocal estimate" "$contracted" "$work/mnemonics"; then
    fail "$* contract or estimate operations"
  fi
  if [ -n "${x87:-}" ] && found "x87" "$x87" "$work/mnemonics"; then
    fail "$* compute on x87"
  fi
  if [ -n "${other:-}" ] && found "other rounding operation" "$other" "$work/mnemonics"; then
    fail "$* round in operations other than binary64 addition, subtraction, multiplication and division"
  fi
else
  if found "floating-point arithmetic" "$arithmetic_code" "$work/mnemonics"; then
    fail "$* compute with the processor's floating-point arithmetic"
  fi
fi
[ "$failures" -eq 0 ] && echo "audit: $format, $arithmetic arithmetic: $(wc -l <"$work/mnemonics") instructions, clean"
passed
