// Empty: see debian-cross.cmake.
