// The comma-delimited text of a list of items (the FileTypes value), with the double
// quote as quote character. What WriteDelimitedList produces, ReadDelimitedList reads
// back as the same list, for every list whose items hold no NUL byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

// No items: "". One empty item: `""`. Otherwise the items joined by commas; an item
// holding a byte of code 1 to 32, a double quote or a comma is enclosed in double
// quotes, its own double quotes doubled.
std::string WriteDelimitedList(const std::vector<std::string>& items);

// Splits a delimited text. Outside quotes, a comma or any byte of code 1 to 32 ends an
// item (so a blank between two items splits them); bytes of code 1 to 32 around items
// are skipped; two commas give an empty item between them, and a comma that ends the
// text adds an empty last item. A quoted item runs to the next undoubled quote, each
// doubled quote counting as one; a quote that is never closed takes the rest of the
// text as its item. The text ends at its first NUL byte.
std::vector<std::string> ReadDelimitedList(std::string_view text);

}  // namespace quenvik
