/*
 * Tests opening and locating the database, with a FakePlatform that records message boxes instead
 * of showing them. OpenDatabase takes the platform, a connection pointer to fill, a path and a
 * string for the connection string; it returns false on failure and records one box.
 * LocateDatabase is tested on its own against temporary user, system and program folders for its
 * order of preference. The last test drives sqlite3 directly to leave a copy whose journal shows
 * an unfinished write.
 */
#include "shell/open_database.h"
#include "support/fake_platform.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace solario;
using solario::test::FakePlatform;
using solario::test::FixtureDb;

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void opensTheDatabaseBesideTheProgram();
    void connectionErrorBox_data();
    void connectionErrorBox();
    void theDatabaseIsLookedForInOrder_data();
    void theDatabaseIsLookedForInOrder();
    void aDatabaseLeftHalfWrittenIsNamedSo();
};

// FixtureDb creates a real database file; Close releases it before OpenDatabase opens it again.
void TestDatabase::opensTheDatabaseBesideTheProgram() {
    QTemporaryDir dir;
    FixtureDb(dir.filePath(QStringLiteral("app.db"))).Close();
    FakePlatform p;
    std::unique_ptr<Connection> c;
    QString cs;
    QVERIFY(OpenDatabase(p, c, dir.filePath(QStringLiteral("app.db")), cs));
    QVERIFY(c && c->IsOpen());
    // A successful open shows no box.
    QVERIFY(p.boxes.isEmpty());
    // The connection string names the file with native separators and ends with a semicolon.
    QVERIFY(cs.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("app.db")))));
    QVERIFY(cs.endsWith(u';'));
    CloseDatabase(c);
    // CloseDatabase resets the pointer, so a second call receives null and must do nothing.
    QVERIFY(!c);
    CloseDatabase(c); // closing twice is harmless
}

void TestDatabase::connectionErrorBox_data() {
    // kind chooses what sits at the path: nothing ("missing"), text, a folder or a FIFO.
    // description is the expected start of the box text after its prefix.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("description");
    QTest::newRow("missing") << "missing"
                             << "データベースファイルがありません。";
    QTest::newRow("not a database") << "garbage"
                                    << "このファイルはデータベースではありません。";
    // Refused at once, never opened: a pipe would keep the start waiting for ever.
    QTest::newRow("a folder") << "folder"
                              << "データベースがファイルではありません";
    QTest::newRow("a named pipe") << "fifo"
                                  << "データベースがファイルではありません";
}

void TestDatabase::connectionErrorBox() {
    QFETCH(QString, kind);
    QFETCH(QString, description);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.db"));
    if (kind == u"garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("This is not a database, just some text that is long enough. ", 61);
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("app.db")));
    } else if (kind == u"fifo") {
        // Opening a FIFO for reading would block until some writer appears, so OpenDatabase must
        // refuse it by its type before opening.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    FakePlatform p;
    std::unique_ptr<Connection> c;
    QString cs;
    QVERIFY(!OpenDatabase(p, c, path, cs));
    QCOMPARE(p.boxes.size(), 1);
    // The box text is this prefix, two carriage returns as line breaks, the description, and
    // finally the native path.
    const QString prefix = QStringLiteral("<<データベース接続エラー>>\r\r");
    QVERIFY(p.boxes[0].text.startsWith(prefix));
    // The engine's description follows, in Japanese, with the file it is about.
    QVERIFY2(p.boxes[0].text.mid(prefix.size()).startsWith(description),
             qPrintable(p.boxes[0].text));
    QVERIFY(p.boxes[0].text.endsWith(QDir::toNativeSeparators(path)));
    QCOMPARE(p.boxes[0].title, QStringLiteral("エラー"));
    QCOMPARE(p.boxes[0].flags, box::kExclamation);
    // The connection string is filled even when the open fails.
    QVERIFY(!cs.isEmpty());
}

