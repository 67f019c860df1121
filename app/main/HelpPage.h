// The help page delivered beside the program as Help.htm, opened by the help command.
#pragma once

#include <QString>

// The text of the delivered Help.htm.
QString helpPageHtml();
