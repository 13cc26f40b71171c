// The six conversions, each a fixed sequence of IEEE 754 binary64 operations rounded to nearest on
// its own, on the constants below: what both units compute, so that they give the same bits.
// Each step is one operation of this instruction set's arithmetic (arithmetic-inl.h), on one
// double or on a vector of them, whose lanes IEEE 754 rounds as it rounds one double.
//
// Included as arithmetic-inl.h is, once for each instruction set (sets.h).
//
// Private to the library's sources.

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include "arithmetic-inl.h"
#include "region.h"

// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
COMPUTATIONS_BEGIN_SET

// The constants, each the double nearest the decimal, as types: so that the library's own
// arithmetic can work out what it needs of each when the library is compiled.
struct FahrenheitPerCelsius {
  static constexpr double value = 1.8;
};
struct FahrenheitOffset {
  static constexpr double value = 32.0;
};
struct KilometresPerMile {
  static constexpr double value = 1.60934;  // six significant digits, not 1.609344
};
struct DegreesPerHalfTurn {
  static constexpr double value = 180.0;
};
struct Pi {
  static constexpr double value = 3.141592653589793;
};

// Degrees Celsius to degrees Fahrenheit: (1.8 * celsius) + 32.
struct ToFahrenheit {
  template <typename T>
  [[gnu::always_inline]] static T apply(T celsius) noexcept {
    return add(multiply(constant<T, FahrenheitPerCelsius>(), celsius),
               constant<T, FahrenheitOffset>());
  }
};

// Degrees Fahrenheit to degrees Celsius: (fahrenheit - 32) / 1.8.
struct ToCelsius {
  template <typename T>
  [[gnu::always_inline]] static T apply(T fahrenheit) noexcept {
    return divide(subtract(fahrenheit, constant<T, FahrenheitOffset>()),
                  constant<T, FahrenheitPerCelsius>());
  }
};

// Kilometres to miles: kilometres / 1.60934.
struct ToMiles {
  template <typename T>
  [[gnu::always_inline]] static T apply(T kilometres) noexcept {
    return divide(kilometres, constant<T, KilometresPerMile>());
  }
};

// Miles to kilometres: 1.60934 * miles.
struct ToKilometres {
  template <typename T>
  [[gnu::always_inline]] static T apply(T miles) noexcept {
    return multiply(constant<T, KilometresPerMile>(), miles);
  }
};

// Radians to degrees: (180 * radians) / pi.
struct ToDegrees {
  template <typename T>
  [[gnu::always_inline]] static T apply(T radians) noexcept {
    return divide(multiply(constant<T, DegreesPerHalfTurn>(), radians), constant<T, Pi>());
  }
};

// Degrees to radians: (pi * degrees) / 180.
struct ToRadians {
  template <typename T>
  [[gnu::always_inline]] static T apply(T degrees) noexcept {
    return divide(multiply(constant<T, Pi>(), degrees), constant<T, DegreesPerHalfTurn>());
  }
};

// One conversion of the double at from, into to (which may be the same place).
template <typename Formula>
[[gnu::always_inline]] inline void convertOne(const double* from, double* to) noexcept {
  store(to, Formula::apply(load<Scalar>(from)));
}

// One conversion of a value.
template <typename Formula>
[[gnu::always_inline]] inline double convert(double value) noexcept {
  convertOne<Formula>(&value, &value);
  return value;
}

// The operations of the single-value unit, each a conversion of a value in the direction its flag
// says, on this set.
inline double convTemp(double value, bool toFahrenheit) noexcept {
  return toFahrenheit ? convert<ToFahrenheit>(value) : convert<ToCelsius>(value);
}
inline double convDistance(double value, bool toMiles) noexcept {
  return toMiles ? convert<ToMiles>(value) : convert<ToKilometres>(value);
}
inline double convAngle(double value, bool toDegrees) noexcept {
  return toDegrees ? convert<ToDegrees>(value) : convert<ToRadians>(value);
}

COMPUTATIONS_END_SET
