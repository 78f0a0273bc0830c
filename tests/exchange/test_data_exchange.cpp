/*
 * Tests the CSV exchange between the program's SQLite database and its three table files. It
 * covers export, import with per-row rejections, strict refusal, text encodings, formula-safe
 * spreadsheet texts, replacing files all together or not at all, and the command-line tool's exit
 * codes. The helpers in the anonymous namespace build file texts in memory (Heading, Line,
 * Folder), write them to a folder, run ImportDatabase with a fixed edition and date, and read the
 * results straight from SQLite through quote(), so that types and NULL versus empty text are
 * compared exactly. Each slot works in its own subfolder of one shared temporary directory;
 * data-driven slots number their folders with a static counter.
 */
#include "data/database.h"
#include "data/field_catalogue.h"
#include "data/list_export.h"
#include "platform/connection.h"
#include "exchange/data_exchange.h"
#include "tools/sample_data.h"

#include "support/scratch_mount.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <unistd.h>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace solario;
using namespace solario::exchange;
using namespace Qt::StringLiterals;

namespace {

// Every import is given this edition, and the round trip expects it back verbatim from
// solario_metadata and DatabaseEdition.
const QString kEdition = u"２０２６年１２月版"_s;

// Rows of a query as texts of SQLite's quote(), one list per row, straight from the
// engine (no translation layer in between).
QList<QStringList> Rows(const QString& path, const QString& sql) {
    // Each failure comes back as a one-row, one-cell list instead of aborting, so a QCOMPARE
    // against expected rows prints the SQLite message in its diff.
    QList<QStringList> rows;
    sqlite3* db = nullptr;
    // The file is opened read-only, so the checks cannot change what they inspect.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle still has to
        // be closed.
        sqlite3_close(db);
        return {{u"cannot open"_s}};
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        rows = {{QString::fromUtf8(sqlite3_errmsg(db))}};
    } else {
        // Each cell is read as UTF-16; sqlite3_column_bytes16 counts bytes, so halving it gives
        // the number of char16_t units. A NULL column yields a null pointer and 0 bytes, which
        // becomes an empty QString: outside quote(), NULL and '' read the same.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row.append(
                    QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, c)),
                                       sqlite3_column_bytes16(st, c) / 2));
            rows.append(row);
        }
    }
    // sqlite3_finalize on a null statement (after a failed prepare) does nothing, so this one path
    // cleans up both cases.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Every column of a table as quote() texts (type and value), in stored order.
QList<QStringList> TableRows(const QString& path, const QString& table) {
    // Builds SELECT quote("c1"),quote("c2"),… FROM "table" ORDER BY _rowid_ over the columns the
    // program knows. Comparing two databases this way checks stored type (1 versus '1'), NULL
    // versus '' and row order together.
    QStringList quoted;
    for (const QString& c : MaterialTableColumns(table))
        quoted.append(u"quote(\""_s + c + u"\")"_s);
    return Rows(path, u"SELECT "_s + quoted.join(u',') + u" FROM \""_s + table +
                          u"\" ORDER BY _rowid_"_s);
}

// A row of a file: the table's columns, each given as it stands in the file (quotes
// included), the rest as the default says.
QString Line(const QString& table, const QHash<QString, QString>& fields,
             const QString& separator = u"\r\n"_s) {
    // Values in fields are the raw text of the file, so a caller writes "\"01\"" for a quoted
    // field and "" or QString() for an empty unquoted one. Columns follow MaterialTableColumns
    // order whatever order the hash has; for example, Line(kContainingTable, {{"ID", "\"01\""}})
    // yields commas around a single "01" at the ID column's position.
    QStringList out;
    for (const QString& c : MaterialTableColumns(table)) {
        if (fields.contains(c)) {
            out.append(fields.value(c));
            continue;
        }
        // Products: yes/no columns "0", everything else empty.
        bool yesNo = false;
        // Only the product table consults the field catalogue. Unnamed columns of the two
        // general-name tables are always left empty, which the import stores as NULL.
        if (table == kMaterialTable) {
            // A fresh AppState is filled for each column; the lookup matches the exact column name
            // and takes the kind of the last matching entry.
            AppState s;
            InitFieldCatalogue(s);
            for (int i = 0; i < s.FieldCount; ++i)
                if (s.FieldNames[size_t(i)] == c)
                    yesNo = s.FieldKinds[size_t(i)] == kKindYesNo;
        }
        out.append(yesNo ? u"0"_s : QString());
    }
    return out.join(u',') + separator;
}

// Column names go unquoted, in MaterialTableColumns order, which is what the import expects of a
// heading line.
QString Heading(const QString& table, const QString& separator = u"\r\n"_s) {
    return MaterialTableColumns(table).join(u',') + separator;
}

// The three files of a small, sound import: two general names of asbestos-containing
// materials, one without, and one product.
struct Folder {
    // The default member initializers already make a valid set. Tests replace one member and keep
    // the others, so the product row still finds its general name.
    QString containing = Heading(kContainingTable) +
                         Line(kContainingTable, {{u"一般名"_s, u"\"吹付け石綿\""_s},
                                                 {u"ID"_s, u"\"01\""_s},
                                                 {u"軒天井"_s, u"10"_s},
                                                 {u"仕上げ材"_s, u"1"_s}}) +
                         Line(kContainingTable, {{u"一般名"_s, u"\"石綿含有ビニル床タイル\""_s},
                                                 {u"ID"_s, u"\"02\""_s},
                                                 {u"廊下居室床"_s, u"10"_s}});
    QString nonContaining = Heading(kNonContainingTable) +
                            Line(kNonContainingTable, {{u"一般名"_s, u"\"ロックウール\""_s},
                                                       {u"ID"_s, u"\"N01\""_s},
                                                       {u"断熱材"_s, u"10"_s}});
    // The product's general name must match a name in the containing table; an unknown one is
    // refused (see "general name unknown").
    QString products = Heading(kMaterialTable) +
                       Line(kMaterialTable, {{u"建材名（一般名）"_s, u"\"吹付け石綿\""_s},
                                             {u"商品名"_s, u"\"ソラリナ\""_s},
                                             {u"ID"_s, u"\"P1\""_s}});

    // A second product, P2, whose column holds the given (faulty) field: file line 3.
    void AddFaultyProduct(const QString& column, const QString& field) {
        products += Line(kMaterialTable, {{u"建材名（一般名）"_s, u"\"吹付け石綿\""_s},
                                          {u"ID"_s, u"\"P2\""_s},
                                          {column, field}});
    }

