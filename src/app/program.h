#pragma once
// The whole program on its arguments, as main runs it: the command line, the
// stage or the chosen front end on the standard streams, and every failure
// reported. Gives the exit status.
namespace msmatch {

int runProgram(int argc, char** argv);

}  // namespace msmatch
