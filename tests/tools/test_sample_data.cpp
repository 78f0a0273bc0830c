/*
 * Writes one sample material database of 3000 products in a temporary folder in initTestCase and
 * opens it read-only in c_, which every later case queries, so initTestCase must run first. The
 * cases compare the product table's columns with the field catalogue, hash whole tables to check
 * that the same seed gives the same data, and query the rows to check how products, the two
 * general-name lookup tables and the yes/no flags agree. They also check value ranges, character
 * widths and special characters, and that the application's searches find the sample products.
 * Dump, Count and DumpAll reduce a query to a hash or a single number.
 */
#include "data/database.h"
#include "data/field_catalogue.h"
#include "data/query_builders.h"
#include "data/search_conditions.h"
#include "support/fixture_db.h"
#include "tools/sample_data.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace solario;

namespace {

// One query's rows as a single text, to compare databases by content.
QByteArray Dump(Connection& c, const QString& sql) {
    // Each value adds its type number, its text and a 0x1f separator to the hash. The type keeps
    // integer 1 apart from text "1", and the separator keeps "ab","c" apart from "a","bc".
    Recordset rs;
    // A query that fails to open gives the fixed bytes "error" instead of a hash.
    if (!rs.Open(sql, c))
        return "error";
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (qint32 r = 0; r < rs.RecordCount(); ++r)
        for (int f = 0; f < rs.FieldCount(); ++f) {
            const FieldValue v = rs.Value(r, f);
            h.addData((QString::number(int(v.type())) + v.ToText() + u'\x1f').toUtf8());
        }
    return h.result();
}

// Reads field 0 of the opened recordset, for a single count(*) row. It returns -1 when the query
// fails, so a broken query fails both a "> 0" check and a comparison with 0.
qint64 Count(Connection& c, const QString& sql) {
    Recordset rs;
    if (!rs.Open(sql, c))
        return -1;
    return rs.Field(0).ToInteger();
}

// Joins the three 32-byte SHA-256 hashes. ORDER BY ID fixes the row order, so two databases with
// the same content give the same bytes.
QByteArray DumpAll(Connection& c) {
    return Dump(c, QStringLiteral("SELECT * FROM アスベスト建材情報マスタ ORDER BY ID")) +
           Dump(c, QStringLiteral("SELECT * FROM 一般名－部位_含有マスタ ORDER BY ID")) +
           Dump(c, QStringLiteral("SELECT * FROM 一般名－部位_非含有マスタ ORDER BY ID"));
}

} // namespace

// dir_ holds every database the cases write and is removed with the object. path_ is the shared
// sample database and c_ its read-only connection.
class TestSampleData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameSeedSameData();
    void schemaFollowsTheCatalogue();
    void everyNameHasProductsAndPlaces();
    void flagsMatchThePlacesOfTheirName_data();
    void flagsMatchThePlacesOfTheirName();
    void valuesCoverTheCasesTheScreensHandle();
    void searchesFindTheSampleProducts();
    void mixedWidthsAreFoundEitherWay();
    void saysItIsSampleData();

private:
    QTemporaryDir dir_;
    QString path_;
    Connection c_;
};

void TestSampleData::initTestCase() {
    path_ = dir_.filePath(QStringLiteral("app.db"));
    // 3000 products with the default seed. Status converts to true on success, and error() is
    // printed when it does not.
    const Status s = sample::WriteSampleDatabase(path_, 3000);
    QVERIFY2(s, qPrintable(s.error()));
    QVERIFY(c_.OpenReadOnly(path_));
}

// A second file from the same count and seed must hash the same as the shared one, and seed 7 must
// give different content.
void TestSampleData::sameSeedSameData() {
    const QString again = dir_.filePath(QStringLiteral("again.db"));
    const QString other = dir_.filePath(QStringLiteral("other.db"));
    QVERIFY(sample::WriteSampleDatabase(again, 3000));
    QVERIFY(sample::WriteSampleDatabase(other, 3000, 7));
    Connection a, o;
    QVERIFY(a.OpenReadOnly(again));
    QVERIFY(o.OpenReadOnly(other));
    QCOMPARE(DumpAll(a), DumpAll(c_));
    QVERIFY(DumpAll(o) != DumpAll(c_));
    // No file named with ".partial" may be left next to a database that was written.
    QVERIFY(!QFile::exists(again + QStringLiteral(".partial")));
    // A path inside folders that do not exist must fail; the writer does not create them.
    QVERIFY(
        !sample::WriteSampleDatabase(dir_.filePath(QStringLiteral("no/such/folder/app.db")), 10));
}

