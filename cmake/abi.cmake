# What each library exports, and nothing more: its class's three operations, by their link names.
# std::size_t is mangled as the type it is on the target, which the compiler is asked: unsigned
# long on most 64-bit targets and on WebAssembly, unsigned int on most 32-bit ones, unsigned long
# long on 64-bit Windows. The symbol checks, the shared libraries' export lists and the Debian
# symbols file take them from here.
include(CheckCXXSourceCompiles)
block(PROPAGATE size_t_code)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_REQUIRED_QUIET ON)
  foreach(type_code IN ITEMS "unsigned int:j" "unsigned long:m" "unsigned long long:y")
    string(REPLACE ":" ";" type_code "${type_code}")
    list(GET type_code 0 type)
    list(GET type_code 1 code)
    string(REPLACE " " "_" name "COMPUTATIONS_SIZE_T_IS_${type}")
    check_cxx_source_compiles("
#include <cstddef>
template <typename A, typename B> struct Same { static const bool value = false; };
template <typename A> struct Same<A, A> { static const bool value = true; };
static_assert(Same<std::size_t, ${type}>::value, \"no\");
int main() { return 0; }
" ${name})
    if(${name})
      set(size_t_code ${code})
      break()
    endif()
  endforeach()
  if(NOT DEFINED size_t_code)
    message(FATAL_ERROR "computations: std::size_t is none of unsigned int, long and long long")
  endif()
endblock()
set(COMPUTATIONS_EXPORTS_computations
  _ZN11computation12Computations8convTempEdb
  _ZN11computation12Computations12convDistanceEdb
  _ZN11computation12Computations9convAngleEdb)
set(COMPUTATIONS_EXPORTS_computations_bulk
  _ZN11computation16BulkComputations8convTempEPKdPd${size_t_code}b
  _ZN11computation16BulkComputations12convDistanceEPKdPd${size_t_code}b
  _ZN11computation16BulkComputations9convAngleEPKdPd${size_t_code}b)
unset(size_t_code)
