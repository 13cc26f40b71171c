// A proof, for every divisor, of the bounds the library's own division relies on (binary64.h):
// - the reciprocal v = reciprocal::approximation(d) of every d in [2^63, 2^64), among them every
//   significand of every format set in 64 bits as the division sets it, is never above and at most
//   17 units below 2^126 / d: v * d <= 2^126 and floor(2^126 / d) - v <= 17, so also v < 2^63, and
//   quotientOf's quotient is at most one unit low, and 17 is the least such bound;
// - multiplyWide's partial products and carry, for a below 2^54 and b below 2^63, fit in 64 bits.
// The first by every top 32-bit word of d, the low word's effect bounded exactly (proveTopWord
// says how); the rest from extremes, at compile time. Integers only, no floating point.
// Usage: binary64_reciprocal_proof [--threads N] [K/N]   (default a thread per processor it may
//        use, and 0/1; K/N proves only the divisors whose top words h have h mod N = K; exits 1
//        after the first few top words it cannot prove)

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "binary64.h"

#if !defined(__SIZEOF_INT128__)
#error "the proof computes with unsigned __int128"
#endif

namespace {

namespace binary64 = computation::binary64;
namespace reciprocal = binary64::reciprocal;

__extension__ using Unsigned128 = unsigned __int128;

constexpr std::uint64_t one = 1;
constexpr Unsigned128 twoTo64 = Unsigned128{1} << 64U;
constexpr Unsigned128 twoTo126 = Unsigned128{1} << 126U;
constexpr std::uint64_t bound = 17;  // units below floor(2^126 / d)
constexpr int shown = 5;             // top words reported before the proof stops

// The divisors proven: every d in [2^63, 2^64), so every top word h = floor(d / 2^32) in
// [2^31, 2^32). The top words the workers go through, in chunks, are held to that whole range
// here, and how many of them a run must prove is counted from the range itself.
constexpr Unsigned128 leastDivisor = Unsigned128{1} << 63U;
constexpr Unsigned128 divisorsEnd = twoTo64;
constexpr std::uint64_t firstTopWord = one << 31U;
constexpr std::uint64_t topWords = one << 31U;
constexpr std::uint64_t chunk = one << 16U;
static_assert(Unsigned128{firstTopWord} << 32U == leastDivisor &&
                  Unsigned128{firstTopWord + topWords} << 32U == divisorsEnd,
              "the top words gone through must be those of every divisor in [2^63, 2^64)");
static_assert(topWords % chunk == 0, "the chunks must cover the top words exactly");

// What quotientOf needs of the bound: from a reciprocal less than bound + 1 units below 2^126 / d,
// a dividend below 2^(fraction + 2) gets a product less than (bound + 1) 2^(fraction + 2) short,
// less than one unit of the quotient, 2^(63 - extraBits): the quotient is at most one unit low,
// and its correction takes one step at most.
static_assert(((bound + 1) << (binary64::Double::fraction + 2)) <=
                  (one << (63 - binary64::extraBits)),
              "a reciprocal this far below could leave the quotient two units low");

// multiplyWide(a, b), for a below 2^(fraction + 2) (a significand, or one doubled) and b below
// 2^63 (a significand, or a reciprocal: below 2^63 by the proof below): its middle sum, aLow *
// bHigh + aHigh * bLow + (aLow * bLow) / 2^32 rounded down, is a sum of terms each non-decreasing
// in every 32-bit half, and the bounds on a and b bound the halves each on its own, all four at
// their largest together at a = 2^54 - 1, b = 2^63 - 1. So the sum there is its largest: below
// 2^64, no carry is lost, and multiplyWide's (middle / 2^32, middle mod 2^32) is exact.
constexpr Unsigned128 aLargest = (Unsigned128{1} << (binary64::Double::fraction + 2)) - 1;
constexpr Unsigned128 bLargest = (Unsigned128{1} << 63U) - 1;
constexpr Unsigned128 halfMask = 0xFFFFFFFFU;
constexpr Unsigned128 middleLargest = (aLargest & halfMask) * (bLargest >> 32U) +
                                      (aLargest >> 32U) * (bLargest & halfMask) +
                                      (((aLargest & halfMask) * (bLargest & halfMask)) >> 32U);
static_assert(middleLargest < twoTo64, "multiplyWide would lose the carry of its middle sum");
static_assert(middleLargest < (Unsigned128{1} << 63U) + (Unsigned128{1} << 54U),
              "multiplyWide's comment states a smaller bound than holds");

std::string hex(Unsigned128 value) {
  std::ostringstream text;
  text << "0x" << std::hex;
  if ((value >> 64U) != 0) {
    text << static_cast<std::uint64_t>(value >> 64U) << std::setw(16) << std::setfill('0');
  }
  text << static_cast<std::uint64_t>(value);
  return text.str();
}

// numerator / denominator, below 2^64, in ten-thousandths rounded up; and as a number.
std::uint64_t roundedUp(Unsigned128 numerator, Unsigned128 denominator) {
  return static_cast<std::uint64_t>((numerator * 10000 + denominator - 1) / denominator);
}
std::string units(std::uint64_t tenThousandths) {
  std::ostringstream text;
  text << tenThousandths / 10000 << '.' << std::setw(4) << std::setfill('0')
       << tenThousandths % 10000;
  return text.str();
}

// What reciprocal::approximation gives for d, held to the bound: a counterexample's own words.
std::string describeDivisor(std::uint64_t d) {
  const std::uint64_t v = reciprocal::approximation(d);
  const Unsigned128 exact = twoTo126 / d;
  std::ostringstream text;
  text << "d = " << hex(d) << ": v = " << hex(v) << ", ";
  if (v > exact) {
    text << "ABOVE 2^126 / d";
  } else {
    text << static_cast<std::uint64_t>(exact - v) << " units below floor(2^126 / d)"
         << (exact - v > bound ? " (MORE THAN THE BOUND)" : "");
  }
  return text.str();
}

// The last step of reciprocal::approximation for d = 2^32 h + low, from u = firstSteps(h), as the
// proof below reasons about it: from c, L u / 2^32 rounded up.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the top word, its u, then c, as the step
std::uint64_t lastStepFrom(std::uint64_t h, std::uint64_t u, std::uint64_t c) {
  const std::uint64_t a = (one << 63U) - h * u;
  const std::uint64_t e = (a - c) >> 2U;
  return (u << 31U) + static_cast<std::uint64_t>((Unsigned128{u} * e) >> 30U);
}
std::uint64_t lastStep(std::uint64_t h, std::uint64_t u, std::uint64_t low) {
  return lastStepFrom(h, u, (low * u + 0xFFFFFFFFU) >> 32U);
}

// The low words L at which check (c) holds lastStep to the code, the same for every top word;
// between them every bit of a low word is set in one. Each is there for a way the code's last
// step could part from lastStep that it alone of them shows, and main holds it to showing it
// (slips): so none can be dropped unnoticed.
constexpr std::array lowWords = {
    std::uint64_t{0},            // L u / 2^32 is whole, and must not be rounded up
    std::uint64_t{0x7FF},        // the bits below a significand's, which it never has, count
    std::uint64_t{0xFFFFF800U},  // the largest low word of a significand: its top bit counts
};
static_assert(
    [] {
      std::uint64_t set = 0;
      for (const std::uint64_t low : lowWords) {
        set |= low;
      }
      return set;
    }() == 0xFFFFFFFFU,
    "a bit of the low word is set in none of the low words");

using Step = std::uint64_t (*)(std::uint64_t h, std::uint64_t u, std::uint64_t low);

// The first of lowWords at which step differs from reciprocal::approximation for top word h, as
// an index; lowWords.size() where it differs at none.
std::size_t differsAt(Step step, std::uint64_t h, std::uint64_t u) {
  for (std::size_t i = 0; i < lowWords.size(); ++i) {
    const std::uint64_t low = lowWords.at(i);
    if (step(h, u, low) != reciprocal::approximation((h << 32U) | low)) {
      return i;
    }
  }
  return lowWords.size();
}

// Last steps that are the code's slipped, each of which check (c) must tell from the code.
struct Slip {
  const char* what;
  Step step;
};
// NOLINTBEGIN(bugprone-easily-swappable-parameters): each a Step, of h, u and the low word
const std::array slips = {
    Slip{"rounds L u / 2^32 up where it is whole",
         [](std::uint64_t h, std::uint64_t u, std::uint64_t low) {
           return lastStepFrom(h, u, ((low * u) >> 32U) + 1);
         }},
    Slip{"drops the bits of L below a significand's",
         [](std::uint64_t h, std::uint64_t u, std::uint64_t low) {
           return lastStep(h, u, low & ~std::uint64_t{0x7FF});
         }},
    Slip{"drops the top bit of L, which a significand's may have",
         [](std::uint64_t h, std::uint64_t u, std::uint64_t low) {
           return lastStep(h, u, low & 0x7FFFFFFFU);
         }},
};
// NOLINTEND(bugprone-easily-swappable-parameters)

// Whether check (c) tells each slip from the code on the first top words; says which it does not.
bool checkSeesEverySlip() {
  constexpr std::uint64_t tried = 1024;
  bool all = true;
  for (const Slip& slip : slips) {
    bool seen = false;
    for (std::uint64_t h = firstTopWord; h < firstTopWord + tried && !seen; ++h) {
      seen = differsAt(slip.step, h, reciprocal::firstSteps(h)) != lowWords.size();
    }
    if (!seen) {
      std::cout << "FAILED: at its low words, check (c) does not tell the code from a last step "
                   "that "
                << slip.what << ", on the first " << tried << " top words\n";
      all = false;
    }
  }
  return all;
}

struct Tally {
  std::uint64_t proven = 0;
  std::uint64_t needAll = 0;  // top words whose bound exceeds bound units, less than bound + 1
  // The largest bound, in ten-thousandths of a unit rounded up, and its parts: the Newton step's
  // A^2 / (h 2^32), the roundings' u.
  std::uint64_t worst = 0;
  std::uint64_t worstTopWord = 0;
  std::uint64_t newtonA = 0;
  std::uint64_t newtonTopWord = 1;
  std::uint64_t largestU = 0;
};

struct Shared {
  std::atomic<std::uint64_t> nextChunk{0};
  std::atomic<int> failures{0};
  std::mutex output;
};

// Reports a top word the proof fails on, with what reciprocal::approximation gives at both ends of
// its divisors, the first few times.
void fail(Shared& shared, std::uint64_t h, std::uint64_t u, const std::string& why) {
  if (shared.failures++ >= shown) {
    return;
  }
  const std::lock_guard<std::mutex> lock(shared.output);
  std::cout << "FAILED: top word " << hex(h) << " (u = " << hex(u) << "): " << why << "\n  "
            << describeDivisor(h << 32U) << "\n  " << describeDivisor((h << 32U) | 0xFFFFF800U)
            << '\n';
}

// The proof for the divisors d = 2^32 h + L, every low word L in [0, 2^32) at once. u =
// firstSteps(h) is the library's own; L enters only the last step, which with A = 2^63 - h u, c =
// ceil(L u / 2^32) and e = floor((A - c) / 4) is v = 2^31 u + floor(u e / 2^30) (lastStep). With
// R = 2^126 / d and y = 2^31 u, and checked for each h:
// (a) u (h + 1) <= 2^63. Then u < 2^32, and A >= u >= c: no difference wraps.
// (b) A < 2^34. Then e < 2^32: each 32-bit product of reciprocal::approximation's last step is
//     exact, and the step is lastStep.
// (c) lastStep gives what reciprocal::approximation gives at each L of lowWords: the step this
//     proof reasons about is the code's.
// (d) A^2 2^32 + (2^34 - 1) u h + (2^30 - 1) 2^34 h < 18 h 2^64.
// Why they suffice. The exact Newton step from y is w = 2y - y^2 / R, and R - w = (R - y)^2 / R
// >= 0. The roundings: v = w - p, for p = u (E - 2^34 e) / 2^64 plus the fraction the last floor
// drops, where E = 2^95 - d u = 2^32 A - L u; E - 2^34 e = 2^32 ((A - c) mod 4) + (2^32 c - L u)
// lies in [0, 2^34 - 1], so 0 <= p <= (2^34 - 1) u / 2^64 + (2^30 - 1) / 2^30. So v <= w <= R:
// never above. By (a) y d < 2^126, so y < R for every L, and (R - y)^2 / R, which grows with R
// above y, is largest at the smallest d, 2^32 h, where it is A^2 / (2^32 h). So R - v is at most
// A^2 / (2^32 h) + (2^34 - 1) u / 2^64 + (2^30 - 1) / 2^30, which (d), that sum times 2^64 h, puts
// below 18: floor(R) - v, an integer, is at most 17. And v <= w < R <= 2^63.
void proveTopWord(std::uint64_t h, Shared& shared, Tally& tally) {
  const std::uint64_t u = reciprocal::firstSteps(h);
  if (Unsigned128{u} * (h + 1) > (Unsigned128{1} << 63U)) {
    fail(shared, h, u, "u (h + 1) > 2^63: u is not a reciprocal of (h + 1) / 2^32 from below");
    return;
  }
  const std::uint64_t a = (one << 63U) - h * u;
  if (a >= (one << 34U)) {
    fail(shared, h, u, "A = 2^63 - h u = " + hex(a) + " is not below 2^34");
    return;
  }
  const std::size_t differs = differsAt(lastStep, h, u);
  if (differs != lowWords.size()) {
    const std::uint64_t low = lowWords.at(differs);
    const std::uint64_t d = (h << 32U) | low;
    fail(shared, h, u,
         "reciprocal::approximation(" + hex(d) +
             ") differs from the last step this proof states, " + hex(lastStep(h, u, low)));
    return;
  }
  const Unsigned128 newton = (Unsigned128{a} * a) << 32U;
  const Unsigned128 roundings =
      Unsigned128{u} * ((one << 34U) - 1) * h + Unsigned128{(one << 30U) - 1} * (one << 34U) * h;
  const Unsigned128 total = newton + roundings;
  const Unsigned128 scale = Unsigned128{h} << 64U;
  if (total >= (bound + 1) * scale) {
    fail(shared, h, u,
         "the bound proven for it is " + units(roundedUp(total, scale)) + " units, not below " +
             std::to_string(bound + 1));
    return;
  }
  ++tally.proven;
  // The largest bound, its Newton step's and roundings' parts; the first two compared without
  // a division (A^2 h' against A'^2 h), the total only where it needs all the units.
  if (Unsigned128{a} * a * tally.newtonTopWord > Unsigned128{tally.newtonA} * tally.newtonA * h) {
    tally.newtonA = a;
    tally.newtonTopWord = h;
  }
  tally.largestU = std::max(tally.largestU, u);
  if (total >= bound * scale) {
    ++tally.needAll;
    const std::uint64_t tenThousandths = roundedUp(total, scale);
    if (tenThousandths > tally.worst) {
      tally.worst = tenThousandths;
      tally.worstTopWord = h;
    }
  }
}

void work(std::uint64_t residue, std::uint64_t modulus, Shared& shared, Tally& tally) {
  for (;;) {
    const std::uint64_t index = shared.nextChunk++;
    if (index >= topWords / chunk || shared.failures.load() >= shown) {
      return;
    }
    const std::uint64_t start = firstTopWord + index * chunk;
    // The first top word of the chunk that is residue mod modulus.
    std::uint64_t h = start + (residue + modulus - start % modulus) % modulus;
    for (; h < start + chunk && shared.failures.load(std::memory_order_relaxed) < shown;
         h += modulus) {
      proveTopWord(h, shared, tally);
    }
  }
}

// How many top words h of the divisors have h mod modulus = residue: counted from the divisors'
// range, not from the top words the workers go through.
std::uint64_t topWordsOfSlice(std::uint64_t residue, std::uint64_t modulus) {
  const auto least = static_cast<std::uint64_t>(leastDivisor >> 32U);
  const auto end = static_cast<std::uint64_t>(divisorsEnd >> 32U);
  const std::uint64_t first = least + (residue + modulus - least % modulus) % modulus;
  return first < end ? (end - first - 1) / modulus + 1 : 0;
}

// The bound is the least one only if some divisor's reciprocal is that far below: this one's is,
// or the run fails.
bool leastBoundAttained() {
  constexpr std::uint64_t farthest = 0x80807C39005B0000U;
  const bool attained = twoTo126 / farthest - reciprocal::approximation(farthest) == bound;
  std::cout << (attained ? "The least bound: " : "NOT THE LEAST BOUND, or not attained there: ")
            << describeDivisor(farthest) << ".\n";
  return attained;
}

// The processors this program may run on: those of its affinity (taskset's) where it has one.
std::uint64_t processors() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    return static_cast<std::uint64_t>(CPU_COUNT(&set));
  }
