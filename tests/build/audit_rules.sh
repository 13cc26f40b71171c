#!/bin/sh
# Holds the machine-code audit (audit.sh) to its rules, for one processor it reads: objects of a
# few instructions, assembled with that processor's binutils, each with one that the arithmetic
# they are held to forbids, must fail it under the rule that names that instruction, and the clean
# ones must pass. An audit that misses one (as it once missed AVX-512's estimates of doubles, and
# Alpha's rounding qualifiers) would pass every build that uses it. Exits with status 77
# (skipped) where the processor's binutils are missing. The group lto holds the audit's refusal
# of link-time optimisation's objects, compiled with CXX; unknown, its refusal of a processor it
# has no rules for.
# Usage: audit_rules.sh PROCESSOR | lto CXX OBJDUMP NM
set -u
group=$1
here=$(dirname "$0")
. "$here/../support/checks.sh"

# What the audit reports for each finding a case expects (a line of its report), or clean.
expectation() {
  case $1 in
    clean | clean-alone) echo clean ;;
    contracted) echo '  fused multiply-add or reciprocal estimate:' ;;
    x87) echo '  x87:' ;;
    other) echo '  other rounding operation or mode:' ;;
    routine) echo '  runtime floating-point routine:' ;;
    arithmetic) echo '  floating-point arithmetic:' ;;
    evidence) echo "hold none of the processor's double divisions and multiplications" ;;
    region) echo 'hold no region for SSE2' ;;
    lto) echo "link-time optimisation's intermediate code" ;;
    stripped) echo 'has no symbols' ;;
    format) echo 'no audit rules for the file format' ;;
    decode) echo 'cannot decode every instruction' ;;
    *) abort "unknown expectation: $1" ;;
  esac
}

# judge NAME EXPECTED OBJECT: audits OBJECT for the arithmetic of NAME's case, which must come to
# what EXPECTED says.
judge() {
  sh "$here/audit.sh" "$objdump" "$nm" "$arithmetic" "$3" >"$work/out" 2>&1
  status=$?
  expected=$(expectation "$2")
  if [ "$expected" = clean ]; then
    [ "$status" -eq 0 ] || { head -n 20 "$work/out"; fail "$1: the audit refuses clean code"; }
  elif [ "$status" -eq 0 ]; then
    fail "$1: the audit passes code that it must refuse"
  elif ! grep -qF "$expected" "$work/out"; then
    head -n 20 "$work/out"
    fail "$1: the audit fails, but not for what it should find ($expected)"
  fi
  # A failing check reports its first few cases, and stops.
  [ "$failures" -lt 5 ] || abort "and stops there"
}

# Link-time optimisation's objects, compiled from a division and a multiplication: the plain
# object is clean; with -flto, GCC's holds its intermediate code only, and with
# -ffat-lto-objects machine code besides, both to be refused; Clang's are LLVM bitcode (Clang
# before 17 has no fat objects, and warns that it ignores the option).
if [ "$group" = lto ]; then
  cxx=$2 objdump=$3 nm=$4 arithmetic=processor
  printf 'double f(double a, double b) { return a / b * b; }\n' >"$work/f.cpp"
  for flags in '-O2:clean' '-O2 -flto:lto' '-O2 -flto -ffat-lto-objects:lto'; do
    # shellcheck disable=SC2086 # the flags are a list of words
    "$cxx" ${flags%:*} -c "$work/f.cpp" -o "$work/f.o" 2>"$work/compiler" ||
      { cat "$work/compiler"; abort "$cxx ${flags%:*} cannot compile"; }
    judge "$cxx ${flags%:*}" "${flags#*:}" "$work/f.o"
  done
  [ "$failures" -eq 0 ] && echo "audit rules: lto: $cxx's objects, each as it must be"
  passed
  exit
fi

# Each processor: the binutils prefix of its tools and the Debian package that brings them, what
# assembles its objects, the lines before and after a case's code, and the double division and
# multiplication that every case held to the processor's arithmetic starts with, as every build
# of the library does. Instructions are separated by ';'.
tools=${group}-linux-gnu-
package=
head='.text;.globl f;f:'
tail=
case $group in
  x86_64 | aarch64 | alpha | hppa | m68k | riscv64 | s390x | sparc64) ;;
  i386) tools=i686-linux-gnu- ;;
  arm) tools=arm-linux-gnueabihf- ;;
  powerpc64) tools=powerpc64le-linux-gnu- ;;
  mips64r6) tools=mipsisa64r6-linux-gnuabi64- ;;
  wasm | unknown) tools=llvm- package=llvm ;;
