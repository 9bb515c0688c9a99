#pragma once

namespace Platform
{

// Every process-wide slot of the outside services back to a fresh start: no pending main-thread answers (the
// queue's pump installed again in the frame loop), no settings, no records, and no ad, analytics,
// attribution, social, cloud, notification, store, dialog or browser instance (each is made anew, from the
// settings, when next asked for). For tests and for a second start of the game in one process.
void ResetServicesForTests();

} // namespace Platform
