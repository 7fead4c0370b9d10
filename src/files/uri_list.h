// Reads the local file paths out of a text/uri-list (RFC 2483) the way a drop delivers it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

// The local path of one "file:" URL, percent-decoded to its exact bytes, or nothing when
// the URL is not a local file: another scheme, a host other than "", "localhost" or
// `localHost` (RFC 8089; compared without regard to ASCII case), a relative path, or an
// encoded NUL byte. A raw "?" or "#" ends the path (query and fragment are not part of it).
std::optional<std::string> LocalPathFromFileUrl(std::string_view url, std::string_view localHost);

// Every local path of a uri-list, in the list's order. Lines end with CRLF or LF; lines
// that are empty or begin with "#" are skipped, as are URLs that are not local files.
std::vector<std::string> LocalPathsFromUriList(std::string_view data, std::string_view localHost);

// This machine's host name as file managers put it into file URLs ("" when unknown).
std::string LocalHostName();

}  // namespace quenvik
