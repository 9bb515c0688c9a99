#pragma once

namespace Hotel
{

// SIGTERM and SIGINT while an instance lives: noted instead of ending the process, so that a headless run
// ends through the quit path of a closed window (focus lost, then quit: the quit save is written). A second
// signal of the same kind ends the process as usual. The window leaves both to SDL, which closes it.
class StopSignals
{
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The signal received since the instance was made; 0 when none.
    static int Received();
};

} // namespace Hotel
