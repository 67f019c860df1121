/*
 * Builds the probe address from the demo news world's address and fetches it, keeping only whether
 * the fetch succeeded.
 */
#include "definitions/DefineServerProbe.h"

#include "download/GetPageText.h"
#include "platform/ErrorStyles.h"
#include "storage/ShippedDefinitions.h"
#include "storage/gblModule.h"

// The address ends with "/".
QString probeAddress() { return demoNewsWorldAddress() + QStringLiteral("probe.htm"); }

bool isDefineServerOnline()
{
    bool online = false;
    // A thrown error leaves online at false, so an error counts as offline and gbl::bolOnline is
    // still written.
    ignoringErrors([&] {
        QString text;
        online = GetPageText(probeAddress(), 10, text);
    });
    gbl::bolOnline = online;
    return online;
}
