// velmoradown: program entry. Hands the command line to the program's entry procedure.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("VelmoraDown %d.%d.%d\n", VELMORA_VERSION_MAJOR, VELMORA_VERSION_MINOR, VELMORA_VERSION_PATCH);
    return 0;
}
