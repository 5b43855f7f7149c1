#pragma once

class Platform;

// Fills in the services that only need to succeed and leave a line in the journal: device, analytics, attribution,
// social events, push, consent, store and notifications. Nothing of them leaves the machine.
void AddJournaledServices(Platform& platform);
