/*
 * Pins the service records of one successful purchase to a file beside this source: the fixture
 * runs start-up and purchase, RecordedLines turns the shared recorder into text, and ExpectGolden
 * compares that text or writes it.
 */
#include "InAppPurchaseTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

const std::filesystem::path kGoldenFolder = std::filesystem::path(__FILE__).parent_path() / "golden";

// Every record so far, one JSON object a line.
std::string RecordedLines()
{
    std::string lines;
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
        lines += record.ToJson().dump() + "\n";
    return lines;
}

// Compares with the golden file; HOTEL_UPDATE_GOLDEN=1 rewrites it instead.
void ExpectGolden(const std::string& _name, const std::string& _lines)
{
    const std::filesystem::path path = kGoldenFolder / _name;
    if (const char* update = std::getenv("HOTEL_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1")
    {
        // Binary mode, here and for reading, keeps line ends as written on Windows too, so the
        // comparison is byte for byte.
        std::ofstream(path, std::ios::binary) << _lines;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(_lines, expected.str()) << "recorded stream differs from " << path;
}

TEST_F(InAppPurchaseTest, OneSuccessfulPurchaseRecordsTheGoldenStream)
{
    ASSERT_TRUE(StartUp().has_value());
    Buy("Handful of Gems");
    Frames(2);
    // Stops before the golden step, so a failed purchase does not rewrite the file.
    ASSERT_EQ(Outcomes, std::vector<std::string>{"success:Handful of Gems"});
    ExpectGolden("purchase.jsonl", RecordedLines());
}

} // namespace
