// The program's one libcurl multi handle, driven from the Qt event loop: curl names the sockets to
// watch (a QSocketNotifier each) and when to call back (one single-shot QTimer), so all transfers
// run on the UI thread with no threads of our own, no polling and no blocking call. Invariant: no
// signal is emitted while curl is inside a call; reports made in curl's callbacks are queued and
// delivered in order afterwards, so receivers may cancel, start or process events. Cost per socket
// event: one curl_multi_socket_action plus delivering what it queued.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <curl/curl.h>

#include <deque>
#include <memory>
#include <unordered_map>

class HttpTransfer;

class CurlEventLoop : public QObject {
    Q_OBJECT
public:
    // The loop of the UI thread, created at first use; it lives until the process ends.
    static CurlEventLoop& instance();

    void add(CURL* easy);
    // Takes the handle out of the multi handle; curl reports nothing more for it.
    void remove(CURL* easy);
    // Queues a report of the transfer's run for delivery once curl has returned.
    void post(HttpTransfer* transfer, int report, quint64 run);

private:
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };
    struct Report {
        QPointer<HttpTransfer> transfer;
        int report;
        quint64 run;
    };

    CurlEventLoop();
    static int onSocket(CURL* easy, curl_socket_t s, int what, void* loop, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* loop);
    void watch(curl_socket_t s, int what);
    QSocketNotifier* notifier(std::unique_ptr<QSocketNotifier>& slot, curl_socket_t s, bool forRead);
    void act(curl_socket_t s, int eventMask);
    void collectFinished();
    void deliver();

    CURLM* multi_;
    QTimer timer_;
    std::unordered_map<curl_socket_t, Watch> watches_;
    std::deque<Report> reports_;
};