    // Files are encoded with the named codec and no WriteBom flag, so even the UTF-8 default is
    // written without a byte-order mark.
    void Write(const QString& dir, const QByteArray& encoding = "UTF-8") const {
        QDir().mkpath(dir);
        const QList<std::pair<QString, QString>> files = {{kContainingTable, containing},
                                                          {kNonContainingTable, nonContaining},
                                                          {kMaterialTable, products}};
        for (const auto& [table, text] : files) {
            // TableFileName gives the name the import looks for in the folder for each table.
            QFile f(QDir(dir).filePath(TableFileName(table)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QStringEncoder encoder(encoding.constData());
            QVERIFY(encoder.isValid());
            f.write(encoder.encode(text));
        }
    }
};

struct Outcome {
    Status status;
    ImportSummary summary;
    QList<Rejection> rejections;
};

// The date is fixed so the imported metadata row can be compared exactly. Rejections are gathered
// through the callback in the order the import reports them.
Outcome Import(const QString& folder, const QString& target, bool strict = false,
               bool allowEmpty = false) {
    Outcome o;
    ImportOptions options;
    options.edition = kEdition;
    options.strict = strict;
    options.allowEmpty = allowEmpty;
    options.date = QDate(2026, 12, 10);
    options.rejected = [&o](const Rejection& r) { o.rejections.append(r); };
    o.status = ImportDatabase(folder, target, options, o.summary);
    return o;
}

QStringList FolderEntries(const QString& dir) {
    // Hidden files are included and the list is sorted, so a temporary or journal file left beside
    // the target shows up in a comparison.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // An unreadable file yields the marker "missing" instead of an empty array, so a file that
    // vanished never compares equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

} // namespace

// One slot per behaviour of the exchange; slots ending in _data supply rows to the slot of the
// same name.
class TestDataExchange : public QObject {
    Q_OBJECT

private slots:
    void exportThenImportGivesTheSameTables();
    void fieldForms_data();
    void fieldForms();
    void rejectedRowsAreListedAndTheRestKept();
    void strictRefusesTheWholeImport();
    void brokenInputsLeaveTheTargetAlone_data();
    void brokenInputsLeaveTheTargetAlone();
    void spreadsheetAndDatabaseExportsAreRead();
    void recordsDoNotDependOnBlocks_data();
    void recordsDoNotDependOnBlocks();
    void toolReportsByExitStatus();
    void spreadsheetTextsNeverRunAsFormulas_data();
    void spreadsheetTextsNeverRunAsFormulas();
    void formulaLikeTextsGoOutAndComeBackUnchanged();
    void whatMustNotBeReplacedIsRefused_data();
    void whatMustNotBeReplacedIsRefused();
    void anEmptyTableIsRefusedUnlessAllowed();
    void unicodeFilesAreReadOrRefusedWithTheReason_data();
    void unicodeFilesAreReadOrRefusedWithTheReason();
    void idsThatLostTheirZerosAreDoubted_data();
    void idsThatLostTheirZerosAreDoubted();
    void leftoversOfKilledRunsAreRemoved();
    void anExportReplacesAllFilesOrNone();
    void anExportOntoAFullDiskKeepsTheOldFiles();
    void aSignalLeavesNothingBehind();
    void installPutsTheDatabaseInTheUsersFolder();

private:
    // Created once for the test object and removed with it; slots share it and each uses its own
    // subfolder.
    QTemporaryDir dir_;
};

void TestDataExchange::exportThenImportGivesTheSameTables() {
    const QString original = dir_.filePath(u"roundtrip/original.db"_s);
    QDir().mkpath(dir_.filePath(u"roundtrip"_s));
    // 600 rows, the count that counts[2] and the product file must later show.
    QVERIFY(sample::WriteSampleDatabase(original, 600));
    // The sample holds what the format must tell apart: NULL beside empty texts, and
    // texts with a lone CR, commas and quotes are written through the same path.
    QVERIFY(
        !Rows(original, u"SELECT 1 FROM アスベスト建材情報マスタ WHERE 俗称 IS NULL"_s).isEmpty());
    // These checks confirm the generated sample really holds both NULL and '' in 俗称 and a CR
    // inside 備考欄; without them the round trip could pass on data that never tested those cases.
    QVERIFY(!Rows(original, u"SELECT 1 FROM アスベスト建材情報マスタ WHERE 俗称 = ''"_s).isEmpty());
    QVERIFY(!Rows(original,
                  u"SELECT 1 FROM アスベスト建材情報マスタ WHERE instr(備考欄, char(13)) > 0"_s)
                 .isEmpty());

    const QString folder = dir_.filePath(u"roundtrip/csv"_s);
    QList<TableCount> counts;
    // counts gets one entry per exported table; index 2 is the product table, as in the import
    // summary.
    const Status exported = ExportDatabase(original, folder, counts);
    QVERIFY2(exported, qPrintable(exported.error()));
    QCOMPARE(counts.size(), 3);
    QCOMPARE(counts[2].rows, 600);

    const QByteArray products = ReadAll(QDir(folder).filePath(TableFileName(kMaterialTable)));
    QVERIFY(products.startsWith("\xEF\xBB\xBF\xE5\xBB\xBA")); // BOM, then 建材名（一般名）
    // CR LF ends every line; the sample's texts hold lone CRs only.
    QCOMPARE(products.count('\n'), products.count("\r\n"));
    // Every line, the last one included, is ended, and no empty line appears between records.
    QVERIFY(products.endsWith("\r\n"));
    QVERIFY(!products.contains("\n\n"));

    const QString imported = dir_.filePath(u"roundtrip/imported.db"_s);
    // Defaults apply: not strict, and an empty table is not allowed.
    const Outcome o = Import(folder, imported);
    QVERIFY2(o.status, qPrintable(o.status.error()));
    QCOMPARE(o.summary.rejected, 0);
    // Compared through quote(), so a text read back as a number or NULL read back as '' would fail
    // here.
    for (const QString& table : ExchangedTables())
        QCOMPARE(TableRows(imported, table), TableRows(original, table));

    // The same indexes as the generator writes, the edition and the date, and no mark
    // of made-up data.
    QCOMPARE(
        Rows(imported, u"SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"_s),
        Rows(original, u"SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"_s));
    // The import writes exactly two metadata keys: the edition given and the date set in Import.
    QCOMPARE(Rows(imported, u"SELECT key, value FROM solario_metadata ORDER BY key"_s),
             (QList<QStringList>{{u"edition"_s, kEdition}, {u"imported"_s, u"2026-12-10"_s}}));
    Connection c;
    QVERIFY(c.OpenReadOnly(imported));
    // The sample generator marks its output as made-up data; the import must not carry that mark
    // over.
    QVERIFY(!IsSampleDatabase(c));
    QCOMPARE(DatabaseEdition(c), kEdition);
    c.Close();
    // A rollback-journal file, left with nothing beside it.
    QCOMPARE(Rows(imported, u"PRAGMA journal_mode"_s), (QList<QStringList>{{u"delete"_s}}));
    // Only the two databases remain in the folder, so the import left no temporary or journal
    // file.
    QCOMPARE(FolderEntries(dir_.filePath(u"roundtrip"_s)),
             (QStringList{u"imported.db"_s, u"original.db"_s}));
}

// Each row puts one field into one column of a single-row file; a non-empty refusal means the row
// must be rejected with a reason containing that text.
void TestDataExchange::fieldForms_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("field");   // as it stands in the file
    QTest::addColumn<QString>("stored");  // quote() of the stored value, when accepted
    QTest::addColumn<QString>("refusal"); // part of the reason, when refused

    const QString p = kMaterialTable;
    // A yes/no column of the product table.
    const QString flag = u"外装材（屋根）"_s;
    // Yes/no, in the forms spreadsheets and database exports write.
    for (const auto& [field, stored] : QList<std::pair<QString, QString>>{{u"1"_s, u"1"_s},
                                                                          {u"0"_s, u"0"_s},
                                                                          {u"-1"_s, u"1"_s},
                                                                          {u"TRUE"_s, u"1"_s},
                                                                          {u"False"_s, u"0"_s},
                                                                          {u"yes"_s, u"1"_s},
                                                                          {u"No"_s, u"0"_s},
                                                                          {u"○"_s, u"1"_s},
                                                                          {QString(), u"0"_s},
                                                                          {u"\"1\""_s, u"1"_s},
                                                                          {u" 0 "_s, u"0"_s}})
        QTest::addRow("yes/no %s", qPrintable(field)) << p << flag << field << stored << QString();
    // 2 is neither of the accepted true/false forms, although -1 is read as yes.
    QTest::newRow("yes/no refused")
        << p << flag << u"2"_s << QString() << u"はい・いいえとして読めません"_s;
    // 〇 (the ideographic zero) looks like ○ but is not accepted as yes.
    QTest::newRow("yes/no 〇 is not ○") << p << flag << u"〇"_s << QString() << u"はい・いいえ"_s;

    // Years: whole numbers, also as a floating column exports them.
    const QString start = u"製造開始"_s;
    QTest::newRow("year") << p << start << u"1990"_s << u"1990"_s << QString();
    // A year exported from a floating-point column, with zero fractional part, is stored as the
    // whole number.
    QTest::newRow("year with zero fraction")
        << p << start << u"1990.000000"_s << u"1990"_s << QString();
    QTest::newRow("year 0: none recorded") << p << start << u"0"_s << u"0"_s << QString();
    // An empty year is stored as NULL, whereas 0 is stored as 0.
    QTest::newRow("year empty") << p << u"製造終了"_s << QString() << u"NULL"_s << QString();
    QTest::newRow("year fraction") << p << start << u"1990.5"_s << QString() << u"年は整数で"_s;
    // Two-digit years are refused rather than guessed to a century.
    QTest::newRow("year two digits") << p << start << u"90"_s << QString() << u"西暦4桁か 0"_s;
    QTest::newRow("year as era") << p << start << u"\"平成2年\""_s << QString()
                                 << u"数値として読めません"_s;
    QTest::newRow("year as date") << p << start << u"\"12/01/90 00:00:00\""_s << QString()
                                  << u"数値として"_s;

    const QString size = u"形状・外観（ボード状厚さmm）"_s;
    // Blanks around a number are dropped, while a thousands separator inside a quoted field is
    // refused.
    QTest::newRow("number with blanks") << p << size << u" 12 "_s << u"12"_s << QString();
    QTest::newRow("number fraction") << p << size << u"4.5"_s << u"4.5"_s << QString();
    QTest::newRow("number with separator")
        << p << size << u"\"1,200\""_s << QString() << u"数値として"_s;
    QTest::newRow("number infinite") << p << size << u"inf"_s << QString() << u"数値として"_s;

    // Texts: NULL and empty told apart; quotes, commas and line ends kept.
    const QString name = u"商品名"_s;
    // An unquoted empty field becomes NULL, and a quoted empty field becomes the empty text ''.
    QTest::newRow("text NULL") << p << name << QString() << u"NULL"_s << QString();
    QTest::newRow("text empty") << p << name << u"\"\""_s << u"''"_s << QString();
    QTest::newRow("text unquoted") << p << name << u"ソラリナ"_s << u"'ソラリナ'"_s << QString();
    // Doubled quotes inside a quoted field stand for one quote character, and the comma stays part
    // of the text.
    QTest::newRow("text comma and quotes")
        << p << name << u"\"a,\"\"b\"\"\""_s << u"'a,\"b\"'"_s << QString();
    QTest::newRow("text apostrophe and ％")
        << p << name << u"\"O'Neil 5％\""_s << u"'O''Neil 5％'"_s << QString();
    // Line ends inside quotes are stored as they are, CR LF and a lone CR alike.
    QTest::newRow("text CR LF") << p << u"備考欄"_s << u"\"一\r\n二\""_s << u"'一\r\n二'"_s
                                << QString();
    QTest::newRow("text lone CR") << p << u"備考欄"_s << u"\"一\r二\""_s << u"'一\r二'"_s
                                  << QString();
    // A NUL character inside a text is refused, and the reason names it.
    QTest::newRow("text NUL") << p << name << u"\"a\u0000b\""_s << QString()
                              << u"制御文字（U+0000）"_s;
    // Characters after a closing quote, before the next comma, make the row unreadable.
    QTest::newRow("text after quote")
        << p << name << u"\"a\"b"_s << QString() << u"区切りのない文字"_s;

    // Keys and names.
    QTest::newRow("ID empty") << p << u"ID"_s << u"\"\""_s << QString() << u"ID が空です"_s;
    // An unquoted empty ID is refused with the same reason as a quoted empty one.
    QTest::newRow("ID missing") << p << u"ID"_s << QString() << QString() << u"ID が空です"_s;
    // The general name must exist in the containing table; the expected message names that table.
    QTest::newRow("general name unknown")
        << p << u"建材名（一般名）"_s << u"\"石綿\""_s << QString()
        << u"一般名「石綿」が 一般名－部位_含有マスタ にありません"_s;
    QTest::newRow("general name empty")
        << p << u"建材名（一般名）"_s << QString() << QString() << u"一般名が空です"_s;

    // The general-name tables: a part holds a sort key, a usage is written only when
    // it applies (the searches take any value there as "applies").
    const QString g = kContainingTable;
    // Parts take numbers such as 30, and a ○ mark there is refused as not a number.
    QTest::newRow("part sort key") << g << u"軒天井"_s << u"30"_s << u"30"_s << QString();
    QTest::newRow("part empty") << g << u"軒天井"_s << QString() << u"NULL"_s << QString();
    QTest::newRow("part as mark") << g << u"軒天井"_s << u"○"_s << QString() << u"数値として"_s;
    // A usage is stored as 1 whenever it applies, whatever true form the file uses.
    QTest::newRow("usage yes") << g << u"仕上げ材"_s << u"○"_s << u"1"_s << QString();
    QTest::newRow("usage -1") << g << u"仕上げ材"_s << u"-1"_s << u"1"_s << QString();
    QTest::newRow("usage empty") << g << u"仕上げ材"_s << QString() << u"NULL"_s << QString();
    // Since any stored value counts as "applies", a written 0 or False would wrongly read as yes,
    // so both are refused and an empty field is asked for.
    QTest::newRow("usage 0") << g << u"仕上げ材"_s << u"0"_s << QString()
                             << u"当てはまらないときは空欄"_s;
    QTest::newRow("usage False") << g << u"仕上げ材"_s << u"False"_s << QString() << u"空欄"_s;
}

void TestDataExchange::fieldForms() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);

    // The slot runs once per data row, and the counter gives each row its own folder.
    static int n = 0;
    const QString folder = dir_.filePath(u"forms/%1"_s.arg(++n));
    Folder files;
    // For the product table the default product row is replaced; otherwise the containing file is
    // replaced by one row that keeps the general name 吹付け石綿, so the default product still matches.
    if (table == kMaterialTable) {
        QHash<QString, QString> fields = {{u"建材名（一般名）"_s, u"\"吹付け石綿\""_s},
                                          {u"ID"_s, u"\"P1\""_s}};
        fields.insert(column, field);
        files.products = Heading(table) + Line(table, fields);
    } else {
        files.containing = Heading(table) + Line(table, {{u"一般名"_s, u"\"吹付け石綿\""_s},
                                                         {u"ID"_s, u"\"01\""_s},
                                                         {column, field}});
    }
    files.Write(folder);
    const QString target = folder + u"/app.db"_s;
    // A refused row leaves its table empty: that is imported here, to be looked at.
    const Outcome o = Import(folder, target, false, true);
    QVERIFY2(o.status, qPrintable(o.status.error()));
    if (!refusal.isEmpty()) {
        QVERIFY(!o.rejections.isEmpty());
        const Rejection& r = o.rejections.front();
        QCOMPARE(r.file, TableFileName(table));
        QCOMPARE(r.line, 2);
        // A rejection may concern the whole row rather than a column, and then its column is
        // empty.
        if (!r.column.isEmpty())
            QCOMPARE(r.column, column);
        QVERIFY2(r.reason.contains(refusal), qPrintable(r.reason));
        QCOMPARE(Rows(target, u"SELECT count(*) FROM \""_s + table + u'"').value(0).value(0),
                 u"0"_s);
        return;
    }
    QCOMPARE(o.rejections.size(), 0);
    // The stored value is compared as quote() text, e.g. '1990' would fail where 1990 is expected.
    QCOMPARE(Rows(target, u"SELECT quote(\""_s + column + u"\") FROM \""_s + table + u'"'),
             (QList<QStringList>{{stored}}));
}

