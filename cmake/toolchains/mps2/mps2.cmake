# Shared part of the toolchain files for Arm's MPS2 boards: bare metal, newlib with semihosting
# (rdimon), which gives a program its command line, standard streams, files and exit status
# through the emulator, and qemu-system-arm to run what is built, so that ctest runs the tests
# there too. The processor's options (COMPUTATIONS_MPS2_OPTIONS) and the start-up code go to
# every target by support.cmake, after project(), so that the user's CMAKE_CXX_FLAGS stay theirs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)  # for the C that GoogleTest's project enables
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
# Programs link only with the board's start-up code: the compiler's checks compile alone.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/support.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run ${COMPUTATIONS_MPS2_BOARD})
set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
include(${CMAKE_CURRENT_LIST_DIR}/../common/find-roots.cmake)
