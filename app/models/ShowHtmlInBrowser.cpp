#include "models/ShowHtmlInBrowser.h"

#include "platform/ComponentLoader.h"
#include "platform/ErrorStyles.h"

#include <QFile>
#include <tarnix/Tarnix.h>

#include <filesystem>

void ShowHtmlInBrowser(Browser& browser, const QString& html, const QString& fileName)
{
    QString path = fileName;
    tarnix::ComPtr<tarnix::_clsFileAndRegProcess> files;
    ignoringErrors([&] {
        files = componentLoader::create<tarnix::_clsFileAndRegProcess>(tarnix::CLSID_clsFileAndRegProcess);
        path = QString::fromStdU16String(files->getTempDir()) + fileName;
    });
    ignoringErrors([&] {
        if (files && files->FileExists(path.toStdU16String()) != tarnix::VARIANT_FALSE)
            std::filesystem::remove(std::filesystem::path(path.toStdString()));
    });
    ignoringErrors([&] {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(html.toUtf8());
    });
    ignoringErrors([&] { browser.navigate(path); });
}
