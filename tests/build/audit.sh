#!/bin/sh
# Audits the machine code of a build of the library: the objects of its units, or a program they
# are linked into (where link-time optimisation compiled them there). The code must be the
# arithmetic that the build is held to:
#   processor  the processor's own double arithmetic: its division and multiplication are there,
#              and no rounding operation but binary64 addition, subtraction, multiplication and
#              division, rounded to nearest with IEEE 754's results: no fused multiply-add, no
#              reciprocal estimate, no x87 arithmetic (and on x86-64 no x87 instruction at all),
#              no other precision, square root or conversion, no other rounding mode and no mode
#              that traps where IEEE 754 gives a result;
#   own        the library's own integer arithmetic: no floating-point arithmetic instruction of
#              any kind. Moves of a double that the calling convention needs (into the register a
#              double is returned in) are allowed: they change no value the library returns;
#   own+sse2   on 32-bit x86 on x87, both: the region compiled for SSE2, which the units take at
#              run time where the processor has it (the functions of their namespace sse2), to
#              the processor's rules, and every other function to the own arithmetic's.
# Neither calls nor holds the runtime library's floating-point routines. (A program linked
# statically holds the C library's code too, which the rules then hold as well.) The target's
# objdump must know every instruction the compiler emits: one it cannot decode, no rule sees.
# Together with the exhaustive proof of the library's own arithmetic, this makes each build's
# exactness a statement about every input, not only about the inputs tried.
# Usage: audit.sh OBJDUMP NM processor|own|own+sse2 FILE...
set -u
objdump=$1
nm=$2
arithmetic=$3
shift 3
. "$(dirname "$0")/../support/checks.sh"

case $arithmetic in processor | own | own+sse2) ;; *) abort "unknown arithmetic: $arithmetic" ;; esac

# The runtime library's floating-point routines, as GCC and Clang name them: libgcc's soft-float
# (__adddf3, __extendsfdf2, __fixdfsi, __unorddf2...), its complex and power routines, its MIPS16
# wrappers of the FPU (__mips16_adddf3) and ARM's half-precision conversions, ARM's run-time ABI
# (__aeabi_dadd...), the quad-precision routines of SPARC (_Q_add) and PowerPC (__gcc_qadd,
# __addkf3), and the C library's fused multiply-add (fma), which Clang calls for a contraction
# where the processor has none (PowerPC's SPE).
routines='^(__|__mips16_)((add|sub|mul|div)[sdtxkh]f3|(neg|powi)[sdtxkh]f2|(mul|div)[sdtxkh]c3|(extend|trunc)[a-z]+[23]|fix(uns)?(_trunc)?[sdtxkh]f[sdt]i|float(un)?[sdt]i[sdtxkh]f|(eq|ne|lt|le|gt|ge|un|unord|cmp)[sdtxkh]f2)$|^__gnu_[dfh]2[dfh]_(ieee|alternative)$|^__aeabi_[df](add|sub|rsub|mul|div|neg|cmp[a-z]*|2[a-z0-9]+)$|^__aeabi_c[df]r?cmp(eq|le)$|^__aeabi_[a-z0-9]+2[df]$|^_Qp?_[a-z0-9]+$|^__gcc_q[a-z]+$|^fma[fl]?$'

# mnemonics ALTERNATIVES: a pattern for the instructions whose mnemonic is one of ALTERNATIVES (an
# extended regular expression, matched whole). Each instruction is a line, its mnemonic, a blank
# and its operands, separated by commas.
mnemonics() {
  printf '^(%s)( |$)' "$1"
}

