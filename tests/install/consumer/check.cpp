// The consumer's library: both units, called as a user's code would, and the version the headers
// say against the one the package that found them said (CONSUMER_PACKAGE_VERSION, where given).

#include "check.h"

#include <computation/bulk_computations.h>
#include <computation/computations.h>
#include <computation/version.h>

#include <array>
#include <cstdio>
#include <string>

bool conversionsWork() {
  computation::Computations conv;
  computation::BulkComputations bulk;
  const std::array<double, 3> celsius = {-40.0, 0.0, 100.0};
  std::array<double, 3> fahrenheit{};
  bulk.convTemp(celsius.data(), fahrenheit.data(), celsius.size(), true);
  return conv.convTemp(100.0, true) == 212.0 && conv.convDistance(1.0, false) == 1.60934 &&
         conv.convAngle(180.0, false) == 3.141592653589793 && fahrenheit[0] == -40.0 &&
         fahrenheit[1] == 32.0 && fahrenheit[2] == 212.0;
}

bool versionAgrees() {
  const std::string headers = COMPUTATIONS_VERSION_STRING;
  std::puts(("consumer: headers of computations " + headers).c_str());
  // The one number to compare, from the three.
  const std::string number = std::to_string(COMPUTATIONS_VERSION);
  if (number != std::to_string(COMPUTATIONS_VERSION_MAJOR * 10000 +
                               COMPUTATIONS_VERSION_MINOR * 100 + COMPUTATIONS_VERSION_PATCH)) {
    std::puts(("consumer: COMPUTATIONS_VERSION is " + number).c_str());
    return false;
  }
#if defined(CONSUMER_PACKAGE_VERSION)
  if (headers != CONSUMER_PACKAGE_VERSION) {
    std::puts("consumer: the package says " CONSUMER_PACKAGE_VERSION);
    return false;
  }
#endif
  return true;
}
