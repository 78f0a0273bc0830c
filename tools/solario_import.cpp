// Builds the program's material database from CSV files, and writes a database's
// material tables back out as such files.
//   solario-import --edition EDITION [--strict] [--allow-empty] FOLDER OUTPUT
//   solario-import --edition EDITION --install [--system] [--strict] [--allow-empty] FOLDER
//   solario-import --export FOLDER [DATABASE]
#include "data/database.h"
#include "platform/user_language.h"
#include "exchange/data_exchange.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#ifdef Q_OS_WIN
#include <windows.h>
#include <io.h>
// The Windows C runtime spells these functions with a leading underscore; the macros let the
// terminal check in main compile unchanged on every platform.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace solario;

namespace {

// The process exit statuses, matching the list at the end of both help texts; kRowsLeftOut (3)
// tells a script that the output was written but some faulty rows were left out of it.
enum Exit { kDone = 0, kFailed = 1, kUsage = 2, kRowsLeftOut = 3 };

// Every message is sent as UTF-8 and flushed at once, so stdout and stderr lines stay in order and
// a progress line that ends without a newline still shows up.
void Print(FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

const QString kUsageJapanese = uR"(使い方:
  solario-import --edition 版 [--strict] [--allow-empty] フォルダ 出力ファイル
      フォルダの CSV ファイル 3 つ（アスベスト建材情報マスタ.csv、
      一般名－部位_含有マスタ.csv、一般名－部位_非含有マスタ.csv）から
      データベースを作ります。出力ファイルは、できあがって検査を終えてから置き換えます。
  solario-import --edition 版 --install [--system] [--strict] [--allow-empty] フォルダ
      作ったデータベースを、ソラリオが最初に探す場所に置きます: 利用者のデータフォルダ
      （~/.local/share/solario/app.db）、--system では全員の /var/lib/solario/app.db
      （root で実行）。プログラムの入れ直しや削除では消えません。
  solario-import --export フォルダ [データベース]
      データベース（省略時はこのプログラムと同じフォルダの app.db）の 3 つの表を
      同じ形式の CSV ファイルとしてフォルダに書き出します。3 つとも書き終えてから
      フォルダの古いファイルと置き換えます。

オプション:
  --edition 版    画面と印刷に出すデータの版（例: "２０２６年１２月版"）。取り込みに必須。
  --install       利用者のデータフォルダに置きます（出力ファイルは指定しません）。
  --system        --install で、全員のデータフォルダ /var/lib/solario に置きます。
  --strict        不備のある行や ID の疑いが一つでもあれば、何も書かずに中止します。
  --allow-empty   行のない表も、そのまま取り込みます（ふだんは中止します）。
  --version       版を表示します。
  --help          この説明を表示します。

終了コード: 0 完了、1 失敗（何も書いていません）、2 使い方の誤り、
            3 書きましたが、不備のある行を除きました。
)"_s;
// Chosen over the Japanese text only when g_japanese is false; both texts must describe the same
// options and exit statuses.
const QString kUsageEnglish = uR"(Usage:
  solario-import --edition EDITION [--strict] [--allow-empty] FOLDER OUTPUT
      Builds a database from the three CSV files in FOLDER (アスベスト建材情報マスタ.csv,
      一般名－部位_含有マスタ.csv, 一般名－部位_非含有マスタ.csv). OUTPUT is replaced
      only once the new database is complete and checked.
  solario-import --edition EDITION --install [--system] [--strict] [--allow-empty] FOLDER
      Puts the database where the program looks first: the user's data folder
      (~/.local/share/solario/app.db), with --system everyone's /var/lib/solario/app.db
      (run as root). Reinstalling or removing the program leaves it alone.
  solario-import --export FOLDER [DATABASE]
      Writes the three tables of DATABASE (app.db beside this program if omitted) into
      FOLDER as CSV files of the same form; the folder's old files are replaced only
      once all three are written.

Options:
  --edition EDITION  the data edition shown on screens and prints (e.g. "２０２６年１２月版");
                     required for an import.
  --install          put the database in the user's data folder (no OUTPUT is given).
  --system           with --install, in everyone's data folder /var/lib/solario.
  --strict           write nothing if any row is faulty or any ID looks doubtful.
  --allow-empty      import a table without rows as it is (normally refused).
  --version          show the version.
  --help             show this help.

Exit status: 0 done, 1 failed (nothing written), 2 wrong arguments,
             3 written, but faulty rows were left out.
)"_s;

