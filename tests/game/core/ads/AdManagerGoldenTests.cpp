/*
 * Runs a rewarded request once per case and checks the full list of service records it leaves,
 * across all services and in order. The test drops the setup's records, notes the current frame,
 * makes the request and passes that frame to ExpectGolden. In update mode the helper returns
 * before comparing, so such a run says nothing about whether the session was right.
 */
#include "AdManagerTest.h"
#include "support/CaseName.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{

// The recorded event streams of a scripted session, compared line by line with the files in golden/. Frames
// count from the session's first action. HOTEL_UPDATE_GOLDEN=1 writes the files instead.
class AdManagerGoldenTest : public AdManagerTest
{
protected:
    static constexpr const char* kGoldenFolder = HOTEL_DATA_DIR "/../tests/game/core/ads/golden/";

    void ExpectGolden(const std::string& _file, std::int64_t _firstFrame)
    {
        std::vector<std::string> lines;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
        {
            nlohmann::json json = record.ToJson();
            // Offsets keep the files independent of how long the setup took: with a first frame of
            // 127, a record from frame 130 is written as 3. nlohmann::json sorts object keys, so
            // the same record gives the same line each time.
            json["frame"] = record.Frame - _firstFrame;
            lines.push_back(json.dump());
        }
        const std::string path = std::string(kGoldenFolder) + _file;
        // Only the exact value "1" switches to writing; an unset variable, "0" or "true" compares.
        if (const char* update = std::getenv("HOTEL_UPDATE_GOLDEN");
            update != nullptr && std::string(update) == "1")
        {
            std::ofstream out(path, std::ios::trunc);
            for (const std::string& line : lines)
                out << line << '\n';
            return;
        }
        std::ifstream in(path);
        ASSERT_TRUE(in.good()) << "missing " << path;
        std::vector<std::string> expected;
        // Empty lines are skipped, so the line number in a failure message counts the non-empty
        // lines of the file.
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                expected.push_back(line);
        for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i)
            EXPECT_EQ(i < lines.size() ? lines[i] : "<none>", i < expected.size() ? expected[i] : "<none>")
                << _file << " line " << i + 1;
    }
};

struct GoldenCase
{
    const char* Name;
    int Tickets;
    const char* File;
};

using TestSupport::PrintTo;

class AdManagerGoldenSessionTest : public AdManagerGoldenTest,
                                   public ::testing::WithParamInterface<GoldenCase>
{
};

// One rewarded request for "Daily_Spin" with the player's tickets, the ad on screen for 3 frames.
TEST_P(AdManagerGoldenSessionTest, RewardedRequest)
{
    BuildScene(eAdViewResult::Completed, 3);
    StartAds();
    WatchAdsChallenge();
    // The balance picks the way of payment: one ticket covers the request, zero leaves only the
    // ad. The request is rewarded once in both cases.
    Balance(DB_Currency::E_SkipIt()).SetBalance(GetParam().Tickets);
    RunFrame();
    Platform::ServiceRecorder::Clear();
    const std::int64_t first = Engine::Time::frameCount();
    int rewarded = 0;
    Ads().ShowRewardedAd("Daily_Spin", [&] { ++rewarded; });
    // Ten frames outlast the three the ad is on screen, so the records of its closing are
    // included.
    Frames(10);
    EXPECT_EQ(rewarded, 1);
    ExpectGolden(GetParam().File, first);
}

INSTANTIATE_TEST_SUITE_P(Sessions, AdManagerGoldenSessionTest,
                         ::testing::Values(GoldenCase{"PaidByATicket", 1, "rewarded_paid_by_ticket.jsonl"},
                                           GoldenCase{"PaidByAnAd", 0, "rewarded_paid_by_ad.jsonl"}),
                         TestSupport::CaseName());

} // namespace
