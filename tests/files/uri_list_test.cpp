/*
 * Checks how file URLs and uri-lists turn into local paths. The table cases run with "myhost" as
 * the local host name: a URL yields a path only if it uses the file scheme, names no host,
 * localhost or that host (in any case), and holds no percent-encoded NUL. The list tests check
 * that line order and duplicates are kept while comments, blank lines and other schemes are
 * dropped.
 */
#include "files/uri_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quenvik {
namespace {

// An empty `path` means the URL must be rejected.
struct UrlCase {
  std::string url;
  std::optional<std::string> path;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.url; }

class FileUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(FileUrlTest, DecodesLocalPathBytes) {
  EXPECT_EQ(LocalPathFromFileUrl(GetParam().url, "myhost"), GetParam().path);
}

// Malformed escapes such as "%zz" or a trailing "%" stay literal, "%2F" decodes to a real "/", and
// the query and fragment are cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileUrlTest,
    ::testing::Values(
        UrlCase{"file:///home/u/a%20b.avi", "/home/u/a b.avi"}, UrlCase{"FILE:///x.avi", "/x.avi"},
        UrlCase{"file:/x.avi", "/x.avi"}, UrlCase{"file:///", "/"},
        UrlCase{"file://localhost/x.avi", "/x.avi"}, UrlCase{"file://LocalHost/x.avi", "/x.avi"},
        UrlCase{"file://myhost/x.avi", "/x.avi"}, UrlCase{"file://MYHOST/x.avi", "/x.avi"},
        UrlCase{"file://otherhost/x.avi", std::nullopt}, UrlCase{"file://myhost", std::nullopt},
        UrlCase{"file:relative/x.avi", std::nullopt}, UrlCase{"http://myhost/x.avi", std::nullopt},
        UrlCase{"smb://server/share/x.avi", std::nullopt}, UrlCase{"fil", std::nullopt},
        UrlCase{"file:///%E9t%e9%20%22q%22.avi", "/\xE9t\xE9 \"q\".avi"},
        UrlCase{"file:///a%2Fb", "/a/b"}, UrlCase{"file:///a%0D%0Ab.avi", "/a\r\nb.avi"},
        UrlCase{"file:///a%00b.avi", std::nullopt}, UrlCase{"file:///100%.avi", "/100%.avi"},
        UrlCase{"file:///a%zz%4", "/a%zz%4"}, UrlCase{"file:///a%23b%3F.avi", "/a#b?.avi"},
        UrlCase{"file:///a.avi?query#frag", "/a.avi"},
        UrlCase{"file:///raw blank.avi", "/raw blank.avi"}));

TEST(UriList, KeepsOrderAndSkipsCommentsBlanksAndOtherSchemes) {
  const std::string data =
      "# a comment\r\n"
      "file:///b.avi\r\n"
      "\r\n"
      "https://example.org/x.avi\r\n"
      "file:///a%20a.avi\n"
      "file:///b.avi";
  // The repeated "/b.avi" comes out twice, and the line ending in a bare "\n" is accepted as well
  // as "\r\n".
  EXPECT_EQ(LocalPathsFromUriList(data, ""),
            (std::vector<std::string>{"/b.avi", "/a a.avi", "/b.avi"}));
  EXPECT_TRUE(LocalPathsFromUriList("", "").empty());
  EXPECT_TRUE(LocalPathsFromUriList("http://x/y\r\n", "").empty());
}

TEST(UriList, OwnHostNameIsLocal) {
  const std::string host = LocalHostName();
  // The test needs a real host name to use as the URL's host.
  if (host.empty()) GTEST_SKIP() << "this machine reports no host name";
  EXPECT_EQ(LocalPathsFromUriList("file://" + host + "/m.avi\r\n", host),
            std::vector<std::string>{"/m.avi"});
}

}  // namespace
}  // namespace quenvik