void TestDataExchange::rejectedRowsAreListedAndTheRestKept() {
    const QString folder = dir_.filePath(u"rejected"_s);
    const QString t = kMaterialTable;
    auto product = [&](const QString& id, const QHash<QString, QString>& more = {}) {
        QHash<QString, QString> f = {{u"建材名（一般名）"_s, u"\"吹付け石綿\""_s}, {u"ID"_s, id}};
        f.insert(more);
        return Line(t, f);
    };
    Folder files;
    files.products =
        Heading(t) +                                                                      // line 1
        product(u"\"P1\""_s) +                                                            // 2
        product(u"\"P2\""_s, {{u"備考欄"_s, u"\"二行の\r\n備考\""_s}}) +                  // 3-4
        product(u"\"P3\""_s, {{u"製造開始"_s, u"1990.5"_s}}) +                            // 5
        u"\"P4\",1,2\r\n"_s +                                                             // 6
        product(u"\"P1\""_s) +                                                            // 7
        u"\r\n"_s +                                                                       // 8
        product(u"\"P5\""_s, {{u"製造開始"_s, u"19x"_s}, {u"外装材（屋根）"_s, u"9"_s}}); // 9
    files.Write(folder);
    const QString target = folder + u"/app.db"_s;
    const Outcome o = Import(folder, target);
    QVERIFY2(o.status, qPrintable(o.status.error()));

    QStringList listed;
    for (const Rejection& r : o.rejections)
        listed.append(RejectionText(r));
    const QString f = TableFileName(t);
    QCOMPARE(
        listed,
        (QStringList{
            f + u":5: 製造開始: 年は整数で書いてください（「1990.5」）"_s,
            f + u":6: 列の数が見出しと違います（見出し 83 列、この行 3 列）"_s,
            f + u":7: ID: ID「P1」は 2 行目と重複しています"_s,
            f + u":9: 製造開始: 数値として読めません（「19x」）"_s,
            f + u":9: 外装材（屋根）: はい・いいえとして読めません（「9」）。1/0、-1、True/False、Yes/No、○/空欄のどれかで書いてください"_s}));
    QCOMPARE(o.summary.rejected, 4);
    QCOMPARE(o.summary.tables.size(), 3);
    QCOMPARE(o.summary.tables[2].rows, 2);
    QCOMPARE(o.summary.tables[2].rejected, 4);
    // A blank line is counted apart and neither rejected nor stored.
    QCOMPARE(o.summary.tables[2].blankLines, 1);
    // Only P1 and P2 are kept, in file order. P1's empty 備考欄 reads as an empty string through the
    // raw column, whether it was stored as NULL or ''.
    QCOMPARE(Rows(target, u"SELECT ID, 備考欄 FROM アスベスト建材情報マスタ ORDER BY _rowid_"_s),
             (QList<QStringList>{{u"P1"_s, QString()}, {u"P2"_s, u"二行の\r\n備考"_s}}));
}

