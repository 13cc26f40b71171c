// The plain double formulas and the mark (plain_formulas.h).

#include "plain_formulas.h"

#include "formulas.h"

namespace plain {

double toFahrenheit(double celsius) { return formula<Conversion::toFahrenheit>(celsius); }
double toCelsius(double fahrenheit) { return formula<Conversion::toCelsius>(fahrenheit); }
double toMiles(double kilometres) { return formula<Conversion::toMiles>(kilometres); }
double toKilometres(double miles) { return formula<Conversion::toKilometres>(miles); }
double toDegrees(double radians) { return formula<Conversion::toDegrees>(radians); }
double toRadians(double degrees) { return formula<Conversion::toRadians>(degrees); }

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
