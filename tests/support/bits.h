// Doubles as the tests compare and show them: by their bit patterns, so that a result is right
// only if it is the very double expected, and any NaN stands for any NaN.

#ifndef COMPUTATIONS_TESTS_BITS_H
#define COMPUTATIONS_TESTS_BITS_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

namespace testbits {

inline std::uint64_t bits(double value) {
  std::uint64_t result = 0;
  std::memcpy(&result, &value, sizeof result);
  return result;
}

inline double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Told by the bits, whatever the flags that compile the test.
inline bool isNaN(std::uint64_t bits) {
  return (bits & 0x7FF0000000000000U) == 0x7FF0000000000000U && (bits & 0x000FFFFFFFFFFFFFU) != 0;
}

inline bool same(double actual, double expected) {
  return std::isnan(expected) ? std::isnan(actual) : bits(actual) == bits(expected);
}

// The value to 17 digits and its bit pattern, as in "-127.30000000000001 (0xC05FD33333333334)".
inline std::string describe(double value) {
  std::ostringstream text;
  text << std::setprecision(17) << value << " (0x" << std::hex << std::uppercase
       << std::setfill('0') << std::setw(16) << bits(value) << ")";
  return text.str();
}

}  // namespace testbits

#endif  // COMPUTATIONS_TESTS_BITS_H
