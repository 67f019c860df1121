// The download scheduler behind the progress window: a batch of queued URLs is fetched with at
// most "MaxThreadNum" fetches at once, all paced by the 50 ms timer tmrCreateThread, which per
// event starts at most one fetch, shows the progress, stores arrived pages in DownloadedPages,
// ends the batch when no fetch is active, and then removes finished fetches (so the batch ends at
// the first event after the last fetch was removed). The "threads" are fetch objects in slots on
// the UI thread. Settings are read at each batch start. Each event costs O(slots).
#pragma once

#include "download/ProgressView.h"
#include "download/clsGetHtmlFile.h"
#include "download/clsUrlList.h"
#include "download/PageDictionary.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class DownloadScheduler : public QObject {
    Q_OBJECT
public:
    explicit DownloadScheduler(ProgressView& view);
    ~DownloadScheduler() override;

    // Queues url with the description shown as its title; the batch total becomes the queue size.
    void AddSingleUrl(const QString& url, const QString& description);
    // Starts the batch and returns at once; IsAllDone tells when it has ended.
    void StartDownload();
    // The same for pictures and style sheets: each answer above maxBytes fails, what arrives is
    // kept as bytes in DownloadedResources (DownloadedPages stays empty), and the report line
    // is left as it was (the progress shows in the percentage, the bars and the rows).
    void StartResourceDownload(qsizetype maxBytes);
    // Ends the batch at once; URLs not yet started stay queued for the next batch.
    void StopAllThread();

    bool IsAllDone() const { return IsAllDone_; }
    void setIsAllDone(bool done) { IsAllDone_ = done; }
    // URL → page text of every page received in the current batch; emptied by StartDownload.
    PageDictionary& DownloadedPages() { return DownloadedPages_; }
    const clsUrlList& urlList() const { return queue_; }
    struct Resource {
        QByteArray contentType;
        QByteArray body;
    };
    // URL → answer of every resource received in the current batch; emptied at each batch start.
    QHash<QString, Resource>& DownloadedResources() { return DownloadedResources_; }
    // Fetches running now, and slots (running or empty) in the slot array.
    long activeCount() const { return activeCount_; }
    int slotCount() const { return int(slots_.size()); }

private:
    void beginBatch(qsizetype resourceLimit);
    void startBatch();
    void readSettings();
    void fillTaskList();
    void tmrCreateThreadTimer();
    void CreateNewThread(const QString& url);
    void ShowProgress();
    void StoreGetFileContent();
    void DestroyOverThread();
    void destroyFetch(size_t slot);

    ProgressView& view_;
    QTimer tmrCreateThread_;
    clsUrlList queue_;
    PageDictionary DownloadedPages_;
    QHash<QString, Resource> DownloadedResources_;
    qsizetype resourceLimit_ = 0; // 0: a batch of pages
    bool IsAllDone_ = false;
    std::vector<std::unique_ptr<clsGetHtmlFile>> slots_;
    long activeCount_ = 0;
    long threadLimit_ = 8;
    long requestTimeOut_ = 60;
    long retryLimit_ = 3;
    long total_ = 0;
    long succeeded_ = 0;
    bool inTimerEvent_ = false;
};
