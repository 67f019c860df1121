#include "main/HelpPage.h"

#include <QFile>

// The page is built into the program from Help.htm, the same file that is installed beside the
// database template.
QString helpPageHtml()
{
    QFile page(QStringLiteral(":/velmoradown/Help.htm"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}
