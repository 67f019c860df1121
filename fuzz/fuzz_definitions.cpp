// The four definition parsers on one text, as stored texts of any content are parsed at start.
#include "definitions/InitalDataStru.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    long version = 0;
    QStringList patterns;
    SiteList sites;
    AnalyseNavText(text, version, patterns, sites);
    isUsableNavText(text);
    AdvertInfo ad;
    AnalyseAdText(text, ad);
    VersionPointer pointer;
    AnalyseVerNumText(text, pointer);
    CatalogueInfo catalogue;
    AnalyseVerText(text, catalogue);
    getVerNum(text);
    return 0;
}
