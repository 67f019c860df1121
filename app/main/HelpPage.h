// The help page delivered beside the program as Help.htm, opened by the help command.
#pragma once

#include <QString>

QString helpPageHtml();
