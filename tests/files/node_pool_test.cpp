#include "files/node_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

namespace quenvik {
namespace {

struct Row {
  std::uint64_t id;
  std::string text;
};

TEST(NodePool, ADequeTakesItsNodesFromThePoolAndUsesFreedOnesAgain) {
  std::deque<Row, NodePoolAllocator<Row>> rows;
  for (std::uint64_t i = 0; i < 10000; ++i) rows.push_back({i, std::to_string(i)});
  const std::size_t cut = rows.get_allocator().Pool().Cut();
  // A node holds a few rows: every one of them came from the pool.
  EXPECT_GE(cut, 10000 * sizeof(Row) / 512);
  for (std::uint64_t i = 0; i < 10000; ++i) EXPECT_EQ(rows[i].id, i);

  rows.erase(rows.begin(), rows.begin() + 9000);
  for (std::uint64_t i = 0; i < 9000; ++i) rows.push_back({i, std::to_string(i)});
  EXPECT_EQ(rows.size(), 10000u);
  EXPECT_EQ(rows.front().id, 9000u);
  EXPECT_EQ(rows.back().text, "8999");
  // Nodes freed by the erase are handed out again before new memory is cut.
  EXPECT_LE(rows.get_allocator().Pool().Cut(), cut + 2);

  // Swapped containers take their pools along.
  std::deque<Row, NodePoolAllocator<Row>> other;
  other.push_back({7, "seven"});
  rows.swap(other);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(other.size(), 10000u);
  EXPECT_EQ(other.back().text, "8999");
}

}  // namespace
}  // namespace quenvik
