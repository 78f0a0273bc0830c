/*
 * Turns the program's command-line arguments into an action, an optional database path and a
 * problem text before any window opens. The other functions produce the help, version and
 * no-display texts in Japanese or English, and HasDisplay tells the caller whether a graphical
 * session can be reached.
 */
#include "shell/command_line.h"

#include <QDir>
#include <QLocale>
#include <sqlite3.h>

namespace solario {
namespace {

// ja is a UTF-16 literal, so Japanese text keeps its characters; en is read as Latin-1, which fits
// only the plain ASCII texts passed here.
QString Tr(bool japanese, const char16_t* ja, const char* en) {
    return japanese ? QString::fromUtf16(ja) : QString::fromLatin1(en);
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, bool japanese) {
    CommandLine line;
    // Index 0 is the program itself and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Help wins over Version in either order, because help always sets its action and version
        // only does so when help has not been seen.
        if (a == u"--help" || a == u"-h" || a == u"-?") {
            line.action = CommandLine::Action::Help;
        } else if (a == u"--version" || a == u"-v") {
            if (line.action != CommandLine::Action::Help)
                line.action = CommandLine::Action::Version;
        } else if (a == u"--database" || a.startsWith(u"--database=")) {
            const bool joined = a.startsWith(u"--database=");
            if (!joined && i + 1 >= arguments.size()) {
                line.action = CommandLine::Action::Refuse;
                line.problem = Tr(japanese, u"--database にはファイルを指定してください",
                                  "--database needs a file");
                return line;
            }
            // mid(11) drops the 11 characters of "--database=". In the separate form the next
            // argument is taken as the file whatever it is, so "--database --help" names a file
            // called "--help".
            line.database = joined ? a.mid(11) : arguments[++i];
            // An empty file, as in "--database=", is refused in the same way as a missing one.
            if (line.database.isEmpty()) {
                line.action = CommandLine::Action::Refuse;
                line.problem = Tr(japanese, u"--database にはファイルを指定してください",
                                  "--database needs a file");
                return line;
            }
        } else {
            // The first argument that is neither an option nor a file ends the parse, and later
            // arguments are not looked at; a leading "-" picks the unknown-option wording.
            line.action = CommandLine::Action::Refuse;
            line.problem = (a.startsWith(u'-') ? Tr(japanese, u"知らないオプションです: ",
                                                    "unknown option: ")
                                               : Tr(japanese, u"余分な引数です: ",
                                                    "unexpected argument: ")) +
                           a;
            return line;
        }
    }
    return line;
}

QString CommandLineHelp(bool japanese) {
    if (japanese)
        return QStringLiteral(
            "使い方: solario [--database ファイル]\n"
            "石綿（アスベスト）含有建材の検索ツール「ソラリオ」のメニューを開きます。\n"
            "\n"
            "オプション:\n"
            "  --database ファイル  このデータベースを使います。指定しないときは、利用者の\n"
            "                       データフォルダ（~/.local/share/solario/app.db）、全員の\n"
            "                       /var/lib/solario/app.db、プログラムと同じフォルダの app.db\n"
            "                       （サンプル）の順に、あるものを使います。\n"
            "  --version            版と、使うデータベースを表示します。\n"
            "  --help               この説明を表示します。\n"
            "\n"
            "終了コード: 0 メニューから終了、または既に起動しているとき。1 データベースを\n"
            "開けないとき、起動を確かめられないとき、画面がないとき。2 使い方の誤り。\n");
    return QStringLiteral(
        "Usage: solario [--database FILE]\n"
        "Opens the menu of the search tool over building materials that contain asbestos.\n"
        "\n"
        "Options:\n"
        "  --database FILE  use this database. Without it, the first that exists of the\n"
        "                   user's data folder (~/.local/share/solario/app.db), the system's\n"
        "                   /var/lib/solario/app.db and app.db beside the program (the sample).\n"
        "  --version        show the version and the database that would be used.\n"
        "  --help           show this help.\n"
        "\n"
        "Exit status: 0 ended through the menu, or another instance runs; 1 the database\n"
        "cannot be opened, the start cannot be confirmed, or there is no display;\n"
        "2 wrong arguments.\n");
}

QString VersionText(bool japanese, const DatabaseLocation& database) {
    // Names the program, Qt and SQLite versions, then the database path in the platform's
    // separators, with its kind of place in parentheses, full-width ones in Japanese.
    const QString where = PlaceName(database.place, japanese);
    return QStringLiteral("solario %1\nQt %2, SQLite %3\n")
               .arg(QStringLiteral(SOLARIO_VERSION), QString::fromLatin1(qVersion()),
                    QString::fromLatin1(sqlite3_libversion())) +
           Tr(japanese, u"データベース: ", "Database: ") +
           QDir::toNativeSeparators(database.path) +
           (japanese ? QStringLiteral("（") + where + QStringLiteral("）\n")
                     : QStringLiteral(" (") + where + QStringLiteral(")\n"));
}

bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Any of the three variables being non-empty counts as a display; QT_QPA_PLATFORM lets a
    // chosen Qt platform plugin run without an X or Wayland session.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    // On other systems a display is assumed.
    return true;
#endif
}

QString NoDisplayText(bool japanese) {
    return Tr(japanese,
              u"solario: 画面がないため起動できません（DISPLAY も WAYLAND_DISPLAY もありません）。\n",
              "solario: there is no display to show the program on (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set).\n");
}

} // namespace solario
