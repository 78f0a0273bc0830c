/*
 * Checks command-line handling in two ways. ParseCommandLine is called directly on argument lists
 * and compared with the expected action, database and problem text. The installed solario and
 * solario-import programs are also started as child processes with no display and a chosen LANG,
 * and their exit status and the start of their output are compared. Start builds the stripped
 * environment that every process test uses, and Solario narrows it to the main program. The last
 * test runs --version first with an empty and then with a filled XDG_DATA_HOME, to see which
 * database file is named.
 */
#include "shell/command_line.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace solario;

namespace {

// Outcome of one child process. status is the exit code, or -1 when the process did not exit
// normally, so a crash never matches an expected 0, 1 or 2. out and err are the two streams
// decoded as UTF-8.
struct Run {
    int status;
    QString out;
    QString err;
};

// An installed program, started as from a terminal without a display.
Run Start(const QString& program, const QStringList& args, const QString& lang,
          const QString& dataHome = QString()) {
    // Begins from the tester's own environment and strips only what would change the outcome.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM the child has no platform to show a
    // window on. LC_ALL and LC_MESSAGES would take precedence over LANG under POSIX locale rules,
    // so they are removed and LANG alone picks the language.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    // Only a given folder replaces XDG_DATA_HOME; otherwise the child sees the tester's own.
    if (!dataHome.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    p.setProcessEnvironment(env);
    // SOLARIO_INSTALL_DIR is a string literal joined at compile time, so the program is always the
    // installed copy, never one found on PATH.
    p.start(QStringLiteral(SOLARIO_INSTALL_DIR "/") + program, args);
    // Waits at most 30 s. The result is not checked here; a program that does not finish shows up
    // in the comparisons that follow.
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The main program; used by the test that needs its own data folder.
Run Solario(const QStringList& args, const QString& lang, const QString& dataHome = QString()) {
    return Start(QStringLiteral("solario"), args, lang, dataHome);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void answeredWithoutADisplayInTheUsersLanguage_data();
    void answeredWithoutADisplayInTheUsersLanguage();
    void versionNamesTheDatabaseInUse();
};

// Each row holds the arguments after the program name, the expected action as an int (the enum is
// cast so it fits a test column) and the expected database path, where "" means none.
void TestCommandLine::arguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("database");
    const int run = int(CommandLine::Action::Run), help = int(CommandLine::Action::Help),
              version = int(CommandLine::Action::Version),
              refuse = int(CommandLine::Action::Refuse);
    QTest::newRow("nothing") << QStringList{} << run << "";
    QTest::newRow("a database") << QStringList{"--database", "/d/app.db"} << run << "/d/app.db";
    QTest::newRow("a database, joined") << QStringList{"--database=/d/x.db"} << run << "/d/x.db";
    QTest::newRow("help") << QStringList{"--help"} << help << "";
    // -h comes after --version and still wins, so help takes priority whatever the order.
    QTest::newRow("help wins over version") << QStringList{"--version", "-h"} << help << "";
    QTest::newRow("version") << QStringList{"--version"} << version << "";
    // The database is kept even when the action is not Run.
    QTest::newRow("version of a database")
        << QStringList{"--database", "a.db", "--version"} << version << "a.db";
    // A refusal leaves database empty, both when the value is missing and when it is given as an
    // empty "=" form.
    QTest::newRow("no file after --database") << QStringList{"--database"} << refuse << "";
    QTest::newRow("an empty file name") << QStringList{"--database="} << refuse << "";
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << refuse << "";
    // A bare argument is refused rather than taken as the database file.
    QTest::newRow("a stray argument") << QStringList{"app.db"} << refuse << "";
}

void TestCommandLine::arguments() {
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(QString, database);
    // The program name is put in front, in argv[0]'s place, so args are only what the user typed.
    const CommandLine line = ParseCommandLine(QStringList{"solario"} + args, true);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.database, database);
    // A problem text is present exactly when the action is Refuse, and for no other action.
    QCOMPARE(line.problem.isEmpty(), action != int(CommandLine::Action::Refuse));
}

// Columns are program, arguments, LANG, expected exit status and the expected starts of stdout and
// stderr. An empty expected string means that stream must be empty. Status is 0 for help and
// version, 1 for no display, and 2 for a mistake on the command line.
void TestCommandLine::answeredWithoutADisplayInTheUsersLanguage_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help in English") << "solario" << QStringList{"--help"} << "C.UTF-8" << 0
                                     << "Usage: solario [--database FILE]"
                                     << "";
    QTest::newRow("help in Japanese") << "solario" << QStringList{"--help"} << "ja_JP.UTF-8" << 0
                                      << "使い方: solario [--database ファイル]"
                                      << "";
    QTest::newRow("version") << "solario" << QStringList{"--version"} << "C.UTF-8" << 0
                             << "solario 0.1.0"
                             << "";
    QTest::newRow("an unknown option")
        << "solario" << QStringList{"--bogus"} << "C.UTF-8" << 2 << ""
        << "solario: unknown option: --bogus";
    QTest::newRow("an unknown option, in Japanese")
        << "solario" << QStringList{"--bogus"} << "ja_JP.UTF-8" << 2 << ""
        << "solario: 知らないオプションです: --bogus";
    // No arguments means the window would start; with no display the program must exit with 1 and
    // its own line.
    QTest::newRow("no display") << "solario" << QStringList{} << "C.UTF-8" << 1 << ""
                                << "solario: there is no display to show the program on";
    QTest::newRow("no display, in Japanese")
        << "solario" << QStringList{} << "ja_JP.UTF-8" << 1 << ""
        << "solario: 画面がないため起動できません";
    QTest::newRow("solario-import: help in English")
        << "solario-import" << QStringList{"--help"} << "C.UTF-8" << 0
        << "Usage:\n  solario-import --edition EDITION"
        << "";
    QTest::newRow("solario-import: help in Japanese")
        << "solario-import" << QStringList{"-h"} << "ja_JP.UTF-8" << 0
        << "使い方:\n  solario-import --edition 版"
        << "";
    // The version's second line starts with "Qt ", so only that beginning is fixed.
    QTest::newRow("solario-import: version") << "solario-import" << QStringList{"--version"}
                                             << "C.UTF-8" << 0 << "solario-import 0.1.0\nQt "
                                             << "";
    // --edition as the last argument has no value to take.
    QTest::newRow("solario-import: --edition given last")
        << "solario-import" << QStringList{"in", "out.db", "--edition"} << "C.UTF-8" << 2 << ""
        << "solario-import: --edition needs the data edition";
    QTest::newRow("solario-import: --edition given last, in Japanese")
        << "solario-import" << QStringList{"in", "out.db", "--edition"} << "ja_JP.UTF-8" << 2 << ""
        << "solario-import: --edition には版を指定してください";
    // Only the shared start "--edition needs" is compared, so the empty-value and missing-value
    // messages may differ after it.
    QTest::newRow("solario-import: an empty edition")
        << "solario-import" << QStringList{"--edition=", "in", "out.db"} << "C.UTF-8" << 2 << ""
        << "solario-import: --edition needs";
    QTest::newRow("solario-import: two editions")
        << "solario-import" << QStringList{"--edition", "a", "--edition", "b", "in", "out.db"}
        << "C.UTF-8" << 2 << ""
        << "solario-import: give --edition once";
    QTest::newRow("solario-import: an unknown option")
        << "solario-import" << QStringList{"--bogus"} << "C.UTF-8" << 2 << ""
        << "solario-import: unknown option: --bogus";
    QTest::newRow("solario-import: an unknown option, in Japanese")
        << "solario-import" << QStringList{"--bogus"} << "ja_JP.UTF-8" << 2 << ""
        << "solario-import: 知らないオプションです: --bogus";
    // --strict is a known option but refused together with --export, with its own message.
    QTest::newRow("solario-import: an option that means nothing with --export")
        << "solario-import" << QStringList{"--export", "out", "--strict"} << "C.UTF-8" << 2 << ""
        << "solario-import: this option does not go with --export: --strict";
}

