/*
 * Makes one conversion of each kind and exits 1 if any is wrong.
 */
#include <computation/computations.h>

#include <cstdio>

int main() {
  computation::Computations conv;
  // Compared exactly, so a last-bit difference fails too.
  if (conv.convTemp(100.0, true) != 212.0 || conv.convDistance(1.0, false) != 1.60934 ||
      conv.convAngle(180.0, false) != 3.141592653589793) {
    std::puts("consumer: wrong results");
    return 1;
  }
  std::puts("consumer: ok");
  return 0;
}
