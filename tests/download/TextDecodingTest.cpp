// Page text decoding: the same Chinese page in GBK and UTF-8, declared in the header, in a <meta>
// tag or not at all, must come out as the same text, both from bytes and over real HTTP.
#include "platform/HttpTransfer.h"
#include "platform/TextDecoding.h"
#include "support/TestHttpServer.h"
#include "Waiting.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Mixes CJK characters with a full-width colon, so reading GBK bytes as UTF-8, or the reverse,
// cannot give this text back.
const QString chinese = QStringLiteral("体育新闻：中国队获胜");

// Gives the bytes a server would send for the text in the named charset; here GBK takes two bytes
// per character and UTF-8 takes three.
QByteArray encoded(const QString& text, const char* charset)
{
    QStringEncoder encoder(charset);
    return encoder.encode(text);
}

QString bodyOf(const QString& page)
{
    // Takes what lies between <body> and </body>, where 6 is the length of "<body>": for
    // "<html><body>x</body>" start is 6 + 6 = 12 and "</body>" is at 13, so the length is 1 and
    // the result is "x".
    const qsizetype start = page.indexOf(QLatin1String("<body>")) + 6;
    return page.mid(start, page.indexOf(QLatin1String("</body>")) - start);
}

// bodyCharset encodes the body text; contentType stands for the response header and metaTag goes
// into <head>, each left out when empty.
struct DecodeCase {
    const char* name;
    const char* bodyCharset;
    QByteArray contentType;
    QByteArray metaTag;
};

class DecodeRules : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(DecodeRules, ChineseTextSurvives)
{
    const DecodeCase& c = GetParam();
    // Only the body text is encoded; the head with its declaration stays ASCII, so the decoder
    // must find the charset in the bytes before it can read them.
    const QByteArray body = "<html><head>" + c.metaTag + "</head><body>" + encoded(chinese, c.bodyCharset) + "</body></html>";
    EXPECT_EQ(bodyOf(decodePageText(body, c.contentType)), chinese);
}

// The case names set the order of the rules: a known header charset beats the meta tag, an unknown
// one passes to the meta tag, an unknown meta charset passes to a UTF-8 validity test, and
// undeclared bytes that are not valid UTF-8 are read as GB18030. A quoted, capitalised GB2312
// label must still read GB18030 bytes.
INSTANTIATE_TEST_SUITE_P(Charsets, DecodeRules,
    ::testing::Values(
        DecodeCase{"gbk_in_header", "GBK", "text/html; charset=gbk", ""},
        DecodeCase{"gb2312_label_quoted_in_header", "GB18030", "text/html; Charset=\"GB2312\"", ""},
        DecodeCase{"gbk_in_meta_http_equiv", "GBK", "text/html",
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=gb2312\">"},
        DecodeCase{"gbk_in_meta_charset", "GBK", "", "<meta charset='gbk'>"},
        DecodeCase{"gbk_undeclared_falls_back_to_gb18030", "GBK", "text/html", ""},
        DecodeCase{"utf8_in_header", "UTF-8", "text/html; charset=UTF-8", ""},
        DecodeCase{"utf8_undeclared_but_valid", "UTF-8", "", ""},
        DecodeCase{"header_wins_over_meta", "UTF-8", "text/html; charset=utf-8", "<meta charset=\"gbk\">"},
        DecodeCase{"unknown_header_charset_passes_to_meta", "GBK", "text/html; charset=x-nonsense",
            "<meta charset=\"gbk\">"},
        DecodeCase{"unknown_meta_charset_passes_to_utf8_test", "UTF-8", "", "<meta charset=\"bogus\">"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MetaCharset, OnlyCountsNearTheTopOfThePage)
{
    // 5000 spaces push the tag past the part of the page that metaCharset reads. The next checks
    // show that an earlier, unrelated meta tag does not end the search, that an unquoted value is
    // taken, and that "charset=" outside a meta tag does not count.
    const QByteArray late = QByteArray(5000, ' ') + "<meta charset=\"gbk\">";
    EXPECT_TRUE(metaCharset(late).isEmpty());
    EXPECT_EQ(metaCharset("<meta name=\"keywords\" content=\"x\"><meta charset=big5>"), QByteArray("big5"));
    EXPECT_TRUE(metaCharset("<p>charset=gbk</p>").isEmpty());
}

// Over HTTP: the server encodes the page; every declaration style gives the same text.
TEST(DecodeOverHttp, GbkAndUtf8PagesGiveTheSameChineseText)
{
    // The query parameters choose the charset and the way it is declared; the last query adds
    // gzip, so decoding has to happen after decompression.
    TestHttpServer server;
    const char* queries[] = {
        "/p?charset=gbk", "/p?charset=gbk&declare=meta", "/p?charset=gbk&declare=none",
        "/p?charset=utf-8", "/p?charset=utf-8&declare=meta", "/p?charset=utf-8&declare=none",
        "/p?charset=gbk&gzip=1",
    };
    for (const char* query : queries) {
        HttpTransfer transfer;
        transfer.start(server.url(QString::fromLatin1(query)));
        // The transfer runs on the event loop, which waitUntil pumps; ASSERT stops the test after
        // the 20-second default deadline rather than reading the text of an unfinished transfer.
        ASSERT_TRUE(waitUntil([&] { return !transfer.stillExecuting(); })) << query;
        EXPECT_EQ(bodyOf(transfer.text()), chinese) << query;
    }
}

} // namespace