void TestDataExchange::strictRefusesTheWholeImport() {
    const QString folder = dir_.filePath(u"strict"_s);
    Folder files;
    files.AddFaultyProduct(u"製造終了"_s, u"99"_s);
    files.Write(folder);
    const QString target = folder + u"/app.db"_s;
    // A database already stands at the target, so the test can check that strict mode leaves it
    // byte for byte.
    QVERIFY(sample::WriteSampleDatabase(target, 20)); // the database in use
    const QByteArray inUse = ReadAll(target);
    const QStringList before = FolderEntries(folder);
    const Outcome o = Import(folder, target, true);
    // In strict mode the first rejection ends the import with an error quoting that rejection.
    QVERIFY(!o.status);
    QCOMPARE(o.status.error(), u"取り込みを中止しました（--strict）: "_s +
                                   TableFileName(kMaterialTable) +
                                   u":3: 製造終了: 年は西暦4桁か 0 で書いてください（「99」）"_s);
    QVERIFY(ReadAll(target) == inUse);
    // The same folder entries mean no temporary file or partial database was left beside the
    // target.
    QCOMPARE(FolderEntries(folder), before);
}

void TestDataExchange::brokenInputsLeaveTheTargetAlone_data() {
    QTest::addColumn<QString>("table");    // the file made broken
    // An empty array stands for a file removed and not written again.
    QTest::addColumn<QByteArray>("bytes"); // its contents; empty: the file is missing
    QTest::addColumn<QString>("message");

    const QByteArray heading = Heading(kMaterialTable).toUtf8();
    QTest::newRow("file missing") << kMaterialTable << QByteArray() << u"ファイルがありません"_s;
    // A file holding only the UTF-8 byte-order mark has no heading line.
    QTest::newRow("no heading") << kMaterialTable << QByteArray("\xEF\xBB\xBF")
                                << u"見出しの行がありません"_s;
    QTest::newRow("column missing")
        << kMaterialTable << Heading(kMaterialTable).replace(u",備考欄"_s, QString()).toUtf8()
        << u":1: 見出しに次の列がありません: 備考欄"_s;
    // Appending ",ID" before the line end names ID twice in the heading.
    QTest::newRow("column twice") << kMaterialTable
                                  << QByteArray(heading).replace("\r\n", ",ID\r\n")
                                  << u":1: 見出しに列「ID」が二度あります"_s;
    // Bytes that are neither UTF-8 nor CP932 (0x81 0x20 starts no CP932 character).
    QStringEncoder cp932("windows-31j");
    const QByteArray cp932Heading = cp932.encode(Heading(kNonContainingTable));
    // The first field holds the undecodable bytes, "N1" the second, and size−2 more commas bring
    // the row to exactly size fields, so the column count matches and only decoding can fail.
    QTest::newRow("not text") << kNonContainingTable
                              << (cp932Heading + "\"\x81\x20\",\"N1\"" +
                                  QByteArray(MaterialTableColumns(kNonContainingTable).size() - 2,
                                             ',') +
                                  "\r\n")
                              << u"Shift_JIS として読めない文字があります"_s;
}