void TestSampleData::schemaFollowsTheCatalogue() {
    AppState s;
    InitFieldCatalogue(s);
    Recordset info;
    QVERIFY(info.Open(
        QStringLiteral("SELECT name, type FROM pragma_table_info('アスベスト建材情報マスタ')"),
        c_));
    QCOMPARE(info.RecordCount(), 83);
    for (int i = 0; i < 83; ++i) {
        QCOMPARE(info.ValueText(i, 0), s.FieldNames[size_t(i)]);
        const QString& kind = s.FieldKinds[size_t(i)];
        QCOMPARE(info.ValueText(i, 1),
                 kind == kKindText ? QStringLiteral("TEXT") : QStringLiteral("INTEGER"));
    }
    // An index is found by searching the stored CREATE INDEX text for the general-name column.
    QVERIFY(Count(c_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                     "sql LIKE '%建材名（一般名）%'")) >= 1);
    QCOMPARE(Count(c_, QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ")), 3000);
    // IDs must be stored as text in every row, not as integers.
    QCOMPARE(
        Count(c_, QStringLiteral(
                      "SELECT count(*) FROM アスベスト建材情報マスタ WHERE typeof(ID) <> 'text'")),
        0);
    // Yes/no columns hold 0 or 1, so that "= True" selects them.
    QCOMPARE(Count(c_, QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ WHERE "
                                      "外装材（屋根） NOT IN (0, 1)")),
             0);
}

// Each of the 41 names has exactly one row in the containing table and at least one product.
void TestSampleData::everyNameHasProductsAndPlaces() {
    QCOMPARE(sample::GeneralNames().size(), 41);
    QCOMPARE(Count(c_, QStringLiteral("SELECT count(*) FROM 一般名－部位_含有マスタ")), 41);
    for (const QString& name : sample::GeneralNames()) {
        QVERIFY2(
            Count(c_,
                  QStringLiteral(
                      "SELECT count(*) FROM アスベスト建材情報マスタ WHERE 建材名（一般名） = ") +
                      QuoteSqlText(name)) > 0,
            qPrintable(name));
        QCOMPARE(Count(c_, QStringLiteral(
                               "SELECT count(*) FROM 一般名－部位_含有マスタ WHERE 一般名 = ") +
                               QuoteSqlText(name)),
                 1);
    }
    // Every product's name is written exactly as the lookup table writes it, so that the
    // name search's "=" needs no folding (and keeps its index).
    QCOMPARE(Count(c_, QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ WHERE "
                                      "建材名（一般名） NOT IN (SELECT 一般名 FROM "
                                      "一般名－部位_含有マスタ)")),
             0);
    // The two middle dots are different characters.
    QVERIFY(sample::GeneralNames().contains(
        QStringLiteral("石綿含有スレートボード\u30FBフレキシブル板")));
    QVERIFY(sample::GeneralNames().contains(QStringLiteral("石綿含有スレートボード\uFF65平板")));
    // The non-containing table must have at least 12 names, share none with the containing table,
    // and hold ロックウール once.
    QVERIFY(Count(c_, QStringLiteral("SELECT count(*) FROM 一般名－部位_非含有マスタ")) >= 12);
    QCOMPARE(Count(c_, QStringLiteral("SELECT count(*) FROM 一般名－部位_非含有マスタ WHERE 一般名 "
                                      "IN (SELECT 一般名 FROM 一般名－部位_含有マスタ)")),
             0);
    QVERIFY(
        Count(
            c_,
            QStringLiteral(
                "SELECT count(*) FROM 一般名－部位_非含有マスタ WHERE 一般名 = 'ロックウール'")) ==
        1);
}

