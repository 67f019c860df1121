/*
 * Loads the icon from the SVG compiled into Qt's resources.
 */
#include "ui/common/ProgramIcon.h"

QIcon programIcon() { return QIcon(QStringLiteral(":/velmoradown/velmoradown.svg")); }
