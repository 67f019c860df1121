// The prompter of the desktop: every message box is a modal QMessageBox and every input box a
// QInputDialog, over the active window. A box without a title of its own carries the
// application title; the default button is the one the request names. Installed for the life
// of the object (the previous prompter comes back when it goes).
#pragma once

#include "platform/Prompter.h"

class DialogPrompter : public Prompter {
public:
    DialogPrompter();
    ~DialogPrompter() override;
    DialogPrompter(const DialogPrompter&) = delete;
    DialogPrompter& operator=(const DialogPrompter&) = delete;

    MsgAnswer message(const MessageRequest& request) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    Prompter* previous_ = nullptr;
};