esac
assembler=${tools}as
case $group in
  x86_64 | i386) evidence='divsd %xmm1,%xmm0;mulsd %xmm1,%xmm0' ;;
  aarch64)
    flags='-march=armv8.6-a+sve2+f64mm+fp16fml'
    evidence='fdiv d0,d0,d1;fmul d0,d0,d1'
    ;;
  arm)
    flags='-march=armv8.6-a+fp16fml -mfpu=neon-fp-armv8'
    head=".syntax unified;.arm;$head"
    evidence='vdiv.f64 d0,d1,d2;vmul.f64 d0,d1,d2'
    ;;
  powerpc64 | powerpc)
    # The 32-bit objects are SPE's too, but without the note that tells objdump so, as Clang
    # writes them.
    flags=-mpower10
    [ "$group" = powerpc ] && flags='-many -mspe'
    evidence='fdiv 1,1,2;fmul 1,1,2'
    ;;
  s390x)
    flags=-march=z15
    evidence='ddbr %f0,%f2;mdbr %f0,%f2'
    ;;
  riscv64)
    flags=-march=rv64gcv_zfh
    evidence='fdiv.d fa0,fa0,fa1;fmul.d fa0,fa0,fa1'
    ;;
  mips | mips64r6)
    flags='-mips64r2 -mabi=32 -mfp64 -mips3d'
    [ "$group" = mips64r6 ] && flags=-mmsa
    evidence='div.d $f0,$f2,$f4;mul.d $f0,$f2,$f4'
    ;;
  sparc64)
    flags=-Av9v
    evidence='fdivd %f0,%f2,%f4;fmuld %f0,%f2,%f4'
    ;;
  alpha)
    head=".arch ev6;$head"
    evidence='divt/su $f1,$f2,$f3;mult/su $f1,$f2,$f3'
    ;;
  hppa)
    head=".level 2.0;$head"
    evidence='fdiv,dbl %fr4,%fr5,%fr6;fmpy,dbl %fr4,%fr5,%fr6'
    ;;
  m68k)
    flags=-m68040
    evidence='fddivx %fp1,%fp0;fdmulx %fp1,%fp0'
    ;;
  wasm)
    # Assembled as the instructions alone, without the operands that WebAssembly's stack checks
    # would want.
    assembler='llvm-mc -triple=wasm32 -mattr=+simd128,+relaxed-simd --no-type-check -filetype=obj'
    head="$head;.functype f () -> ()"
    tail=end_function
    evidence='f64.div;f64.mul'
    ;;
  unknown)
    # A processor with double arithmetic (dfadd), that the audit has no rules for.
    assembler='llvm-mc -triple=hexagon -mcpu=hexagonv67 -filetype=obj'
    evidence=
    ;;
  *) abort "no cases for the processor $group" ;;
esac
: "${flags:=}" "${package:=binutils-$(echo "${tools%-}" | tr _ -)}"
objdump=${tools}objdump
nm=${tools}nm
need "${assembler%% *}" "$package"
need "$objdump" "$package"
need "$nm" "$package"

# The cases, a line each: the arithmetic the code is held to, what the audit must come to
# (expectation; with @archive, of the object in an archive), and the code: on the processor's
# arithmetic, after the evidence, except where the evidence is what is missing or the code is
# clean with its own (clean-alone). On own+sse2, the code of f is the baseline's, and a function
# of the namespace sse2 that follows it (computation::(anonymous)::sse2::temp) its SSE2 region.
case $group in
  x86_64)
    cat <<'EOF'
processor clean vaddsd %xmm1,%xmm0,%xmm0;vsubpd %ymm1,%ymm0,%ymm0;haddpd %xmm1,%xmm0;dppd $0x31,%xmm1,%xmm0;vxorpd %xmm1,%xmm1,%xmm1;vldmxcsr (%rdi);stmxcsr (%rdi);fwait
processor clean-alone vdivpd %ymm2,%ymm1,%ymm0;vmulpd %ymm2,%ymm1,%ymm0
processor contracted vfmadd231sd %xmm2,%xmm1,%xmm0
processor contracted vfnmsub132pd %ymm2,%ymm1,%ymm0
processor contracted vfmaddsd %xmm3,%xmm2,%xmm1,%xmm0
processor contracted vfmaddcph %zmm2,%zmm1,%zmm0
processor contracted vdpbf16ps %zmm2,%zmm1,%zmm0
processor contracted rcpss %xmm1,%xmm0
processor contracted vrcp14sd %xmm2,%xmm1,%xmm0
processor contracted vrsqrt14pd %zmm1,%zmm0
processor contracted vrcp28sd %xmm2,%xmm1,%xmm0
processor contracted vexp2pd %zmm1,%zmm0
processor contracted vrsqrtph %zmm1,%zmm0
processor x87 fldl (%rdi)
processor x87 fwait;fld1
processor other addss %xmm1,%xmm0
processor other vdivph %zmm2,%zmm1,%zmm0
processor other haddps %xmm1,%xmm0
processor other sqrtsd %xmm1,%xmm0
processor other roundsd $0,%xmm1,%xmm0
processor other vrndscalepd $0,%zmm1,%zmm0
processor other vscalefsd %xmm2,%xmm1,%xmm0
processor other cvtsd2ss %xmm1,%xmm0
processor other cvtsi2sd %rax,%xmm0
processor routine call __muldf3
processor routine call __unorddf2
processor routine call __powidf2
processor routine call __muldc3
processor routine call fma
processor routine .globl __divdf3;__divdf3:
processor evidence addsd %xmm1,%xmm0
processor lto .section .gnu.lto_.main.0,"e",@progbits;.byte 0
processor lto .section .llvm.lto,"e",@progbits;.byte 0
processor stripped
processor clean@archive
processor routine@archive call __muldf3
own clean imul %rsi,%rdi;mov %rdi,%rax;movq %rax,%xmm0;xorpd %xmm1,%xmm1;fldz;fstpl (%rsp)
own decode mov %rdi,%rax;.byte 0xd6
own arithmetic mulsd %xmm1,%xmm0
own arithmetic vscalefsd %xmm2,%xmm1,%xmm0
own arithmetic vfmadd213pd %ymm2,%ymm1,%ymm0
own arithmetic vrcp14sd %xmm2,%xmm1,%xmm0
own arithmetic haddpd %xmm1,%xmm0
own arithmetic addsubpd %xmm1,%xmm0
own arithmetic dppd $0x31,%xmm1,%xmm0
own arithmetic vhsubpd %ymm2,%ymm1,%ymm0
own arithmetic cvttsd2si %xmm0,%eax
own arithmetic vfixupimmsd $0,%xmm2,%xmm1,%xmm0
own arithmetic fmulp
own routine call __aeabi_dadd
EOF
    ;;
  i386)
    cat <<'EOF'
