// The reference file, which the reference tool writes on the host with MPFR and the check built
// for each processor reads, and what it holds: for each input, its correctly rounded result
// through each of the six conversions; for each pair of operands, the correctly rounded result of
// each of the four operations, for the library's own arithmetic to be held against directly.
//
// Every word is a 64-bit bit pattern, little-endian whatever the processor: first the number of
// inputs and the number of pairs, then one record for each input (the input, then its results in
// the order of testconversions::conversions), then one for each pair (the operands, then their sum,
// difference, product and quotient). A check reads it a block of records at a time, so that it
// needs little memory: a microcontroller has a few megabytes.

#ifndef COMPUTATIONS_TESTS_CONFORMANCE_H
#define COMPUTATIONS_TESTS_CONFORMANCE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "conversions.h"

namespace conformance {

// The results of each input are in the order of testconversions::conversions.
using testconversions::conversions;

constexpr std::size_t inputRecord = 1 + conversions.size();
constexpr std::size_t pairRecord = 2 + 4;  // the operands, then the four operations' results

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

// Reads up to count words into words, which it resizes to what it read; false at the end of the
// file or on a read error, or where the file does not end on a whole word.
inline bool readWords(std::ifstream& in, std::size_t count, std::vector<std::uint64_t>& words) {
  std::vector<char> bytes(count * 8);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  if (in.bad() || got % 8 != 0) {
    words.clear();
    return false;
  }
  words.assign(got / 8, 0);
  for (std::size_t word = 0; word < words.size(); ++word) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      words[word] |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[8 * word + byte]))
                     << (8 * byte);
    }
  }
  return !words.empty();
}

}  // namespace conformance

#endif  // COMPUTATIONS_TESTS_CONFORMANCE_H
