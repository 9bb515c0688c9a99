/*
 * Keeps the last SIGTERM or SIGINT caught in a static flag while an instance lives, then puts the
 * earlier handlers back.
 */
#include "StopSignals.h"

#include <csignal>

namespace Hotel
{
namespace
{

volatile std::sig_atomic_t s_Received = 0;
struct sigaction s_OldTerm = {};
struct sigaction s_OldInt = {};

void Note(int _signal)
{
    s_Received = _signal;
}

} // namespace

StopSignals::StopSignals()
{
    // Cleared before the handlers go in, so a signal arriving straight afterwards is not wiped
    // out.
    s_Received = 0;
    struct sigaction action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // a second signal ends the process
    sigaction(SIGTERM, &action, &s_OldTerm);
    sigaction(SIGINT, &action, &s_OldInt);
}

StopSignals::~StopSignals()
{
    sigaction(SIGTERM, &s_OldTerm, nullptr);
    sigaction(SIGINT, &s_OldInt, nullptr);
}

int StopSignals::Received()
{
    return s_Received;
}

} // namespace Hotel