processor clean addpd %xmm1,%xmm0;fldl 4(%esp);fstpl 4(%esp);fldz;fxch %st(1);fstp %st(0)
processor x87 fmulp
processor x87 faddl (%esp)
processor x87 fstps (%esp)
processor x87 fistpl (%esp)
processor x87 fisttpll (%esp)
processor x87 fildll (%esp)
processor x87 fsqrt
processor x87 fcoml (%esp)
processor x87 fucomip %st(1),%st
processor x87 fbstp (%esp)
own clean fldl 4(%esp);fstpl (%esp);fldz;mov %eax,%edx;mull %ecx
own arithmetic fmulp
own arithmetic fstps (%esp)
own arithmetic fistpl (%esp)
own arithmetic mulsd %xmm1,%xmm0
own+sse2 clean fldl 4(%esp);mull %ecx;.globl _ZN11computation12_GLOBAL__N_14sse24tempEPKvdb;_ZN11computation12_GLOBAL__N_14sse24tempEPKvdb:;divsd %xmm1,%xmm0;mulsd %xmm1,%xmm0;movsd %xmm0,(%esp);fldl (%esp)
own+sse2 arithmetic mulsd %xmm1,%xmm0;.globl _ZN11computation12_GLOBAL__N_14sse24tempEPKvdb;_ZN11computation12_GLOBAL__N_14sse24tempEPKvdb:;divsd %xmm1,%xmm0;mulsd %xmm1,%xmm0
own+sse2 x87 mull %ecx;.globl _ZN11computation12_GLOBAL__N_14sse24tempEPKvdb;_ZN11computation12_GLOBAL__N_14sse24tempEPKvdb:;divsd %xmm1,%xmm0;mulsd %xmm1,%xmm0;fmulp
own+sse2 other mull %ecx;.globl _ZN11computation12_GLOBAL__N_14sse24tempEPKvdb;_ZN11computation12_GLOBAL__N_14sse24tempEPKvdb:;divsd %xmm1,%xmm0;mulsd %xmm1,%xmm0;sqrtsd %xmm1,%xmm0
own+sse2 evidence mull %ecx;.globl _ZN11computation12_GLOBAL__N_14sse24tempEPKvdb;_ZN11computation12_GLOBAL__N_14sse24tempEPKvdb:;addsd %xmm1,%xmm0
own+sse2 region divsd %xmm1,%xmm0;mulsd %xmm1,%xmm0
EOF
    ;;
  aarch64)
    cat <<'EOF'
