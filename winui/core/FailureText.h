// What a failure means, in words a user can read: the text of our own failures and the
// system's, and a sentence of ours for the failures of the language's library (whose
// own texts, such as "std::bad_alloc", mean nothing to a user). Portable.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

namespace winui {

// The sentence for a failure, without a final full stop. It tells what went wrong; the
// caller's words before it name what could not be done ("Could not load file ...").
// - not enough memory: "There is not enough memory";
// - a size past what a store can hold: our own text where we raised it (its numbers
//   grouped by thousandSeparator), otherwise "There is more data than the program can
//   hold";
// - any other failure of the library's checks: "An internal error occurred";
// - our own failures and the system's (runtime errors): their text.
std::string FailureInWords(const std::exception& e, char thousandSeparator = '\0');

// A number with its digits grouped in threes by the separator ('\0' for none), with its
// minus sign where it is negative.
std::string GroupedNumber(long long value, char separator);

}  // namespace winui
