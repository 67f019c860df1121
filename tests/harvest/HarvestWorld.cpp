#include "harvest/HarvestWorld.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <iconv.h>
#include <stdexcept>

namespace {

// Converts in a single iconv call. The output buffer of twice the UTF-8 size plus 16 bytes is
// enough, since a GBK character takes at most two bytes and its UTF-8 form at least one. A
// character GBK cannot hold makes iconv return -1, and the function throws. On success the dstLeft
// unused bytes at the end are cut off.
QByteArray toGbk(const QString& text)
{
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 16, '\0');
    iconv_t cd = iconv_open("GBK", "UTF-8");
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = size_t(in.size());
    size_t dstLeft = size_t(out.size());
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == size_t(-1))
        throw std::runtime_error("text not encodable in GBK");
    out.truncate(out.size() - qsizetype(dstLeft));
    return out;
}

// Wraps title and body in a page that declares utf-8 in a meta tag and opens with an upper-case
// BODY tag carrying attributes. processedPageOne expects that tag to come back as "<Body
// oncontextmenu=...".
QString utf8Page(const QString& title, const QString& body)
{
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>" + title
        + "</title></head>\n<BODY bgcolor=white text=black>\n" + body + "\n</body></html>\n";
}

// Repeats the text as heading and paragraph, then adds a script calling window.close(). In the
// stored page that call is cut down to "();", as processedPageOne shows.
QString articleBody(const QString& text)
{
    return "<h1>" + text + "</h1><p>" + text + " 全文。</p>\n<script>function bye(){window.close();}</script>";
}

} // namespace

HarvestWorld::HarvestWorld()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Date parts of the fixture addresses: yyyyMMdd for today and yesterday, and yyyy-MM-dd for
    // today. These match the two DateFormat entries written into nav.txt.
    today_ = now.toString("yyyyMMdd");
    todayDash_ = now.toString("yyyy-MM-dd");
    yesterday_ = now.addDays(-1).toString("yyyyMMdd");
    // www must exist before the server is pointed at it; writeFile creates any deeper folders
    // itself.
    QDir(dir_.path()).mkpath("www");
    server_.setProgram("python3");
    server_.setArguments({VELMORA_SOURCE_DIR "/tests/harvest/fixture_site_server.py", dir_.filePath("www")});
    server_.start();
    // Waits up to ten seconds for the server's first output line. Without that line no port is
    // known and no address can be built.
    if (!server_.waitForReadyRead(10000))
        throw std::runtime_error("fixture server did not start");
    const QByteArray line = server_.readLine().trimmed();
    // The port is the text after the first five characters of that line, read as a number. A line
    // with no number there gives port 0.
    port_ = quint16(line.mid(5).toUInt());
    writeDefinitions();
    writeAlpha();
    writeBeta();
    writeGamma();
}

HarvestWorld::~HarvestWorld()
{
    server_.closeWriteChannel();
    // A server still running after three seconds is killed and waited for again, so it does not
    // outlive the fixture.
    if (!server_.waitForFinished(3000)) {
        server_.kill();
        server_.waitForFinished(3000);
    }
}

