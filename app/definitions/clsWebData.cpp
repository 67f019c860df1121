/*
 * Adds a category, showing the error of a refused duplicate key instead of letting it propagate.
 */
#include "definitions/clsWebData.h"

#include "platform/ErrorStyles.h"

void clsWebData::AddItem(const QString& key, const QString& item)
{
    withPlainMessage(QString(), [&] { ClassDict.add(key, item); });
}
