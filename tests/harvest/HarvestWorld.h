// The small world of the end-to-end harvest test: a folder of definition texts and two sites
// (one UTF-8, one GBK) whose addresses carry today's and yesterday's dates, served over real
// HTTP by fixture_site_server.py. The pages mix every kind of link a list page holds; the
// expected articles are listed beside them. A third site, gamma, is not in the definitions: its
// GBK list page has the links of real portals that the plain rules turn into poor rows (images
// and blanks as link texts, references, script and mail links, quoted addresses, line breaks,
// fragment twins), for a harvest of its own.
#pragma once

#include <QDate>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

struct ExpectedArticle {
    QString url;
    QString listPage;  // keyURL of its category
    QString title;
    QDate newsDate;
    QString favourite;
};

class HarvestWorld {
public:
    HarvestWorld();
    ~HarvestWorld();

    QString url(const QString& path) const;
    QString pointerUrl() const { return url("/def/pointer.txt"); }
    // Keys of the three categories: alpha football and beta basketball are ticked, tennis not.
    QString footballList() const { return url("/alpha/football/list.htm"); }
    QString tennisList() const { return url("/alpha/tennis/list.htm"); }
    QString basketballList() const { return url("/beta/o'neil/index.htm"); }
    QList<ExpectedArticle> expected() const;
    // The gamma list page, and its articles with the titles they must be saved with (today's date).
    QString gammaList() const { return url("/gamma/news/list.htm"); }
    QList<ExpectedArticle> expectedGamma() const;
    // The article page of football article 1 as served, and as it must be stored.
    QString servedPageOne() const;
    QString processedPageOne() const;
    // Request targets served so far.
    QStringList requests() const;

private:
    void writeFile(const QString& path, const QByteArray& bytes);
    void writeDefinitions();
    void writeAlpha();
    void writeBeta();
    void writeGamma();

    QTemporaryDir dir_;
    QProcess server_;
    quint16 port_ = 0;
    QString today_;      // yyyymmdd
    QString todayDash_;  // yyyy-mm-dd
    QString yesterday_;  // yyyymmdd
};
