# A Cortex-M4F microcontroller, whose FPU computes in single precision only: Arm's MPS2 AN386
# board, bare metal with newlib, built with Debian's arm-none-eabi-g++ and run under
# qemu-system-arm.
set(COMPUTATIONS_MPS2_OPTIONS -mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16)
set(COMPUTATIONS_MPS2_BOARD mps2-an386)
include(${CMAKE_CURRENT_LIST_DIR}/mps2/mps2.cmake)