// Each row pairs a product flag column with a condition on the place columns of the containing
// table. The floor flag matches either of two floor columns.
void TestSampleData::flagsMatchThePlacesOfTheirName_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("place");
    QTest::newRow("roof") << "外装材（屋根）"
                          << "屋根 IS NOT NULL";
    QTest::newRow("outer wall") << "外装材（外壁）"
                                << "外壁 IS NOT NULL";
    QTest::newRow("eaves") << "外装材（軒天井・ピロティ）"
                           << "軒天井 IS NOT NULL";
    QTest::newRow("floor") << "内装材（床）"
                           << "(廊下居室床 IS NOT NULL OR 洗面脱衣便所床 IS NOT NULL)";
    QTest::newRow("skirting") << "内装材（巾木）"
                              << "巾木 IS NOT NULL";
    QTest::newRow("pipes") << "設備（給排水管）"
                           << "給排水管 IS NOT NULL";
    QTest::newRow("bath ceiling") << "内装材（浴室天井）"
                                  << "浴室天井 IS NOT NULL";
    QTest::newRow("finish") << "使われ方（仕上げ材）"
                            << "仕上げ材 IS NOT NULL";
    QTest::newRow("base") << "使われ方（下地材）"
                          << "下地材 IS NOT NULL";
}

// For the roof row the first query reads "... WHERE 外装材（屋根） = 1 AND 建材名（一般名） NOT IN (SELECT 一般名
// FROM 一般名－部位_含有マスタ WHERE 屋根 IS NOT NULL)" and must count 0. The second query, with IN, must count
// more than 0.
void TestSampleData::flagsMatchThePlacesOfTheirName() {
    QFETCH(QString, flag);
    QFETCH(QString, place);
    const QString names =
        QStringLiteral("(SELECT 一般名 FROM 一般名－部位_含有マスタ WHERE ") + place + u')';
    // Flagged products belong to names found there, and such names have flagged products.
    QCOMPARE(Count(c_, QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ WHERE ") +
                           flag + QStringLiteral(" = 1 AND 建材名（一般名） NOT IN ") + names),
             0);
    QVERIFY(Count(c_, QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ WHERE ") +
                          flag + QStringLiteral(" = 1 AND 建材名（一般名） IN ") + names) > 0);
}

void TestSampleData::valuesCoverTheCasesTheScreensHandle() {
    // Prefixes a condition with the product table's count query.
    auto count = [&](const QString& where) {
        return Count(c_, QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ WHERE ") +
                             where);
    };
    // A start year of 0 must occur. Every other start year lies between 1950 and 2005.
    QVERIFY(count(QStringLiteral("製造開始 = 0")) > 0);
    QCOMPARE(count(QStringLiteral("製造開始 <> 0 AND (製造開始 < 1950 OR 製造開始 > 2005)")), 0);
    // Every end year lies between 1950 and 2005, is not NULL and is not before its start year. A
    // start year of 0 never makes this fail.
    QCOMPARE(count(QStringLiteral(
                 "製造終了 < 1950 OR 製造終了 > 2005 OR 製造終了 < 製造開始 OR 製造終了 IS NULL")),
             0);
    // Both a certification number without a kind and a number with a kind must occur.
    QVERIFY(count(QStringLiteral(
                "不燃材料認定番号（種類） IS NULL AND 不燃材料認定番号（番号） IS NOT NULL")) > 0);
    QVERIFY(count(QStringLiteral("不燃材料認定番号（種類） IS NOT NULL")) > 0);
    const QStringList kinds = {"不燃",
                               "不燃（個）",
                               "不燃（屋根用）",
                               "不燃・屋根用（個）",
                               "準不燃",
                               "準不燃（個）",
                               "難燃",
                               "難燃（個）",
                               "準難燃",
                               "準難燃（個）",
                               "壁装材料",
                               "化粧（不燃）",
                               "化粧（準不燃）",
                               "化粧（不燃）（個）",
                               "基材同等",
                               "NM",
                               "NE",
                               "QM",
                               "QE",
                               "RM",
                               "RE",
                               "DR",
                               "DW",
                               "UR",
                               "UW"};
    QStringList quoted;
    for (const QString& k : kinds)
        quoted.append(QuoteSqlText(k));
    // NOT IN over a NULL kind gives NULL, not true, so only non-NULL kinds outside the list are
    // counted.
    QCOMPARE(count(QStringLiteral("不燃材料認定番号（種類） NOT IN (") + quoted.join(u',') + u')'),
             0);
    // '' inside an SQL literal is one quote character, so this counts product names that contain
    // an apostrophe.
    QVERIFY(count(QStringLiteral("商品名 LIKE '%''%'")) > 0);
    // Content rates written with the full-width percent sign must occur.
    QVERIFY(count(QStringLiteral("石綿含有率 LIKE '%％%'")) > 0);
    // Remarks that contain a carriage return, char(13), must occur.
    QVERIFY(count(QStringLiteral("instr(備考欄, char(13)) > 0")) > 0);
    // Both values of the detached-house flag must occur.
    QVERIFY(count(QStringLiteral("建物の種類（戸建住宅） = 1")) > 0);
    QVERIFY(count(QStringLiteral("建物の種類（戸建住宅） = 0")) > 0);

    // Every text column has text somewhere, and NULL and empty texts both occur.
    AppState s;
    InitFieldCatalogue(s);
    bool sawNull = false, sawEmpty = false;
    // Only catalogue fields of the text kind are checked. "<> ''" is never true for NULL, so each
    // of these columns needs a real non-empty text.
    for (int i = 0; i < s.FieldCount; ++i) {
        if (s.FieldKinds[size_t(i)] != kKindText)
            continue;
        const QString& col = s.FieldNames[size_t(i)];
        QVERIFY2(count(col + QStringLiteral(" <> ''")) > 0, qPrintable(col));
        // NULL and the empty text need only occur in some text column, not in every one.
        sawNull = sawNull || count(col + QStringLiteral(" IS NULL")) > 0;
        sawEmpty = sawEmpty || count(col + QStringLiteral(" = ''")) > 0;
    }
    QVERIFY(sawNull);
    QVERIFY(sawEmpty);
    // The numbers the detail screen shows exist too.
    QVERIFY(count(QStringLiteral("形状・外観（ボード状厚さmm） IS NOT NULL")) > 0);
    QVERIFY(count(QStringLiteral("形状・外観（巻物標準寸法mm） IS NOT NULL")) > 0);
}

