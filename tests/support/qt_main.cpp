// main() of the widget test programs that need no application of their own.
#include "support/qt_test_main.h"

int main(int argc, char** argv) { return quenvik::test::RunQtTests(argc, argv); }
