#include <cstdio>
int main() {
  std::fputs("Quenvik sheet tool: not built yet\n", stderr);
  return 2;
}