processor clean fadd d0,d0,d1;fsub v0.2d,v0.2d,v1.2d;fmul z0.d,z0.d,z1.d;fdiv z0.d,p0/m,z0.d,z1.d;faddp d0,v1.2d;fneg d0,d1;fmov d0,x1;fmaxnm d0,d0,d1;mrs x0,fpcr;msr fpcr,x0
processor contracted fmadd d0,d1,d2,d3
processor contracted fnmsub d0,d1,d2,d3
processor contracted fmla v0.2d,v1.2d,v2.2d
processor contracted fmla z0.d,p0/m,z1.d,z2.d
processor contracted fmad z0.d,p0/m,z1.d,z2.d
processor contracted fmsb z0.d,p0/m,z1.d,z2.d
processor contracted fnmad z0.d,p0/m,z1.d,z2.d
processor contracted fnmsb z0.d,p0/m,z1.d,z2.d
processor contracted fnmla z0.d,p0/m,z1.d,z2.d
processor contracted fnmls z0.d,p0/m,z1.d,z2.d
processor contracted fmlal v0.4s,v1.4h,v2.4h
processor contracted fmlalb z0.s,z1.h,z2.h
processor contracted bfmlalb z0.s,z1.h,z2.h
processor contracted fcmla v0.2d,v1.2d,v2.2d,#90
processor contracted fmmla z0.d,z1.d,z2.d
processor contracted bfdot v0.4s,v1.8h,v2.8h
processor contracted ftmad z0.d,z0.d,z1.d,#0
processor contracted frecpe d0,d1
processor contracted frecps d0,d1,d2
processor contracted frsqrte d0,d1
processor contracted frsqrts d0,d1,d2
processor contracted frecpx d0,d1
processor contracted fexpa z0.d,z1.d
processor other fsqrt d0,d1
processor other fcvt s0,d1
processor other fcvtn v0.2s,v1.2d
processor other fcvtxn s0,d1
processor other fcvtx z0.s,p0/m,z1.d
processor other bfcvt h0,s1
processor other fcvtzs x0,d0
processor other scvtf d0,x0
processor other frintn d0,d1
processor other fmulx d0,d1,d2
processor other faddv d0,p0,z1.d
processor other fscale z0.d,p0/m,z0.d,z1.d
processor other fadd s0,s1,s2
processor other fmul v0.4s,v1.4s,v2.4s
processor other fdiv z0.s,p0/m,z0.s,z1.s
processor other fjcvtzs w0,d1
processor other ftsmul z0.d,z1.d,z2.d
processor routine bl __adddf3
own clean ldr x0,[x1];mul x0,x0,x2;fmov d0,x0;str x0,[x3]
own arithmetic fmul d0,d0,d1
own arithmetic fcmp d0,d1
own arithmetic fmad z0.d,p0/m,z1.d,z2.d
own arithmetic frecpe d0,d1
own arithmetic fcvt s0,d1
EOF
    ;;
  arm)
    cat <<'EOF'
processor clean vadd.f64 d0,d1,d2;vaddeq.f64 d0,d1,d2;vsub.f64 d0,d1,d2;vmov.f64 d0,d1;vneg.f64 d0,d1;vmaxnm.f64 d0,d1,d2;vldr d0,[r0];vmov r0,r1,d0;vmrs r0,fpscr
processor contracted vfma.f64 d0,d1,d2
processor contracted vfmaeq.f64 d0,d1,d2
processor contracted vfmsne.f64 d0,d1,d2
processor contracted vfnmage.f64 d0,d1,d2
processor contracted vfma.f32 q0,q1,q2
processor contracted vfmal.f16 d0,s1,s2
processor contracted vfmab.bf16 q0,q1,q2
processor contracted vcmla.f32 q0,q1,q2,#90
processor contracted vdot.bf16 d0,d1,d2
processor contracted vmmla.bf16 q0,q1,q2
processor contracted vrecpe.f32 q0,q1
processor contracted vrsqrts.f32 d0,d1,d2
processor other vsqrt.f64 d0,d1
processor other vsqrteq.f64 d0,d1
processor other vcvt.f32.f64 s0,d1
processor other vcvteq.f32.f64 s0,d1
processor other vcvtb.f16.f64 s0,d1
processor other vcvt.s32.f64 s0,d1
processor other vcvtr.s32.f64 s0,d1
processor other vcvt.f64.s32 d0,s1
processor other vcvta.s32.f64 s0,d1
processor other vrinta.f64 d0,d1
processor other vadd.f32 s0,s1,s2
processor other vmuleq.f32 s0,s1,s2
processor other vadd.f16 s0,s1,s2
processor routine bl __aeabi_dadd
processor routine bl __aeabi_cdcmple
processor routine bl __gnu_d2h_ieee
processor routine bl __aeabi_i2d
processor evidence vadd.f64 d0,d1,d2
own clean ldr r0,[r1];umull r0,r1,r2,r3;vmov d0,r0,r1;vldr d1,[r0];vstr d1,[r1]
own arithmetic vmul.f64 d0,d1,d2
own arithmetic vmuleq.f64 d0,d1,d2
own arithmetic vadd.f32 s0,s1,s2
own arithmetic vcmp.f32 s0,s1
own arithmetic vcvt.f32.f64 s0,d1
own arithmetic vfmaeq.f64 d0,d1,d2
own routine bl __aeabi_dadd
EOF
    ;;
  powerpc64)
    cat <<'EOF'
