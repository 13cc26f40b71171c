#!/bin/sh
# Holds the machine-code audit (audit.sh) to its rules on x86-64: objects assembled from a few
# instructions, each with one that the arithmetic they are held to forbids, must fail it under the
# rule that names that instruction, and the clean ones must pass. An audit that misses one (as it
# once missed AVX-512's estimates of doubles) would pass every build that uses it.
# Usage: audit_rules.sh CXX OBJDUMP NM
set -u
cxx=$1
objdump=$2
nm=$3
here=$(dirname "$0")
. "$here/../support/checks.sh"

# The processor's arithmetic shows its double division and multiplication, as every build of the
# library does; each case adds what it tries to them.
evidence='divsd %xmm1, %xmm0
mulsd %xmm1, %xmm0'

# case_ NAME ARITHMETIC EXPECTED INSTRUCTIONS: EXPECTED is "clean", or a line of the audit's report
# on what it must find (each finding is listed under its label).
case_() {
  name=$1 arithmetic=$2 expected=$3 code=$4
  printf '.text\n.globl f\nf:\n%s\nret\n' "$code" >"$work/$name.s"
  "$cxx" -c -x assembler "$work/$name.s" -o "$work/$name.o" || abort "$cxx cannot assemble $name"
  sh "$here/audit.sh" "$objdump" "$nm" "$arithmetic" "$work/$name.o" >"$work/$name.out" 2>&1
  status=$?
  if [ "$expected" = clean ]; then
    [ "$status" -eq 0 ] || { cat "$work/$name.out"; fail "$name: the audit refuses clean code"; }
  elif [ "$status" -eq 0 ]; then
    fail "$name: the audit passes code with a forbidden instruction"
  elif ! grep -qF "$expected" "$work/$name.out"; then
    cat "$work/$name.out"
    fail "$name: the audit fails, but not for what it should find ($expected)"
  fi
}

estimate='  fused multiply-add or reciprocal estimate:'
case_ processor_clean processor clean "$evidence
vaddsd %xmm1, %xmm0, %xmm0
vsubpd %ymm1, %ymm0, %ymm0"
case_ processor_fma processor "$estimate" "$evidence
vfmadd231sd %xmm2, %xmm1, %xmm0"
case_ processor_fnmsub_packed processor "$estimate" "$evidence
vfnmsub132pd %ymm2, %ymm1, %ymm0"
case_ processor_rcpss processor "$estimate" "$evidence
rcpss %xmm1, %xmm0"
case_ processor_rcp14sd processor "$estimate" "$evidence
vrcp14sd %xmm2, %xmm1, %xmm0"
case_ processor_rsqrt14pd processor "$estimate" "$evidence
vrsqrt14pd %zmm1, %zmm0"
case_ processor_x87 processor '  x87:' "$evidence
fldl (%rdi)"
case_ processor_runtime processor '  runtime floating-point routine:' "$evidence
call __muldf3"
case_ processor_without_evidence processor "hold none of the processor's double divisions" 'addsd %xmm1, %xmm0'
case_ own_clean own clean 'imul %rsi, %rdi
mov %rdi, %rax
movq %rax, %xmm0'
case_ own_mulsd own '  floating-point arithmetic:' 'mulsd %xmm1, %xmm0'
case_ own_scalefsd own '  floating-point arithmetic:' 'vscalefsd %xmm2, %xmm1, %xmm0'
case_ own_fma own '  floating-point arithmetic:' 'vfmadd213pd %ymm2, %ymm1, %ymm0'
case_ own_rcp14sd own '  floating-point arithmetic:' 'vrcp14sd %xmm2, %xmm1, %xmm0'
case_ own_runtime own '  runtime floating-point routine:' 'call __aeabi_dadd'
passed