void TestDataExchange::brokenInputsLeaveTheTargetAlone() {
    QFETCH(QString, table);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    static int n = 0;
    const QString folder = dir_.filePath(u"broken/%1"_s.arg(++n));
    // A full valid set is written first, so exactly one file differs from a sound import.
    Folder().Write(folder);
    const QString file = QDir(folder).filePath(TableFileName(table));
    QFile::remove(file);
    if (!bytes.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString target = folder + u"/app.db"_s;
    // A 50-row sample stands at the target, so a failed import can be checked against its bytes.
    QVERIFY(sample::WriteSampleDatabase(target, 50));
    const QByteArray before = ReadAll(target);
    const QStringList entries = FolderEntries(folder);

    const Outcome o = Import(folder, target);
    QVERIFY(!o.status);
    QVERIFY2(o.status.error().contains(message), qPrintable(o.status.error()));
    QVERIFY(ReadAll(target) == before);
    // Refused inputs must leave no temporary file behind either.
    QCOMPARE(FolderEntries(folder), entries);
}

void TestDataExchange::spreadsheetAndDatabaseExportsAreRead() {
    const QString folder = dir_.filePath(u"foreign"_s);
    Folder files;
    // As the Access export tool writes a table: LF line ends, no byte-order mark, the
    // heading unquoted, texts quoted, numbers and TRUE/FALSE (its --boolean-words) bare,
    // NULL and empty texts alike as nothing, and the table's own column order with a
    // column the program does not use.
    QStringList columns = MaterialTableColumns(kMaterialTable);
    // Moving ID to the front checks that columns are matched by heading name, not by position.
    columns.move(columns.indexOf(u"ID"_s), 0);
    // A column unknown to the program is skipped and reported in ignoredColumns rather than
    // refused.
    columns.append(u"更新日"_s);
    QHash<QString, QString> values = {{u"ID"_s, u"\"P9\""_s},
                                      {u"建材名（一般名）"_s, u"\"石綿含有ビニル床タイル\""_s},
                                      {u"商品名"_s, u"\"ＮＥＷ \"\"タイル\"\"\""_s},
                                      {u"製造開始"_s, u"1975"_s},
                                      {u"内装材（床）"_s, u"TRUE"_s},
                                      {u"備考欄"_s, u"\"一行目\n二行目\""_s},
                                      {u"更新日"_s, u"\"12/01/06 00:00:00\""_s}};
    QStringList row;
    for (const QString& c : columns) {
        AppState s;
        InitFieldCatalogue(s);
        const int i = FindFieldIndex(s, c);
        // A column gets FALSE only when the catalogue has an entry of exactly that name with the
        // yes/no kind; every other unset column is left empty.
        row.append(values.contains(c) ? values.value(c)
                   : i >= 0 && s.FieldNames[size_t(i)] == c && s.FieldKinds[size_t(i)] == kKindYesNo
                       ? u"FALSE"_s
                       : QString());
    }
    // LF line ends and no byte-order mark on either line.
    files.products = columns.join(u',') + u'\n' + row.join(u',') + u'\n';
    // As Japanese Excel saves a sheet as "CSV": Shift_JIS (CP932), CR LF, quotes only
    // where needed; the names hold 0x5C trail bytes (ソ, 表) and CP932's own ～.
    files.containing = Heading(kContainingTable) +
                       Line(kContainingTable, {{u"一般名"_s, u"石綿含有ビニル床タイル"_s},
                                               {u"ID"_s, u"01"_s},
                                               {u"廊下居室床"_s, u"10"_s},
                                               {u"仕上げ材"_s, u"1"_s}}) +
                       Line(kContainingTable, {{u"一般名"_s, u"ソフト巾木（表面～裏面）"_s},
                                               {u"ID"_s, u"02"_s},
                                               {u"巾木"_s, u"10"_s}});
    files.Write(folder);
    {
        // Write stored this file as UTF-8; it is overwritten here in CP932.
        QFile f(QDir(folder).filePath(TableFileName(kContainingTable)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QStringEncoder cp932("windows-31j");
        QVERIFY(cp932.isValid());
        f.write(cp932.encode(files.containing));
        // No encoding error means every character had a CP932 form, so the file holds exactly the
        // intended names.
        QVERIFY(!cp932.hasError());
    }
    const QString target = folder + u"/app.db"_s;
    const Outcome o = Import(folder, target);
    QVERIFY2(o.status, qPrintable(o.status.error()));
    QCOMPARE(o.rejections.size(), 0);
    // Tables are reported in the order containing, non-containing, products; each file's encoding
    // is detected on its own.
    QCOMPARE(o.summary.tables[0].encoding, TextEncoding::ShiftJis);
    QCOMPARE(o.summary.tables[2].encoding, TextEncoding::Utf8);
    QCOMPARE(o.summary.tables[2].ignoredColumns, QStringList{u"更新日"_s});
    // The second general name had an empty 仕上げ材, stored as NULL.
    QCOMPARE(
        Rows(target,
             u"SELECT 一般名, ID, quote(仕上げ材) FROM 一般名－部位_含有マスタ ORDER BY _rowid_"_s),
        (QList<QStringList>{{u"石綿含有ビニル床タイル"_s, u"01"_s, u"1"_s},
                            {u"ソフト巾木（表面～裏面）"_s, u"02"_s, u"NULL"_s}}));
    // Doubled quotes are undone, TRUE is stored as 1, the FALSE default as 0, the empty unquoted
    // 俗称 as NULL, and the LF inside 備考欄 is kept.
    QCOMPARE(Rows(target, u"SELECT ID, 商品名, 製造開始, \"内装材（床）\", \"外装材（屋根）\", "
                          u"quote(俗称), 備考欄 "
                          u"FROM アスベスト建材情報マスタ"_s),
             (QList<QStringList>{{u"P9"_s, u"ＮＥＷ \"タイル\""_s, u"1975"_s, u"1"_s, u"0"_s,
                                  u"NULL"_s, u"一行目\n二行目"_s}}));
}

void TestDataExchange::recordsDoNotDependOnBlocks_data() {
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<int>("block");
    // Blocks of 1, 2 and 3 bytes split multi-byte characters and CR LF pairs across reads; 7 and
    // 4096 give longer and whole-file reads.
    for (const QByteArray& encoding : {QByteArray("UTF-8"), QByteArray("windows-31j")})
        for (int block : {1, 2, 3, 7, 4096})
            QTest::addRow("%s, %d bytes", encoding.constData(), block) << encoding << block;
}

void TestDataExchange::recordsDoNotDependOnBlocks() {
    QFETCH(QByteArray, encoding);
    QFETCH(int, block);
    const QString text = u"\uFEFF名前,値\r\n\"ソ,表\",\"一\r\n\"\"二\"\"\"\n～,\r三,\"\""_s;
    QStringEncoder encoder(encoding.constData());
    // CP932 has no byte-order mark, so the leading U+FEFF is dropped before encoding it.
    QByteArray bytes = encoder.encode(encoding == "UTF-8" ? text : text.mid(1));
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // The last argument is the number of bytes read from the device at a time.
    CsvReader reader(device, encoding == "UTF-8" ? TextEncoding::Utf8 : TextEncoding::ShiftJis,
                     block);
    QStringList seen;
    CsvRecord r;
    while (reader.Next(r)) {
        QStringList fields;
        // Quoted fields are marked "q:" so a quoted empty field can be told from an unquoted one.
        for (const CsvField& f : r.fields)
            fields.append((f.quoted ? u"q:"_s : u""_s) + f.text);
        // A "!" would mark a record the reader flagged; none is expected.
        seen.append(QString::number(r.line) + u'|' + fields.join(u'|') +
                    (r.error.isEmpty() ? u""_s : u"!"_s));
    }
    QVERIFY(!reader.DecodingFailed());
    // ～ is read back from both encodings, and the quoted empty last field survives the missing
    // line end.
    QCOMPARE(seen, (QStringList{u"1|名前|値"_s, u"2|q:ソ,表|q:一\r\n\"二\""_s, u"4|～|"_s,
                                u"5|三|q:"_s}));
}

void TestDataExchange::toolReportsByExitStatus() {
    const QString folder = dir_.filePath(u"tool"_s);
    Folder files;
    files.AddFaultyProduct(u"製造開始"_s, u"1990.5"_s);
    files.Write(folder);
    const QString target = folder + u"/app.db"_s;
    // Returns the exit code, or -1 when the tool was ended by a signal or crash, so a crash can
    // never match an expected code.
    auto run = [](const QStringList& args, QString* err = nullptr, QString* out = nullptr) {
        QProcess p;
        p.start(QStringLiteral(SOLARIO_IMPORT_TOOL), args);
        p.waitForFinished(60000);
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString err, out;
    // Without --edition the tool exits with 2, names the missing option, and creates no target.
    QCOMPARE(run({folder, target}, &err), 2);
    QVERIFY2(err.contains(u"--edition"_s), qPrintable(err));
    QVERIFY(!QFile::exists(target));

    // Strict mode with the faulty P2 exits with 1, says nothing was written, and again creates no
    // target.
    QCOMPARE(run({u"--strict"_s, u"--edition"_s, kEdition, folder, target}, &err), 1);
    QVERIFY2(err.contains(u"何も書いていません"_s), qPrintable(err));
    QVERIFY(!QFile::exists(target));

    // Exit code 3: the import finished but rejected rows. Rejections go to standard error and the
    // per-file summary to standard output.
    QCOMPARE(run({u"--edition"_s, kEdition, folder, target}, &err, &out), 3);
    QVERIFY2(err.contains(TableFileName(kMaterialTable) + u":3: 製造開始: 年は整数で"_s),
             qPrintable(err));
    QVERIFY2(out.contains(TableFileName(kMaterialTable) +
                          u"（UTF-8）: 1 行を取り込みました、1 行を除きました"_s),
             qPrintable(out));
    QCOMPARE(Rows(target, u"SELECT ID FROM アスベスト建材情報マスタ"_s),
             (QList<QStringList>{{u"P1"_s}}));

    const QString back = dir_.filePath(u"tool-export"_s);
    // --export takes the output folder and then the database, and writes the three files.
    QCOMPARE(run({u"--export"_s, back, target}, &err, &out), 0);
    QCOMPARE(FolderEntries(back).size(), 3);
}

void TestDataExchange::spreadsheetTextsNeverRunAsFormulas_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // Texts starting with =, +, -, @, a tab or a CR get one apostrophe in front.
    QTest::newRow("a sum") << u"=1+1"_s << u"'=1+1"_s;
    QTest::newRow("a phone number") << u"+81-3-0000"_s << u"'+81-3-0000"_s;
    QTest::newRow("a lone dash") << u"-"_s << u"'-"_s;
    QTest::newRow("a function") << u"@SUM(A1)"_s << u"'@SUM(A1)"_s;
    QTest::newRow("a leading tab") << u"\tx"_s << u"'\tx"_s;
    QTest::newRow("a leading CR") << u"\rx"_s << u"'\rx"_s;
    // A text already starting with apostrophes before such a character gets one more, so reading
    // back removes exactly one.
    QTest::newRow("an apostrophe before a formula") << u"'=x"_s << u"''=x"_s;
    QTest::newRow("apostrophes before a dash") << u"''-"_s << u"'''-"_s;
    // An apostrophe before ordinary text is left alone, both written and read.
    QTest::newRow("an apostrophe before text") << u"'abc"_s << u"'abc"_s;
    // Only the first character matters; signs later in the text change nothing.
    QTest::newRow("a sign inside") << u"a=b-c"_s << u"a=b-c"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a content") << u"5％以下"_s << u"5％以下"_s;
}

// What a spreadsheet would run as a formula is written with one apostrophe more, and
// read back without it: the texts stay exactly what they were.
void TestDataExchange::spreadsheetTextsNeverRunAsFormulas() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    // The conversion is checked both ways, then inside a whole line.
    QCOMPARE(SpreadsheetText(text), written);
    QCOMPARE(FromSpreadsheetText(written), text);
    // In these rows a written field needs quotes only when it holds a CR, e.g. "\rx" becomes the
    // line "'\rx" in quotes followed by CR LF.
    QCOMPARE(CsvLine({text}),
             (written.contains(u'\r') ? u'"' + written + u'"' : written) + u"\r\n"_s);
}

// Through the exchange: exported with the apostrophe, imported value for value.
void TestDataExchange::formulaLikeTextsGoOutAndComeBackUnchanged() {
    const QString original = dir_.filePath(u"formulas/original.db"_s);
    QDir().mkpath(dir_.filePath(u"formulas"_s));
    QVERIFY(sample::WriteSampleDatabase(original, 20));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(original.toUtf8().constData(), &db), SQLITE_OK);
    // These texts go into 商品名 of the first seven rows, one per rowid from 1.
    const QStringList texts = {u"=HYPERLINK(\"x\")"_s, u"+1"_s, u"-"_s, u"@A1"_s,
                               u"'=x"_s,               u"''-"_s, u"'abc"_s};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE アスベスト建材情報マスタ SET 商品名 = ? WHERE _rowid_ = ?",
                           -1, &st, nullptr);
        // The length is given in bytes, two per UTF-16 unit, and SQLITE_TRANSIENT makes SQLite
        // copy the text before the QString can go away.
        sqlite3_bind_text16(st, 1, texts[i].utf16(), int(texts[i].size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, i + 1);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    const QString folder = dir_.filePath(u"formulas/csv"_s);
    QList<TableCount> counts;
    QVERIFY(ExportDatabase(original, folder, counts));
    const QString written =
        QString::fromUtf8(ReadAll(QDir(folder).filePath(TableFileName(kMaterialTable))));
    // Each cell is quoted, carries the apostrophe and doubles inner quotes; the commas on both
    // sides are there because 商品名 is neither the first nor the last column.
    for (const QString& cell : {u"\"'=HYPERLINK(\"\"x\"\")\""_s, u"\"'+1\""_s, u"\"'-\""_s,
                                u"\"'@A1\""_s, u"\"''=x\""_s, u"\"'''-\""_s, u"\"'abc\""_s})
        QVERIFY2(written.contains(u',' + cell + u','), qPrintable(cell));
    const QString imported = dir_.filePath(u"formulas/imported.db"_s);
    const Outcome o = Import(folder, imported);
    QVERIFY2(o.status, qPrintable(o.status.error()));
    // The comparison runs over the whole table, so the apostrophes must be gone again after
    // import.
    QCOMPARE(TableRows(imported, kMaterialTable), TableRows(original, kMaterialTable));
}

void TestDataExchange::whatMustNotBeReplacedIsRefused_data() {
    QTest::addColumn<QString>("target"); // what the output names
    QTest::addColumn<QString>("message");
    // Both a text file and an empty file are refused as not a database, so neither is overwritten.
    QTest::newRow("a text file") << u"notes.txt"_s << u"データベースではないファイル"_s;
    QTest::newRow("an empty file") << u"empty.db"_s << u"データベースではないファイル"_s;
    QTest::newRow("the product file itself")
        << TableFileName(kMaterialTable) << u"取り込むファイルそのもの"_s;
    // Symbolic and hard links reach the input file under another name and must still be recognised
    // as it.
    QTest::newRow("a link to an input") << u"link.db"_s << u"取り込むファイルそのもの"_s;
    QTest::newRow("a hard link to an input") << u"hard.db"_s << u"取り込むファイルそのもの"_s;
}

// A target that is no database, or one of the files read, is never replaced.
void TestDataExchange::whatMustNotBeReplacedIsRefused() {
    QFETCH(QString, target);
    QFETCH(QString, message);
    static int n = 0;
    const QString folder = dir_.filePath(u"refused/%1"_s.arg(++n));
    Folder().Write(folder);
    const QString input = QDir(folder).filePath(TableFileName(kMaterialTable));
    const QString path = QDir(folder).filePath(target);
    // Each case makes its target in the folder being imported; the product-file case needs nothing
    // made, as the file already exists.
    if (target == u"notes.txt") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("my notes") > 0);
    } else if (target == u"empty.db") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (target == u"link.db") {
        QVERIFY(QFile::link(input, path));
    } else if (target == u"hard.db") {
        // A hard link is made with POSIX link(), which returns 0 on success.
        QCOMPARE(::link(QFile::encodeName(input).constData(), QFile::encodeName(path).constData()),
                 0);
    }
    const QByteArray before = ReadAll(path);
    const QByteArray inputBefore = ReadAll(input);
    const QStringList entries = FolderEntries(folder);
    const Outcome o = Import(folder, path);
    QVERIFY(!o.status);
    QVERIFY2(o.status.error().contains(message), qPrintable(o.status.error()));
    // The target, the input it may share with, and the folder listing must all be unchanged after
    // the refusal.
    QVERIFY(ReadAll(path) == before);
    QVERIFY(ReadAll(input) == inputBefore);
    QCOMPARE(FolderEntries(folder), entries);
}