processor clean fadd 1,2,3;fsub 1,2,3;fmr 1,2;fneg 1,2;xsadddp 1,2,3;xvsubdp 1,2,3;xvmuldp 1,2,3;xxspltidp 1,1065353216;mffs 1;mtfsf 1,1
processor clean-alone xsdivdp 1,2,3;xsmuldp 1,2,3
processor clean-alone xvdivdp 1,2,3;xvmuldp 1,2,3
processor clean lxvd2x 0,0,3;stxvd2x 0,4,9;lxv 0,16(3);stxv 0,16(4);lxvx 0,3,9;stxvx 0,4,9;lfd 1,0(3);stfd 1,0(4);xssubdp 1,2,3;xvadddp 1,2,3
processor contracted fmadd 1,2,3,4
processor contracted fnmsubs 1,2,3,4
processor contracted xsmaddadp 1,2,3
processor contracted xvnmsubmdp 1,2,3
processor contracted xsmaddqp 2,3,4
processor contracted xvf64gerpp 0,8,40
processor contracted vmaddfp 1,2,3,4
processor contracted fre 1,2
processor contracted frsqrte. 1,2
processor contracted xsredp 1,2
processor contracted xvrsqrtesp 1,2
processor contracted vrefp 1,2
processor contracted vexptefp 1,2
processor other frsp 1,2
processor other xsrsp 1,2
processor other fadds 1,2,3
processor other fsqrt 1,2
processor other xssqrtdp 1,2
processor other xsaddsp 1,2,3
processor other xsaddqpo 2,3,4
processor other fctiwz 1,2
processor other fcfid 1,2
processor other xscvdpsp 1,2
processor other xsrdpiz 1,2
processor other frin 1,2
processor other vaddfp 1,2,3
processor other xsrqpi 0,2,3,0
processor other vrfin 1,2
processor other vctsxs 1,2,0
processor routine bl __gcc_qadd
processor routine bl __addkf3
own clean ld 3,0(4);mulld 3,3,5;mtvsrd 1,3;std 3,0(6);stfd 1,0(6)
own arithmetic fmul 1,2,3
own arithmetic xsmuldp 1,2,3
own arithmetic fcmpu 0,1,2
own arithmetic xscvdpsp 1,2
EOF
    ;;
  powerpc)
    cat <<'EOF'
processor clean fadd 1,2,3;fmr 1,2;lfd 1,0(3);stfd 1,0(4)
own clean lwz 3,0(4);mullw 3,3,5;evldd 3,0(4);evstdd 3,0(5);evmergehi 3,4,5;evmergelo 3,4,5
own arithmetic efdadd 3,4,5
own arithmetic efdmul 3,4,5
own arithmetic efddiv 3,4,5
own arithmetic efsadd 3,4,5
own arithmetic evfsmul 3,4,5
own arithmetic fmul 1,2,3
own routine bl __adddf3
EOF
    ;;
  s390x)
    cat <<'EOF'
processor clean adbr %f0,%f2;sdbr %f0,%f2;vfadb %v0,%v1,%v2;wfddb %v0,%v1,%v2;ld %f0,0(%r2);ldr %f0,%f2;lcdbr %f0,%f2;ldgr %f0,%r1;wfcdb %v0,%v1;lfpc 0(%r1)
processor clean-alone ddb %f0,0(%r1);mdb %f0,0(%r1)
processor clean-alone wfddb %v0,%v1,%v2;wfmdb %v0,%v1,%v2
processor clean-alone vfddb %v0,%v1,%v2;vfmdb %v0,%v1,%v2;vl %v0,0(%r2);vst %v0,16(%r3);wfadb %v0,%v1,%v2;wfsdb %v0,%v1,%v2;vfadb %v0,%v1,%v2;vfsdb %v0,%v1,%v2
processor clean-alone ddbr %f0,%f2;mdbr %f0,%f2;ld %f0,0(%r2);std %f0,8(%r3);adbr %f0,%f2;sdbr %f0,%f2
processor contracted madbr %f0,%f2,%f4
processor contracted msdb %f0,%f2,0(%r1)
processor contracted wfmadb %v0,%v1,%v2,%v3
processor contracted vfnmsdb %v0,%v1,%v2,%v3
processor contracted wfmaxb %v0,%v1,%v2,%v3
processor other ledbr %f0,%f2
processor other ledbra %f0,5,%f2,0
processor other wflrd %v0,%v2,0,0
processor other vflrd %v0,%v1,0,0
processor other ldxbr %f0,%f4
processor other aebr %f0,%f2
processor other axbr %f0,%f4
processor other wfasb %v0,%v1,%v2
processor other mxdbr %f0,%f2
processor other mdebr %f0,%f2
processor other sqdbr %f0,%f2
processor other fidbra %f0,5,%f2,0
processor other wfidb %v0,%v1,0,0
processor other cdgbr %f0,%r1
processor other cgdbr %r1,5,%f0
processor other wcdgb %v0,%v1,0,0
processor other adr %f0,%f2
processor other ddr %f0,%f2
processor other mdr %f0,%f2
processor other madr %f0,%f2,%f4
processor other ledr %f0,%f2
processor other meer %f0,%f2
processor other mayr %f0,%f2,%f4
processor other myr %f0,%f2,%f4
processor other hdr %f0,%f2
processor other thdr %f0,%f2
processor other tbdr %f0,0,%f2
processor other fidr %f0,%f2
processor other wfsqdb %v0,%v1
processor routine brasl %r14,__adddf3
own clean lg %r1,0(%r2);msgr %r1,%r3;ldgr %f0,%r1;stg %r1,0(%r4);std %f0,0(%r4)
own arithmetic mdbr %f0,%f2
own arithmetic wfmdb %v0,%v1,%v2
own arithmetic cdbr %f0,%f2
own arithmetic wflrd %v0,%v2,0,0
own arithmetic adr %f0,%f2
own arithmetic ldebr %f0,%f2
own arithmetic vflls %v0,%v1
EOF
    ;;
  riscv64)
    cat <<'EOF'
