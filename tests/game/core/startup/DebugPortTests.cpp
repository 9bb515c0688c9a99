/*
 * Checks that a game started with debugging off has no active debug console and accepts no
 * connection on the console's TCP port.
 */
#include "StartUpTest.h"

#include <DB_GameSettings.h>
#include <platform/console/DebugConsole.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// True when something accepts a TCP connection on 127.0.0.1:_port.
bool Listens(std::uint16_t _port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Nothing is sent: a completed connect is proof enough, and a closed loopback port refuses at
    // once.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

TEST_F(StartUpTest, WithDebuggingOffNothingListensOnTheConsolePortAfterStartUp)
{
    // Has to be set before the launch, because start-up is what would bring up the console.
    DB_GameSettings::E_Default()->SetIsDebugEnabled(false);
    LaunchToInitialized(false, false);
    ASSERT_EQ(Game().InitState, GameManager::eInitState::Initialized);
    EXPECT_EQ(Engine::SceneManager::FindFirstActive<Platform::DebugConsole>(), nullptr);
    EXPECT_FALSE(Listens(2233));
}

} // namespace