// The import's temporary file, removed when a signal stops the program: the handler may
// only use what is safe in it, so the path is kept as bytes.
char g_temporary[4096] = {};

// Removes the recorded temporary file only when a path has been stored. It then restores the
// default action and raises the signal again, so the process ends the way that signal normally
// ends it; without the reset, raise would call this handler again.
extern "C" void RemoveTemporaryAndStop(int signal) {
    if (g_temporary[0] != '\0') {
#ifdef Q_OS_WIN
        ::_unlink(g_temporary);
#else
        ::unlink(g_temporary);
#endif
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// SIGHUP is added only where the platform defines it, so on Windows only SIGINT and SIGTERM are
// caught.
void RemoveOnSignals() {
    for (int s : {SIGINT, SIGTERM
#ifdef SIGHUP
                  ,
                  SIGHUP
#endif
         })
        std::signal(s, RemoveTemporaryAndStop);
}

// Set in main from the user's language before anything is printed; it picks the help text and
// every message built with Tr.
bool g_japanese = true;

QString Tr(const QString& ja, const QString& en) {
    return g_japanese ? ja : en;
}

// Prints the problem, if any, followed by the full help on stderr, and returns kUsage so a caller
// can write return Usage(...).
int Usage(const QString& problem) {
    if (!problem.isEmpty())
        Print(stderr, u"solario-import: "_s + problem + u"\n\n"_s);
    Print(stderr, g_japanese ? kUsageJapanese : kUsageEnglish);
    return kUsage;
}

// What the command line asks for, every option's value checked; a usage error otherwise.
struct Request {
    QString edition;
    // export, install, system and allowEmpty come straight from their flags; main checks how they
    // combine.
    bool strict = false, exporting = false, install = false, system = false,
         allowEmpty = false;
    // For an import, the CSV folder and then the output file; for an export, the target folder and
    // an optional database. With --install, main appends the output path itself.
    QStringList positional;
};

// Returns an exit status when the program should stop now (help, version or a usage error) and
// nullopt when main should go on with r filled in.
std::optional<int> ReadCommandLine(const QStringList& arguments, Request& r) {
    QCommandLineParser parser;
    // With this mode a single dash reads as a long option, so -help works like --help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{u"help"_s, u"h"_s, u"?"_s});
    const QCommandLineOption version(QStringList{u"version"_s, u"v"_s});
    const QCommandLineOption edition(u"edition"_s, QString(), u"edition"_s);
    const QCommandLineOption strict(u"strict"_s), install(u"install"_s), system(u"system"_s),
        allowEmpty(u"allow-empty"_s), exporting(u"export"_s);
    parser.addOptions({help, version, edition, strict, install, system, allowEmpty, exporting});
    // Parsing fails either on an unknown option or on an option that is missing its value.
    // --edition is the only option that takes a value, so every other failure is reported as a
    // missing edition.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            // A one-letter name gets a single dash and any longer name gets two, so "x" is shown
            // as -x.
            return Usage(Tr(u"知らないオプションです: "_s, u"unknown option: "_s) +
                         (name.size() == 1 ? u"-"_s : u"--"_s) + name);
        }
        return Usage(Tr(u"--edition には版を指定してください（例: --edition \"２０２６年１２月版\"）"_s,
                        u"--edition needs the data edition (e.g. --edition \"２０２６年１２月版\")"_s));
    }
    if (parser.isSet(help)) {
        Print(stdout, g_japanese ? kUsageJapanese : kUsageEnglish);
        return kDone;
    }
    if (parser.isSet(version)) {
        Print(stdout, u"solario-import "_s + QStringLiteral(SOLARIO_VERSION) + u"\nQt "_s +
                          QString::fromLatin1(qVersion()) + u", SQLite "_s +
                          QString::fromLatin1(sqlite3_libversion()) + u'\n');
        return kDone;
    }
    const QStringList editions = parser.values(edition);
    if (editions.size() > 1)
        return Usage(Tr(u"--edition は一度だけ指定してください"_s,
                        u"give --edition once"_s));
    // value(0) gives an empty string when --edition was not given; imports catch that later in
    // main.
    r.edition = editions.value(0);
    r.strict = parser.isSet(strict);
    r.install = parser.isSet(install);
    r.system = parser.isSet(system);
    r.allowEmpty = parser.isSet(allowEmpty);
    r.exporting = parser.isSet(exporting);
    r.positional = parser.positionalArguments();
    // This refuses an edition given but blank, such as --edition " ". When --edition is absent,
    // only an import fails, and that check comes later.
    if (parser.isSet(edition) && r.edition.trimmed().isEmpty())
        return Usage(Tr(u"--edition には版を指定してください（例: --edition \"２０２６年１２月版\"）"_s,
                        u"--edition needs the data edition (e.g. --edition \"２０２６年１２月版\")"_s));
    if (r.exporting) {
        // Each import-only option is refused by its first name, for example "--allow-empty".
        for (const QCommandLineOption* o : {&edition, &strict, &install, &system, &allowEmpty})
            if (parser.isSet(*o))
                return Usage(Tr(u"--export と一緒には使えないオプションです: --"_s,
                                u"this option does not go with --export: --"_s) +
                             o->names().constFirst());
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    // The messages are UTF-8: the console shows them as such without the user's chcp.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    QCoreApplication app(argc, argv);
    g_japanese = UserReadsJapanese();
    Request request;
    // The optional is tested for presence, not for its value, so help and version still return
    // kDone, which is 0.
    if (const std::optional<int> answered = ReadCommandLine(app.arguments(), request))
        return *answered;
    const QString& edition = request.edition;
    const bool strict = request.strict, exporting = request.exporting, install = request.install,
               system = request.system, allowEmpty = request.allowEmpty;
    // This is a reference and not a copy, because --install appends the output path to the
    // request's own list.
    QStringList& positional = request.positional;

    if (exporting) {
        if (positional.isEmpty() || positional.size() > 2)
            return Usage(u"書き出し先のフォルダを一つ指定してください"_s);
        // Without a second argument, the export reads app.db from beside the executable.
        const QString database =
            positional.size() == 2
                ? positional[1]
                : QDir(QCoreApplication::applicationDirPath()).filePath(kDatabaseFileName);
        QList<exchange::TableCount> counts;
        if (const Status s = exchange::ExportDatabase(database, positional[0], counts); !s) {
            Print(stderr, u"solario-import: "_s + s.error() + u'\n');
            return kFailed;
        }
        // Each table's row count is printed against its full path in the target folder, using
        // native separators.
        for (const exchange::TableCount& c : counts)
            Print(stdout, QDir::toNativeSeparators(QDir(positional[0]).filePath(c.file)) + u": "_s +
                              QString::number(c.rows) + u" 行を書き出しました\n"_s);
        return kDone;
    }

    if (system && !install)
        return Usage(u"--system は --install と一緒に使います"_s);
    if (install) {
        if (positional.size() != 1)
            return Usage(u"--install では、CSV ファイルのあるフォルダだけを指定してください"_s);
#ifdef Q_OS_UNIX
        if (system && ::geteuid() != 0)
            return Usage(u"--system で全員のデータフォルダに置くには root で実行してください"_s);
#endif
        // The data folder is created before any import begins, so a folder that can't be made
        // fails with nothing written.
        const QString folder = system ? DefaultSystemDataFolder() : DefaultUserDataFolder();
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            Print(stderr, u"solario-import: データフォルダを作成できません: "_s +
                              QDir::toNativeSeparators(folder) + u"\n何も書いていません。\n"_s);
            return kFailed;
        }
        // Once the output path is appended, an install passes the same two-argument check as a
        // plain import.
        positional.append(QDir(folder).filePath(kDatabaseFileName));
    }
    if (positional.size() != 2)
        return Usage(u"CSV ファイルのあるフォルダと出力ファイルを指定してください"_s);
    if (edition.trimmed().isEmpty())
        return Usage(
            u"データの版を --edition で指定してください（例: --edition \"２０２６年１２月版\"）"_s);

    // On a terminal, "\r\x1b[K" returns to the start of the line and erases it, so progress
    // overwrites itself in place; a redirected stderr never gets these codes.
    const bool terminal = isatty(fileno(stderr));
    QElapsedTimer shown;
    shown.start();
    exchange::ImportOptions options;
    options.edition = edition;
    options.strict = strict;
    options.allowEmpty = allowEmpty;
    // The lambda captures nothing, so it stores the path in the global buffer the signal handler
    // reads. The buffer is cleared first, so a path of 4096 bytes or more leaves it empty and the
    // handler removes nothing instead of a cut-off path.
    options.temporaryFile = [](const QString& path) {
        const QByteArray bytes = QFile::encodeName(path);
        std::memset(g_temporary, 0, sizeof g_temporary);
        if (bytes.size() < qsizetype(sizeof g_temporary))
            std::memcpy(g_temporary, bytes.constData(), size_t(bytes.size()));
    };
    // The handlers are installed before the import starts, so an interrupt during the import finds
    // any path the callback has stored.
    RemoveOnSignals();
    // On a terminal, a warning first erases the current progress line so it doesn't mix with it.
    options.warned = [&](const exchange::Warning& w) {
        Print(stderr, (terminal ? u"\r\x1b[K"_s : QString()) + w.file + u": 注意: "_s + w.text +
                          u'\n');
    };
    options.progress = [&](const QString& step, qint64 rows) {
        // Large files show how far they are; a log gets only the lines that matter.
        if (!terminal || (rows >= 0 && shown.elapsed() < 200))
            return;
        Print(stderr, u"\r\x1b[K"_s + step +
                          (rows >= 0 ? u": "_s + QString::number(rows) + u" 行"_s : QString()) +
                          u"…"_s);
        shown.restart();
    };
    options.rejected = [&](const exchange::Rejection& r) {
        Print(stderr, (terminal ? u"\r\x1b[K"_s : QString()) + exchange::RejectionText(r) + u'\n');
    };
    exchange::ImportSummary summary;
    // Here the positional list holds the CSV folder first and the output file second.
    const Status s = exchange::ImportDatabase(positional[0], positional[1], options, summary);
    // Erases the last progress line before the summary is printed.
    if (terminal)
        Print(stderr, u"\r\x1b[K"_s);
    // The per-table summary is printed even when the import failed, so the user sees what was read
    // up to that point.
    for (const exchange::TableCount& c : summary.tables) {
        QString line = c.file + u"（"_s + exchange::EncodingName(c.encoding) + u"）: "_s +
                       QString::number(c.rows) + u" 行を取り込みました"_s;
        if (c.rejected > 0)
            line += u"、"_s + QString::number(c.rejected) + u" 行を除きました"_s;
        if (c.blankLines > 0)
            line += u"、空の行 "_s + QString::number(c.blankLines) + u" 行を読み飛ばしました"_s;
        if (!c.ignoredColumns.isEmpty())
            line += u"、使わない列を読み飛ばしました: "_s + c.ignoredColumns.join(u"、"_s);
        Print(stdout, line + u'\n');
    }
    if (!s) {
        Print(stderr, u"solario-import: "_s + s.error() + u"\n何も書いていません。\n"_s);
        return kFailed;
    }
    Print(stdout, QDir::toNativeSeparators(positional[1]) + u" を書きました（"_s +
                      edition.trimmed() + u"）\n"_s);
    // Faulty rows that were left out still mean the file was written, so the exit status is 3
    // rather than 1.
    if (summary.rejected > 0) {
        Print(stderr, u"不備のある "_s + QString::number(summary.rejected) +
                          u" 行を除いて取り込みました。上の一覧を確かめてください。\n"_s);
        return kRowsLeftOut;
    }
    return kDone;
}
