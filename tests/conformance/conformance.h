// What the library's results are checked on: the six conversions and a fixed set of over a
// million inputs, and the file in which the reference on the host hands the correctly rounded
// results to the check built for each processor.
//
// The inputs are made from bit patterns and exact integer arithmetic only, never from the
// floating-point operations under test, so that every processor builds the same set.

#ifndef COMPUTATIONS_TESTS_CONFORMANCE_H
#define COMPUTATIONS_TESTS_CONFORMANCE_H

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace conformance {

struct Conversion {
  const char* operation;
  bool flag;
};

// The order in which results are stored.
constexpr std::array<Conversion, 6> conversions = {{
    {"convTemp", true},
    {"convTemp", false},
    {"convDistance", true},
    {"convDistance", false},
    {"convAngle", true},
    {"convAngle", false},
}};

inline double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::uint64_t toBits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15U;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
  }

 private:
  std::uint64_t state_ = 20261222;
};

constexpr std::uint64_t signBit = 0x8000000000000000U;
constexpr std::uint64_t fractionMask = 0x000FFFFFFFFFFFFFU;

// A double of either sign with a random fraction and a biased exponent in [low, high].
inline double withExponent(Random& random, std::uint64_t low, std::uint64_t high) {
  const std::uint64_t r = random.next();
  const std::uint64_t exponent = low + (r >> 12U) % (high - low + 1);
  return fromBits((r & signBit) | (exponent << 52U) | (random.next() & fractionMask));
}

inline std::vector<double> inputs() {
  std::vector<double> values;
  values.reserve(1100000);
  const auto add = [&values](std::uint64_t bits) { values.push_back(fromBits(bits)); };

  // Zeros, infinities, NaNs (quiet, negative and signalling), the smallest and largest normal,
  // subnormal and finite values, each with both signs.
  for (const std::uint64_t bits : std::array<std::uint64_t, 8>{
           0x0000000000000000U, 0x7FF0000000000000U, 0x7FF8000000000000U, 0x7FF0000000000001U,
           0x0010000000000000U, 0x0000000000000001U, 0x000FFFFFFFFFFFFFU, 0x7FEFFFFFFFFFFFFFU}) {
    add(bits);
    add(bits | signBit);
  }

  // Integers and halves from -100000 to 100000: the everyday values, where an exact result is
  // most often expected.
  for (std::int64_t twice = -200000; twice <= 200000; ++twice) {
    values.push_back(static_cast<double>(twice) / 2);
  }

  Random random;
  // Everyday magnitudes, about 1e-6 to 1e4, with every fraction bit random.
  for (int i = 0; i < 200000; ++i) {
    values.push_back(withExponent(random, 1003, 1036));
  }
  // Any bit pattern at all.
  for (int i = 0; i < 300000; ++i) {
    add(random.next());
  }
  // Subnormal inputs.
  for (int i = 0; i < 50000; ++i) {
    add((random.next() & signBit) | (random.next() & fractionMask));
  }
  // The smallest normal inputs, whose products and quotients are subnormal.
  for (int i = 0; i < 50000; ++i) {
    values.push_back(withExponent(random, 1, 60));
  }
  // Around the largest value each product or quotient can take before it overflows: DBL_MAX
  // divided by 180, by pi, by 1.8 and by 1.60934, and 4000 neighbours on each side.
  for (const std::uint64_t edge : std::array<std::uint64_t, 4>{
           0x7F76C16C16C16C16U, 0x7FD45F306DC9C882U, 0x7FE1C71C71C71C71U, 0x7FE3E24913D12E9DU}) {
    for (std::uint64_t bits = edge - 4000; bits <= edge + 4000; ++bits) {
      add(bits);
      add(bits | signBit);
    }
  }
  return values;
}

// The reference file: the number of inputs, the inputs, then the correctly rounded results of
// each conversion in turn; every word a 64-bit bit pattern, little-endian, whatever the processor.
inline void writeWords(std::ofstream& out, const std::vector<std::uint64_t>& words) {
  std::vector<char> bytes;
  bytes.reserve(words.size() * 8);
  for (const std::uint64_t word : words) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      bytes.push_back(static_cast<char>((word >> (8 * byte)) & 0xFFU));
    }
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole file as words, or nothing if it cannot be read or is not made of whole words.
inline std::vector<std::uint64_t> readWords(std::ifstream& in) {
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  if (in.bad() || bytes.size() % 8 != 0) {
    return {};
  }
  std::vector<std::uint64_t> words(bytes.size() / 8);
  for (std::size_t word = 0; word < words.size(); ++word) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      words[word] |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[8 * word + byte]))
                     << (8 * byte);
    }
  }
  return words;
}

}  // namespace conformance

#endif  // COMPUTATIONS_TESTS_CONFORMANCE_H
