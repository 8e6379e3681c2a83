#pragma once
// The demo campaign "Data/Logic/Levels/campaign.xml": the demo levels in two chapters.
#include <string>

// False (with a message) when it cannot be written.
bool write_demo_campaign(const std::string& root);
