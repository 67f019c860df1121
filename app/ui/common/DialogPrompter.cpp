/*
 * Maps the request enums onto QMessageBox and QInputDialog and runs each box modally. The
 * constructor installs this prompter through setPrompter and keeps the one it replaced, which the
 * destructor puts back. Prompters must therefore be destroyed in the reverse order of their
 * creation.
 */
#include "ui/common/DialogPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QString titleOf(const QString& title) { return title.isEmpty() ? applicationTitle() : title; }

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    // MsgIcon::None gives a box without an icon, as does any value the switch does not list.
    return QMessageBox::NoIcon;
}

// The box's two buttons (the second none for OK alone) and their answers.
struct ButtonPair {
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;
};

ButtonPair buttonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::Ok: break;
    }
    return {QMessageBox::Ok, QMessageBox::NoButton};
}

MsgAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    // Every other button, Ok among them, answers Ok.
    default: return MsgAnswer::Ok;
    }
}

} // namespace

DialogPrompter::DialogPrompter() { previous_ = setPrompter(this); }

DialogPrompter::~DialogPrompter() { setPrompter(previous_); }

MsgAnswer DialogPrompter::message(const MessageRequest& request)
{
    const ButtonPair pair = buttonsOf(request.buttons);
    // For an OK-only box the second button is NoButton, so the OR leaves the single OK button.
    QMessageBox box(iconOf(request.icon), titleOf(request.title), request.text, pair.first | pair.second,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    // secondIsDefault is ignored for an OK-only box, whose second button is NoButton.
    box.setDefaultButton(request.secondIsDefault && pair.second != QMessageBox::NoButton ? pair.second : pair.first);
    // Closing the box with Esc or the title bar answers Cancel or No where the box has one.
    box.setEscapeButton(pair.second != QMessageBox::NoButton ? pair.second : pair.first);
    return answerOf(box.exec());
}

QString DialogPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOf(title), prompt, QLineEdit::Normal,
                                               defaultText, &accepted);
    // Cancel returns a null QString, which isEmpty does not tell apart from an accepted empty
    // text.
    return accepted ? text : QString();
}
