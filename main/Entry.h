#pragma once
// The program entry of findwell: prepares the process, creates the game application, runs the
// framework's loop and tears everything down; every error that reaches it is reported (message
// and the recent log lines) and ends the program with -1.
namespace tarvo::game {

int run_findwell(int argc, char** argv);

} // namespace tarvo::game
