// One page fetch as the rest of the program sees it: configure, StartProcess, then poll
// IsReceived / IsFailed and read ReceivedString (held compactly until then). The work is done by its hidden frmGetFile,
// which it creates with itself and releases when the fetch ends (received or failed) or is
// disabled; a released fetch reports nothing more. Every status text goes to the row keyed by
// URL in the status list, when one is set (failures of the list are ignored). One URL per object.
#pragma once

#include "download/PageDictionary.h"
#include "download/StatusList.h"
#include "download/frmGetFile.h"

#include <QObject>
#include <QString>

#include <memory>

// The status text of a fetch whose page arrived.
inline const QString receivedStatusText = QStringLiteral("数据已成功接收到！");

class clsGetHtmlFile : public QObject {
    Q_OBJECT
public:
    clsGetHtmlFile();
    ~clsGetHtmlFile() override;

    void setLngErrReDown(long limit);
    const QString& URL() const { return URL_; }
    void setURL(const QString& url) { URL_ = url; }
    // Seconds, for the transfer's request time-out.
    void setRequestTimeOut(long seconds);
    void setShowProcessListViewObject(StatusList* list) { list_ = list; }
    // The largest answer taken; a larger one fails like a broken transfer.
    void setMaxBodySize(qsizetype bytes);

    // Starts the fetch and returns at once; the transfer begins 50 ms later.
    void StartProcess();
    bool IsReceived() const { return IsReceived_; }
    bool IsFailed() const { return IsFailed_; }
    QString ReceivedString() const { return ReceivedPage_.text(); }
    // The received page as it is held (compactly).
    const CompactPage& receivedPage() const { return ReceivedPage_; }
    // The answer's bytes and Content-Type, for pictures and style sheets.
    const QByteArray& ReceivedBody() const { return ReceivedBody_; }
    const QByteArray& ReceivedContentType() const { return ReceivedContentType_; }
    const QString& strState() const { return strState_; }
    // false stops the fetch and releases its window; true does nothing.
    void setEnabled(bool enabled);

signals:
    void StateChanged(const QString& text);
    void HadReived(const QString& text);
    void FailedInTransfer();

private:
    frmGetFile& window();
    void releaseWindow();
    void showProgress(const QString& text, StatusColour colour);
    void frmObjectStateChanged(const QString& text);
    void frmObjectHadReceived(const QString& text);
    void frmObjectFailedInTransfer();

    std::unique_ptr<frmGetFile> frmObject;
    StatusList* list_ = nullptr;
    QString strState_;
    bool IsReceived_ = false;
    bool IsFailed_ = false;
    QString URL_;
    CompactPage ReceivedPage_;
    QByteArray ReceivedBody_;
    QByteArray ReceivedContentType_;
    bool starting_ = false;
};
