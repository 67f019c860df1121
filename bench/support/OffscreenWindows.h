// The window benchmarks show real windows offscreen unless the caller chose a platform; the web
// views need shared OpenGL contexts. Both are set before the application object exists.
#pragma once

#include <QCoreApplication>

inline void prepareOffscreenWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
