// Whether both units give what they must, and whether the headers' version is the package's: a
// library of the consumer's own that links them, as a parent project's library would.

#ifndef COMPUTATIONS_TESTS_CONSUMER_CHECK_H
#define COMPUTATIONS_TESTS_CONSUMER_CHECK_H

bool conversionsWork();
bool versionAgrees();

#endif  // COMPUTATIONS_TESTS_CONSUMER_CHECK_H
