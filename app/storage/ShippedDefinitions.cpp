#include "storage/ShippedDefinitions.h"

// Every shipped text has version 0, so the first start that reaches the definition server
// takes the whole chain from it; until then the tree shows the three fixed views.
QString demoNewsWorldAddress() { return QStringLiteral("http://127.0.0.1:8642/"); }

QString shippedDefinitionText(const QString& column)
{
    const QString base = demoNewsWorldAddress();
    if (column.compare(QLatin1String("VerNum"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("<VerNum>0</VerNum>\n<VerSelfUrl>%1</VerSelfUrl>\n<VerUrl>%1def/catalogue.txt</VerUrl>\n").arg(base);
    if (column.compare(QLatin1String("Ver"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("<VerNum>0</VerNum>\n<NavNum>0</NavNum>\n<NavUrl>%1def/navigation.txt</NavUrl>\n"
                              "<AdNum>0</AdNum>\n<AdUrl>%1def/adverts.txt</AdUrl>\n").arg(base);
    if (column.compare(QLatin1String("Nav"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("<NavVerNum>0</NavVerNum>\n<DateFormat>yyyymmdd</DateFormat>\n"
                              "<WS><WN>按日期查看</WN></WS>\n<WS><WN>我的最爱</WN></WS>\n<WS><WN>回收站</WN></WS>\n");
    if (column.compare(QLatin1String("Ad"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("<AdVerNum>0</AdVerNum>\n");
    return {};
}
