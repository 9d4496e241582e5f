// Every analytics row that a played run passes is sent with its exact name and status: the
// menu autopilot plays two campaign levels from the menu and the recorded events are checked
// against the game's event table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/menu_run.h"
#include "app/menu_run_fixture.h"
#include "engine/core/engine.h"
#include "services/analytics.h"

namespace sp::app {
namespace {

struct Row {
    const char* moment;
    const char* status;  // progression status
    const char* progression;
    const char* event;  // the named event sent with it
};

// The rows a fresh install passes on its way through two campaign levels of the first map.
const Row kRows[] = {
    {"menu start", "Start", "Main Menu", "MainMenu"},
    {"play button", "Start", "Level Selection", "LevelSelection"},
    {"campaign restored", "Start", "Compaign Mode Selected", "CompaignModeSelected"},
    {"map chosen", "Start", "War Streets", "WarStreets"},
    {"level set up", "Start", "Level 1 Start Map War StreetsModeCampaign",
     "Level_1StartMap_WarStreetsModeCampaign"},
    {"level won", "Complete", "Level 0 Start Map War StreetsModeCampaignCompleted",
     "Level_0StartMap_WarStreetsModeCampaignCompleted"},
    {"second level won", "Complete", "Level 1 Start Map War StreetsModeCampaignCompleted",
     "Level_1StartMap_WarStreetsModeCampaignCompleted"},
};

class AnalyticsRows : public MenuRunFixture {
  protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        ASSERT_TRUE(load_menu());
    }
    // Index of the first matching event, or -1.
    int find(const std::vector<AnalyticsEvent>& events, bool progression, const std::string& status,
             const std::string& name) const {
        for (size_t i = 0; i < events.size(); ++i) {
            const AnalyticsEvent& e = events[i];
            if ((e.kind == AnalyticsEvent::Kind::progression) != progression) continue;
            if (e.name != name) continue;
            if (progression && progression_status_name(e.status) != status) continue;
            return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(AnalyticsRows, TwoLevelsFromTheMenuSendEveryRowTheyPassWithItsExactNameAndStatus) {
    ASSERT_EQ(play_from_menu(*engine, {.matches = 2, .seconds = 1200, .report = false}, {}), 2);
    const auto& events = engine->service<Analytics>().events();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.moment);
        const int progression = find(events, true, row.status, row.progression);
        const int named = find(events, false, "", row.event);
        EXPECT_GE(progression, 0) << row.progression;
        EXPECT_GE(named, 0) << row.event;
        EXPECT_EQ(named, progression + 1) << "each named event follows its progression event";
    }
    // A level is set up before it is won.
    EXPECT_LT(find(events, true, "Start", kRows[4].progression),
              find(events, true, "Complete", kRows[6].progression));
    // Only the table's statuses, and no failed level in a run that won both.
    for (const AnalyticsEvent& e : events) {
        if (e.kind == AnalyticsEvent::Kind::progression) {
            EXPECT_NE(progression_status_name(e.status), "Fail") << e.name;
        }
    }
}

}  // namespace
}  // namespace sp::app
