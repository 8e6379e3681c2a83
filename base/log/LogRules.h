#pragma once
// The language of the log rules file: "[name]" selects a filter ("!" the master, "*" the
// default), a level word (e..., w..., i...) picks the level of the value right after it, and a
// value ("=n", "=*", "+n", "-n", "-*", "*") raises or lowers the bounds.
//   [!] =*
//   [*] e=* w=*     ; errors and warnings of every channel
//   [Game.ObjDrawer] i=*
#include "base/log/LogFilter.h"

#include <iosfwd>
#include <string>

namespace tarvo {

// The filters the rules change, by name ("!" the master, "*" the default, else a channel's);
// the log hands in its own.
class LogRuleTarget {
public:
    virtual ~LogRuleTarget() = default;
    virtual LogFilter& filter_for(const std::string& name) = 0;
    // After a "*" value: every named filter becomes a copy of the default.
    virtual void copy_default_to_named() = 0;
};

// Applies the rules read from in to the target's filters. Tokens that mean nothing here, and
// the reserved "+=" and "-=" forms, are skipped; one warning naming source goes to warnings when
// any were met. Returns the number of tokens skipped.
int apply_log_rules(std::istream& in, std::ostream& warnings, const std::string& source,
                    LogRuleTarget& target);

} // namespace tarvo