// A file of headings only would replace working data with none: refused, unless asked.
void TestDataExchange::anEmptyTableIsRefusedUnlessAllowed() {
    const QString folder = dir_.filePath(u"empty"_s);
    Folder files;
    // Only the heading, so the product table would have no rows.
    files.products = Heading(kMaterialTable);
    files.Write(folder);
    const QString target = folder + u"/app.db"_s;
    QVERIFY(sample::WriteSampleDatabase(target, 20));
    // Owner read/write and group read are set here so the test can tell whether the replacement
    // keeps them.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(target);
    const QByteArray before = ReadAll(target);
    const Outcome refused = Import(folder, target);
    QVERIFY(!refused.status);
    // The message names the file and the --allow-empty option.
    QCOMPARE(refused.status.error(),
             TableFileName(kMaterialTable) +
                 u": 取り込める行がありません。空のまま取り込むときは --allow-empty を付けてください"_s);
    QVERIFY(ReadAll(target) == before);
    // With allowEmpty the same files replace the 20-row sample with an empty product table.
    const Outcome allowed = Import(folder, target, false, true);
    QVERIFY2(allowed.status, qPrintable(allowed.status.error()));
    QCOMPARE(Rows(target, u"SELECT count(*) FROM アスベスト建材情報マスタ"_s).value(0).value(0),
             u"0"_s);
    // The new file keeps the permissions of the one it replaced.
    QCOMPARE(QFile::permissions(target), permissions);
}

