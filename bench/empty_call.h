// The floor for any call: an out-of-line member function with a conversion's signature that only
// returns its argument. Defined in a file of its own and compiled without link-time
// optimisation, so that no caller can inline it.

#ifndef COMPUTATIONS_BENCH_EMPTY_CALL_H
#define COMPUTATIONS_BENCH_EMPTY_CALL_H

class EmptyCall {
 public:
  double convert(double value, bool flag) noexcept;
};

#endif  // COMPUTATIONS_BENCH_EMPTY_CALL_H
