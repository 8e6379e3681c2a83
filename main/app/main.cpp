// Program entry of findwell.
#include "main/Entry.h"

int main(int argc, char** argv) {
    return tarvo::game::run_findwell(argc, argv);
}
