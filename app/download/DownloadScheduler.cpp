/*
 * Runs a batch of URL fetches on a 50 ms timer. Each tick starts at most one new clsGetHtmlFile
 * while fewer than the configured number are active, updates the progress view, collects received
 * results and frees finished slots. Results go to DownloadedPages_ for pages, or to
 * DownloadedResources_ when a byte limit was given. The batch ends when no fetch is active,
 * setting IsAllDone_, or early through StopAllThread. URLs are queued with AddSingleUrl before
 * StartDownload or StartResourceDownload.
 */
#include "download/DownloadScheduler.h"

#include "download/Percentage.h"
#include "platform/ErrorStyles.h"
#include "platform/Prompter.h"
#include "storage/Settings.h"

// slots_ starts with one empty slot. A precise timer keeps the ticks close to 50 ms.
DownloadScheduler::DownloadScheduler(ProgressView& view) : view_(view), tmrCreateThread_(this), slots_(1)
{
    tmrCreateThread_.setObjectName(QStringLiteral("tmrCreateThread"));
    tmrCreateThread_.setTimerType(Qt::PreciseTimer);
    connect(&tmrCreateThread_, &QTimer::timeout, this, &DownloadScheduler::tmrCreateThreadTimer);
}

DownloadScheduler::~DownloadScheduler() = default;

void DownloadScheduler::AddSingleUrl(const QString& url, const QString& description)
{
    // total_ counts everything still queued and succeeded_ restarts at 0, so progress refers to
    // the queue as of the last add.
    queue_.AddURL(url, description);
    total_ = queue_.RemainCount();
    succeeded_ = 0;
}

// A batch that cannot start is over at once, so a caller waiting for IsAllDone goes on.
void DownloadScheduler::StartDownload() { beginBatch(0); }

void DownloadScheduler::StartResourceDownload(qsizetype maxBytes) { beginBatch(maxBytes); }

// A resourceLimit_ of 0 means a page batch. Above 0 it caps each fetch's body and sends results to
// DownloadedResources_.
void DownloadScheduler::beginBatch(qsizetype resourceLimit)
{
    resourceLimit_ = resourceLimit;
    // ignoringErrors returns false only when startBatch threw, for example on a setting that is
    // not a number. An empty queue does not reach the message, because startBatch marks it done
    // itself.
    if (ignoringErrors([this] { startBatch(); }))
        return;
    IsAllDone_ = true;
    msgBox(QStringLiteral("没有可供下载的文件!"), MsgIcon::Information);
}

void DownloadScheduler::startBatch()
{
    // Settings are read at each start, so changes apply to the next batch. A setting that is not a
    // number throws before any earlier results are cleared.
    readSettings();
    IsAllDone_ = false;
    // Earlier results are cleared here, so a caller must take them before starting another batch.
    DownloadedPages_.clear();
    DownloadedResources_.clear();
    view_.taskList().clearRows();
    if (queue_.RemainCount() == 0) {
        IsAllDone_ = true;
        return;
    }
    fillTaskList();
    tmrCreateThread_.start(50);
}

void DownloadScheduler::readSettings()
{
    threadLimit_ = settings::toNumber(settings::read(QStringLiteral("MaxThreadNum"), QStringLiteral("8")));
    requestTimeOut_ = settings::toNumber(settings::read(QStringLiteral("RequestTimeOut"), QStringLiteral("60")));
    retryLimit_ = settings::toNumber(settings::read(QStringLiteral("ErrReDown"), QStringLiteral("3")));
}

// One row per queued URL: key and text the URL, "title" the description, "progress" empty.
void DownloadScheduler::fillTaskList()
{
    // URLs come in element 0 and descriptions in element 1, matched by index.
    const QList<QStringList> arr = queue_.URLAndDescArr();
    const QStringList& urls = arr[0];
    const QStringList& descriptions = arr[1];
    StatusList& list = view_.taskList();
    for (qsizetype i = 0; i < urls.size(); ++i) {
        list.addRow(urls[i], urls[i]);
        list.setSubItem(urls[i], QStringLiteral("title"), descriptions[i]);
        list.setSubItem(urls[i], QStringLiteral("progress"), QString());
    }
}