void TestSampleData::searchesFindTheSampleProducts() {
    AppState s;
    InitFieldCatalogue(s);
    KeyedRecordset list;
    // An empty condition lists every product, so the count must equal the 3000 written.
    const Result<qint32> all = OpenMaterialList(s, c_, list, QString());
    QVERIFY2(all, qPrintable(all.error()));
    QCOMPARE(all.value(), 3000);

    // "= True" relies on the flags being stored as 0 or 1, because SQLite reads TRUE as 1.
    const QString house = QStringLiteral(
        "(建物の種類（戸建住宅）= True) AND (製造終了 >= 1984 AND 製造開始 <= 9999)");
    // The lookup fills s.GeneralNames with containing names and s.NonContainingNameList with names
    // that contain none, for the place and use given.
    Result<int> roof =
        LookupGeneralNames(s, c_, house, QStringLiteral("屋根"), QStringLiteral("仕上げ材"));
    QVERIFY2(roof, qPrintable(roof.error()));
    QVERIFY(roof.value() > 0);
    QVERIFY(s.GeneralNames.contains(QStringLiteral("石綿含有住宅屋根用化粧スレート")));
    QVERIFY(s.NonContainingNameList.contains(QStringLiteral("粘土瓦")));
    // The same AppState is looked up again. The slate check below expects this lookup to replace
    // the earlier names, not add to them.
    Result<int> floor =
        LookupGeneralNames(s, c_, house, QStringLiteral("床"), QStringLiteral("仕上げ材"));
    QVERIFY(floor);
    // Only the first floor.value() entries are searched, the count the lookup returned.
    QVERIFY(
        s.GeneralNames.mid(0, floor.value()).contains(QStringLiteral("石綿含有ビニル床タイル")));
    QVERIFY(!s.GeneralNames.contains(QStringLiteral("石綿含有住宅屋根用化粧スレート")));
}