# rules FORMAT: the rules of the processor that FORMAT names, as patterns of instructions: its
# double division and multiplication (evidence), its fused multiply-adds and estimates
# (contracted), its other rounding operations and modes (other), its x87 code (x87) and its
# floating-point arithmetic of any kind (arithmetic_code); and readings, objdump's options for
# each reading of the code besides its own. A rule left empty matches nothing.
rules() {
  contracted='' other='' x87='' readings=''
  case $1 in
    elf64-x86-64 | pe-x86-64 | pei-x86-64 | coff-x86-64 | elf32-x86-64 | elf32-i386 | pe-i386 | \
      pei-i386 | coff-i386)
      evidence=$(mnemonics 'v?(div|mul)[sp]d')
      # FMA3's, FMA4's and AVX-512's fused operations, and the estimates of AVX-512 (vrcp14sd),
      # of AVX-512ER (vrcp28sd, vexp2pd) and of half precision (vrcpsh).
      contracted=$(mnemonics 'vf(n)?m(add|sub|addsub|subadd)[0-9]*[sp][sdh]|vfc?(madd|mul)c[sp]h|vdpbf16ps|v?(rcp|rsqrt)[0-9]*[sp][sdh]|vexp2p[sd]')
      other=$(mnemonics 'v?(add|sub|mul|div|sqrt)(ss|ps|sh|ph)|v?(h(add|sub)|addsub|dp)ps|v?sqrt[sp]d|v?round[sp][sd]|v(rndscale|reduce|scalef)[sp][sdh]|v?cvt[a-z0-9]*')
      # The x87 instructions that compute, or round: into single precision or an integer (fstps,
      # fistpl) or, loading an integer, into the precision of the control word (fildll). The
      # loads and stores of doubles (fldl, fstpl) change no value.
      x87_rounding=$(mnemonics 'fi?(add|sub|subr|mul|div|divr)[pls]?|f(sqrt|prem1?|scale|rndint|sin|cos|sincos|ptan|patan|yl2xp?1?|2xm1|xtract|chs|abs|tst|xam)|f(u?com(i|ip|p|pp)?|icomp?)[sl]?|fi(ld|st|stp|sttp)(s|l|ll)?|fstp?s|fb(ld|stp)')
      case $1 in
        # Every x87 instruction starts with f, and x86-64 needs none; but fwait, which computes
        # nothing, and which Clang puts after each asm statement under strict exceptions.
        *x86-64) x87='^f([^w]|w[^a]|wa[^i]|wai[^t]|wait.)' ;;
        # The 32-bit calling convention returns a double on the x87 stack: loads and stores.
        *) x87=$x87_rounding ;;
      esac
      # The library's own arithmetic may have its doubles moved by x87 loads and stores too
      # (GCC makes a +0.0 so under -mfpmath=387), which change no value it returns.
      arithmetic_code="$x87_rounding|$(mnemonics 'v?(add|sub|mul|div|sqrt|min|max|round|rndscale|scalef|getexp|getmant|reduce|range|fixupimm|fpclass|u?comi|cmp[a-z]*)[sp][sdh]|v?(h(add|sub)|addsub|dp)p[sd]|v?cvt[a-z0-9]*')|$contracted"
      ;;
    elf64-littleaarch64 | elf64-bigaarch64)
      evidence=$(mnemonics 'fdiv')
      # With SVE's (fmad, fnmsb, fnmla...), the widening (fmlal, bfmlalb), complex (fcmla),
      # matrix (fmmla) and trigonometric (ftmad) ones, and the estimates and their steps
      # (frecpe, frecps, frsqrte, frecpx, fexpa).
      contracted=$(mnemonics 'fn?m(add|sub)|fn?ml[as]|fn?mad|fn?msb|fml[as]l(2|b|t)?|bfml(al|sl)[bt]?|fcmla|b?fmmla|bfdot|ftmad|f(recp|rsqrt)[esx]|fexpa')
      # Square roots; single and half precision; conversions, and roundings to integers; fmulx,
      # whose 0 * inf is 2, not NaN; faddv, which adds in an order of its own; SVE's scaling and
      # trigonometric multiplication (fscale, ftsmul).
      other="$(mnemonics 'fsqrt|b?fcvt[a-z0-9]*|[su]cvtf|fjcvtzs|frint[a-z0-9]*|fmulx|faddv|fscale|ftsmul')|^f(add[ap]?|sub|subr|mul|nmul|div|divr|abd) ([hs][0-9]+|v[0-9]+\.[248][hs]|z[0-9]+\.[hs])(,|$)"
      arithmetic_code="$(mnemonics 'f(add[apv]?|sub|subr|mul|div|divr|nmul|abd|abs|neg|cmp?[a-z]*|ccmpe?|ac[a-z]+|min[a-z]*|max[a-z]*|rint[a-z0-9]*|recp[a-z]*|rsqrt[a-z]*)')|$contracted|$other"
      ;;
    elf32-littlearm | elf32-bigarm)
      # VFP's instructions take a condition (vfmaeq.f64) before their types.
      cond='(eq|ne|cs|hs|cc|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al)?'
      evidence=$(mnemonics "vdiv$cond\\.f64")
      contracted=$(mnemonics "vf(n)?m[as]$cond(\.f(16|32|64))?|vfm[as]l(\.f16)?|vfma[bt](\.bf16)?|vcmla(\.f(16|32))?|vdot\.bf16|vmmla\.bf16|vr(ecp|sqrt)[es](\.f(16|32))?")
      other=$(mnemonics "v(add|sub|mul|nmul|n?ml[as]|div|sqrt|abd|padd)$cond\.f(16|32)|vsqrt$cond\.f64|vcvt[a-z]*$cond(\.[a-z0-9]+)+|vrint[a-z]*$cond\.f(16|32|64)")
      # Any instruction on doubles (the calling convention's moves are vmov, untyped), and any
      # on singles and halves but a move.
      arithmetic_code="$(mnemonics "v[a-z]*\.f64|v(add|sub|mul|nmul|n?ml[as]|div|sqrt|abs|neg|cmpe?|abd|padd|max|min|maxnm|minnm|sel[a-z]+|rint[a-z]*|cvt[a-z]*)$cond(\.[a-z0-9]+)*\.f(16|32)")|$contracted|$other"
      ;;
    elf64-powerpcle | elf64-powerpc | elf32-powerpc | elf32-powerpcle)
      evidence=$(mnemonics 'fdiv|xsdivdp|xvdivdp')
      # With quad precision's (xsmaddqp), POWER10's outer products (xvf64gerpp, which objdump
      # writes dmxvf64gerpp), AltiVec's (vmaddfp) and the estimates (fre, xvredp, vrefp, and
      # AltiVec's of exp2 and log2).
      contracted=$(mnemonics 'f(n)?m(add|sub)s?\.?|x[sv](n)?m(add|sub)[am][sd]p|xsn?m(add|sub)qpo?|(pm|dm|pmdm)?xv(f(16|32|64)|bf16)ger[a-z0-9]*|v(madd|nmsub)fp|fres?\.?|frsqrtes?\.?|x[sv](re|rsqrte)[sd]p|v(re|rsqrte|expte|loge)fp')
      # Single and quad precision, square roots, and conversions: to single precision (frsp,
      # xsrsp), to integers and from them.
      other=$(mnemonics 'f(add|sub|mul|div|sqrt)s\.?|fsqrt\.?|x[sv](add|sub|mul|div|sqrt)sp|x[sv]sqrtdp|xs(add|sub|mul|div|sqrt)qpo?|v(add|sub)fp|frsp\.?|xsrsp|fcti[dw]u?z?\.?|fcfidu?s?\.?|fri[nzpm]\.?|x[sv]cv[a-z0-9]+|x[sv]r[sd]pi[cmpz]?|xsrqpix?|vrfi[nzpm]|vc(fs|fu|ts|tu)x[s]?')
      # SPE's doubles and singles (efdadd, efsmul, evfsadd), in a reading of the code as the
      # e500's: SPE's opcodes are AltiVec's, which objdump reads them as unless the object says
      # it is the e500's (GNU objdump's -Me500, LLVM's --mattr=+spe).
      case $1 in
        elf32-*) if "$objdump" --version 2>/dev/null | grep -q LLVM; then
          readings=--mattr=+spe
        else
          readings=-Me500
        fi ;;
      esac
      arithmetic_code="$(mnemonics 'f(add|sub|mul|div|n?madd|n?msub|sqrt|re|rsqrte|cfid[a-z]*|cti[dw][a-z]*|rsp|cmp[uo])s?\.?|x[sv](add|sub|mul|div|n?madd[am]|n?msub[am]|sqrt|cvdp[a-z]*|cmp[a-z]*)dp|ef[ds][a-z]+|evfs[a-z]+')|$contracted|$other"
      ;;
    elf64-s390)
      evidence=$(mnemonics 'ddbr?|[wv]fddb')
      contracted=$(mnemonics 'm[as][de]br?|[wv]fn?m[as][sdx]b')
      # Other precisions (aebr, axbr, wfasb), and the products into a wider one (mxdbr, mdebr)
      # that an addition can then fuse; roundings into a narrower precision (ledbr, wflrd) and
      # to integers (fidbra); conversions; and the hexadecimal floating point of System/360
      # (adr, mdr, sqdr), which truncates in base 16.
      hexadecimal='(a|s|m|d|sq)[dex]r?|m(xd|ee|de)r?|m[as][de]r?|may[hl]?r?|my[hl]?r?|h[de]r|l(ed|dx|ex|re|rd)r|th(d|de)r|tbe?dr|fi[dex]r'
      other=$(mnemonics "(ae|se|mee|de|sqe|ax|sx|mx|dx|sqx)br?|[wv]f(a|s|m|d|sq)[sx]b|sqdbr?|[wv]fsqdb|m(xd|de)br?|(led|ldx|lex)bra?|[wv]flr[dx]|fi[edx]bra?|[wv]fi[sdx]b|c[dex]l?[fg]bra?|cl?[fg][dex]bra?|[wv]c(dl?g|l?gd|el?f|l?fe)b|$hexadecimal")
      arithmetic_code="$(mnemonics '[asmd]dbr?|[ck]dbr?|l(de|xd|xe)br?|[wv]f[a-z]*[sdx]b|[wv]fl[lr][sdx]')|$contracted|$other"
      ;;
    elf64-littleriscv | elf32-littleriscv)
      evidence=$(mnemonics 'fdiv\.d')
      # With the vector extension's (vfmacc.vv, vfwnmsac.vf) and its estimates (vfrec7.v).
      contracted=$(mnemonics 'fn?m(add|sub)\.[sdhq]|vfw?n?m(acc|sac|add|sub)\.v[vf]|vf(rec7|rsqrt7)\.v')
      # A rounding mode other than to nearest, given as an instruction's last operand
      # (fdiv.d fa0,fa0,fa1,rtz; objdump writes none for the dynamic one, the default); other
      # precisions, square roots and conversions (fcvt.s.d); and the vector extension's
      # reduction in an order of its own (vfredusum).
      other="^f[a-z0-9.]+ .*,(rtz|rdn|rup|rmm)( |$)|$(mnemonics 'f(add|sub|mul|div|sqrt)\.[shq]|fsqrt\.d|fcvt\.[a-z0-9.]+|vf[nw]?cvt\.[a-z.]+|vfsqrt\.v|vfredusum\.vs')"
      arithmetic_code="$(mnemonics 'f(add|sub|mul|div|sqrt|min|max|eq|lt|le|class)\.[sdhq]|vf(add|sub|rsub|mul|div|rdiv|sqrt|min|max|class|w(add|sub|mul)|red[a-z]+|wred[a-z]+)\.[vw][vfs]?')|$contracted|$other"
      ;;
    elf32-tradbigmips | elf32-tradlittlemips | elf64-tradbigmips | elf64-tradlittlemips | \
      elf32-ntradbigmips | elf32-ntradlittlemips)
      evidence=$(mnemonics 'div\.d')
      # With paired singles (madd.ps), MSA's (fmadd.d) and the estimates: MIPS IV's, MIPS-3D's
      # (recip1.d, rsqrt2.d) and MSA's (frcp.d).
      contracted=$(mnemonics 'n?m(add|sub)f?\.(s|d|ps)|(recip|rsqrt)[12]?\.(s|d|ps)|f(madd|msub|rcp|rsqrt)\.[wd]')
      # Other precisions, square roots and conversions, MIPS's, R6's (rint.d) and MSA's (fexdo.w:
      # into single precision).
      other=$(mnemonics '(add|sub|mul|div|sqrt)\.(s|ps)|sqrt\.d|cvt\.[a-z]+\.[a-z]+|(round|trunc|ceil|floor)\.[wl]\.[sd]|rint\.[sd]|f(add|sub|mul|div|sqrt)\.w|fsqrt\.d|fexdo\.[hw]|f(fint|tint|trunc)_[su]\.[wd]|frint\.[wd]|fexp2\.[wd]|ffq[lr]\.[wd]|ftq\.[hw]')
      arithmetic_code="$(mnemonics '(add|sub|mul|div|abs|neg|min|max|mina|maxa|class)\.(s|d|ps)|c\.[a-z]+\.(s|d|ps)|cmp\.[a-z]+\.[sd]|f(add|sub|mul|div|max|min|max_a|min_a|class|c[a-z]+|s[a-z]+)\.[wd]')|$contracted|$other"
      ;;
    elf64-sparc | elf32-sparc)
      evidence=$(mnemonics 'fdivd')
      contracted=$(mnemonics 'fn?m(add|sub)[sd]')
      # Other precisions (fsmuld multiplies singles into a double, fdmulq doubles into a quad),
      # square roots, conversions (fdtos), and VIS3's halving additions (fhaddd: (a + b) / 2,
      # rounded once).
      other=$(mnemonics 'f(add|sub|mul|div|sqrt)[sq]|fsqrtd|f[sdqix]to[sdqix]|fsmuld|fdmulq|fn(add|mul)s|fnsmuld|fn?h(add|sub)[sd]')
      arithmetic_code="$(mnemonics 'f(add|sub|mul|div|sqrt|cmpe?)[sdq]|fn(add|mul)[sd]')|$contracted|$other"
      ;;
    elf64-alpha)
      evidence=$(mnemonics 'divt(/[a-z]+)?')
      # The rounding and the traps are in each instruction's qualifiers, and IEEE 754's results
      # need software completion (/s) with the underflow trap (/u) on, and no rounding qualifier:
      # /su, as GCC's -mieee gives, or /sui, which also traps the inexact and is completed the
      # same (-mieee-with-inexact). Without /s a subnormal or special operand or result traps
      # with no completion (SIGFPE), or flushes to zero; /c rounds towards zero, /m towards minus
      # infinity, /d as the FPCR says (-mfp-rounding-mode=c, m, d). Besides: single precision,
      # square roots, conversions but cvtst/s (a single-precision constant widened, exactly),
      # and the VAX's formats (addg, cvtgq).
      ieee='(add|sub|mul|div|sqrt)[st]'
      other="$(mnemonics "$ieee(/[^s][a-z]*)?|$ieee/[a-z]*[cmd][a-z]*|cmpt[a-z]+(/[^s][a-z]*)?|cvtst(/[^s][a-z]*)?")|$(mnemonics '(add|sub|mul|div|sqrt)s(/[a-z]+)?|sqrtt(/[a-z]+)?|cvt(ts|tq|qt|qs)(/[a-z]+)?|(add|sub|mul|div|sqrt)[fg](/[a-z]+)?|cvt(g[fdq]|q[fg]|dg)(/[a-z]+)?|cmpg(eq|lt|le)(/[a-z]+)?')"
      arithmetic_code="$(mnemonics '(add|sub|mul|div|sqrt)[stfg](/[a-z]+)?|cvt[a-z]+(/[a-z]+)?|cmp[tg][a-z]+(/[a-z]+)?')"
      ;;
    elf32-hppa-linux | elf32-hppa)
      evidence=$(mnemonics 'fdiv,dbl')
      contracted=$(mnemonics 'fmpyn?fadd(,[^ ]+)?')
      # Other precisions, square roots, roundings to integers and conversions (fcnvff,dbl,sgl).
      other=$(mnemonics 'f(add|sub|mpy|div|sqrt|rnd),(sgl|quad)|fsqrt,dbl|frnd,dbl|fcnv[a-z]*(,[^ ]+)?|fmpy(add|sub),sgl')
      # A mnemonic's completers follow it, after commas (fcmp,dbl,=).
      arithmetic_code="$(mnemonics 'f(add|sub|mpy|div|sqrt|cmp|rnd|cnv[a-z]*|mpyn?fadd|mpyadd|mpysub)(,[^ ]+)?')"
      ;;
    elf32-m68k)
      # The 68881's arithmetic rounds into the control register's precision, extended unless
      # set otherwise; the 68040's fd- instructions (fddiv) into double precision.
      evidence=$(mnemonics 'fd(div|mul)[bwlsdxp]?')
      # The 68881's and the fs- instructions (fsmul: into single precision), its square roots,
      # roundings to integers and functions, and the moves that round into single precision or
      # to an integer (fsmove, fmoves %fp0,...).
      rounding='fs?(add|sub|mul|div|sqrt|int|intrz)|fdsqrt|fsgl(div|mul)|f(sin|cos|tan|asin|acos|atan|sinh|cosh|tanh|atanh|sincos|etox|etoxm1|twotox|tentox|logn|lognp1|log10|log2|getexp|getman|scale|rem|mod)'
      other="$(mnemonics "($rounding|fsmove)[bwlsdxp]?")|^fmove[bwls] %fp[0-7],"
      # The calling convention returns a double in fp0, so fmove is there (and the 68040's
      # fdmove, which rounds into double precision what is a double already).
      # Loads of integers convert them (fmovel %d0,%fp0).
      arithmetic_code="$(mnemonics "(f[sd]?(add|sub|mul|div|sqrt|abs|neg|int|intrz)|$rounding|fsmove|f(cmp|tst))[bwlsdxp]?")|^fmove[bwl] [^,]*,%fp[0-7]$|$other"
      ;;
    wasm)
      # WebAssembly's f64 operations round once, by the standard; any other operation that
      # rounds (single precision, square roots, conversions) has no place in the library. The
      # relaxed SIMD family's fused and approximate operations are named f64x2.relaxed_madd and
      # the like, by LLVM 14 f64x2.fma and f64x2.fms.
      evidence=$(mnemonics 'f64(x2)?\.(div|mul)')
      contracted="\.relaxed_|$(mnemonics 'f(32|64)x[24]\.(fma|fms)')"
      other=$(mnemonics 'f32(x4)?\.(add|sub|mul|div)|f(32|64)(x[24])?\.(sqrt|ceil|floor|trunc|nearest|convert_[a-z0-9_]+|demote_[a-z0-9_]+|promote_[a-z0-9_]+)|i(32|64)(x[24])?\.trunc_[a-z0-9_]*f(32|64)[a-z0-9_]*')
      arithmetic_code="$(mnemonics 'f(32|64)(x[24])?\.(add|sub|mul|div|sqrt|min|max|pmin|pmax|abs|neg|ceil|floor|trunc|nearest|copysign|eq|ne|lt|gt|le|ge|convert_[a-z0-9_]+|demote_[a-z0-9_]+|promote_[a-z0-9_]+)')|$other|$contracted"
      ;;
    *)
      return 1
      ;;
  esac
}

