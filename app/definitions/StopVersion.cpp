/*
 * Compares the running version text against the stopped list in gbl::strStopVersions. On a match
 * it shows a message and ends the process.
 */
#include "definitions/StopVersion.h"

#include "definitions/OftenUseFunction.h"
#include "platform/Prompter.h"
#include "storage/gblModule.h"

#include <cstdlib>

QString programVersionText()
{
    // Minor and patch are joined without a separator, so 1.2.3 gives "1.23".
    return QString::number(VELMORA_VERSION_MAJOR) + QLatin1Char('.') + QString::number(VELMORA_VERSION_MINOR)
        + QString::number(VELMORA_VERSION_PATCH);
}

QStringList stopVersionList()
{
    OftenUseFunction tools;
    return tools.SearchStringMiddle(gbl::strStopVersions, QStringLiteral("<S>"), QStringLiteral("</S>"));
}

void CheckStopVersion()
{
    const QString version = programVersionText();
    // Each S value must match exactly, letter case included.
    if (!stopVersionList().contains(version, Qt::CaseSensitive))
        return;
    msgBox(QString::fromUtf8("可能因为体育网站的信息组织结构发生改变，造成了本软件") + version
           + QString::fromUtf8("版已无法正常使用，") + QStringLiteral("\r\n")
           + QString::fromUtf8("请察看《帮助》获得最新版的软件。"));
    // Ends here and now: nothing is saved or closed first.
    std::_Exit(0);
}
