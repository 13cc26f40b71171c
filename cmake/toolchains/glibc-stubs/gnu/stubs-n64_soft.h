// Empty: see ../../linux/linux.cmake.