#endif
  return std::max(1U, std::thread::hardware_concurrency());
}

bool parseNumber(const std::string& text, std::uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::uint64_t threads = processors();
  std::uint64_t residue = 0;
  std::uint64_t modulus = 1;
  bool usage = false;
  for (std::size_t i = 0; i < arguments.size() && !usage; ++i) {
    const std::string& argument = arguments[i];
    const std::size_t slash = argument.find('/');
    if (argument == "--threads" && i + 1 < arguments.size()) {
      usage = !parseNumber(arguments[++i], threads) || threads == 0 || threads > 1024;
    } else if (slash != std::string::npos) {
      usage = !parseNumber(argument.substr(0, slash), residue) ||
              !parseNumber(argument.substr(slash + 1), modulus) || modulus == 0 ||
              modulus > topWords || residue >= modulus;
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::cerr << "usage: binary64_reciprocal_proof [--threads N] [K/N]\n";
    return 2;
  }

  std::cout
      << "For every divisor d in [2^63, 2^64) whose top 32 bits h have h mod " << modulus << " = "
      << residue << (modulus == 1 ? " (every divisor)" : "")
      << ", v = reciprocal::approximation(d) satisfies\n  v * d <= 2^126 (v <= floor(2^126 / d)), "
         "floor(2^126 / d) - v <= "
      << bound << ", and v < 2^63.\n";
  if (!checkSeesEverySlip()) {
    std::cout << "NOT PROVEN: check (c) cannot be relied on\n";
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  Shared shared;
  std::vector<Tally> tallies(threads);
  std::vector<std::thread> workers;
  for (std::uint64_t t = 0; t < threads; ++t) {
    workers.emplace_back(work, residue, modulus, std::ref(shared), std::ref(tallies[t]));
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
  Tally all;
  for (const Tally& tally : tallies) {
    all.proven += tally.proven;
    all.needAll += tally.needAll;
    if (Unsigned128{tally.newtonA} * tally.newtonA * all.newtonTopWord >
        Unsigned128{all.newtonA} * all.newtonA * tally.newtonTopWord) {
      all.newtonA = tally.newtonA;
      all.newtonTopWord = tally.newtonTopWord;
    }
    all.largestU = std::max(all.largestU, tally.largestU);
    if (tally.worst > all.worst) {
      all.worst = tally.worst;
      all.worstTopWord = tally.worstTopWord;
    }
  }
  const std::uint64_t wanted = topWordsOfSlice(residue, modulus);
  std::cout << "Top words proven: " << all.proven << " of the slice's " << wanted
            << " (of 2^31), on " << threads << " threads in " << milliseconds / 1000 << '.'
            << std::setw(3) << std::setfill('0') << milliseconds % 1000 << " s.\n";
  if (shared.failures.load() != 0 || all.proven != wanted) {
    std::cout << "NOT PROVEN: " << shared.failures.load()
              << " top words failed before it stopped\n";
    return 1;
  }
  std::cout << "The exact Newton step is at most "
            << units(roundedUp(Unsigned128{all.newtonA} * all.newtonA,
                               Unsigned128{all.newtonTopWord} << 32U))
            << " units below (top word " << hex(all.newtonTopWord) << "), its roundings less than "
            << units(roundedUp(Unsigned128{all.largestU} * ((one << 34U) - 1) +
                                   Unsigned128{(one << 30U) - 1} * (one << 34U),
                               twoTo64))
            << " more.\n";
  if (all.needAll != 0) {
    std::cout << all.needAll << " top words need all " << bound << " units; the largest bound is "
              << units(all.worst) << " (top word " << hex(all.worstTopWord) << ").\n";
  }
  const bool attained = leastBoundAttained();
  // And multiplyWide forms its middle sum as that bound has it: at the extremes, where the sum
  // is largest, it gives the whole product.
  const binary64::Wide wide = binary64::multiplyWide(static_cast<std::uint64_t>(aLargest),
                                                     static_cast<std::uint64_t>(bLargest));
  const bool whole = ((Unsigned128{wide.high} << 64U) | wide.low) == aLargest * bLargest;
  std::cout << "multiplyWide: its middle sum is at most " << hex(middleLargest)
            << " < 2^63 + 2^54 for a below 2^54 and b below 2^63, so no carry is lost; at the "
               "largest a and b it gives "
            << hex((Unsigned128{wide.high} << 64U) | wide.low)
            << (whole ? ", their product.\n" : ", NOT THEIR PRODUCT.\n");
  return attained && whole ? 0 : 1;
}
