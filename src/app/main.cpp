// Quenvik: `quenvik [FILE|FOLDER]...` (program_arguments.h); reads no environment of its own.
#include "app/startup/start_up.h"

int main(int argc, char** argv) { return quenvik::RunQuenvik(argc, argv); }
