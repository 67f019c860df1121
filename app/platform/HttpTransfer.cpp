/*
 * Drives one curl easy handle per start(). configure installs static callbacks that find this
 * object through their data pointers, and each callback advances the state with reach, which posts
 * every skipped state in order through CurlEventLoop. Posted reports come back through receive,
 * which emits them only if their run number is still current. transferDone handles curl's result,
 * posting the closing states and the finished report. cancel, which start also calls, bumps run_
 * so that reports from an earlier run are dropped.
 */
#include "platform/HttpTransfer.h"

#include "platform/CurlEventLoop.h"
#include "platform/TextDecoding.h"

namespace {

HttpTransfer* self(void* transfer) { return static_cast<HttpTransfer*>(transfer); }

} // namespace

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent) { }

HttpTransfer::~HttpTransfer() { releaseHandle(); }

void HttpTransfer::start(const QString& url)
{
    // Releases any running handle and advances run_ first, so queued reports of the previous run
    // cannot reach this run's signals.
    cancel();
    executing_ = true;
    reached_ = NoState;
    body_.clear();
    contentType_.clear();
    text_.clear();
    errorText_.clear();
    errorBuffer_[0] = '\0';
    // The handle is fully configured before it joins the loop, and ResolvingHost is posted first
    // so it precedes every state reported by a callback.
    easy_ = curl_easy_init();
    configure(url);
    reach(ResolvingHost);
    CurlEventLoop::instance().add(easy_);
}

void HttpTransfer::configure(const QString& url)
{
    curl_easy_setopt(easy_, CURLOPT_URL, url.toUtf8().constData());
    // CURLOPT_PRIVATE lets code that holds only the handle find this object.
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    // A time-out of zero or less is passed as 0, which curl treats as no limit.
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, requestTimeOut_ > 0 ? requestTimeOut_ : 0L);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // FAILONERROR turns an HTTP status of 400 or more into a failed transfer.
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    // Refuses a body whose announced size exceeds the limit; onBody enforces the same limit while
    // data arrive, for answers that announce no size.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBodySize_));
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; VelmoraDown)");
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_SOCKOPTFUNCTION, &HttpTransfer::onSocketOpened);
    curl_easy_setopt(easy_, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &HttpTransfer::onRequestReady);
    curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
    // The debug channel is the one place curl says that the request has gone out.
    curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &HttpTransfer::onDebug);
    curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
}

void HttpTransfer::cancel()
{
    releaseHandle();
    ++run_; // reports of the cancelled run still queued are dropped
    executing_ = false;
}

void HttpTransfer::releaseHandle()
{
    if (!easy_)
        return;
    CurlEventLoop::instance().remove(easy_);
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
}

// Reports every state above the last one reported, up to state.
void HttpTransfer::reach(int state)
{
    // With reached_ at 1 and state 5, this posts 2, 3, 4 and 5; a state at or below reached_ posts
    // nothing, so repeated callbacks report once.
    while (reached_ < state)
        post(++reached_);
}

void HttpTransfer::post(int report) { CurlEventLoop::instance().post(this, report, run_); }

void HttpTransfer::transferDone(CURLcode result)
{
    // Read before the handle is released; a failure before Connected gets only Error and finished,
    // with no Disconnecting or Disconnected.
    const bool wasConnected = reached_ >= Connected;
    if (result == CURLE_OK) {
        char* contentType = nullptr;
        // The Content-Type is copied before releaseHandle frees the handle that owns the string.
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &contentType);
        contentType_ = QByteArray(contentType);
        text_ = decodePageText(body_, contentType_);
        reach(ResponseReceived);
    } else {
        // Prefers curl's detailed error buffer and falls back to the generic text for the result
        // code.
        errorText_ = QString::fromUtf8(errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result));
        body_.clear();
        post(Error);
    }
    releaseHandle();
    if (result != CURLE_OK && !wasConnected) {
        post(finishedReport);
        return;
    }
    post(Disconnecting);
    post(Disconnected);
    if (result == CURLE_OK)
        post(ResponseCompleted);
    post(finishedReport);
}

void HttpTransfer::receive(int report, quint64 run)
{
    // Reports from a run that was cancelled or replaced are dropped.
    if (run != run_)
        return;
    if (report != finishedReport) {
        emit stateChanged(report);
        return;
    }
    executing_ = false;
    emit finished();
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* transfer)
{
    HttpTransfer* t = self(transfer);
    const size_t bytes = size * count;
    // Returning 0, fewer bytes than were given, makes curl abort the transfer, so body_ never
    // grows past maxBodySize_.
    if (t->body_.size() + qsizetype(bytes) > t->maxBodySize_)
        return 0; // curl ends the transfer with a write error
    t->reach(ReceivingResponse);
    t->body_.append(data, qsizetype(bytes));
    return bytes;
}

size_t HttpTransfer::onHeader(char*, size_t size, size_t count, void* transfer)
{
    self(transfer)->reach(ReceivingResponse);
    return size * count;
}

int HttpTransfer::onSocketOpened(void* transfer, curl_socket_t, curlsocktype)
{
    self(transfer)->reach(Connecting);
    return CURL_SOCKOPT_OK;
}

int HttpTransfer::onRequestReady(void* transfer, char*, char*, int, int)
{
    self(transfer)->reach(Requesting);
    return CURL_PREREQFUNC_OK;
}

int HttpTransfer::onDebug(CURL*, curl_infotype type, char*, size_t, void* transfer)
{
    if (type == CURLINFO_HEADER_OUT)
        self(transfer)->reach(RequestSent);
    return 0;
}
