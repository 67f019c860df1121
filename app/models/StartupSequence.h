// The start-up sequence without its windows: the definition texts are brought up to date along
// their version chain, the stored advert text is parsed (its address lists go to the global
// module for the advert timers), and the main window's tree is built from the stored
// navigation text. Every step runs with errors ignored, so start-up always reaches the tree.
// An unreachable definition server costs up to 10 seconds per text.
#pragma once

#include "definitions/InitalDataStru.h"

class MainWindowModel;

// The stored advert definition ("select ad from baseinfo") parsed over ad, so a value the text
// does not give (an empty text gives no numbers) keeps ad's; its address lists become
// gbl::adUrls1 and gbl::adUrls2. Errors are ignored (the values then keep ad's).
AdvertInfo loadAdvertDefinition(AdvertInfo ad);

// Loads the main window (its favourites menu), refreshes the definitions (unless
// refreshDefinitions is false: the stored texts are used as they are), loads the advert
// definition over the windows' design values and rebuilds the tree. The refresh's notes go to
// mainWindow.definitionNotes. Returns the advert values for the windows to apply.
AdvertInfo InitializeSystem(MainWindowModel& mainWindow, bool refreshDefinitions, const AdvertInfo& designValues);
