// The command line as one text: joining the program name and its arguments with
// blanks, splitting such a line back into argv the way the Windows C runtime does,
// and quoting one argument so that splitting gives it back unchanged.
//
// Splitting rules (the Microsoft C runtime's, for programs built since 2008):
//  - The program name (first word) ends at the first blank or tab outside double
//    quotes. In it, a double quote only switches quoting on or off and is dropped;
//    backslashes are always literal. A line that starts with a blank gives an empty
//    program name.
//  - Every further argument: blanks and tabs outside quotes separate arguments, and
//    runs of them count once; leading and trailing ones give nothing.
//  - 2n backslashes followed by a double quote give n backslashes, and the quote
//    switches quoting on or off.
//  - 2n+1 backslashes followed by a double quote give n backslashes and a literal
//    double quote.
//  - n backslashes not followed by a double quote give n backslashes.
//  - Inside quotes, two double quotes in a row give one literal double quote and
//    quoting stays on.
//  - A quoted empty text ("") is an empty argument.
//  - Every other character, newlines included, is taken as it stands.
#pragma once

#include <string>
#include <vector>

namespace quenvik {

// `exeName`, then one blank and each parameter in order; nothing quoted or trimmed.
std::string JoinCommandLine(const std::string& exeName, const std::vector<std::string>& params);

// Splits a command line into argv by the rules above; the result always holds at
// least the program name (which may be empty).
std::vector<std::string> SplitCommandLine(const std::string& line);

// Splits the arguments that follow a program name (no special first word).
std::vector<std::string> SplitArguments(const std::string& text);

// `arg` between double quotes, escaped so that SplitArguments gives back exactly
// `arg` as one argument: a double quote becomes \", backslashes before a double
// quote or before the closing quote are doubled, other characters stay as they are.
std::string QuoteArgument(const std::string& arg);

// True when `arg` would not survive splitting without quotes: it is empty or holds
// a blank, a tab or a double quote.
bool NeedsQuoting(const std::string& arg);

}  // namespace quenvik
