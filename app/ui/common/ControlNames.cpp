#include "ui/common/ControlNames.h"

#include <QAction>
#include <QWidget>

QString spokenCaption(const QString& caption)
{
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken;
}

void nameControl(QWidget* control, const QString& name, const QString& caption)
{
    control->setObjectName(name);
    control->setAccessibleName(caption.isEmpty() ? name : spokenCaption(caption));
}

// A menu item's accessible name is its text without the mnemonic marks, which the menu gives
// it; an item without a caption shows its name.
void nameControl(QAction* action, const QString& name, const QString& caption)
{
    action->setObjectName(name);
    if (action->text().isEmpty())
        action->setText(caption.isEmpty() ? name : caption);
}
