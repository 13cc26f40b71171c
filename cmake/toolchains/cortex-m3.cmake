# A Cortex-M3 microcontroller, which has no FPU: Arm's MPS2 AN385 board, bare metal with newlib,
# built with Debian's arm-none-eabi-g++ and run under qemu-system-arm.
set(COMPUTATIONS_MPS2_OPTIONS -mcpu=cortex-m3 -mthumb)
set(COMPUTATIONS_MPS2_BOARD mps2-an385)
include(${CMAKE_CURRENT_LIST_DIR}/mps2/mps2.cmake)