processor clean fadd.d fa0,fa0,fa1;fsub.d fa0,fa0,fa1,rne;fdiv.d fa0,fa0,fa1,dyn;fmv.d fa0,fa1;fneg.d fa0,fa1;fld fa0,0(a0);fmv.x.d a0,fa0;frrm a0;fsrm a0
processor contracted fmadd.d fa0,fa1,fa2,fa3
processor contracted fnmsub.d fa0,fa1,fa2,fa3
processor contracted vfmacc.vv v1,v2,v3
processor contracted vfwnmsac.vf v1,fa0,v3
processor contracted vfrec7.v v1,v2
processor contracted vfrsqrt7.v v1,v2
processor other fdiv.d fa0,fa0,fa1,rtz
processor other fmul.d fa0,fa0,fa1,rdn
processor other fadd.d fa0,fa0,fa1,rup
processor other fsub.d fa0,fa0,fa1,rmm
processor other fcvt.s.d fa0,fa1
processor other fcvt.w.d a0,fa0,rtz
processor other fcvt.d.l fa0,a0
processor other fadd.s fa0,fa0,fa1
processor other fmul.h fa0,fa0,fa1
processor other fsqrt.d fa0,fa1
processor other vfncvt.rod.f.f.w v1,v2
processor other vfredusum.vs v1,v2,v3
processor other vfsqrt.v v1,v2
processor routine call __divdf3
processor routine .globl __divdf3;__divdf3:
own clean ld a0,0(a1);mul a0,a0,a2;fmv.d.x fa0,a0;sd a0,0(a3);fsd fa0,0(a3)
own arithmetic fmul.d fa0,fa0,fa1
own arithmetic feq.d a0,fa0,fa1
own arithmetic fcvt.s.d fa0,fa1
own arithmetic fmadd.s fa0,fa1,fa2,fa3
own arithmetic vfadd.vv v1,v2,v3
EOF
    ;;
  mips)
    cat <<'EOF'
processor clean add.d $f0,$f2,$f4;sub.d $f0,$f2,$f4;mov.d $f0,$f2;neg.d $f0,$f2;ldc1 $f0,0($4);mtc1 $4,$f0;mthc1 $5,$f0;ctc1 $4,$31;cfc1 $4,$31
processor contracted madd.d $f0,$f2,$f4,$f6
processor contracted nmsub.d $f0,$f2,$f4,$f6
processor contracted madd.ps $f0,$f2,$f4,$f6
processor contracted recip.d $f0,$f2
processor contracted rsqrt.d $f0,$f2
processor contracted recip1.d $f0,$f2
processor contracted rsqrt2.d $f0,$f2,$f4
processor other cvt.s.d $f0,$f2
processor other add.s $f0,$f2,$f4
processor other sqrt.d $f0,$f2
processor other trunc.w.d $f0,$f2
processor other round.l.d $f0,$f2
processor other cvt.d.w $f0,$f2
processor routine jal __mips16_adddf3
processor routine jal __mips16_divdf3
processor routine jal __mips16_unorddf2
processor routine jal __unorddf2
own clean lw $4,0($5);multu $4,$6;mflo $4;mtc1 $4,$f0;mthc1 $5,$f0;sdc1 $f0,0($5)
own arithmetic mul.d $f0,$f2,$f4
own arithmetic c.eq.d $f0,$f2
own arithmetic cvt.s.d $f0,$f2
own arithmetic madd.d $f0,$f2,$f4,$f6
EOF
    ;;
  mips64r6)
    cat <<'EOF'
