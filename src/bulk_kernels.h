// The bulk unit's loops over whole arrays, for one instruction set: its vectors are Pack, a
// vector of doubles or a double where the processor has no vectors of them, and its steps those
// of formulas.h, included just before in the same namespace.
//
// No include guard, for the reason formulas.h has none: bulk_computations.cpp includes this once
// for each instruction set, inside that set's namespace.
//
// Private to the library's sources.

// Four vectors at a time, read before any is written: fewer loop steps for the processor to
// decode, and as right for overlapping arrays as one at a time, since none of the four results
// can land on a value not yet read.
template <typename F, typename Store>
[[gnu::always_inline]] inline std::size_t fours(const double* in, double* out, std::size_t count,
                                                Store put) noexcept {
  constexpr std::size_t n = lanes<Pack>;
  std::size_t i = 0;
  for (; i + 4 * n <= count; i += 4 * n) {
    const Pack a = F::apply(load<Pack>(in + i));
    const Pack b = F::apply(load<Pack>(in + i + n));
    const Pack c = F::apply(load<Pack>(in + i + 2 * n));
    const Pack d = F::apply(load<Pack>(in + i + 3 * n));
    put(out + i, a);
    put(out + i + n, b);
    put(out + i + 2 * n, c);
    put(out + i + 3 * n, d);
  }
  for (; i + n <= count; i += n) {
    put(out + i, F::apply(load<Pack>(in + i)));
  }
  return i;
}

template <typename F>
[[gnu::always_inline]] inline void upward(const double* in, double* out,
                                          std::size_t count) noexcept {
  std::size_t i = fours<F>(in, out, count, [](double* to, Pack pack) { store(to, pack); });
  for (; i < count; ++i) {
    convertOne<F>(in + i, out + i);
  }
}

template <typename F>
[[gnu::always_inline]] inline void downward(const double* in, double* out,
                                            std::size_t count) noexcept {
  std::size_t i = count;
  for (; i % lanes<Pack> != 0; --i) {
    convertOne<F>(in + i - 1, out + i - 1);
  }
  for (; i != 0; i -= lanes<Pack>) {
    store(out + i - lanes<Pack>, F::apply(load<Pack>(in + i - lanes<Pack>)));
  }
}

#if defined(COMPUTATIONS_BULK_SSE2)
template <typename P>
[[gnu::always_inline]] inline void streamStore(double* to, P pack) noexcept {
  if constexpr (sizeof(P) == 32) {
    _mm256_stream_pd(to, pack);
  } else {
    _mm_stream_pd(to, pack);
  }
}

// Upward, each full vector written with a streaming store, as the fastest copy loops do: the
// results go to memory without first reading their lines into the cache or evicting the values.
template <typename F>
[[gnu::always_inline]] inline void streaming(const double* in, double* out,
                                             std::size_t count) noexcept {
  std::size_t i = 0;
  // A streaming store needs its destination aligned to the vector.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): an address's alignment
  for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % sizeof(Pack) != 0; ++i) {
    convertOne<F>(in + i, out + i);
  }
  i += fours<F>(in + i, out + i, count - i, [](double* to, Pack pack) { streamStore(to, pack); });
  // Streaming stores are weakly ordered: the fence puts them before every later store, as the
  // caller expects of results that are written when the call returns.
  _mm_sfence();
  for (; i < count; ++i) {
    convertOne<F>(in + i, out + i);
  }
}
#endif

template <typename F>
[[gnu::always_inline]] inline void walk(const double* in, double* out, std::size_t count,
                                        Plan plan) noexcept {
  switch (plan) {
    case Plan::streaming:
#if defined(COMPUTATIONS_BULK_SSE2)
      streaming<F>(in, out, count);
      return;
#else
      [[fallthrough]];  // streaming stores are SSE2's
#endif
    case Plan::upward:
      upward<F>(in, out, count);
      return;
    case Plan::downward:
      downward<F>(in, out, count);
      return;
  }
}

// Out of line, so that the work stays between the changes of the floating-point environment.
[[gnu::noinline]] inline void run(Conversion conversion, const double* in, double* out,
                                  std::size_t count, Plan plan) noexcept {
  switch (conversion) {
    case Conversion::toFahrenheit:
      walk<ToFahrenheit>(in, out, count, plan);
      return;
    case Conversion::toCelsius:
      walk<ToCelsius>(in, out, count, plan);
      return;
    case Conversion::toMiles:
      walk<ToMiles>(in, out, count, plan);
      return;
    case Conversion::toKilometres:
      walk<ToKilometres>(in, out, count, plan);
      return;
    case Conversion::toDegrees:
      walk<ToDegrees>(in, out, count, plan);
      return;
    case Conversion::toRadians:
      walk<ToRadians>(in, out, count, plan);
      return;
  }
}
