#include "models/ShowHtmlInBrowser.h"

#include "platform/ErrorStyles.h"
#include "platform/Tarnix.h"

#include <QFile>

#include <filesystem>

void ShowHtmlInBrowser(Browser& browser, const QString& html, const QString& fileName)
{
    QString path = fileName;
    tarnix::ComPtr<tarnix::_clsFileAndRegProcess> files;
    ignoringErrors([&] {
        files = newFileAndRegProcess();
        path = fromU16(files->getTempDir()) + fileName;
    });
    ignoringErrors([&] {
        if (files && files->FileExists(toU16(path)) != tarnix::VARIANT_FALSE)
            std::filesystem::remove(std::filesystem::path(path.toStdString()));
    });
    ignoringErrors([&] {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(html.toUtf8());
    });
    ignoringErrors([&] { browser.navigate(path); });
}
