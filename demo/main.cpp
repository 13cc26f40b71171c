// demo: converts a temperature, a distance and an angle one way and back, and writes the six steps.

#include <computation/computations.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>

namespace {

// Standard output, written one flushed line at a time. A failed write must not pass for success,
// so the first failure is remembered together with the errno it left, which later calls to the
// library would overwrite.
class Output {
 public:
  template <typename... Pieces>
  void writeLine(const Pieces&... pieces) {
    if (failed_) {
      return;
    }
    errno = 0;
    (std::cout << ... << pieces) << std::endl;
    if (!std::cout) {
      failed_ = true;
      error_ = errno;
    }
  }

  // Reports a failed write on standard error the way GNU tools do; returns whether there was one.
  [[nodiscard]] bool reportFailure() const {
    if (!failed_) {
      return false;
    }
    std::cerr << "demo: write error";
    if (error_ != 0) {
      // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has a single thread
      std::cerr << ": " << std::strerror(error_);
    }
    std::cerr << '\n';
    return true;
  }

 private:
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  std::unique_ptr<computation::Computations> conv;
  try {
    conv = std::make_unique<computation::Computations>();
  } catch (const std::bad_alloc&) {
    std::cerr << "demo: memory exhausted\n";
    return EXIT_FAILURE;
  }

  // Each result is kept as a float, the precision its line shows, and converted back from that: a
  // round trip starts from the very number its line printed (widened to a double exactly) and
  // comes back, to the digits shown, to where it began.
  Output out;

  const auto fahrenheit = static_cast<float>(conv->convTemp(60.0, true));
  out.writeLine("60 degrees Celsius is ", fahrenheit, " degree Fahrenheit ");
  const auto celsius = static_cast<float>(conv->convTemp(fahrenheit, false));
  out.writeLine(fahrenheit, " degrees Fahrenheit is ", celsius, " degree Celsius ");

  const auto miles = static_cast<float>(conv->convDistance(5.0, true));
  out.writeLine("5 kilometers is ", miles, " miles ");
  const auto kilometres = static_cast<float>(conv->convDistance(miles, false));
  out.writeLine(miles, " miles is ", kilometres, " kilometers ");

  const auto degrees = static_cast<float>(conv->convAngle(3.5, true));
  out.writeLine("3.5 radians is ", degrees, " degrees ");
  const auto radians = static_cast<float>(conv->convAngle(degrees, false));
  out.writeLine(degrees, " degrees is ", radians, " radians ");

  return out.reportFailure() ? EXIT_FAILURE : EXIT_SUCCESS;
}