processor clean fadd.d $w0,$w1,$w2;fmul.d $w0,$w1,$w2;min.d $f0,$f2,$f4;class.d $f0,$f2;sel.d $f0,$f2,$f4;fill.d $w0,$2
processor contracted maddf.d $f0,$f2,$f4
processor contracted msubf.d $f0,$f2,$f4
processor contracted fmadd.d $w0,$w1,$w2
processor contracted frcp.d $w0,$w1
processor contracted frsqrt.d $w0,$w1
processor other rint.d $f0,$f2
processor other fexdo.w $w0,$w1,$w2
processor other fadd.w $w0,$w1,$w2
processor other fsqrt.d $w0,$w1
processor other ffint_s.d $w0,$w1
processor other ftint_s.d $w0,$w1
processor other fexp2.d $w0,$w1,$w2
processor other frint.d $w0,$w1
processor other ffql.d $w0,$w1
processor other ftq.w $w0,$w1,$w2
own clean ld $4,0($5);dmulu $4,$4,$6;dmtc1 $4,$f0;fill.d $w0,$4
own arithmetic fmul.d $w0,$w1,$w2
own arithmetic fceq.d $w0,$w1,$w2
own arithmetic cmp.eq.d $f0,$f2,$f4
own arithmetic maddf.d $f0,$f2,$f4
own arithmetic class.d $f0,$f2
EOF
    ;;
  sparc64)
    cat <<'EOF'
processor clean faddd %f0,%f2,%f4;fsubd %f0,%f2,%f4;fmovd %f0,%f2;fnegd %f0,%f2;fnaddd %f0,%f2,%f4;fnmuld %f0,%f2,%f4;ldd [%o0],%f0;std %f0,[%o1]
processor contracted fmaddd %f0,%f2,%f4,%f6
processor contracted fnmsubd %f0,%f2,%f4,%f6
processor other fdtos %f0,%f2
processor other fitod %f0,%f2
processor other fxtod %f0,%f2
processor other fdtox %f0,%f2
processor other fadds %f0,%f2,%f4
processor other faddq %f0,%f4,%f8
processor other fsqrtd %f0,%f2
processor other fsmuld %f0,%f2,%f4
processor other fdmulq %f0,%f2,%f4
processor other fhaddd %f0,%f2,%f4
processor other fnhaddd %f0,%f2,%f4
processor other fnadds %f0,%f2,%f4
processor other fnsmuld %f0,%f2,%f4
processor routine call _Qp_add;nop
processor routine call __divdf3;nop
own clean ldx [%o0],%o1;mulx %o1,%o2,%o1;stx %o1,[%o3];ldd [%o3],%f0
own arithmetic fmuld %f0,%f2,%f4
own arithmetic fcmpd %fcc0,%f0,%f2
own arithmetic fnaddd %f0,%f2,%f4
own arithmetic fdtos %f0,%f2
own arithmetic fmaddd %f0,%f2,%f4,%f6
EOF
    ;;
  alpha)
    cat <<'EOF'
processor clean addt/su $f1,$f2,$f3;subt/sui $f1,$f2,$f3;divt/sui $f1,$f2,$f3;mult/sui $f1,$f2,$f3;cvtst/s $f1,$f2;cmpteq/su $f1,$f2,$f3;cpysn $f1,$f1,$f2;ldt $f1,0($16);stt $f1,0($17);trapb;mf_fpcr $f0;mt_fpcr $f0
processor other divt/suc $f1,$f2,$f3
processor other divt/c $f1,$f2,$f3
processor other mult/m $f1,$f2,$f3
processor other addt/d $f1,$f2,$f3
processor other subt/sud $f1,$f2,$f3
processor other divt/suim $f1,$f2,$f3
processor other divt $f1,$f2,$f3
processor other divt/u $f1,$f2,$f3
processor other mult/um $f1,$f2,$f3
processor other cmpteq $f1,$f2,$f3
processor other cvtst $f1,$f2
processor other cvtts/su $f1,$f2
processor other adds/su $f1,$f2,$f3
processor other sqrtt/su $f1,$f2
processor other cvtqt/sui $f1,$f2
processor other cvttq/svc $f1,$f2
processor other divg $f1,$f2,$f3
processor other cvtgq $f1,$f2
processor other cmpgeq $f1,$f2,$f3
processor routine bsr $26,__divdf3
own clean ldq $1,0($16);mulq $1,$2,$1;stq $1,0($17);ldt $f0,0($17)
own arithmetic mult/su $f1,$f2,$f3
own arithmetic divt/sui $f1,$f2,$f3
own arithmetic cmpteq/su $f1,$f2,$f3
own arithmetic cvtst/s $f1,$f2
own arithmetic addg $f1,$f2,$f3
EOF
    ;;
  hppa)
    cat <<'EOF'
