// The consumer's program: runs its library's check and says how it went.

#include <cstdio>

#include "check.h"

int main() {
  if (!conversionsWork()) {
    std::puts("consumer: wrong results");
    return 1;
  }
  std::puts("consumer: ok");
  return 0;
}
