// Root, directory and resolution of the links of a list page.
#include "harvest/UrlResolution.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    const char* page;
    const char* root;
    const char* directory;
};

TEST(UrlResolution, RootAndDirectoryOfListPageAddresses)
{
    const PageCase cases[] = {
        {"http://s.test/news/list.htm", "http://s.test/", "http://s.test/news/"},
        {"http://s.test", "http://s.test/", "http://"},                 // scheme and host only
        {"http://s.test/", "http://s.test/", "http://s.test/"},
        {"http://s.test/a/b/", "http://s.test/", "http://s.test/a/b/"}, // ends with "/": kept whole
        {"  http://s.test/a/x.htm  ", "  http://s.test/", "http://s.test/a/"},
        {"s.test", "s.test/", "s.test"},                                // no slash at all
        {"http:///x/y.htm", "http:///", "http:///x/"},                  // "//" masked before the search
    };
    for (const PageCase& c : cases) {
        EXPECT_EQ(siteRoot(c.page), c.root) << c.page;
        EXPECT_EQ(pageDirectory(c.page), c.directory) << c.page;
    }
}

struct LinkCase {
    const char* link;
    // expected is the resulting address, or nullptr where articleUrl must give no address.
    const char* expected;
};

TEST(UrlResolution, LinksResolveByTheirFirstCharacters)
{
    const QString page = "http://s.test/news/list.htm";
    const QString root = siteRoot(page);
    const QString dir = pageDirectory(page);
    const LinkCase cases[] = {
        {"/2003-05-12/a.htm", "http://s.test/2003-05-12/a.htm"},
        {"b/2003-05-12.htm", "http://s.test/news/b/2003-05-12.htm"},
        {"HTTP://Other.test/X.htm", "HTTP://Other.test/X.htm"},        // absolute, any case, unchanged
        {"httpfoo.htm", "httpfoo.htm"},                                // only the first four letters count
        {"../up/c.htm", "http://s.test/news/../up/c.htm"},             // dot segments stay
        {"./d.htm", "http://s.test/news/./d.htm"},
        {"  /e.htm  ", "http://s.test/e.htm"},                         // trimmed first
        {"//cdn.test/f.htm", "http://s.test//cdn.test/f.htm"},         // only the first "/" is dropped
        {"g.htm?id=1&p=2#top", "http://s.test/news/g.htm?id=1&p=2#top"}, // query and fragment kept
        {"?page=2.htm", "http://s.test/news/?page=2.htm"},
        {"#h.htm", "http://s.test/news/#h.htm"},
        {"javascript:open('i.htm')", "http://s.test/news/javascript:open('i.htm')"},
        {"mailto:j@s.test?subject=j.htm", "http://s.test/news/mailto:j@s.test?subject=j.htm"},
        {"Https://t.test/k.htm", "Https://t.test/k.htm"},
        {"", "http://s.test/news/"},
    };
    for (const LinkCase& c : cases)
        EXPECT_EQ(resolveLink(c.link, root, dir), c.expected) << c.link;
}

TEST(UrlResolution, ArticleAddressesAreFetchableOrThereIsNone)
{
    const QString page = "http://s.test/news/list.htm";
    const QString root = siteRoot(page);
    const QString dir = pageDirectory(page);
    // Unlike resolveLink, articleUrl drops line breaks and tabs anywhere, cuts the fragment and
    // escapes blanks and double quotes. It gives no address for an empty link, a bare fragment, or
    // a javascript: or mailto: link in any case.
    const LinkCase cases[] = {
        {"/2003-05-12/a.htm", "http://s.test/2003-05-12/a.htm"},        // as resolved
        {"b/it's.htm", "http://s.test/news/b/it's.htm"},                // an apostrophe is part of the path
        {"http\r\n://t.test/c.htm", "http://t.test/c.htm"},             // line breaks and tabs dropped
        {"/d\t/e\n.htm", "http://s.test/d/e.htm"},
        {" \r\n/f.htm\r\n ", "http://s.test/f.htm"},
        {"g.htm#top", "http://s.test/news/g.htm"},                      // fragment cut
        {"g.htm?id=1&p=2#top", "http://s.test/news/g.htm?id=1&p=2"},
        {"HTTP://T.test/h.htm#", "HTTP://T.test/h.htm"},
        {"/i j.htm", "http://s.test/i%20j.htm"},                        // blanks and quotes escaped
        {"k.htm\"", "http://s.test/news/k.htm%22"},
        {"", nullptr},                                                  // no article
        {"  ", nullptr},
        {"\r\n", nullptr},
        {"#l.htm", nullptr},
        {" #top", nullptr},
        {"javascript:open('m.htm')", nullptr},
        {"JavaScript:void(0)", nullptr},
        {"java\nscript:void('n.htm')", nullptr},
        {"mailto:o@s.test?subject=o.htm", nullptr},
        {"MAILTO:p@s.test", nullptr},
        {"javascript.htm", "http://s.test/news/javascript.htm"},       // only the scheme counts
    };
    for (const LinkCase& c : cases) {
        const std::optional<QString> url = articleUrl(c.link, root, dir);
        // The message after << is built only when the expectation fails, that is, when url has a
        // value, so url-> is never reached on an empty result.
        if (c.expected)
            EXPECT_EQ(url, std::optional<QString>(c.expected)) << c.link;
        else
            EXPECT_FALSE(url.has_value()) << c.link << " gives " << url->toStdString();
    }
}

} // namespace
