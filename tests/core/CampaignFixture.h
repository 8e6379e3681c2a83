#pragma once
// A levels folder of the test's own with the "campaign.xml" the test writes; the campaign's
// cached map is dropped around each test.
#include "Core/CampaignBase.h"
#include "base/config/ConfigValues.h"
#include "tests/support/LogFixture.h"

#include <string>

namespace tarvo::test {

class CampaignFixture : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        popcap::app_config_values().set("levels/@dir", dir.path());
        game::core::testing_reset_campaign_xml();
        start_logging("[!] =* [*] e=*");
    }
    void TearDown() override {
        game::core::testing_reset_campaign_xml();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        LogFixture::TearDown();
    }

    // The file's root element with the given attributes and children.
    void write_campaign(const std::string& attributes, const std::string& body) {
        dir.write("campaign.xml",
                  "<campaign num_fouls_for_level=\"3\" " + attributes + ">" + body + "</campaign>");
        game::core::testing_reset_campaign_xml();
    }
};

} // namespace tarvo::test
