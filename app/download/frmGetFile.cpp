#include "download/frmGetFile.h"

#include "platform/TrimBlanks.h"

#include <QPointer>

namespace {

// The status text of each transfer state, indexed by the state number.
const char16_t* const stateTexts[] = {
    u"无状态可报告",
    u"正在查询主机地址 ...",
    u"成功找到主机!",
    u"正在建立连接 ...",
    u"连接建立成功!",
    u"正向主机发送请求 ...",
    u"发送请求已成功!",
    u"正在传输数据 ...",
    u"接收到主机的响应!",
    u"正在解除连接 ...",
    u"连结解除！",
    u"传输中产生错误！",
    u"请求完成，数据已接收到!",
};

} // namespace

frmGetFile::frmGetFile()
{
    tmrDelay_.setSingleShot(true);
    tmrDelay_.setTimerType(Qt::PreciseTimer);
    connect(&tmrDelay_, &QTimer::timeout, this, &frmGetFile::tmrDelayTimer);
    connect(&Inet1_, &HttpTransfer::stateChanged, this, &frmGetFile::Inet1StateChanged);
    connect(&Inet1_, &HttpTransfer::finished, this, &frmGetFile::transferEnded);
}

// A window released while its transfer still runs cancels the transfer.
frmGetFile::~frmGetFile() { Inet1_.cancel(); }

void frmGetFile::getHTTPFile(const QString& url)
{
    url_ = QString(url).replace(QLatin1Char(' '), QLatin1String("%20"));
    tmrDelay_.start(50);
}

void frmGetFile::stop()
{
    stop_ = true;
    Inet1_.cancel();
}

void frmGetFile::setStrState(const QString& text)
{
    strState_ = text;
    emit StateChanged(text);
}

void frmGetFile::ReceivedString(const QString& text)
{
    if (!text.isEmpty() && !error_)
        setStrState(QString::fromUtf16(stateTexts[HttpTransfer::ResponseCompleted]));
}

void frmGetFile::tmrDelayTimer()
{
    tmrDelay_.stop();
    error_ = false;
    Inet1_.start(url_);
}

void frmGetFile::Inet1StateChanged(int state)
{
    if (state < HttpTransfer::NoState || state > HttpTransfer::ResponseCompleted)
        return;
    if (state == HttpTransfer::Error)
        error_ = true;
    else if (error_ && (state == HttpTransfer::Disconnecting || state == HttpTransfer::Disconnected))
        return;
    setStrState(QString::fromUtf16(stateTexts[state]));
}

// A failed or empty answer is tried again while retries are left and the fetch is not stopped.
bool frmGetFile::shouldRetry(const QString& text) const
{
    return retryCount_ < retryLimit_ && (isBlank(text) || error_) && !stop_;
}

// The end of one attempt: retry at once, or report the page or the failure. Every status text may
// lead the owner to destroy this window, so nothing is touched after one without checking.
void frmGetFile::transferEnded()
{
    const QString text = Inet1_.text();
    QPointer<frmGetFile> alive(this);
    if (shouldRetry(text)) {
        setStrState(QStringLiteral("正在重试第") + QString::number(retryCount_ + 1) + QStringLiteral("次"));
        if (!alive || stop_)
            return;
        ++retryCount_;
        error_ = false;
        Inet1_.start(url_);
        return;
    }
    if (!isBlank(text) && !error_) {
        ReceivedString(text);
        if (alive && !stop_)
            emit HadReceived(text);
        return;
    }
    emit FailedInTransfer();
}
