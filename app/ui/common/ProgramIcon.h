// The program's icon, drawn from the same SVG file that is installed into the desktop's icon
// theme; the desktop start gives it to the application, so every window shows it. Drawing it
// needs Qt's SVG icon engine (package libqt6svg6).
#pragma once

#include <QIcon>

QIcon programIcon();