void TestDataExchange::unicodeFilesAreReadOrRefusedWithTheReason_data() {
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("mark"); // written with its byte-order mark
    QTest::addColumn<QString>("outcome");
    QTest::newRow("UTF-16 little-endian") << QByteArray("UTF-16LE") << true << u"UTF-16"_s;
    QTest::newRow("UTF-16 big-endian") << QByteArray("UTF-16BE") << true << u"UTF-16"_s;
    // Without a byte-order mark, UTF-16 is not recognised and the file is refused as neither UTF-8
    // nor Shift_JIS.
    QTest::newRow("UTF-16 without its mark")
        << QByteArray("UTF-16LE") << false << u"文字コードが UTF-8 でも Shift_JIS でもありません"_s;
}

void TestDataExchange::unicodeFilesAreReadOrRefusedWithTheReason() {
    QFETCH(QByteArray, encoding);
    QFETCH(bool, mark);
    QFETCH(QString, outcome);
    static int n = 0;
    const QString folder = dir_.filePath(u"unicode/%1"_s.arg(++n));
    Folder files;
    // The other two files stay UTF-8; only the product file is rewritten.
    files.Write(folder);
    QFile products(QDir(folder).filePath(TableFileName(kMaterialTable)));
    QVERIFY(products.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // WriteBom puts the byte-order mark of the chosen byte order in front of the text.
    QStringEncoder encoder(encoding.constData(), mark ? QStringConverter::Flag::WriteBom
                                                      : QStringConverter::Flag::Default);
    products.write(encoder.encode(files.products));
    products.close();
    const Outcome o = Import(folder, folder + u"/app.db"_s);
    if (outcome == u"UTF-16") {
        QVERIFY2(o.status, qPrintable(o.status.error()));
        // The byte order is reported exactly, while EncodingName shows both as "UTF-16".
        QCOMPARE(o.summary.tables[2].encoding,
                 encoding == "UTF-16LE" ? TextEncoding::Utf16LE : TextEncoding::Utf16BE);
        QCOMPARE(EncodingName(o.summary.tables[2].encoding), u"UTF-16"_s);
        QCOMPARE(Rows(folder + u"/app.db"_s, u"SELECT 商品名 FROM アスベスト建材情報マスタ"_s),
                 (QList<QStringList>{{u"ソラリナ"_s}}));
        return;
    }
    QVERIFY(!o.status);
    QVERIFY2(o.status.error().contains(outcome), qPrintable(o.status.error()));
}

void TestDataExchange::idsThatLostTheirZerosAreDoubted_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("doubt"); // empty: none
    // Padded and short numeric IDs side by side draw a warning.
    QTest::newRow("padded and short product IDs")
        << kMaterialTable << QStringList{u"0001"_s, u"0002"_s, u"3"_s} << u"ID の桁数がそろっていません"_s;
    // Same-length, non-numeric or unpadded IDs of varied lengths draw no warning.
    QTest::newRow("product IDs of one length") << kMaterialTable
                                               << QStringList{u"0001"_s, u"0002"_s} << QString();
    QTest::newRow("IDs that are not numbers")
        << kMaterialTable << QStringList{u"A1"_s, u"B22"_s} << QString();
    QTest::newRow("unpadded numbers of many lengths")
        << kMaterialTable << QStringList{u"7"_s, u"12"_s, u"345"_s} << QString();
    // A one-digit general-name ID beside a two-digit one is doubted by name.
    QTest::newRow("a general name's ID of one digit")
        << kContainingTable << QStringList{u"01"_s, u"2"_s} << u"一般名の ID「2」は 1 桁です"_s;
}

// IDs a spreadsheet took for numbers are doubted per table; --strict refuses them.
void TestDataExchange::idsThatLostTheirZerosAreDoubted() {
    QFETCH(QString, table);
    QFETCH(QStringList, ids);
    QFETCH(QString, doubt);
    static int n = 0;
    const QString folder = dir_.filePath(u"ids/%1"_s.arg(++n));
    Folder files;
    if (table == kMaterialTable) {
        files.products = Heading(kMaterialTable);
        for (const QString& id : ids)
            files.products += Line(kMaterialTable, {{u"建材名（一般名）"_s, u"\"吹付け石綿\""_s},
                                                    {u"ID"_s, u'"' + id + u'"'}});
    } else {
        files.containing = Heading(kContainingTable);
        // Each ID gets its own general name, 吹付け石綿 followed by the ID.
        for (const QString& id : ids)
            files.containing +=
                Line(kContainingTable, {{u"一般名"_s, u"\"吹付け石綿"_s + id + u'"'},
                                        {u"ID"_s, u'"' + id + u'"'},
                                        {u"軒天井"_s, u"10"_s}});
        // The product uses 吹付け石綿01, which exists because the one general-name row here has ID 01.
        files.products = Heading(kMaterialTable) +
                         Line(kMaterialTable, {{u"建材名（一般名）"_s, u"\"吹付け石綿01\""_s},
                                               {u"ID"_s, u"\"P1\""_s}});
    }
    files.Write(folder);
    const Outcome o = Import(folder, folder + u"/app.db"_s);
    // Warnings never fail a normal import.
    QVERIFY2(o.status, qPrintable(o.status.error()));
    if (doubt.isEmpty()) {
        QVERIFY(o.summary.warnings.isEmpty());
        return;
    }
    bool found = false;
    // Every warning must come from the file under test, and at least one must start with the
    // expected doubt.
    for (const Warning& w : o.summary.warnings) {
        QCOMPARE(w.file, TableFileName(table));
        found = found || w.text.startsWith(doubt);
    }
    QVERIFY2(found, qPrintable(o.summary.warnings.value(0).text));
    // In strict mode the first warning becomes the error, and no database is created.
    const Outcome strict = Import(folder, folder + u"/strict.db"_s, true);
    QVERIFY(!strict.status);
    QCOMPARE(strict.status.error(), u"取り込みを中止しました（--strict）: "_s + TableFileName(table) +
                                        u": "_s + o.summary.warnings.first().text);
    QVERIFY(!QFile::exists(folder + u"/strict.db"_s));
}

