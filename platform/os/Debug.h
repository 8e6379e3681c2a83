#pragma once
// Debugger presence and debug output (IsDebuggerPresent and OutputDebugStringA).

namespace tarvo::os {

// True while a tracer (a debugger) is attached to the process.
bool debugger_attached();
// Writes the text as it stands to standard error, where a debugger's console shows it.
void debug_output(const char* text);

} // namespace tarvo::os
