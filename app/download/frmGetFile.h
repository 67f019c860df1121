// The hidden carrier of one page fetch: holds the transfer Inet1 and the one-shot start timer
// tmrDelay, turns every transfer state into a Chinese status text, and retries a failed or empty
// answer up to the retry limit, each retry starting at once when the previous transfer ends.
// It ends with exactly one HadReceived or FailedInTransfer, unless stopped first, after which it
// reports nothing. Used for one URL only; its owner may destroy it from any of its signals.
#pragma once

#include "platform/HttpTransfer.h"

#include <QObject>
#include <QString>
#include <QTimer>

class frmGetFile : public QObject {
    Q_OBJECT
public:
    frmGetFile();
    ~frmGetFile() override;

    // The URL with every " " replaced by "%20"; the transfer starts 50 ms later.
    void getHTTPFile(const QString& url);
    void setLngErrReDown(long limit) { retryLimit_ = limit; }
    HttpTransfer& Inet1() { return Inet1_; }
    // Sets the stop flag and cancels the running transfer.
    void stop();

    const QString& strState() const { return strState_; }
    void setStrState(const QString& text);
    // Marks the arrival of the page in the status, when it holds text and no error was flagged.
    void ReceivedString(const QString& text);

signals:
    void StateChanged(const QString& text);
    void HadReceived(const QString& text);
    void FailedInTransfer();

private:
    void tmrDelayTimer();
    void Inet1StateChanged(int state);
    void transferEnded();
    bool shouldRetry(const QString& text) const;

    QTimer tmrDelay_;
    HttpTransfer Inet1_;
    long retryLimit_ = 0;
    bool stop_ = false;
    QString strState_;
    bool error_ = false;
    QString url_;
    long retryCount_ = 0;
};
