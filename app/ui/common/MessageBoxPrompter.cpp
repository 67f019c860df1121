/*
 * Shows the prompter's message and input requests as modal Qt dialogs parented to whichever window
 * is active. `message` converts the request's icon and button set to Qt's through the helpers
 * below, then picks the default and escape buttons. It runs the box and converts the pressed
 * button back to a `MsgAnswer`. `input` returns the typed text, or an empty string when the dialog
 * is cancelled. A request with an empty title is shown under `applicationTitle()`.
 */
#include "ui/common/MessageBoxPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? applicationTitle() : title; }

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The box's buttons, first and second (the second is null for a box with one button).
QPair<QMessageBox::StandardButton, QMessageBox::StandardButton> boxButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::Ok: break;
    }
    return {QMessageBox::Ok, QMessageBox::NoButton};
}

// Any code other than Yes, No or Cancel becomes Ok, so Ok itself and any unexpected result from
// `exec` both answer Ok.
MsgAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return MsgAnswer::Ok;
    }
}

} // namespace

MsgAnswer MessageBoxPrompter::message(const MessageRequest& request)
{
    const auto [first, second] = boxButtons(request.buttons);
    QMessageBox box(boxIcon(request.icon), titleOr(request.title), request.text, first | second,
                    QApplication::activeWindow());
    // `secondIsDefault` only matters for a two-button box; for an Ok-only box `second` is
    // NoButton, so Ok stays the default.
    box.setDefaultButton(request.secondIsDefault && second != QMessageBox::NoButton ? second : first);
    // Closing the box with Esc or its close control answers with its second button, else OK.
    box.setEscapeButton(second != QMessageBox::NoButton ? second : first);
    return answerOf(box.exec());
}

QString MessageBoxPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // A cancelled dialog gives an empty string even when `defaultText` was shown, so cancelling
    // and emptying the field give the same result.
    return ok ? text : QString();
}