processor clean fadd,dbl %fr4,%fr5,%fr6;fsub,dbl %fr4,%fr5,%fr6;fcpy,dbl %fr4,%fr5;fabs,dbl %fr4,%fr5;fldd 0(%r26),%fr4;fstd %fr4,0(%r25);xmpyu %fr4L,%fr5L,%fr6
processor contracted fmpyfadd,dbl %fr4,%fr5,%fr6,%fr7
processor contracted fmpynfadd,dbl %fr4,%fr5,%fr6,%fr7
processor other fcnv,dbl,sgl %fr4,%fr5
processor other fcnv,t,dbl,w %fr4,%fr5L
processor other fcnv,w,dbl %fr4L,%fr5
processor other fadd,sgl %fr4L,%fr5L,%fr6L
processor other fadd,quad %fr4,%fr6,%fr8
processor other fsqrt,dbl %fr4,%fr5
processor other frnd,dbl %fr4,%fr5
processor other fmpyadd,sgl %fr16,%fr17,%fr18,%fr19,%fr20
processor routine b,l __divdf3,%r2;nop
own clean ldw 0(%r26),%r28;ldw 4(%r26),%r29;add %r28,%r29,%r28;fldd 0(%r26),%fr4;fcpy,dbl %fr4,%fr5
own arithmetic fmpy,dbl %fr4,%fr5,%fr6
own arithmetic fcmp,dbl,= %fr4,%fr5
own arithmetic fcnv,dbl,sgl %fr4,%fr5
own arithmetic fmpyfadd,dbl %fr4,%fr5,%fr6,%fr7
EOF
    ;;
  m68k)
    cat <<'EOF'
processor clean fdaddx %fp1,%fp0;fdsubx %fp1,%fp0;fmoved %a0@,%fp0;fmoved %fp0,%a0@;fdmovex %fp1,%fp0;fmovecrx #15,%fp0;fnegx %fp0;fmovel %fpcr,%d0
processor other fdivx %fp1,%fp0
processor other fmulx %fp1,%fp0
processor other faddd %a0@,%fp0
processor other fsmulx %fp1,%fp0
processor other fsglmulx %fp1,%fp0
processor other fsqrtx %fp1,%fp0
processor other fdsqrtx %fp1,%fp0
processor other fintrzx %fp1,%fp0
processor other fsincosx %fp1,%fp2:%fp0
processor other fetoxm1x %fp1,%fp0
processor other fsmovex %fp1,%fp0
processor other fmoves %fp0,%a0@
processor other fmovel %fp0,%d0
processor routine jsr __adddf3
own clean movel %a0@,%d0;mulul %d1,%d0;fmoved %a0@,%fp0;fdmoved %a0@,%fp0;fmovecrx #15,%fp0;fmovel %fpcr,%d0
own arithmetic fdmulx %fp1,%fp0
own arithmetic fmulx %fp1,%fp0
own arithmetic fcmpx %fp1,%fp0
own arithmetic fabsx %fp1,%fp0
own arithmetic fmoves %fp0,%a0@
own arithmetic fmovel %d0,%fp0
EOF
    ;;
  wasm)
    cat <<'EOF'
processor clean f64.add;f64.sub;f64x2.add;f64.abs;f64.load 0;f64.store 0;f64.const 1.0;local.get 0
processor contracted f64x2.fma
processor contracted f64x2.fms
processor contracted f32x4.fma
processor contracted f64x2.relaxed_min
processor other f32.add
processor other f64.sqrt
processor other f64.nearest
processor other f32.demote_f64
processor other f64.convert_i64_s
processor other i64.trunc_f64_s
processor other f64x2.promote_low_f32x4
processor routine .functype __adddf3 () -> ();call __adddf3
own clean i64.const 1;i64.mul;f64.reinterpret_i64;i64.reinterpret_f64
own arithmetic f64.mul
own arithmetic f64.eq
own arithmetic f64x2.fma
own arithmetic f32.add
EOF
    ;;
  unknown)
    echo 'processor format r1:0 = dfadd(r1:0,r3:2)'
    ;;
esac >"$work/cases"

line=0
while read -r arithmetic expected code; do
  line=$((line + 1))
  name="$group, case $line ($arithmetic, $expected: ${code:-evidence only})"
  archive=${expected#*@}
  expected=${expected%@archive}
  if [ "$arithmetic" = processor ] && [ "$expected" != evidence ] && [ "$expected" != clean-alone ]; then
    code="$evidence${code:+;$code}"
  fi
  printf '%s\n' "$head;$code;$tail" | tr ';' '\n' >"$work/case.s"
  # shellcheck disable=SC2086 # the command and its flags are a list of words
  $assembler $flags "$work/case.s" -o "$work/case.o" >"$work/assembler" 2>&1 ||
    { cat "$work/assembler"; abort "$name: $assembler cannot assemble it"; }
  if [ "$expected" = stripped ]; then
    "${tools}strip" "$work/case.o" || abort "$name: ${tools}strip cannot strip it"
  fi
  if [ "$archive" = archive ]; then
    rm -f "$work/case.a"
    "${tools}ar" rc "$work/case.a" "$work/case.o" || abort "$name: ${tools}ar cannot archive it"
    judge "$name" "$expected" "$work/case.a"
  else
    judge "$name" "$expected" "$work/case.o"
  fi
done <"$work/cases"
[ "$line" -gt 0 ] || abort "no cases for $group"
[ "$failures" -eq 0 ] && echo "audit rules: $group: $line cases, each as it must be"
passed
