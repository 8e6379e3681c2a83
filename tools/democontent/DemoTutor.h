#pragma once
// The tutor's look: the least time between lessons and the veil's opacity ("menu/tutor"), the
// pointer tooltip's frame with its tail, the tooltips' text colour and OK button, and the
// chime a lesson opens with. The lessons' own texts and pictures come with the lessons.
#include <string>

bool write_demo_tutor(const std::string& root);