// What imports and exports killed on the way left behind goes on the next run; a
// running one's stays.
void TestDataExchange::leftoversOfKilledRunsAreRemoved() {
    const QString folder = dir_.filePath(u"leftovers"_s);
    Folder().Write(folder);
    QProcess gone;
    // A finished process's id stands for a run that died; the stale name uses it as its suffix, so
    // no live process owns that file.
    gone.start(u"true"_s);
    QVERIFY(gone.waitForFinished(10000));
    const QString dead = QString::number(gone.processId());
    const QString stale = folder + u"/app.db.importing-"_s + dead;
    // Process 1 is always running, so a file with that suffix must be kept.
    const QString running = folder + u"/other.db.importing-1"_s; // init runs for ever
    for (const QString& path : {stale, running}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("partial") > 0);
    }
    // The import to app.db clears the stale leftover of another run on the same target name.
    QVERIFY(Import(folder, folder + u"/app.db"_s).status);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(running));
    // Removed by hand so later runs are not affected.
    QFile::remove(running);

    const QString out = dir_.filePath(u"leftovers-out"_s);
    // Export leftovers are folders named after the output folder plus ".exporting-" and the
    // process id, beside it.
    QVERIFY(QDir().mkpath(out + u".exporting-"_s + dead));
    QList<TableCount> counts;
    QVERIFY(ExportDatabase(folder + u"/app.db"_s, out, counts));
    QVERIFY(!QFileInfo::exists(out + u".exporting-"_s + dead));
    QCOMPARE(FolderEntries(out).size(), 3);
}

// The three files replace the old set only together: a file that cannot be replaced
// leaves every old one as it was, and says which and why.
void TestDataExchange::anExportReplacesAllFilesOrNone() {
    const QString database = dir_.filePath(u"all-or-none.db"_s);
    QVERIFY(sample::WriteSampleDatabase(database, 30));
    const QString out = dir_.filePath(u"all-or-none"_s);
    QDir().mkpath(out);
    for (const QString& table : {kContainingTable, kNonContainingTable}) {
        QFile f(QDir(out).filePath(TableFileName(table)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") > 0);
    }
    // Where the product file goes stands a folder of that name.
    QVERIFY(QDir(out).mkpath(TableFileName(kMaterialTable) + u"/inside"_s));
    QList<TableCount> counts;
    const Status s = ExportDatabase(database, out, counts);
    QVERIFY(!s);
    // The error names the file and begins with "cannot replace".
    QVERIFY2(s.error().startsWith(TableFileName(kMaterialTable) + u": 置き換えられません"_s),
             qPrintable(s.error()));
    for (const QString& table : {kContainingTable, kNonContainingTable})
        QCOMPARE(ReadAll(QDir(out).filePath(TableFileName(table))), QByteArray("old"));
    QVERIFY(QFileInfo(QDir(out).filePath(TableFileName(kMaterialTable))).isDir());
    // No ".exporting-" work folder is left beside the output folder.
    QCOMPARE(QDir(dir_.path()).entryList({u"all-or-none.exporting-*"_s}, QDir::AllEntries),
             QStringList());
}

// An export onto a disk that fills up replaces none of the old files (run as root, with
// a small file system of its own; skipped otherwise).
void TestDataExchange::anExportOntoAFullDiskKeepsTheOldFiles() {
    // The mount is only 256 KiB, so the export fails on space. Without root or a mount it skips
    // with the reason given.
    solario::test::ScratchMount disk(u"size=256k"_s);
    if (!disk.Mounted())
        QSKIP(disk.Why().constData());
    const QString database = dir_.filePath(u"full.db"_s);
    QVERIFY(sample::WriteSampleDatabase(database, 600));
    const QString out = disk.FilePath(u"csv"_s);
    QDir().mkpath(out);
    for (const QString& table : ExchangedTables()) {
        QFile f(QDir(out).filePath(TableFileName(table)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") > 0);
    }
    QList<TableCount> counts;
    const Status s = ExportDatabase(database, out, counts);
    QVERIFY(!s);
    QVERIFY2(s.error().contains(u"ディスクの空きが足りません。"_s), qPrintable(s.error()));
    for (const QString& table : ExchangedTables())
        QCOMPARE(ReadAll(QDir(out).filePath(TableFileName(table))), QByteArray("old"));
    // Only the csv folder remains on the small disk, so no partial work folder is left.
    QCOMPARE(QDir(disk.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"csv"_s});
}

// Stopped by a signal while it builds, the import removes its temporary file and leaves
// the target as it was.
void TestDataExchange::aSignalLeavesNothingBehind() {
    const QString base = dir_.filePath(u"signals"_s);
    QDir().mkpath(base);
    const QString big = base + u"/big.db"_s;
    // 30000 rows make the import long enough to be stopped partway through.
    QVERIFY(sample::WriteSampleDatabase(big, 30000));
    QList<TableCount> counts;
    QVERIFY(ExportDatabase(big, base + u"/csv"_s, counts));
    // The same run repeats for each signal, starting from a fresh target each time.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const QString target = base + u"/app.db"_s;
        QFile::remove(target);
        QVERIFY(sample::WriteSampleDatabase(target, 10));
        const QByteArray before = ReadAll(target);
        QProcess p;
        p.start(QStringLiteral(SOLARIO_IMPORT_TOOL),
                {u"--edition"_s, kEdition, base + u"/csv"_s, target});
        QVERIFY(p.waitForStarted(10000));
        // The tool builds into the target's name plus ".importing-" and its own process id.
        const QString temporary = target + u".importing-"_s + QString::number(p.processId());
        QElapsedTimer waited;
        waited.start();
        // Waits up to 20 s, polling every 5 ms, until the tool has created its file; the 100 ms
        // pause after that lets it get into the build.
        while (!QFile::exists(temporary) && waited.elapsed() < 20000)
            QThread::msleep(5);
        QVERIFY2(QFile::exists(temporary), "the import did not start its file");
        QThread::msleep(100);
        ::kill(pid_t(p.processId()), signal);
        QVERIFY(p.waitForFinished(30000));
        // CrashExit shows the tool ended by the signal itself rather than by returning an exit
        // code.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit); // ended by the signal
        QVERIFY2(!QFile::exists(temporary), qPrintable(QString::number(signal)));
        QVERIFY(ReadAll(target) == before);
        // Only the original app.db matches the name pattern, so no temporary or journal file is
        // left.
        QCOMPARE(QDir(base).entryList({u"app.db*"_s}, QDir::Files), QStringList{u"app.db"_s});
    }
}

// --install puts the database where the program looks first, the user's data folder.
void TestDataExchange::installPutsTheDatabaseInTheUsersFolder() {
    const QString folder = dir_.filePath(u"install"_s);
    Folder().Write(folder);
    const QString home = dir_.filePath(u"install-home"_s);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME points the user's data folder at the test folder, so --install writes under
    // it.
    env.insert(u"XDG_DATA_HOME"_s, home);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SOLARIO_IMPORT_TOOL),
            {u"--edition"_s, kEdition, u"--install"_s, folder});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString installed = home + u"/solario/app.db"_s;
    // The tool prints the installed path with native separators.
    QVERIFY2(QString::fromUtf8(p.readAllStandardOutput()).contains(QDir::toNativeSeparators(installed)),
             qPrintable(installed));
    QCOMPARE(Rows(installed, u"SELECT ID FROM アスベスト建材情報マスタ"_s),
             (QList<QStringList>{{u"P1"_s}}));
    QProcess wrong;
    // --system given together with an explicit target is a usage error, exit 2.
    wrong.start(QStringLiteral(SOLARIO_IMPORT_TOOL), {u"--edition"_s, kEdition, u"--system"_s, folder,
                                                       folder + u"/x.db"_s});
    QVERIFY(wrong.waitForFinished(60000));
    QCOMPARE(wrong.exitCode(), 2);
}

// Runs the tests without a GUI application. The moc include below is needed because Q_OBJECT sits
// in this .cpp file.
QTEST_GUILESS_MAIN(TestDataExchange)
#include "test_data_exchange.moc"
