// glyphmill: trims and repacks the bitmap fonts under a folder.
#include "tools/glyphmill/FontFolderWalk.h"

#include <iostream>

int main(int argc, char** argv) {
    return tarvo::glyphmill::run_glyphmill(std::vector<std::string>(argv + 1, argv + argc),
                                           std::cout);
}