// Answered before any window, also without a display, in the user's language: no abort of
// Qt's platform plug-in; a mistake on the command line is a usage error (2).
void TestCommandLine::answeredWithoutADisplayInTheUsersLanguage() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, lang);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Start rather than Solario, since rows name either program. No data folder is given.
    const Run r = Start(program, args, lang);
    QCOMPARE(r.status, status);
    // A prefix match lets help and usage texts grow beyond their first line without breaking a
    // row.
    QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(out), qPrintable(r.out));
    QVERIFY2(err.isEmpty() ? r.err.isEmpty() : r.err.startsWith(err), qPrintable(r.err));
    // The program says it in a line (and a hint), never with Qt's own abort; the import
    // tool follows a mistake with its usage.
    if (program == u"solario")
        QCOMPARE(r.err.count(u'\n') <= 2, true);
}

// With an empty data home the program folder's sample is named. After a copy is placed under the
// data home, that copy is named instead, with the user-folder label in Japanese.
void TestCommandLine::versionNamesTheDatabaseInUse() {
    // Removed with its contents when the test ends.
    QTemporaryDir home;
    const Run sample =
        Solario({QStringLiteral("--version")}, QStringLiteral("C.UTF-8"), home.path());
    QVERIFY2(
        sample.out.contains(QStringLiteral(SOLARIO_INSTALL_DIR "/app.db (the program's folder)")),
        qPrintable(sample.out));
    // The copy goes in a solario subfolder of the data home, the place the second run must find.
    QDir().mkpath(home.filePath(QStringLiteral("solario")));
    // The copy's result is not checked; a failed copy fails the last QVERIFY2 instead.
    QFile::copy(QStringLiteral(SOLARIO_INSTALL_DIR "/app.db"),
                home.filePath(QStringLiteral("solario/app.db")));
    const Run own =
        Solario({QStringLiteral("--version")}, QStringLiteral("ja_JP.UTF-8"), home.path());
    QVERIFY2(own.out.contains(home.filePath(QStringLiteral("solario/app.db")) +
                              QStringLiteral("（利用者のデータフォルダ）")),
             qPrintable(own.out));
}

// The test itself needs no GUI application; the programs under test run as separate processes.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
