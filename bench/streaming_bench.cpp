// When the bulk unit should stream its results past the cache: for each array size from 1 MiB to
// 256 MiB of values (with as many bytes of results), split evenly over 1, 2 and 4 threads that
// convert their parts at once, again and again, the time of a round through the unit as users call
// it, and through its widest set forced to store into the cache and forced to stream. It prints
// the unit's time over the better of the two forced ones (1.00: the unit chose the better), and
// which of them was better. Each way runs in blocks of rounds, in turn, so that each is timed as a
// program that converts the same arrays again and again finds it (a round after a streaming one
// finds the results out of the cache); each figure is the median of the rounds after the first of
// each block, a round timed from the threads' start to the last one's end.
// Usage: streaming_bench [--mib SIZE,...] [THREADS...]   (default 1 2 4 threads, and sizes from
//        1 to 256 MiB; pin it with taskset to as many cores as threads)

#include <computation/bulk_computations.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bulk_sets.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Way { unit, cache, stream };

// The widest set the processor has, walking the arrays as told.
using Walking = void (*)(computation::Conversion, computation::Walk, const double*, double*,
                         std::size_t) noexcept;
Walking widestWalking() {
  // NOLINTBEGIN(cppcoreguidelines-macro-usage): one entry for each set
#define COMPUTATIONS_WALKING(set, bit) \
  computation::Copy<Walking>{bit, &computation::set::convertWalking},
  static constexpr std::array walking = {COMPUTATIONS_FOR_EACH_SET(
      COMPUTATIONS_WALKING) computation::Copy<Walking>{0, &computation::baseline::convertWalking}};
#undef COMPUTATIONS_WALKING
  // NOLINTEND(cppcoreguidelines-macro-usage)
  return computation::widest(walking, computation::machineSets());
}

// Each thread's part, converted in one call the way given.
void convert(Way way, const double* in, double* out, std::size_t count) {
  switch (way) {
    case Way::unit: {
      computation::BulkComputations bulk;
      bulk.convDistance(in, out, count, true);
      return;
    }
    case Way::cache:
    case Way::stream:
      widestWalking()(computation::Conversion::toMiles,
                      way == Way::stream ? computation::Walk::streamed : computation::Walk::upward,
                      in, out, count);
      return;
  }
}

// Threads that each convert their part, all at once, a round at a time.
class Crew {
 public:
  Crew(std::size_t threads, std::size_t total) : parts_(threads) {
    std::mt19937_64 random(20261224);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same every run
    std::uniform_real_distribution<double> distances(0.0, 1000.0);
    for (Part& part : parts_) {
      part.in.resize(total / threads);
      part.out.resize(part.in.size());
      for (double& value : part.in) {
        value = distances(random);
      }
    }
    for (std::size_t i = 0; i < threads; ++i) {
      workers_.emplace_back([this, i] { work(parts_[i]); });
    }
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  Crew(Crew&&) = delete;
  Crew& operator=(Crew&&) = delete;
  ~Crew() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& worker : workers_) {
      worker.join();
    }
  }

  // One round the way given, in seconds.
  double round(Way way) {
    std::unique_lock<std::mutex> lock(mutex_);
    way_ = way;
    left_ = parts_.size();
    const auto begin = Clock::now();
    ++generation_;
    start_.notify_all();
    done_.wait(lock, [this] { return left_ == 0; });
    return std::chrono::duration<double>(Clock::now() - begin).count();
  }

 private:
  struct Part {
    std::vector<double> in;
    std::vector<double> out;
  };

  void work(Part& part) {
    std::size_t seen = 0;
    for (;;) {
      Way way = Way::unit;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        start_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) {
          return;
        }
        seen = generation_;
        way = way_;
      }
      convert(way, part.in.data(), part.out.data(), part.in.size());
      const std::lock_guard<std::mutex> lock(mutex_);
      if (--left_ == 0) {
        done_.notify_one();
      }
    }
  }

  std::vector<Part> parts_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  std::size_t generation_ = 0;
  std::size_t left_ = 0;
  Way way_ = Way::unit;
  bool stop_ = false;
};

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// One size on one crew: the median time of each way, and the unit's over the better forced one.
void measure(std::size_t threads, std::size_t mebibytes) {
  const std::size_t total = (mebibytes << 20U) / sizeof(double);
  Crew crew(threads, total);
  // Blocks of enough rounds to move about a GiB, at least four, three blocks of each way.
  const std::size_t rounds = std::max<std::size_t>(4, (std::size_t{1} << 10U) / mebibytes);
  std::array<std::vector<double>, 3> times;
  for (int block = 0; block < 3; ++block) {
    for (const Way way : {Way::unit, Way::cache, Way::stream}) {
      crew.round(way);
      for (std::size_t r = 1; r < rounds; ++r) {
        times.at(static_cast<std::size_t>(way)).push_back(crew.round(way));
      }
    }
  }
  const double unit = median(times[0]);
  const double cache = median(times[1]);
  const double stream = median(times[2]);
  std::cout << std::fixed << std::setw(8) << threads << ' ' << std::setw(8) << mebibytes << ' '
            << std::setprecision(3) << std::setw(10) << unit * 1e3 << ' ' << std::setw(10)
            << cache * 1e3 << ' ' << std::setw(10) << stream * 1e3 << ' ' << std::setw(12)
            << unit / std::min(cache, stream) << ' ' << (cache <= stream ? "cache" : "stream")
            << '\n';
}

// "1,4,16": the sizes, in MiB.
std::vector<std::size_t> sizesFrom(const char* list) {
  std::vector<std::size_t> sizes;
  for (const char* at = list; *at != '\0';) {
    char* end = nullptr;
    sizes.push_back(std::strtoul(at, &end, 10));
    at = *end == ',' ? end + 1 : end;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> crews;
  std::vector<std::size_t> sizes = {1, 2, 4, 6, 8, 12, 16, 24, 32, 48, 64, 128, 256};
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--mib" && i + 1 < arguments.size()) {
      sizes = sizesFrom(arguments[++i].c_str());
    } else {
      crews.push_back(std::strtoul(arguments[i].c_str(), nullptr, 10));
    }
  }
  if (crews.empty()) {
    crews = {1, 2, 4};
  }
  std::string widest = "baseline";
  for (const computation::Set& set : computation::sets) {
    if ((set.bit & ~computation::machineSets()) == 0) {
      widest = set.name;
      break;
    }
  }
  const std::size_t cache = computation::lastLevelCache();
  std::cout << "set " << widest << ", last-level cache " << (cache >> 20U)
            << " MiB, streaming a call that moves more than "
            << (computation::streamingThreshold(cache, 1) >> 20U) << " MiB\n";
  std::cout << std::setw(8) << "threads" << ' ' << std::setw(8) << "MiB" << ' ' << std::setw(10)
            << "unit ms" << ' ' << std::setw(10) << "cache ms" << ' ' << std::setw(10)
            << "stream ms" << ' ' << std::setw(12) << "unit/better"
            << " better\n";
  for (const std::size_t threads : crews) {
    for (const std::size_t mebibytes : sizes) {
      measure(threads, mebibytes);
    }
  }
}
