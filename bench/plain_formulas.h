// The conversions (formulas.h) and the four operations as plain double code, what a program would
// write without the library: on a processor without a double-precision FPU the compiler makes each
// operation a call of its runtime library's routine, on x87 each an x87 instruction. Defined in a
// file of their own, out of line as the library's operations are, and compiled with the build's
// flags alone; empty functions of the same signatures; and the mark that brackets each measured
// loop.

#ifndef COMPUTATIONS_BENCH_PLAIN_FORMULAS_H
#define COMPUTATIONS_BENCH_PLAIN_FORMULAS_H

namespace plain {

double toFahrenheit(double celsius);
double toCelsius(double fahrenheit);
double toMiles(double kilometres);
double toKilometres(double miles);
double toDegrees(double radians);
double toRadians(double degrees);

double add(double a, double b);
double subtract(double a, double b);
double multiply(double a, double b);
double divide(double a, double b);

// Empty calls of the same signatures: each returns its first argument.
double identity(double value);
double first(double a, double b);

}  // namespace plain

// Called between two measured loops: under qemu, the instruction-counting plugin notes the count
// each time this function is entered.
extern "C" void computations_cost_mark();

#endif  // COMPUTATIONS_BENCH_PLAIN_FORMULAS_H
