/*
 * Tracks task rows only by their keys and remembers which rows reached the received text. It shows
 * stage and report texts on stderr, either as lines or as an in-place bar when stderr is a
 * terminal.
 */
#include "main/TerminalProgressView.h"

#include "download/clsGetHtmlFile.h"
#include "main/Terminal.h"
#include "platform/ErrorStyles.h"

#include <unistd.h>

void TerminalStatusList::addRow(const QString& key, const QString&)
{
    // Same error number and text as the list control for a repeated key.
    if (rows_.contains(key))
        throw AppError(35602, QStringLiteral("ListView"), QStringLiteral("Key is not unique in collection"));
    rows_.insert(key);
}

void TerminalStatusList::setSubItem(const QString& rowKey, const QString&, const QString& text, StatusColour)
{
    if (!rows_.contains(rowKey))
        throw AppError(35601, QStringLiteral("ListView"), QStringLiteral("Element not found"));
    // Only the received status text marks a row; other texts are accepted and ignored.
    if (text == receivedStatusText)
        arrived_.insert(rowKey);
}

// The bar is drawn only when stderr is a terminal.
TerminalProgressView::TerminalProgressView() : live_(::isatty(STDERR_FILENO) == 1) {}

void TerminalProgressView::setStageText(const QString& text)
{
    // The bar's line is ended first so the stage text does not overwrite it.
    endBar();
    printErr(text);
}

void TerminalProgressView::setPercentValue(int percent)
{
    percent_ = qBound(0, percent, 100);
    if (live_)
        drawBar();
}

void TerminalProgressView::setReportText(const QString& text)
{
    // An unchanged report does nothing, so plain output never repeats a line.
    if (text == report_)
        return;
    report_ = text;
    if (live_)
        drawBar();
    else
        printErr(text);
}

QString TerminalProgressView::finish()
{
    endBar();
    return report_;
}

void TerminalProgressView::drawBar()
{
    // The bar is 30 characters wide: 57% gives 57*30/100 = 17 "#" and 13 spaces.
    const int filled = percent_ * 30 / 100;
    // "\r" returns to the line start and the escape "\x1b[K" clears the rest, so each draw
    // replaces the previous one.
    const QString bar = QStringLiteral("\r\x1b[K[") + QString(filled, QLatin1Char('#')) + QString(30 - filled, QLatin1Char(' '))
        + QStringLiteral("] %1% ").arg(percent_, 3) + report_;
    std::fputs(qUtf8Printable(bar), stderr);
    std::fflush(stderr);
    barShown_ = true;
}

void TerminalProgressView::endBar()
{
    if (barShown_)
        std::fputs("\n", stderr);
    barShown_ = false;
}