void TestDatabase::theDatabaseIsLookedForInOrder_data() {
    // present lists which of the three folders get an app.db. used is the expected path relative
    // to the temporary folder. place is the DatabasePlace as an int.
    QTest::addColumn<QString>("argument"); // the file given on the command line
    QTest::addColumn<QStringList>("present"); // of user/, system/, program/
    QTest::addColumn<QString>("used");
    QTest::addColumn<int>("place");
    const int commandLine = int(DatabasePlace::CommandLine), user = int(DatabasePlace::User),
              system = int(DatabasePlace::System), program = int(DatabasePlace::Program);
    QTest::newRow("only the sample") << "" << QStringList{"program"} << "program/app.db" << program;
    QTest::newRow("the user's before all")
        << "" << QStringList{"user", "system", "program"} << "user/app.db" << user;
    QTest::newRow("the system's before the sample")
        << "" << QStringList{"system", "program"} << "system/app.db" << system;
    QTest::newRow("the command line before all")
        << "other.db" << QStringList{"user", "system", "program"} << "other.db" << commandLine;
    // A given file wins even when missing, so the error names the file the user asked for.
    QTest::newRow("a given file that is missing is not replaced by another")
        << "gone.db" << QStringList{"user", "program"} << "gone.db" << commandLine;
    // With nothing present the program folder's path is still returned, so the failure can name
    // it.
    QTest::newRow("none: the program folder's, to be named in the failure")
        << "" << QStringList{} << "program/app.db" << program;
}

void TestDatabase::theDatabaseIsLookedForInOrder() {
    QFETCH(QString, argument);
    QFETCH(QStringList, present);
    QFETCH(QString, used);
    QFETCH(int, place);
    QTemporaryDir dir;
    // All three folders always exist; rows differ only in which ones hold app.db.
    for (const char* folder : {"user", "system", "program"})
        QVERIFY(QDir(dir.path()).mkdir(folder));
    for (const QString& folder : present) {
        QFile f(dir.filePath(folder + QStringLiteral("/app.db")));
        // Opening for writing creates an empty file; for these rows existence is all that matters.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // An empty argument is passed as a null QString, meaning no file was given.
    const DatabaseLocation found = LocateDatabase(
        argument.isEmpty() ? QString() : dir.filePath(argument), dir.filePath("user"),
        dir.filePath("system"), dir.filePath("program"));
    QCOMPARE(found.path, dir.filePath(used));
    QCOMPARE(int(found.place), place);
    // A folder not given (as in a test of the screens) is not looked in.
    QCOMPARE(LocateDatabase(QString(), QString(), QString(), dir.filePath("program")).place,
             DatabasePlace::Program);
}

// A copy taken while another program was writing carries its journal: the message says
// so, not that the file is read-only or broken.
void TestDatabase::aDatabaseLeftHalfWrittenIsNamedSo() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.db"));
    FixtureDb(path).Close();
    sqlite3* writer = nullptr;
    // Opened directly with sqlite3, bypassing Connection, so the transaction can be left open.
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    // DELETE mode keeps a separate -journal file. cache_size=1 makes changed pages spill into the
    // main file while the transaction is open. About 2000 rows of 500 bytes each (roughly 1 MB)
    // ensure the main file changes and the journal holds its old pages.
    sqlite3_exec(writer, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; "
                         "CREATE TABLE filler (x); ",
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < 2000; ++i)
        sqlite3_exec(writer, "INSERT INTO filler VALUES (randomblob(500))", nullptr, nullptr,
                     nullptr);
    // The files as a crash in the middle of the writing leaves them.
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    // Both files are copied mid-transaction, as a crash would leave them.
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
    // Only the original is rolled back; the copy keeps its journal.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    FakePlatform p;
    std::unique_ptr<Connection> c;
    QString cs;
    // Opening the copy must fail with the message about a write that stopped halfway.
    QVERIFY(!OpenDatabase(p, c, copy, cs));
    QCOMPARE(p.boxes.size(), 1);
    QVERIFY2(p.boxes[0].text.contains(QStringLiteral("書き込んでいる途中で終わっています")),
             qPrintable(p.boxes[0].text));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
