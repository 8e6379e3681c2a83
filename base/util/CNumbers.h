#pragma once
// The C runtime's text-to-number conversions as the Windows runtime answers them: leading
// white space skipped, the longest number read, 0 when there is none, and integers that do not
// fit clamped to the int range. Floats out of the float range become infinities.
namespace tarvo {

int c_atoi(const char* text);
int c_wtoi(const wchar_t* text);
double c_atof(const char* text);
double c_wtof(const wchar_t* text);
// A double narrowed to float without undefined behaviour on overflow.
float narrow_to_float(double value);

} // namespace tarvo
