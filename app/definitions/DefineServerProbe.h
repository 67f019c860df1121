// The probe of the definition server that gates the online adverts: one small document fetched
// with GetPageText (at most 10 seconds); its text is discarded, only its arrival counts.
#pragma once

#include <QString>

// The probe document on the definition server (deployment data: the demo news world's address).
QString probeAddress();

// Fetches the probe; stores the result in gbl::bolOnline and returns it. Errors count as failure.
bool isDefineServerOnline();
