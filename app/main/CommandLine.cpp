/*
 * Reads the program's arguments into a CommandLine and checks them against a fixed table of
 * command forms. parseCommandLine takes the leading "--" options, then the command and its
 * arguments. formOf finds the command's form, and checkArguments tests the argument count, the
 * definitions address and the article ids. usageText and versionLine give the texts printed for
 * --help and --version.
 */
#include "main/CommandLine.h"

#include <QUrl>

namespace {

// A command, the fewest and most arguments it takes (-1: any number), and whether they are
// article ids from the given index on.
struct CommandForm {
    const char* name;
    int fewest;
    int most;
    // Index of the first argument that must be an article id; every later argument must be one
    // too.
    int firstId; // -1: no ids
};

// For example, move takes a name and at least one id (fewest 2, ids from index 1), and tick takes
// at least one key with no upper bound.
const CommandForm forms[] = {
    {"init", 0, 0, -1},      {"definitions", 1, 1, -1}, {"tree", 0, 0, -1},    {"tick", 1, -1, -1},
    {"harvest", 0, 0, -1},   {"list", 1, 1, -1},        {"find", 2, -1, -1},   {"show", 1, 1, 0},
    {"delete", 1, -1, 0},    {"restore", 1, -1, 0},     {"move", 2, -1, 1},
};

const CommandForm* formOf(const QString& name)
{
    // Linear search by exact name; nullptr for an unknown command.
    for (const CommandForm& f : forms)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

bool isArticleId(const QString& text)
{
    bool ok = false;
    // Only text that parses as a whole number above zero passes: "0", "-3" and "12a" all fail.
    return text.toLong(&ok) > 0 && ok;
}

// An address the definitions can be fetched from: http or https with a host.
bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// The arguments' count and ids against the form; an empty text when they fit.
QString checkArguments(const CommandForm& form, const QStringList& arguments)
{
    QStringList keys = arguments;
    // A leading "--off" of tick is not a key, so "tick --off" alone fails the count of at least
    // one.
    if (QLatin1String(form.name) == QLatin1String("tick") && keys.value(0) == QLatin1String("--off"))
        keys.removeFirst();
    if (keys.size() < form.fewest || (form.most >= 0 && keys.size() > form.most))
        return QStringLiteral("wrong number of arguments for %1").arg(QLatin1String(form.name));
    if (QLatin1String(form.name) == QLatin1String("definitions") && !isWebAddress(keys.first()))
        return QStringLiteral("not an http(s) address: %1").arg(keys.first());
    if (form.firstId >= 0)
        for (int i = form.firstId; i < keys.size(); ++i)
            if (!isArticleId(keys.at(i)))
                return QStringLiteral("not an article id: %1").arg(keys.at(i));
    return {};
}

} // namespace

std::optional<CommandLine> parseCommandLine(const QStringList& args, QString& error)
{
    CommandLine line;
    int i = 0;
    // Options are read only before the command; a "--" argument after it, such as tick's "--off",
    // goes to the command's arguments.
    for (; i < args.size() && args.at(i).startsWith(QLatin1String("--")); ++i) {
        const QString& option = args.at(i);
        if (option == QLatin1String("--offline")) {
            line.offline = true;
        } else if (option == QLatin1String("--help")) {
            line.help = true;
        } else if (option == QLatin1String("--version")) {
            line.version = true;
        } else if (option == QLatin1String("--data-dir") && i + 1 < args.size()) {
            line.dataDir = args.at(++i);
        } else {
            error = QStringLiteral("unknown option or missing value: %1").arg(option);
            return std::nullopt;
        }
    }
    // With no command, the options alone (such as --help) make a valid line, and error is left
    // untouched.
    if (i == args.size())
        return line;
    line.command = args.at(i);
    line.arguments = args.mid(i + 1);
    const CommandForm* form = formOf(line.command);
    // For a known command, error becomes checkArguments' text, which is empty when the arguments
    // fit.
    error = form ? checkArguments(*form, line.arguments) : QStringLiteral("unknown command: %1").arg(line.command);
    if (!error.isEmpty())
        return std::nullopt;
    return line;
}

QString usageText(const QString& dataFolder)
{
    return QStringLiteral(
        "usage: velmoradown [--data-dir DIR] [--offline] [COMMAND ...]\n"
        "       velmoradown --help | --version\n"
        "  DIR holds sports.inf, profile.ini and Help.htm (default: the program's folder; for an\n"
        "  installed program $XDG_DATA_HOME/velmoradown, by default ~/.local/share/velmoradown);\n"
        "  --offline keeps the stored definition texts instead of refreshing them.\n"
        "commands:\n"
        "  init                 create sports.inf and Help.htm in DIR when missing\n"
        "  definitions URL      take the definitions from the server at URL from the next start on\n"
        "  tree                 print the category tree with its unread counts\n"
        "  tick [--off] KEY...  tick (or clear) tree nodes; a site's categories follow\n"
        "  harvest              download the new articles of the ticked categories\n"
        "  list KEY             the articles listed under a tree node\n"
        "  find KEY WORD...     the articles of a tree node whose title holds any of the words\n"
        "  show ID              show an article as the viewer does (marks it read)\n"
        "  delete ID...         move articles to the recycle bin\n"
        "  restore ID...        take articles out of the recycle bin\n"
        "  move NAME ID...      file articles in the favourite category NAME\n"
        "data folder: %1\n").arg(dataFolder);
}

QString versionLine()
{
    // Major, minor and patch joined by dots; for example 1, 2 and 3 give "VelmoraDown 1.2.3".
    return QStringLiteral("VelmoraDown %1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH);
}
