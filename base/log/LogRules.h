#pragma once
// The language of the log rules file: "[name]" selects a filter ("!" the master, "*" the
// default), a level word (e..., w..., i...) picks the level of the value right after it, and a
// value ("=n", "=*", "+n", "-n", "-*", "*") raises or lowers the bounds.
//   [!] =*
//   [*] e=* w=*     ; errors and warnings of every channel
//   [Game.ObjDrawer] i=*
#include <iosfwd>
#include <string>

namespace tarvo {

// Applies the rules read from in to the log filters. Tokens that mean nothing here, and the
// reserved "+=" and "-=" forms, are skipped; one warning naming source goes to warnings when
// any were met. Returns the number of tokens skipped.
int apply_log_rules(std::istream& in, std::ostream& warnings, const std::string& source);

} // namespace tarvo
