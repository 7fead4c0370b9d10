// The program both benchmark loops start: it ends at once.
int main() { return 0; }
