# What each library exports, and nothing more: its class's three operations, by their link names.
# std::size_t is mangled as the unsigned long it is on the 64-bit targets, as the unsigned int it
# is on the 32-bit ones. The symbol checks and the Debian symbols file take them from here.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(size_t_code j)
else()
  set(size_t_code m)
endif()
set(COMPUTATIONS_EXPORTS_computations
  _ZN11computation12Computations8convTempEdb
  _ZN11computation12Computations12convDistanceEdb
  _ZN11computation12Computations9convAngleEdb)
set(COMPUTATIONS_EXPORTS_computations_bulk
  _ZN11computation16BulkComputations8convTempEPKdPd${size_t_code}b
  _ZN11computation16BulkComputations12convDistanceEPKdPd${size_t_code}b
  _ZN11computation16BulkComputations9convAngleEPKdPd${size_t_code}b)
unset(size_t_code)
