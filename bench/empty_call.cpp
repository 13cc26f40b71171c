// The empty call that the benchmark measures calls against (empty_call.h).

#include "empty_call.h"

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): a member, as a conversion is
double EmptyCall::convert(double value, bool /*flag*/) noexcept { return value; }
