// Typed values of a profile file: texts, integers and Booleans, read and written the
// way the settings file keeps them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenvik {

// The longest text a value reads as; the rest is cut off.
inline constexpr size_t kMaxProfileValue = 2047;

// A stored value as a text: cut at its first NUL (readers see C strings) and then at
// kMaxProfileValue bytes.
std::string ProfileText(std::string_view stored);

// The number a value stands for, or nullopt when it is none. A number is: any leading
// blanks; at most one sign, '+' or '-'; then decimal digits, or one to eight hex
// digits behind "$", "x", "X", "0x" or "0X". The digits run to the end of the value.
// Decimal must fit a signed 32-bit integer; hex is a 32-bit two's-complement pattern
// (so "$FFFFFFFF" is -1), the sign applied to it afterwards.
std::optional<int32_t> ParseProfileInteger(std::string_view value);

// Reads an integer value as stored: absent or not a number gives `def`. Blanks and tabs
// at both ends are ignored (the profile layer trims them before the number is read).
int ReadProfileInteger(const std::optional<std::string>& stored, int def);

// A Boolean is an integer with 1 as the default for true and 0 for false; any number
// other than 0 is true.
bool ReadProfileBool(const std::optional<std::string>& stored, bool def);

// A text value: the stored text (ProfileText) or `def` when the key is absent.
std::string ReadProfileText(const std::optional<std::string>& stored, std::string_view def);

// Decimal digits, "-" in front of a negative number, no blanks or leading zeros.
std::string FormatProfileInteger(int value);
// "1" for true, "0" for false.
std::string FormatProfileBool(bool value);

}  // namespace quenvik
