/*
 * Writes and reads the comma-separated item list. WriteDelimitedList quotes an item only when
 * NeedsQuotes finds a byte that the reader would split at or skip. ReadDelimitedList walks the
 * text with a single index, reading one quoted or bare item and then at most one comma per round.
 */
#include "settings/delimited_list.h"

namespace quenvik {
namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

// Bytes of code 1 to 32: blanks and control characters.
bool IsSpaceOrControl(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

bool NeedsQuotes(const std::string& item) {
  for (char c : item) {
    if (IsSpaceOrControl(c) || c == kQuote || c == kDelimiter) return true;
  }
  return false;
}

std::string Quoted(const std::string& item) {
  std::string out(1, kQuote);
  for (char c : item) {
    if (c == kQuote) out += kQuote;
    out += c;
  }
  out += kQuote;
  return out;
}

}  // namespace

std::string WriteDelimitedList(const std::vector<std::string>& items) {
  // Written bare, a lone empty item would be the empty text, which reads back as no items at all,
  // so it is written as two quotes instead.
  if (items.size() == 1 && items.front().empty()) return {kQuote, kQuote};
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += kDelimiter;
    out += NeedsQuotes(items[i]) ? Quoted(items[i]) : items[i];
  }
  return out;
}

std::vector<std::string> ReadDelimitedList(std::string_view text) {
  size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);

  std::vector<std::string> items;
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && IsSpaceOrControl(text[i])) ++i;
  };

  skipSpace();
  while (i < text.size()) {
    std::string item;
    if (text[i] == kQuote) {
      ++i;
      while (i < text.size()) {
        if (text[i] == kQuote) {
          // Inside quotes a doubled quote is one byte: `"a""b"` reads as a"b.
          if (i + 1 < text.size() && text[i + 1] == kQuote) {
            item += kQuote;
            i += 2;
            continue;
          }
          ++i;  // the closing quote
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && !IsSpaceOrControl(text[i]) && text[i] != kDelimiter) {
        item += text[i++];
      }
    }
    items.push_back(std::move(item));

    skipSpace();
    // For `a,,b`, after the first comma the next round stops a bare item at the second comma at
    // once, giving the empty item between them.
    if (i < text.size() && text[i] == kDelimiter) {
      // The loop ends once the comma is taken, so `a,` gets its empty last item here.
      if (i + 1 == text.size()) items.emplace_back();
      ++i;
      skipSpace();
    }
  }
  return items;
}

}  // namespace quenvik
