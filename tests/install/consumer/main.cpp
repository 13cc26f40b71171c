// The consumer's program: runs its library's checks and says how they went.

#include <cstdio>

#include "check.h"

int main() {
  if (!conversionsWork()) {
    std::puts("consumer: wrong results");
    return 1;
  }
  if (!versionAgrees()) {
    std::puts("consumer: the headers' version is not the package's");
    return 1;
  }
  std::puts("consumer: ok");
  return 0;
}
