// The refresh of the stored definition texts along their version chain, against a real local
// HTTP server: a text is taken only when the chain announces a strictly greater version.
#include "definitions/StopVersion.h"
#include "definitions/UpdateDefineTexts.h"
#include "harvest/HarvestDb.h"
#include "storage/gblModule.h"
#include "support/RecordingPrompter.h"
#include "support/TestHttpServer.h"

#include "harvest/QStringPrint.h"

#include <QUrl>

namespace {

class VersionChain : public HarvestDbTest {
protected:
    // An address of the server that answers with exactly this text.
    QString serving(const QString& text)
    {
        return server.url(QString("/def%1.txt?raw=1&text=").arg(++served)
                          + QString::fromLatin1(QUrl::toPercentEncoding(text)));
    }
    QString pointer(int version, const QString& selfUrl, const QString& catalogueUrl, const QString& stops)
    {
        return "<VerNum>" + QString::number(version) + "</VerNum><VerSelfUrl>" + selfUrl + "</VerSelfUrl><VerUrl>"
            + catalogueUrl + "</VerUrl>" + stops;
    }
    QString catalogue(int version, int nav, const QString& navUrl, int ad, const QString& adUrl)
    {
        return "<VerNum>" + QString::number(version) + "</VerNum><NavNum>" + QString::number(nav) + "</NavNum><NavUrl>"
            + navUrl + "</NavUrl><AdNum>" + QString::number(ad) + "</AdNum><AdUrl>" + adUrl + "</AdUrl>";
    }
    void store(const QString& verNum, const QString& ver, const QString& nav, const QString& ad)
    {
        Recordset rs;
        rs.open("select * from BaseInfo", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.field("VerNum").setValue(verNum);
        rs.field("Ver").setValue(ver);
        rs.field("Nav").setValue(nav);
        rs.field("Ad").setValue(ad);
        rs.update();
    }
    QString stored(const char* column)
    {
        return cn.execute(QString("select %1 from BaseInfo").arg(column)).field(0).value().toString();
    }

    TestHttpServer server;
    int served = 0;
};

TEST_F(VersionChain, EqualVersionsReplaceNothingButTheFetchedStopListIsInForce)
{
    RecordingPrompter prompter;
    const QString fetched = pointer(5, "x", "y", "<S>9.99</S>");
    const QString storedPointer = pointer(5, serving(fetched), serving("never fetched"), "<S>1.00</S>");
    const QString storedCatalogue = catalogue(5, 7, serving("<NavVerNum>8</NavVerNum>"), 3, serving("<AdVerNum>9</AdVerNum>"));
    store(storedPointer, storedCatalogue, "<NavVerNum>7</NavVerNum>", "<AdVerNum>3</AdVerNum>");
    UpdateDefineTexts();
    EXPECT_EQ(stored("VerNum"), storedPointer);
    EXPECT_EQ(stored("Ver"), storedCatalogue);
    EXPECT_EQ(stored("Nav"), "<NavVerNum>7</NavVerNum>"); // NavNum 7, NavVerNum 7: not fetched
    EXPECT_EQ(stored("Ad"), "<AdVerNum>3</AdVerNum>");
    EXPECT_EQ(stopVersionList(), QStringList({"9.99"}));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(VersionChain, GreaterVersionsAreFetchedAlongTheChainAndStoredAsTheyArrived)
{
    RecordingPrompter prompter;
    const QString nav = "<NavVerNum>8</NavVerNum><DateFormat>yy</DateFormat><WS><WN>按日期查看</WN></WS>";
    const QString ad = "<AdVerNum>4</AdVerNum><AdU1>http://a.test/1</AdU1>";
    const QString newCatalogue = catalogue(6, 8, serving(nav), 4, serving(ad));
    const QString newPointer = pointer(6, "unused", serving(newCatalogue), "<S>2.00</S>");
    const QString storedPointer = pointer(5, serving(newPointer), serving("old catalogue"), "<S>1.00</S>");
    store(storedPointer, catalogue(5, 7, "n", 3, "a"), "<NavVerNum>7</NavVerNum>", "<AdVerNum>3</AdVerNum>");
    EXPECT_TRUE(UpdateDefineTexts().isEmpty());
    EXPECT_EQ(stored("VerNum"), newPointer);
    EXPECT_EQ(stored("Ver"), newCatalogue); // from the VerUrl of the pointer just stored
    EXPECT_EQ(stored("Nav"), nav);
    EXPECT_EQ(stored("Ad"), ad);
    EXPECT_EQ(stopVersionList(), QStringList({"2.00"}));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A newer navigation text that cannot be read would leave the tree without sites and remove
// every stored category: it is refused and said so; one that lists no category is taken.
TEST_F(VersionChain, AnUnreadableNavigationTextIsRefusedAndTheStoredOneKept)
{
    const QString storedNav = "<NavVerNum>7</NavVerNum><DateFormat>yyyy</DateFormat><WS><WN>A</WN><D><M>m</M><U>u</U></D></WS>";
    const struct {
        const char* name;
        QString fetched;
        bool taken;
    } cases[] = {
        {"repeated DateFormat", "<NavVerNum>8</NavVerNum><DateFormat>yy</DateFormat><DateFormat>yy</DateFormat><WS><WN>A</WN></WS>", false},
        {"no NavVerNum", "<DateFormat>yy</DateFormat><WS><WN>A</WN></WS>", false},
        {"NavVerNum not a number", "<NavVerNum>8a</NavVerNum><WS><WN>A</WN></WS>", false},
        {"no WS", "<NavVerNum>8</NavVerNum><DateFormat>yy</DateFormat>", false},
        {"an error page", "<html><body>502 Bad Gateway</body></html>", false},
        {"sites without categories", "<NavVerNum>8</NavVerNum><WS><WN>按日期查看</WN></WS>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrompter prompter;
        store(pointer(1, "", "", ""), catalogue(1, 8, serving(c.fetched), 0, ""), storedNav, "<AdVerNum>0</AdVerNum>");
        const QStringList notes = UpdateDefineTexts();
        EXPECT_EQ(stored("Nav"), c.taken ? c.fetched : storedNav);
        EXPECT_EQ(notes, c.taken ? QStringList() : QStringList{navTextRefused});
        EXPECT_EQ(gbl::dateFormatDict.keys(), QStringList{"yyyy"}); // the stored text's patterns stay in force
    }
}

TEST_F(VersionChain, SmallerFetchedVersionsNeverReplaceStoredTexts)
{
    RecordingPrompter prompter;
    const QString storedPointer = pointer(5, serving(pointer(4, "x", "y", "")), "c", "");
    const QString nav6 = "<NavVerNum>6</NavVerNum><WS><WN>A</WN></WS>";
    const QString storedCatalogue = catalogue(5, 7, serving(nav6), 3, serving("<AdVerNum>2</AdVerNum>"));
    store(storedPointer, storedCatalogue, "<NavVerNum>2</NavVerNum>", "<AdVerNum>1</AdVerNum>");
    UpdateDefineTexts();
    EXPECT_EQ(stored("VerNum"), storedPointer);
    EXPECT_EQ(stored("Ver"), storedCatalogue);
    // The catalogue announces greater versions than the stored ones, so these two are taken;
    // what matters is the announced number, not the one written inside the fetched text.
    EXPECT_EQ(stored("Nav"), nav6);
    EXPECT_EQ(stored("Ad"), "<AdVerNum>2</AdVerNum>");
}

TEST_F(VersionChain, UnparsableStoredPointerShowsItsErrorAndStopsThatStepOnly)
{
    RecordingPrompter prompter;
    const QString nav2 = "<NavVerNum>2</NavVerNum><WS><WN>A</WN></WS>";
    store("<VerNum>five</VerNum>", catalogue(1, 2, serving(nav2), 1, "a"), "<NavVerNum>1</NavVerNum>", "<AdVerNum>1</AdVerNum>");
    UpdateDefineTexts();
    EXPECT_EQ(stored("VerNum"), "<VerNum>five</VerNum>");
    EXPECT_EQ(stored("Nav"), nav2); // the later steps still ran
    ASSERT_GE(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, "Type mismatch");
}

} // namespace
