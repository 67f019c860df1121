// One HTTP(S) GET, the internet transfer of a page fetch, run inside the CurlEventLoop: start()
// returns at once and the states follow in increasing order, 1 (resolving host) to 8 (response
// received), then 9, 10, 12 on success or 11 (error) and, once connected, 9, 10; a state passed
// without a moment of its own (a reused connection needs no lookup) comes with the next one.
// finished() ends every run; cancel() silences it. Redirects are followed, gzip and deflate taken;
// HTTP status >= 400, a body above maxBodySize and the request time-out are errors.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <curl/curl.h>

class HttpTransfer : public QObject {
    Q_OBJECT
public:
    enum State {
        NoState = 0,
        ResolvingHost = 1,
        HostResolved = 2,
        Connecting = 3,
        Connected = 4,
        Requesting = 5,
        RequestSent = 6,
        ReceivingResponse = 7,
        ResponseReceived = 8,
        Disconnecting = 9,
        Disconnected = 10,
        Error = 11,
        ResponseCompleted = 12,
    };
    static constexpr qsizetype maxBodySize = qsizetype(32) << 20;
    static constexpr long defaultRequestTimeOut = 60;

    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // Seconds the whole transfer may take; 0 or less: no limit. Applies from the next start().
    void setRequestTimeOut(long seconds) { requestTimeOut_ = seconds; }
    long requestTimeOut() const { return requestTimeOut_; }

    // Starts a GET of url, cancelling a transfer still running.
    void start(const QString& url);
    void cancel();
    // True from start() until finished() has been emitted or the transfer cancelled.
    bool stillExecuting() const { return executing_; }
    // The page text after success (decoded as TextDecoding says); empty after an error.
    const QString& text() const { return text_; }
    // curl's description of the last failure; empty after success.
    const QString& errorText() const { return errorText_; }
    // The bytes and the Content-Type of the answer after success, as received (pictures).
    const QByteArray& body() const { return body_; }
    const QByteArray& contentType() const { return contentType_; }
    // The largest answer taken from the next start() on; a larger one is an error.
    void setMaxBodySize(qsizetype bytes) { maxBodySize_ = bytes; }

signals:
    void stateChanged(int state);
    void finished();

private:
    friend class CurlEventLoop;
    static constexpr int finishedReport = -1;

    void configure(const QString& url);
    void reach(int state);
    void post(int report);
    void transferDone(CURLcode result);
    void receive(int report, quint64 run);
    void releaseHandle();

    static size_t onBody(char* data, size_t size, size_t count, void* transfer);
    static size_t onHeader(char* data, size_t size, size_t count, void* transfer);
    static int onSocketOpened(void* transfer, curl_socket_t, curlsocktype);
    static int onRequestReady(void* transfer, char*, char*, int, int);
    static int onDebug(CURL*, curl_infotype type, char*, size_t, void* transfer);

    CURL* easy_ = nullptr;
    long requestTimeOut_ = defaultRequestTimeOut;
    bool executing_ = false;
    quint64 run_ = 0;
    int reached_ = NoState;
    qsizetype maxBodySize_ = maxBodySize;
    QByteArray body_;
    QByteArray contentType_;
    QString text_;
    QString errorText_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};
