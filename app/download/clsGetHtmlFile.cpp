/*
 * Wraps one frmGetFile. The setters pass through to it, and StartProcess resets the flags and asks
 * it to fetch. Its three signals are copied into this object's flags and status row, then
 * re-emitted. The window is released on receipt, on failure or on setEnabled(false). After that,
 * every setter that reaches it throws error 91, and StartProcess also reaches it.
 */
#include "download/clsGetHtmlFile.h"

#include "platform/ErrorStyles.h"

clsGetHtmlFile::clsGetHtmlFile() : frmObject(std::make_unique<frmGetFile>())
{
    connect(frmObject.get(), &frmGetFile::StateChanged, this, &clsGetHtmlFile::frmObjectStateChanged);
    connect(frmObject.get(), &frmGetFile::HadReceived, this, &clsGetHtmlFile::frmObjectHadReceived);
    connect(frmObject.get(), &frmGetFile::FailedInTransfer, this, &clsGetHtmlFile::frmObjectFailedInTransfer);
}

clsGetHtmlFile::~clsGetHtmlFile() = default;

// The window, or error 91 when it has been released.
frmGetFile& clsGetHtmlFile::window()
{
    if (!frmObject)
        throw AppError(91, QStringLiteral("clsGetHtmlFile"), QStringLiteral("Object variable or With block variable not set"));
    return *frmObject;
}

void clsGetHtmlFile::releaseWindow() { frmObject.reset(); }

void clsGetHtmlFile::setLngErrReDown(long limit) { window().setLngErrReDown(limit); }

void clsGetHtmlFile::setRequestTimeOut(long seconds) { window().Inet1().setRequestTimeOut(seconds); }

void clsGetHtmlFile::setMaxBodySize(qsizetype bytes) { window().Inet1().setMaxBodySize(bytes); }

void clsGetHtmlFile::StartProcess()
{
    // A call made while a start is already under way returns without effect.
    if (starting_)
        return;
    starting_ = true;
    IsReceived_ = false;
    IsFailed_ = false;
    withPlainMessage(QStringLiteral("StartProcess(): "), [this] {
        // An empty URL is error 5, raised before the window is touched.
        if (URL_.isEmpty())
            throw AppError(5, QStringLiteral("clsGetHtmlFile"), QStringLiteral("No Url set"));
        withPlainMessage(QStringLiteral("GetData() "), [this] { window().getHTTPFile(URL_); });
    });
    starting_ = false;
}

void clsGetHtmlFile::setEnabled(bool enabled)
{
    // Only false acts, and only once: after the release, frmObject is null and a second call
    // returns.
    if (enabled || !frmObject)
        return;
    frmObject->stop();
    releaseWindow();
}

void clsGetHtmlFile::showProgress(const QString& text, StatusColour colour)
{
    // Without a status list nothing is shown; errors from the list, such as a missing row, are
    // swallowed.
    if (list_)
        ignoringErrors([&] { list_->setSubItem(URL_, QStringLiteral("progress"), text, colour); });
}

void clsGetHtmlFile::frmObjectStateChanged(const QString& text)
{
    strState_ = text;
    showProgress(text, statusColour::blue);
    emit StateChanged(text);
}

// The window goes before the event is raised, so a receiver may destroy this fetch.
void clsGetHtmlFile::frmObjectHadReceived(const QString& text)
{
    // The page, body and Content-Type are copied out first, because releaseWindow destroys the
    // transfer that holds them.
    ReceivedPage_ = CompactPage(text);
    ReceivedBody_ = window().Inet1().body();
    ReceivedContentType_ = window().Inet1().contentType();
    IsReceived_ = true;
    showProgress(receivedStatusText, statusColour::black);
    releaseWindow();
    emit HadReived(text);
}

void clsGetHtmlFile::frmObjectFailedInTransfer()
{
    // Set before the status and the signal, so anything reading IsFailed during them already sees
    // the failure.
    IsFailed_ = true;
    showProgress(QStringLiteral("连接失败，数据未成功接受！"), statusColour::red);
    releaseWindow();
    emit FailedInTransfer();
}