void TestSampleData::mixedWidthsAreFoundEitherWay() {
    // Model numbers come in the widths catalogues print them in.
    const QString model = QStringLiteral("SELECT count(*) FROM アスベスト建材情報マスタ WHERE ");
    // More than 100 model numbers each must have an ASCII hyphen, a full-width hyphen, a leading
    // full-width capital, and a product name ending in a full-width digit before 号. A half-width
    // katakana maker name must also occur.
    QVERIFY(Count(c_, model + QStringLiteral("instr(型番・品番, '-') > 0")) > 100);
    QVERIFY(Count(c_, model + QStringLiteral("instr(型番・品番, '－') > 0")) > 100);
    QVERIFY(Count(c_, model + QStringLiteral("型番・品番 GLOB '[Ａ-Ｚ]*'")) > 100);
    QVERIFY(Count(c_, model + QStringLiteral("商品名 GLOB '*[０-９]号'")) > 100);
    QVERIFY(Count(c_, model + QStringLiteral("instr(生産時のメーカー名, 'ｶｸｳｶﾞﾗｽ') > 0")) > 0);

    AppState s;
    InitFieldCatalogue(s);
    Recordset half;
    // model.left up to "count" leaves "SELECT ", so this selects one ASCII model number of the
    // form two capitals, a hyphen and a digit.
    QVERIFY(
        half.Open(model.left(model.indexOf(u"count")) +
                      QStringLiteral("型番・品番 FROM アスベスト建材情報マスタ WHERE 型番・品番 "
                                     "GLOB '[A-Z][A-Z]-[0-9]*' LIMIT 1"),
                  c_));
    QCOMPARE(half.RecordCount(), 1);
    const QString printed = half.ValueText(0, 0); // e.g. "DJ-2747"
    QString wide = printed;
    // The hyphen becomes U+FF0D and every other character moves up by 0xFEE0. For example 'D'
    // (0x44) becomes 0xFF24 'Ｄ' and '2' (0x32) becomes 0xFF12 '２', so "DJ-2747" becomes "ＤＪ－２７４７".
    for (QChar& ch : wide)
        ch = ch == u'-' ? QChar(u'－') : QChar(char16_t(ch.unicode() + 0xFEE0));
    struct Case {
        QString where;
        QString same; // the products it must find, by exact values
    };
    // A full-width model search must find the ASCII spellings. An ASCII maker search must find
    // both widths of the company name in either maker column, and a full-width katakana maker
    // search must find the half-width spelling.
    const Case cases[] = {
        {LikeCondition(QStringLiteral("型番・品番"), wide),
         QStringLiteral("型番・品番 = '") + printed + u'\''},
        {MakerCondition(QStringLiteral("ASK架空工業")),
         QStringLiteral(
             "生産時のメーカー名 IN ('ＡＳＫ架空工業株式会社', 'ASK架空工業株式会社') OR "
             "現在のメーカー名 IN ('ＡＳＫ架空工業株式会社', 'ASK架空工業株式会社')")},
        {MakerCondition(QStringLiteral("カクウガラス")),
         QStringLiteral("生産時のメーカー名 = 'ｶｸｳｶﾞﾗｽ繊維株式会社' OR 現在のメーカー名 = "
                        "'ｶｸｳｶﾞﾗｽ繊維株式会社'")},
    };
    for (const Case& c : cases) {
        KeyedRecordset list;
        const Result<qint32> found = OpenMaterialList(s, c_, list, c.where);
        QVERIFY2(found, qPrintable(found.error()));
        // The expected rows are counted by exact values. Requiring more than 0 keeps a case from
        // passing while finding nothing.
        const qint64 expected = Count(c_, model + u'(' + c.same + u')');
        QVERIFY2(expected > 0, qPrintable(c.same));
        QCOMPARE(qint64(found.value()), expected);
    }
}

void TestSampleData::saysItIsSampleData() {
    // Dump compares the stored edition value with the literal by both its type and its text.
    QVERIFY(IsSampleDatabase(c_));
    QCOMPARE(Dump(c_, QStringLiteral("SELECT value FROM solario_metadata WHERE key = 'edition'")),
             Dump(c_, QStringLiteral("SELECT '２００６年１２月版'")));
    const QString plain = dir_.filePath(QStringLiteral("plain.db"));
    // A fixture database written and closed at once has none of the sample's markings, so it must
    // not be recognised as sample data.
    test::FixtureDb(plain).Close();
    Connection p;
    QVERIFY(p.OpenReadOnly(plain));
    QVERIFY(!IsSampleDatabase(p));
}

QTEST_GUILESS_MAIN(TestSampleData)
#include "test_sample_data.moc"
