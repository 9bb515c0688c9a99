#include <engine/Event.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(EventTest, SubscribersRunInOrderAndRemovalDuringARaiseIsHonoured)
{
    Engine::Event<int> event;
    event.Invoke(1); // no subscriber: nothing happens

    std::vector<std::string> ran;
    int second = 0;
    event.Add(
        [&](int _v)
        {
            ran.push_back("first " + std::to_string(_v));
            event.Remove(second);
            event.Add([&](int) { ran.push_back("late"); });
        });
    second = event.Add([&](int) { ran.push_back("second"); });

    event.Invoke(7);
    EXPECT_EQ(ran, (std::vector<std::string>{"first 7"}))
        << "removed before its turn; added ones wait for the next raise";
    ran.clear();
    event.Invoke(8);
    EXPECT_EQ(ran, (std::vector<std::string>{"first 8", "late"}));
    EXPECT_EQ(event.Count(), 3u);
}

} // namespace
