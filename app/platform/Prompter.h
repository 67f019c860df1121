// The prompter: every message box and input box of the program goes through the one installed
// prompter, so that the windows show real boxes, the command line writes to stderr and tests
// record and answer them. The default prompter writes the text to stderr and answers with the
// box's default button. Installing a prompter does not take ownership.
#pragma once

#include <QString>

// Buttons, icons and answers carry the values the message-box conventions use.
enum class MsgButtons { Ok = 0, OkCancel = 1, YesNo = 4 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageRequest {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;              // empty: the application title
    bool secondIsDefault = false; // Cancel or No is the default button
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer message(const MessageRequest& request) = 0;
    // Returns the typed text, or an empty text when the user cancels.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
};

// The application title, shown on every box that has no title of its own.
QString applicationTitle();

Prompter& prompter();
// Installs p (nullptr restores the default); returns the previous one.
Prompter* setPrompter(Prompter* p);

// A message with the OK button, optional icon and the application title.
void msgBox(const QString& text, MsgIcon icon = MsgIcon::None);
