/*
 * Turns stored profile strings into texts, integers and Booleans, and values back into strings.
 * Every reader first cuts the stored bytes with ProfileText. The integer reader then trims blanks
 * and tabs at both ends and hands the rest to ParseProfileInteger, falling back to the caller's
 * default when the key is absent or the text is no number. ReadProfileBool goes through the
 * integer reader, so a Boolean accepts every number form, hex included.
 */
#include "settings/profile_values.h"

#include <limits>

#include "base/ascii.h"

namespace quenvik {
namespace {

// Only spaces and tabs are stripped; a line break or other whitespace left at an end makes the
// number fail.
std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ProfileText(std::string_view stored) {
  size_t nul = stored.find('\0');
  if (nul != std::string_view::npos) stored = stored.substr(0, nul);
  return std::string(stored.substr(0, kMaxProfileValue));
}

std::optional<int32_t> ParseProfileInteger(std::string_view v) {
  size_t i = 0;
  while (i < v.size() && v[i] == ' ') ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
    negative = v[i] == '-';
    ++i;
  }

  bool hex = false;
  if (i < v.size() && (v[i] == '$' || v[i] == 'x' || v[i] == 'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  std::string_view digits = v.substr(i);
  if (digits.empty()) return std::nullopt;

  if (hex) {
    // Leading zeros count toward the eight digits, so "$000000001" is rejected.
    if (digits.size() > 8) return std::nullopt;
    uint32_t pattern = 0;
    for (char c : digits) {
      int d = HexDigitValue(c);
      if (d < 0) return std::nullopt;
      pattern = (pattern << 4) | static_cast<uint32_t>(d);
    }
    // Negation works on the pattern, wrapping like the 32-bit arithmetic it mirrors.
    if (negative) pattern = 0u - pattern;
    // For example, "-$1" gives the pattern 0xFFFFFFFF, which reads as -1, and "$80000000" gives
    // the smallest int32_t.
    return static_cast<int32_t>(pattern);
  }

  // Accumulate the magnitude in 64 bits; a long run of digits stops early once it is
  // out of range, so any length is safe.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) magnitude = kLimit + 1;  // sticky: out of range
  }
  if (negative) {
    // "-2147483648" has a magnitude of exactly kLimit and is accepted; the same digits without the
    // sign are rejected below.
    if (magnitude > kLimit) return std::nullopt;
    return static_cast<int32_t>(-magnitude);
  }
  if (magnitude >= kLimit) return std::nullopt;
  return static_cast<int32_t>(magnitude);
}

int ReadProfileInteger(const std::optional<std::string>& stored, int def) {
  if (!stored) return def;
  const std::string text = ProfileText(*stored);
  auto n = ParseProfileInteger(TrimBlanks(text));
  return n ? *n : def;
}

bool ReadProfileBool(const std::optional<std::string>& stored, bool def) {
  // A stored "2" or "-1" reads as true; a text that is no number gives the default.
  return ReadProfileInteger(stored, def ? 1 : 0) != 0;
}

std::string ReadProfileText(const std::optional<std::string>& stored, std::string_view def) {
  return stored ? ProfileText(*stored) : std::string(def);
}

std::string FormatProfileInteger(int value) { return std::to_string(value); }

std::string FormatProfileBool(bool value) { return value ? "1" : "0"; }

}  // namespace quenvik
