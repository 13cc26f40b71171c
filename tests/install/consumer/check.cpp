// The consumer's library: both units, called as a user's code would.

#include "check.h"

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <array>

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