# The files' format, which must name a processor with rules.
format=
for file in "$@"; do
  [ -f "$file" ] || abort "no such file: $file"
  this=$("$objdump" -f "$file" 2>/dev/null | sed -n 's/.*file format \([^ ]*\).*/\1/p' | head -n 1)
  if [ -z "$this" ]; then
    # Clang's link-time optimisation writes LLVM bitcode, which objdump does not read.
    [ "$(head -c 2 "$file")" = BC ] &&
      abort "$file is LLVM bitcode, link-time optimisation's intermediate code, which the linker compiles into the program: audit the program it is linked into"
    abort "$objdump cannot read $file"
  fi
  format=$this
done
rules "$format" || abort "no audit rules for the file format $format"

# GCC's link-time optimisation keeps its intermediate code in .gnu.lto_ sections, Clang's fat
# objects (Clang 17 on) in .llvm.lto: the linker compiles that into the program, with the
# program's flags, and drops whatever machine code the objects also hold (-ffat-lto-objects),
# which then says nothing of the program.
"$objdump" -h "$@" >"$work/sections" 2>&1 || abort "$objdump cannot read the sections of $*"
if grep -Eq '[ \t]\.(gnu\.lto_|llvm\.lto)' "$work/sections"; then
  abort "$* hold link-time optimisation's intermediate code, which the linker compiles into the program (and not any machine code they hold): audit the program they are linked into"
