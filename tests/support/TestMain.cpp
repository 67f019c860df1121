// Test entry: one QApplication for the whole test program (offscreen), a Tarnix registry store
// of the run's own, then GoogleTest.
#include "support/TarnixSandbox.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tarnixSandbox::install();
    return RUN_ALL_TESTS();
}
