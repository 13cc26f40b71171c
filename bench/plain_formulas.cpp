// The plain double formulas and the mark (plain_formulas.h).

#include "plain_formulas.h"

namespace plain {

double toFahrenheit(double celsius) { return 1.8 * celsius + 32.0; }
double toCelsius(double fahrenheit) { return (fahrenheit - 32.0) / 1.8; }
double toMiles(double kilometres) { return kilometres / 1.60934; }
double toKilometres(double miles) { return 1.60934 * miles; }
double toDegrees(double radians) { return 180.0 * radians / 3.141592653589793; }
double toRadians(double degrees) { return 3.141592653589793 * degrees / 180.0; }

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
double divide(double a, double b) { return a / b; }

double identity(double value) { return value; }
double first(double a, double /*b*/) { return a; }

}  // namespace plain

extern "C" void computations_cost_mark() {
  // Kept, and entered by a call, whatever the optimiser sees.
  __asm__ volatile("");
}
