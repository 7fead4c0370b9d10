// quenvik_dev: Quenvik with the hidden switches of dev_hooks.h, for the screenshot script
// and the start-up benchmark. Never installed.
#include "app/startup/dev_hooks.h"
#include "app/startup/start_up.h"

int main(int argc, char** argv) { return quenvik::RunQuenvik(argc, argv, &quenvik::ArmDevHooks); }
