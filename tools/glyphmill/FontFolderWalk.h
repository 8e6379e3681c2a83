#pragma once
// The command line and the walk over a folder tree of fonts.
#include "tools/glyphmill/FontDescriptor.h"

#include <ostream>
#include <string>
#include <vector>

namespace tarvo::glyphmill {

void print_help(std::ostream& out);

// Converts every descriptor (a name containing ".txt") under the folder, printing its name and
// " - OK!" or " - Error!" on a line of its own. Folders named with ".svn" or ".bak" and entries
// starting with "." are passed over.
bool walk_font_folder(const std::string& folder, bool truncate, DescriptorConverter& converter,
                      std::ostream& out);

// The program: glyphmill <folder> [-truncate] [-h | -help | -?]. Always answers 0.
int run_glyphmill(const std::vector<std::string>& args, std::ostream& out);

} // namespace tarvo::glyphmill
