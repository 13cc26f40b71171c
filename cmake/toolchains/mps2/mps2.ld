/* Memory of the MPS2 boards as qemu-system-arm models them: 4 MiB of SSRAM at 0, from which the
 * processor reads its vector table, for the code, and 16 MiB of PSRAM for the data, the heap and
 * the stack. qemu loads each section where it is to run, so nothing is copied at start-up. */
MEMORY {
  CODE (rx) : ORIGIN = 0x00000000, LENGTH = 4M
  RAM (rwx) : ORIGIN = 0x21000000, LENGTH = 16M
}

EXTERN(computations_mps2_vectors)
ENTRY(computations_mps2_reset)

SECTIONS {
  .text : {
    KEEP(*(.vectors))
    *(.text*)
    *(.rodata*)
    KEEP(*(.init))
    KEEP(*(.fini))
    . = ALIGN(4);
  } > CODE
  .ARM.extab : { *(.ARM.extab*) } > CODE
  .ARM.exidx : {
    __exidx_start = .;
    *(.ARM.exidx*)
    __exidx_end = .;
  } > CODE
  .preinit_array : {
    PROVIDE_HIDDEN(__preinit_array_start = .);
    KEEP(*(.preinit_array))
    PROVIDE_HIDDEN(__preinit_array_end = .);
  } > CODE
  .init_array : {
    PROVIDE_HIDDEN(__init_array_start = .);
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array))
    PROVIDE_HIDDEN(__init_array_end = .);
  } > CODE
  .fini_array : {
    PROVIDE_HIDDEN(__fini_array_start = .);
    KEEP(*(SORT(.fini_array.*)))
    KEEP(*(.fini_array))
    PROVIDE_HIDDEN(__fini_array_end = .);
  } > CODE
  .data : {
    *(.data*)
    . = ALIGN(8);
  } > RAM
  .bss (NOLOAD) : {
    __bss_start__ = .;
    *(.bss*)
    *(COMMON)
    . = ALIGN(8);
    __bss_end__ = .;
  } > RAM
  /* The heap starts here; newlib's start-up puts the stack at the top of RAM. */
  end = .;
  __end__ = .;
  computations_mps2_stack_top = ORIGIN(RAM) + LENGTH(RAM);
}
