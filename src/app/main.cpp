#include "app/program.h"

int main(int argc, char** argv) { return msmatch::runProgram(argc, argv); }
