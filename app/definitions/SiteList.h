// The navigation list that the tree and the harvest work from, read from the stored navigation
// text. Reading it also refills gbl::dateFormatDict, so every rebuild of the tree reloads the
// date patterns of the next harvest. One query and one parse.
#pragma once

#include "definitions/clsWebData.h"

class Connection;

// The sites of the stored navigation text; a single empty entry when there is none or it does
// not parse. Errors are ignored.
SiteList getWebDataFromDB(Connection& connection);
// The same; usable tells whether the stored text could be read (isUsableNavText), that is
// whether the list stands for the definitions rather than for their absence.
SiteList getWebDataFromDB(Connection& connection, bool& usable);