// The event does not process events itself; the guard only matters when a message box shown
// by one of its steps runs a nested event loop.
void DownloadScheduler::tmrCreateThreadTimer()
{
    if (inTimerEvent_)
        return;
    inTimerEvent_ = true;
    withPlainMessage(QStringLiteral("Timer: "), [this] {
        // Only one fetch starts per tick, so reaching the default limit of 8 takes eight ticks,
        // about 400 ms.
        if (activeCount_ < threadLimit_) {
            QString url, description;
            bool found = false;
            queue_.FetchUrl(url, description, found);
            if (found)
                CreateNewThread(url);
        }
        ShowProgress();
        StoreGetFileContent();
        // This check runs before DestroyOverThread, so the batch ends on the tick after the last
        // fetch is freed. A fetch received this tick is stored before its slot is freed.
        if (activeCount_ == 0) {
            tmrCreateThread_.stop();
            IsAllDone_ = true;
        }
        DestroyOverThread();
    });
    inTimerEvent_ = false;
}

// Puts a new fetch of url in the lowest empty slot (the array grows only when all are taken).
void DownloadScheduler::CreateNewThread(const QString& url)
{
    reportingErrors(QStringLiteral("CreateNewThread(") + url + QStringLiteral(") "), [&] {
        // The lowest null slot is reused, and slots_ grows only when every slot holds a fetch.
        auto empty = std::find(slots_.begin(), slots_.end(), nullptr);
        if (empty == slots_.end())
            empty = slots_.insert(slots_.end(), nullptr);
        *empty = std::make_unique<clsGetHtmlFile>();
        ++activeCount_;
        clsGetHtmlFile& fetch = **empty;
        fetch.setLngErrReDown(retryLimit_);
        fetch.setURL(url);
        fetch.setRequestTimeOut(requestTimeOut_);
        fetch.setShowProcessListViewObject(&view_.taskList());
        // A limit is passed only in resource batches; page fetches keep the fetch's own setting.
        if (resourceLimit_ > 0)
            fetch.setMaxBodySize(resourceLimit_);
        fetch.StartProcess();
    });
}

void DownloadScheduler::ShowProgress()
{
    withPlainMessage(QString(), [this] {
        // total_ was fixed at the last AddSingleUrl, so the percentage is succeeded_ measured
        // against the queue size at that time.
        const int percent = percentHalfEven(succeeded_, total_);
        view_.setPercentText(QString::number(percent) + QStringLiteral("%"));
        view_.setPercentValue(percent);
        // A batch of pictures keeps the harvest's summary of saved articles on the report line.
        if (resourceLimit_ == 0)
            view_.setReportText(QStringLiteral("总共有") + QString::number(total_) + QStringLiteral("个下载任务,已成功下载了")
            + QString::number(succeeded_) + QStringLiteral("个!"));
    });
}

void DownloadScheduler::StoreGetFileContent()
{
    withPlainMessage(QStringLiteral("StoreGetFileContent: "), [this] {
        for (const auto& fetch : slots_) {
            // A received fetch is counted here and freed later in the same tick by
            // DestroyOverThread, so it is counted once.
            if (fetch && fetch->IsReceived()) {
                if (resourceLimit_ > 0)
                    DownloadedResources_.insert(fetch->URL(), {fetch->ReceivedContentType(), fetch->ReceivedBody()});
                else
                    DownloadedPages_.add(fetch->URL(), fetch->receivedPage());
                ++succeeded_;
            }
        }
    });
}

void DownloadScheduler::DestroyOverThread()
{
    reportingErrors(QStringLiteral("DestroyOverThread() "), [this] {
        for (size_t i = 0; i < slots_.size(); ++i) {
            // Failed fetches are freed without being counted, so succeeded_ can stay below total_
            // when the batch ends.
            if (slots_[i] && (slots_[i]->IsReceived() || slots_[i]->IsFailed()))
                destroyFetch(i);
        }
    });
}

void DownloadScheduler::destroyFetch(size_t slot)
{
    ignoringErrors([&] {
        // A slot that is already empty is left alone, so repeated calls never lower activeCount_
        // twice for one fetch.
        if (!slots_[slot])
            return;
        slots_[slot]->setEnabled(false);
        slots_[slot].reset();
        --activeCount_;
    });
}

void DownloadScheduler::StopAllThread()
{
    // The stop control stays disabled while the fetches are torn down and is enabled again at the
    // end.
    ignoringErrors([this] { view_.setStopEnabled(false); });
    for (size_t i = 0; i < slots_.size(); ++i)
        destroyFetch(i);
    // The array shrinks back to one empty slot, as after construction.
    slots_.clear();
    slots_.resize(1);
    IsAllDone_ = true;
    tmrCreateThread_.stop();
    // The count is also set to 0 outright, after destroyFetch has lowered it slot by slot.
    activeCount_ = 0;
    ignoringErrors([this] { view_.setStopEnabled(true); });
}
