// The stopped-version check: the version pointer text lists program versions that the sites'
// changes have broken; a listed version shows why and ends at once, before a harvest starts.
// The list is kept in gbl::strStopVersions as the S elements of the pointer text last parsed,
// markers included, so reading them again gives back exactly the parsed values.
#pragma once

#include <QString>
#include <QStringList>

// The running program's version text: major, ".", minor and revision run together (1.1.0 → "1.10").
QString programVersionText();

// The S values of the pointer text last parsed, in order (one empty value when there were none).
QStringList stopVersionList();

// Shows the stop message and ends the program when the running version is listed; else returns.
void CheckStopVersion();
