// The windows' prompter: message boxes and input boxes as modal Qt dialogs over the active
// window, with the application title on a box that has no title of its own and the default
// button the request names. Installed by the desktop start for the whole run.
#pragma once

#include "platform/Prompter.h"

class MessageBoxPrompter : public Prompter {
public:
    MsgAnswer message(const MessageRequest& request) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
};
