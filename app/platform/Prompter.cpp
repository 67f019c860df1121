/*
 * Every box goes through the prompter that current points to; it starts at a stderr prompter that
 * prints the text and answers with the box's default button, and setPrompter swaps the pointer
 * without owning what it installs.
 */
#include "platform/Prompter.h"

#include <cstdio>

namespace {

class StderrPrompter : public Prompter {
public:
    MsgAnswer message(const MessageRequest& r) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(r.text));
        switch (r.buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        // With secondIsDefault the answer is Cancel or No, otherwise OK or Yes.
        case MsgButtons::OkCancel: return r.secondIsDefault ? MsgAnswer::Cancel : MsgAnswer::Ok;
        case MsgButtons::YesNo: return r.secondIsDefault ? MsgAnswer::No : MsgAnswer::Yes;
        }
        return MsgAnswer::Ok;
    }
    QString input(const QString& prompt, const QString&, const QString& defaultText) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(prompt));
        return defaultText;
    }
};

StderrPrompter defaultPrompter;
Prompter* current = &defaultPrompter;

} // namespace

QString applicationTitle() { return QStringLiteral("VelmoraDown 体育新闻下载"); }

Prompter& prompter() { return *current; }

Prompter* setPrompter(Prompter* p)
{
    Prompter* old = current;
    current = p ? p : &defaultPrompter;
    // Reports the default as nullptr, so handing the result back to setPrompter restores the
    // default.
    return old == &defaultPrompter ? nullptr : old;
}

void msgBox(const QString& text, MsgIcon icon)
{
    prompter().message({text, MsgButtons::Ok, icon, QString(), false});
}
