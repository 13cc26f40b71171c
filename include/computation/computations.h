// Unit conversions computed exactly in IEEE 754 double precision.
//
// Every result is a fixed sequence of IEEE 754 binary64 operations, each rounded on its own to
// nearest (ties to even): no multiply and add are fused, nothing is carried in wider precision,
// and no division is replaced by a multiplication with a reciprocal or a precomputed ratio. A
// result is therefore the same, bit for bit, on every supported compiler, flag set and processor,
// as long as the calling thread keeps the default rounding mode.
//
// Constants, each the double nearest the decimal shown:
//   1.8 Fahrenheit degrees per Celsius degree, and 32 for the offset of the Fahrenheit scale;
//   1.60934 kilometres per mile (six significant digits; not the international 1.609344);
//   180 degrees per half turn, and pi as 3.141592653589793 (the double nearest pi).
//
// Special values: no input is rejected and nothing is reported. Values outside the physical range
// are converted like any other. A NaN gives a NaN; an infinity gives an infinity of the sign the
// formula gives; -0 gives -0 for distances and angles, and convTemp(-0, true) gives 32. A product
// that overflows gives an infinity even where the quotient would have been finite: for example
// convAngle(1e306, true) and convAngle(1e308, false) are both +infinity.
//
// Thread safety: the class is empty and stateless; any number of threads may call any operation at
// the same time, on one instance or on several, without locking.

#ifndef COMPUTATION_COMPUTATIONS_H
#define COMPUTATION_COMPUTATIONS_H

namespace computation {

class Computations {
 public:
  // Temperature.
  //   toFahrenheit true:  degrees Celsius to degrees Fahrenheit, (1.8 * value) + 32.
  //   toFahrenheit false: degrees Fahrenheit to degrees Celsius, (value - 32) / 1.8.
  [[nodiscard]] double convTemp(double value, bool toFahrenheit) noexcept;

  // Distance.
  //   toMiles true:  kilometres to miles, value / 1.60934.
  //   toMiles false: miles to kilometres, 1.60934 * value.
  [[nodiscard]] double convDistance(double value, bool toMiles) noexcept;

  // Plane angle.
  //   toDegrees true:  radians to degrees, (180 * value) / pi.
  //   toDegrees false: degrees to radians, (pi * value) / 180.
  [[nodiscard]] double convAngle(double value, bool toDegrees) noexcept;
};

}  // namespace computation

#endif  // COMPUTATION_COMPUTATIONS_H