QString HarvestWorld::url(const QString& path) const
{
    return QString("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void HarvestWorld::writeFile(const QString& path, const QByteArray& bytes)
{
    // The site path is appended to "www" with no separator, so it must begin with a slash. A
    // failed open or a short write throws.
    const QString full = dir_.filePath("www" + path);
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture file");
}

void HarvestWorld::writeDefinitions()
{
    // pointer.txt names its own address and the catalogue's, with CRLF line ends.
    writeFile("/def/pointer.txt",
              ("<VerNum>2</VerNum>\r\n<VerSelfUrl>" + pointerUrl() + "</VerSelfUrl>\r\n<VerUrl>"
               + url("/def/catalogue.txt") + "</VerUrl>\r\n<S>0.95</S>\r\n")
                  .toUtf8());
    writeFile("/def/catalogue.txt",
              ("<VerNum>2</VerNum><NavNum>2</NavNum><NavUrl>" + url("/def/nav.txt") + "</NavUrl><AdNum>2</AdNum><AdUrl>"
               + url("/def/ad.txt") + "</AdUrl>")
                  .toUtf8());
    // Declares both date formats the fixture addresses use, then three WS entries holding only a
    // name. Alpha Sports follows with Football and Tennis, then a second site whose names hold
    // apostrophes. Each category's U element is its list page address, which the tests use as the
    // category's key.
    const QString nav = "<NavVerNum>2</NavVerNum>\r\n<DateFormat>yyyymmdd</DateFormat>\r\n"
                        "<DateFormat>yyyy-mm-dd</DateFormat>\r\n"
                        "<WS><WN>按日期查看</WN></WS><WS><WN>我的最爱</WN></WS><WS><WN>回收站</WN></WS>\r\n"
                        "<WS><WN>Alpha Sports</WN><D><M>Football</M><U>"
        + footballList() + "</U></D><D><M>Tennis</M><U>" + tennisList()
        + "</U></D></WS>\r\n"
          "<WS><WN>贝塔体育 O'Neil</WN><D><M>篮球's</M><U>"
        + basketballList() + "</U></D></WS>\r\n";
    writeFile("/def/nav.txt", nav.toUtf8());
    writeFile("/def/ad.txt", ("<AdVerNum>2</AdVerNum><AdU1>" + url("/def/ad1.htm") + "</AdU1><Height1>60</Height1>")
                                 .toUtf8());
}

void HarvestWorld::writeAlpha()
{
    const QString t = today_;
    // Only the first six anchors lead to files this method writes. The links to missing, old,
    // channel, photo, comment and form pages have no file behind them and no row in expected().
    const QString list =
        "<ul>\n"
        "<li><a href=\"/alpha/" + t + "/a1.htm\">Alpha one</a></li>\n"               // root-relative
        "<li><A HREF=\"news/" + yesterday_ + "/a2.htm\" target=_blank>Alpha two 足球</A></li>\n" // directory-relative
        "<li>< a  href = " + url("/alpha/shared-" + t + ".htm") + " >Shared <b>story</b></a></li>\n" // spaced, absolute
        "<li><a href=\"/alpha/" + t + "/img.htm\"><img src=\"/i.gif\"></a></li>\n"  // text begins with a tag
        "<li><a href=\"/alpha/" + t + "/it's.htm\">It's here</a></li>\n"            // apostrophe
        "<li><a href=\"/alpha/" + todayDash_ + "/dash.htm\">Dashed</a></li>\n"      // second pattern
        "<li><a href=\"/alpha/" + t + "/missing.htm\">Missing</a></li>\n"           // fails
        "<li><a href=\"/alpha/20000101/old.htm\">Old</a></li>\n"                    // outside the window
        "<li><a href=\"/alpha/channel.htm\">Channel</a></li>\n"                     // undated
        "<li><a href=\"/alpha/" + t + "/photo.jpg\">Photo</a></li>\n"               // not htm
        "<!-- <a href=\"/alpha/" + t + "/comment.htm\">In a comment</a> -->\n"
        "<FORM action=/s><a href=\"/alpha/" + t + "/form.htm\">In a form</a></form>\n"
        "</ul>";
    writeFile("/alpha/football/list.htm", utf8Page("Football", list).toUtf8());
    writeFile("/alpha/tennis/list.htm",
              utf8Page("Tennis", "<a href=\"/alpha/" + t + "/tennis.htm\">Tennis</a>").toUtf8());
    // The directory-relative a2 link, resolved against /alpha/football/list.htm, gives
    // /alpha/football/news/<yesterday>/a2.htm, so the file is written there.
    const struct { QString path; QString text; } pages[] = {
        {"/alpha/" + t + "/a1.htm", "Alpha one"},
        {"/alpha/football/news/" + yesterday_ + "/a2.htm", "Alpha two"},
        {"/alpha/shared-" + t + ".htm", "Shared"},
        {"/alpha/" + t + "/img.htm", "Image"},
        {"/alpha/" + t + "/it's.htm", "Apostrophe"},
        {"/alpha/" + todayDash_ + "/dash.htm", "Dashed"},
        {"/alpha/" + t + "/tennis.htm", "Tennis"},
    };
    for (const auto& p : pages)
        writeFile(p.path, utf8Page(p.text, articleBody(p.text)).toUtf8());
}

void HarvestWorld::writeBeta()
{
    const QString head = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
                         "<title>贝塔体育</title></head><body>\n";
    // The list links its article relatively and also links the alpha shared article. expected()
    // places that shared article under the football list only.
    const QString list = head + "<a href=\"b1_" + today_ + ".htm\">篮球新闻一</a>\n"
        + "<a href=\"" + url("/alpha/shared-" + today_ + ".htm") + "\">共享</a>\n</body></html>\n";
    writeFile("/beta/o'neil/index.htm", toGbk(list));
    writeFile("/beta/o'neil/b1_" + today_ + ".htm",
              toGbk(head + "<p>姚明今晚出场。</p><script>window.close()</script></body></html>\n"));
}

void HarvestWorld::writeGamma()
{
    const QString t = "/gamma/" + today_;
    const QString head = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">";
    // Each anchor is a form the plain rules turn into a poor row, and expectedGamma lists the
    // title each must end with. The g7 address is "http", a CRLF, then url() without its first
    // four characters, which puts the line break inside the quoted scheme. The flash, pop, mail
    // and fragment-only links have no expected row.
    const QString list = head + "<title>丙体育</title></head><body>\n"
        "<a href=\"" + t + "/g1.htm\"><img src=\"/i/g1.jpg\"></a>\n"                  // image: the page's title
        "<a href=" + t + "/g2.htm>\r\n   \r\n</a>\n"                                  // blank: the page's h1
        "<a href=\"" + t + "/g3.htm\">\r\n 丙组&ldquo;决赛&rdquo;&amp;颁奖 \r\n</a>\n"   // references, line breaks
        "<a href=\"javascript:flash_play('" + t + "/flash.htm')\">Flash</a>\n"
        "<a href=\"javascript:void(0)\" onclick=\"open('" + t + "/pop.htm')\">Pop</a>\n"
        "<a href='" + t + "/g5.htm'>Five 单引号</a>\n"
        "<a onclick=\"location.href='" + t + "/g6.shtml';\" style=\"cursor:pointer\">Six</a>\n"
        "<a href=\"http\r\n" + url(t + "/g7.htm").mid(4) + "\">Seven</a>\n"
        "<a href=\"" + t + "/g8.htm#top\">Eight</a> <a href=\"" + t + "/g8.htm#comments\">Eight comments</a>\n"
        "<a href=\"mailto:desk@gamma.test?subject=" + today_ + ".htm\">Mail</a>\n"
        "<a href=\"#" + today_ + ".htm\">Top</a>\n"
        "<a href=\"" + t + "/g 9.htm\">Nine</a>\n"
        "<a href=\"" + t + "/g10.htm\"><span class=pic></span></a>\n"                    // unreadable title: h1
        "</body></html>\n";
    writeFile("/gamma/news/list.htm", toGbk(list));
    // The title is padded with line breaks and spaces and holds an entity. The expected "Gamma &
    // one news" has the entity decoded and the whitespace collapsed.
    writeFile(t + "/g1.htm", utf8Page("\n  Gamma &amp; one\n   news ", articleBody("Gamma")).toUtf8());
    // No title here; the expected title is the h1 with its inner tag and outer spaces removed.
    writeFile(t + "/g2.htm", toGbk(head + "</head><body><h1> 丙组<b>比赛</b> </h1><p>正文</p></body></html>"));
    // This page has a title of its own, yet the expected title comes from the link text, with its
    // references decoded and its line breaks trimmed.
    writeFile(t + "/g3.htm", toGbk(head + "<title>不用</title></head><body>正文</body></html>"));
    // Every one of these pages is titled "Not this", so a saved row carrying that title shows that
    // the page title was used instead of the link text.
    for (const char* name : {"g5.htm", "g6.shtml", "g7.htm", "g8.htm", "g 9.htm"})
        writeFile(t + "/" + name, utf8Page("Not this", articleBody("Page")).toUtf8());
    // A title of only " | " must not be used; the expected title is the h1 with its entity
    // decoded.
    writeFile(t + "/g10.htm", utf8Page(" | ", "<h1>Ten &amp; more</h1>").toUtf8());
}

// Every gamma row has today's date, the gamma list as key and "<Default>" as favourite. The space
// in "g 9.htm" appears as %20, and the two g8 fragment links collapse into one row titled by the
// first.
QList<ExpectedArticle> HarvestWorld::expectedGamma() const
{
    const QDate today = QDate::currentDate();
    const QString t = "/gamma/" + today_;
    const QList<std::pair<QString, QString>> rows = {
        {"/g1.htm", "Gamma & one news"}, {"/g2.htm", "丙组比赛"}, {"/g3.htm", "丙组“决赛”&颁奖"},
        {"/g5.htm", "Five 单引号"},       {"/g6.shtml", "Six"},    {"/g7.htm", "Seven"},
        {"/g8.htm", "Eight"},            {"/g%209.htm", "Nine"},  {"/g10.htm", "Ten & more"},
    };
    QList<ExpectedArticle> articles;
    for (const auto& [path, title] : rows)
        articles.append({url(t + path), gammaList(), title, today, "<Default>"});
    return articles;
}

// Seven rows. a2 carries yesterday's date and each row its own favourite value, while the tennis
// article and the alpha links without files have no row.
QList<ExpectedArticle> HarvestWorld::expected() const
{
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    const QString t = today_;
    return {
        {url("/alpha/" + t + "/a1.htm"), footballList(), "Alpha one", today, "<Default>"},
        {url("/alpha/football/news/" + yesterday_ + "/a2.htm"), footballList(), "Alpha two 足球", yesterday,
         "Football Fans"},
        {url("/alpha/shared-" + t + ".htm"), footballList(), "Shared story", today, "<Default>"},
        {url("/alpha/" + t + "/img.htm"), footballList(), "Image", today, "<Default>"},
        {url("/alpha/" + t + "/it's.htm"), footballList(), "It's here", today, "It's mine"},
        {url("/alpha/" + todayDash_ + "/dash.htm"), footballList(), "Dashed", today, "<Default>"},
        {url("/beta/o'neil/b1_" + t + ".htm"), basketballList(), "篮球新闻一", today, "Basketball"},
    };
}

QString HarvestWorld::servedPageOne() const { return utf8Page("Alpha one", articleBody("Alpha one")); }

// Differs from servedPageOne in two places. BODY becomes "<Body oncontextmenu=\"return false\"
// ...>", and "window.close" is removed from the script, leaving "bye(){();}".
QString HarvestWorld::processedPageOne() const
{
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>Alpha one"
           "</title></head>\n<Body oncontextmenu=\"return false\" bgcolor=white text=black>\n"
           "<h1>Alpha one</h1><p>Alpha one 全文。</p>\n<script>function bye(){();}</script>\n</body></html>\n";
}

// Returns an empty list while requests.log does not exist; otherwise one entry per non-empty line.
QStringList HarvestWorld::requests() const
{
    QFile log(dir_.filePath("requests.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}