fi

# The files' instructions, one a line, in each reading of the code; those of the region compiled
# for SSE2 apart, where the build has one (own+sse2): the functions whose names, demangled, stand
# in a namespace sse2 (not those that only name one of them among their template's arguments).
: >"$work/instructions"
: >"$work/sse2"
# LLVM's objdump decodes only the instructions of the processor it is told, and shows the others
# as <unknown>: every extension the rules name, for the processors Clang builds for here.
llvm_options=
if "$objdump" --version 2>/dev/null | grep -q LLVM; then
  case $format in
    elf64-s390) llvm_options=--mcpu=z15 ;;
    elf64-sparc) llvm_options=--mattr=+vis,+vis2,+vis3 ;;
  esac
fi
for reading in '' $readings; do
  # shellcheck disable=SC2086 # a reading is one option, or none
  "$objdump" -d -C --no-show-raw-insn $llvm_options $reading "$@" >"$work/code" 2>&1 ||
    abort "$objdump cannot disassemble $*"
  # An instruction that objdump cannot decode is one that no rule sees.
  if [ -z "$reading" ] && grep -Eq ':[[:space:]]+(\(bad\)|<unknown>)[[:space:]]*$' "$work/code"; then
    abort "$objdump cannot decode every instruction of $*: $(grep -Ec \
      ':[[:space:]]+(\(bad\)|<unknown>)[[:space:]]*$' "$work/code") instructions that no rule sees"
  fi
  # An instruction's line is its address, a colon, blanks, then its mnemonic and operands (GNU
  # and LLVM objdump), here with single blanks and none after a comma; a function's, its address
  # and its name in angle brackets, then a colon.
  awk -v regions="$([ "$arithmetic" = own+sse2 ] && echo 1)" -v sse2="$work/sse2" '
    /^[0-9a-f]+ <.*>:$/ {
      name = $0; sub(/^[0-9a-f]+ </, "", name); gsub(/\(anonymous namespace\)/, "", name)
      sub(/[<(].*/, "", name)
      region = regions && name ~ /(^|::)sse2::/
      next
    }
    /^ *[0-9a-f]+:[ \t]/ {
      sub(/^ *[0-9a-f]+:[ \t]*/, ""); gsub(/[ \t]+/, " "); gsub(/, /, ","); sub(/ $/, "")
      if ($0 == "") next
      if (region) print >sse2
      else print
    }' "$work/code" >>"$work/instructions"
done
[ -s "$work/instructions" ] || [ -s "$work/sse2" ] || abort "$* hold no machine code"

# The routines the files call, and those linked into them; a file without symbols could hide the
# latter.
for file in "$@"; do
  "$nm" "$file" 2>/dev/null | awk 'NF > 1 { symbols = 1 } END { exit !symbols }' ||
    abort "$file has no symbols (stripped?): the routines linked into it cannot be seen"
done
"$nm" "$@" 2>/dev/null | awk 'NF > 1 { print $NF }' | sed 's/@.*//' | sort -u >"$work/symbols"

# found LABEL PATTERN FILE: the lines of FILE that PATTERN matches, each instruction's mnemonic
# with its count and a first instance, the ten most frequent listed under LABEL; false if none
# (or if PATTERN is empty).
found() {
  [ -n "$2" ] || return 1
  grep -E "$2" "$3" |
    awk '{ n[$1]++; if (!($1 in first)) first[$1] = $0 } END { for (m in n) print n[m], first[m] }' |
    sort -k1,1nr -k2 >"$work/found"
  [ -s "$work/found" ] || return 1
  sed -n "1,10s/^/  $1: /p" "$work/found"
  kinds=$(wc -l <"$work/found")
  [ "$kinds" -le 10 ] || echo "  $1: and $((kinds - 10)) more"
}

# check ARITHMETIC FILE WHAT: holds the instructions in FILE, those of WHAT, to ARITHMETIC's rules.
check() {
  if [ "$1" = processor ]; then
    grep -Eq "$evidence" "$2" ||
      fail "$3 hold none of the processor's double divisions and multiplications: not the processor's arithmetic"
    if found "fused multiply-add or reciprocal estimate" "$contracted" "$2"; then
      fail "$3 contract or estimate operations"
    fi
    if found "x87" "$x87" "$2"; then
      fail "$3 compute on x87"
    fi
    if found "other rounding operation or mode" "$other" "$2"; then
      fail "$3 round otherwise than binary64 addition, subtraction, multiplication and division to nearest, with IEEE 754's results"
    fi
  elif found "floating-point arithmetic" "$arithmetic_code" "$2"; then
    fail "$3 compute with the processor's floating-point arithmetic"
  fi
}

if found "runtime floating-point routine" "$routines" "$work/symbols"; then
  fail "$* call or hold the runtime library's floating-point routines"
fi
if [ "$arithmetic" = own+sse2 ]; then
  [ -s "$work/sse2" ] || fail "$* hold no region for SSE2: not a build that takes SSE2 at run time"
  check processor "$work/sse2" "the region for SSE2 of $*"
  check own "$work/instructions" "the rest of $*"
else
  check "$arithmetic" "$work/instructions" "$*"
fi
[ "$failures" -eq 0 ] &&
  echo "audit: $format, $arithmetic arithmetic: $(cat "$work/instructions" "$work/sse2" | wc -l) instructions, clean"
passed
