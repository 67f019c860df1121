/*
 * Prepares each fuzz target's process once and turns raw input bytes into text; setUp keeps its
 * application, silent prompter and throwaway program folder in statics that last the whole
 * process.
 */
#include "support/FuzzSupport.h"

#include "platform/Prompter.h"
#include "storage/gblModule.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

namespace {

class SilentPrompter : public Prompter {
public:
    MsgAnswer message(const MessageRequest& request) override
    {
        // Yes/No boxes answer Yes and every other kind Ok, so no run waits on a person.
        return request.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    QString input(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

} // namespace

void setUp(int* argc, char*** argv)
{
    ::setenv("TARNIX_REGISTRY", VELMORA_BUILD_REGISTRY, 0);
    // Statics, so a second setUp call builds no second application or folder.
    static QCoreApplication app(*argc, *argv);
    static SilentPrompter silent;
    setPrompter(&silent);
    static QTemporaryDir folder;
    gbl::setProgramFolder(folder.path());
}

QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

std::u16string u16(const std::uint8_t* data, std::size_t size) { return text(data, size).toStdU16String(); }

LineAndPage lineAndPage(const QString& input)
{
    const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
    // For "u\n<p>" the line is "u" and the page "<p>"; a leading break gives an empty line, not
    // nullopt.
    if (lineEnd < 0)
        return {std::nullopt, input};
    return {input.left(lineEnd), input.mid(lineEnd + 1)};
}

} // namespace fuzz
