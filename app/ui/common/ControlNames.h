// Every control carries its name as objectName and an accessible name: its caption without the
// mnemonic marks where it has one, else that same name, so that assistive technology and the
// tests find it.
#pragma once

#include <QString>

class QObject;
class QAction;
class QWidget;

// The caption as read aloud: "开始下载(&D)" is "开始下载(D)", "&&" stays one "&".
QString spokenCaption(const QString& caption);

// Names the control; returns it for chaining.
template <typename W>
W* named(W* control, const QString& name, const QString& caption = {});

void nameControl(QWidget* control, const QString& name, const QString& caption);
void nameControl(QAction* action, const QString& name, const QString& caption);

template <typename W>
W* named(W* control, const QString& name, const QString& caption)
{
    nameControl(control, name, caption);
    return control;
}
