// Every control carries its name as objectName and, for screen readers and tests, an accessible
// name: its caption without the "&" of its access key, else its name.
#pragma once

#include <QString>
#include <QWidget>

inline QString accessibleCaption(QString caption, const QString& name)
{
    caption.remove(QLatin1Char('&'));
    return caption.isEmpty() ? name : caption;
}

template <class Control>
Control* named(Control* control, const QString& name, const QString& caption = QString())
{
    control->setObjectName(name);
    control->setAccessibleName(accessibleCaption(caption, name));
    return control;
}
