# A Cortex-M0 microcontroller (ARMv6-M: Thumb-1 code, no FPU, no long multiplication with
# accumulate), bare metal with newlib, built with Debian's arm-none-eabi-g++. qemu-system-arm
# models no MPS2 board with an M0, and its one M0 board (micro:bit) has 16 KiB of RAM: the code
# runs on the MPS2 AN385 board's Cortex-M3, which executes every ARMv6-M instruction as an M0
# does.
set(COMPUTATIONS_MPS2_OPTIONS -mcpu=cortex-m0 -mthumb)
set(COMPUTATIONS_MPS2_BOARD mps2-an385)
include(${CMAKE_CURRENT_LIST_DIR}/mps2/mps2.cmake)
