/*
 * Checks that Jet-style SQL text is rewritten into SQLite form and that a scratch connection then
 * evaluates it the way Jet would. Table-driven rows either pass text straight to TranslateJetSql
 * and compare the output string, or open a fresh scratch Connection and run a statement through
 * Recordset::Open, which translates before the engine sees it. Connection::ExecuteBound is shown
 * handing text to SQLite untranslated. Each test opens its own connection, so no database state
 * carries over between rows or tests.
 */
#include "platform/connection.h"
#include "platform/jet_sql.h"

#include <QtTest>

using namespace solario;

// QtTest pairs each slot ending in _data with the slot of the same name, which runs once per row
// and reads the row's columns with QFETCH.
class TestJetSql : public QObject {
    Q_OBJECT

private slots:
    void translates_data();
    void translates();
    void concatenationTreatsNullAsEmpty_data();
    void concatenationTreatsNullAsEmpty();
    void doubleQuotedTextIsNeverAColumn();
    void deepNestingIsRefused();
    void likeIgnoresCaseAndWidth_data();
    void likeIgnoresCaseAndWidth();
};

// Rows compare whole strings. Double-quoted text becomes a single-quoted literal, with inner
// apostrophes doubled and doubled double quotes collapsed. Single-quoted, bracketed and
// back-quoted text passes through untouched. Each & folds left into a nested jet_concat call; it
// binds more loosely than arithmetic and more tightly than comparison, and it stops at an alias or
// comma.
void TestJetSql::translates_data() {
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");
    QTest::newRow("double-quoted literal") << R"(SELECT "～")"
                                           << R"(SELECT '～')";
    QTest::newRow("apostrophe inside double quotes") << R"(x = "it's")"
                                                     << R"(x = 'it''s')";
    QTest::newRow("doubled double quote") << R"(x = "a""b")"
                                          << R"(x = 'a"b')";
    QTest::newRow("empty double-quoted literal") << R"(x = "")"
                                                 << R"(x = '')";
    QTest::newRow("single-quoted text untouched") << R"(x = 'a & "b" isnull(c)')"
                                                  << R"(x = 'a & "b" isnull(c)')";
    QTest::newRow("doubled apostrophe stays") << R"(x = 'O''Neil')"
                                              << R"(x = 'O''Neil')";
    QTest::newRow("ampersand") << "a & b"
                               << "jet_concat(a, b)";
    QTest::newRow("ampersand chain folds left") << "a & b & c"
                                                << "jet_concat(jet_concat(a, b), c)";
    // The right operand ends at the keyword as, so the alias and the following select item stay
    // outside the call.
    QTest::newRow("ampersand stops at alias") << "a & b as c, d"
                                              << "jet_concat(a, b) as c, d";
    QTest::newRow("ampersand binds tighter than comparison") << "a & b = c AND d"
                                                             << "jet_concat(a, b) = c AND d";
    QTest::newRow("arithmetic binds tighter than ampersand") << "a + 1 & b"
                                                             << "jet_concat(a + 1, b)";
    QTest::newRow("isnull") << "isnull(x)"
                            << "(x IS NULL)";
    QTest::newRow("isnull any case, blank before group") << "ISNULL (x)"
                                                         << "(x IS NULL)";
    // isnull is rewritten only as a call with a parenthesis, so an identifier that merely begins
    // with it is left alone.
    QTest::newRow("column containing isnull is a column") << "isnull_flag = 1"
                                                          << "isnull_flag = 1";
    QTest::newRow("bracketed and back-quoted names")
        << "x as [含有率(%)] FROM `帳票検索条件テーブル`"
        << "x as [含有率(%)] FROM `帳票検索条件テーブル`";
    // Three operands give two nested calls, the inner IIf stays whole as the first operand, and
    // "～" becomes '～'.
    QTest::newRow("production period of the list query")
        << R"( IIf(製造開始 = 0 , '', 製造開始) & "～" & 製造終了 as 製造期間 ,)"
        << " jet_concat(jet_concat(IIf(製造開始 = 0 , '', 製造開始), '～'), 製造終了) as 製造期間 "
           ",";
    // Five operands give four nested calls, the empty "" operands become '', and isnull inside the
    // IIf becomes a parenthesised IS NULL test.
    QTest::newRow("certification of the list query")
        << R"( IIf( isnull(不燃材料認定番号（種類）) , '' ,  "" & 不燃材料認定番号（種類） & "-" & 不燃材料認定番号（番号） & "" ) as 不燃材料等認定番号)"
        << " IIf( (不燃材料認定番号（種類） IS NULL) , '' ,  "
           "jet_concat(jet_concat(jet_concat(jet_concat('', 不燃材料認定番号（種類）), '-'), "
           "不燃材料認定番号（番号）), '') ) as 不燃材料等認定番号";
    // Malformed text is returned unchanged rather than refused, so the engine reports the error
    // itself.
    QTest::newRow("unbalanced parenthesis kept for the engine") << "count((x"
                                                                << "count((x";
    QTest::newRow("unterminated literal kept") << R"(x = "abc)"
                                               << R"(x = "abc)";
}

void TestJetSql::translates() {
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    // value() is taken without checking the Result, so every row here must translate successfully.
    QCOMPARE(TranslateJetSql(jet).value(), sqlite);
}

// In these rows a NULL operand counts as empty text, but the result is NULL when both operands are
// NULL. Numbers are turned into text. For example, NULL & "～" & 1990 becomes
// jet_concat(jet_concat(NULL, '～'), 1990), which yields '～' and then '～1990'.
void TestJetSql::concatenationTreatsNullAsEmpty_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("text and NULL") << R"("1970" & "～" & NULL)"
                                   << "1970～" << false;
    QTest::newRow("NULL and number") << R"(NULL & "～" & 1990)"
                                     << "～1990" << false;
    QTest::newRow("two NULLs give NULL") << "NULL & NULL"
                                         << "" << true;
    QTest::newRow("numbers become text") << "1970 & 1990"
                                         << "19701990" << false;
    // IIf(0 = 0, '', 0) yields '', so a period with no start year reads ～1990 rather than 0～1990.
    QTest::newRow("period without start year") << R"(IIf(0 = 0 , '', 0) & "～" & 1990)"
                                               << "～1990" << false;
}

void TestJetSql::concatenationTreatsNullAsEmpty() {
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QFETCH(bool, isNull);
    Connection c;
    QVERIFY(c.OpenScratch());
    Recordset rs;
    const Status s = rs.Open(QStringLiteral("SELECT ") + expression, c);
    QVERIFY2(s, qPrintable(s.error()));
    QCOMPARE(rs.RecordCount(), 1);
    // A NULL field still reads as empty text, which is why the two-NULL row expects "".
    QCOMPARE(rs.Field(0).IsNull(), isNull);
    QCOMPARE(rs.Field(0).ToText(), expected);
}

void TestJetSql::doubleQuotedTextIsNeverAColumn() {
    // SQLite would take "x" as a literal when no such column exists; with that fallback
    // off, a misspelt column is an error, not a silently constant condition.
    Connection c;
    QVERIFY(c.OpenScratch());
    QVERIFY(c.ExecuteBound(QStringLiteral("CREATE TABLE t (a TEXT)"), {}));
    QVERIFY(c.ExecuteBound(QStringLiteral("INSERT INTO t VALUES ('b')"), {}));
    // ExecuteBound does not translate, so "b" stays an identifier and fails, while Recordset::Open
    // turns it into the literal 'b' and finds the row.
    const Status native = c.ExecuteBound(QStringLiteral("SELECT a FROM t WHERE a = \"b\""), {});
    QVERIFY(!native);
    QVERIFY2(native.error().contains(QStringLiteral("no such column")), qPrintable(native.error()));
    Recordset rs;
    QVERIFY(rs.Open(QStringLiteral("SELECT a FROM t WHERE a = \"b\""), c));
    QCOMPARE(rs.RecordCount(), 1);
}

void TestJetSql::deepNestingIsRefused() {
    // At the limit the text is translated; beyond it, and far beyond (a text that used
    // to exhaust the stack), it is refused with a reason, and so is a statement built on it.
    const auto nested = [](int depth) {
        return QStringLiteral("SELECT ") + QString(depth, u'(') + QStringLiteral("1 & 2") +
               QString(depth, u')');
    };
    // Exactly kMaxNesting levels still translate; one more level is refused, and 100000 levels
    // show that the refusal comes with the nesting message rather than a crash.
    const Result<QString> atLimit = TranslateJetSql(nested(kMaxNesting));
    QVERIFY(atLimit);
    QVERIFY(atLimit.value().contains(QStringLiteral("jet_concat(1, 2)")));
    for (int depth : {kMaxNesting + 1, 100000}) {
        const Result<QString> refused = TranslateJetSql(nested(depth));
        QVERIFY(!refused);
        QVERIFY2(refused.error().contains(QStringLiteral("入れ子が深すぎます")),
                 qPrintable(refused.error()));
    }
    Connection c;
    QVERIFY(c.OpenScratch());
    Recordset rs;
    // Recordset::Open passes on the translator's message. Execute is only checked to fail.
    const Status opened = rs.Open(nested(100000), c);
    QVERIFY(!opened);
    QVERIFY(opened.error().contains(QStringLiteral("入れ子が深すぎます")));
    QVERIFY(!c.Execute(nested(100000)));
}

// For matches, 1 means the LIKE is true and 0 means it is false.
void TestJetSql::likeIgnoresCaseAndWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("matches"); // -1: NULL
    QTest::newRow("ASCII case") << "Kogyo"
                                << "%KOGYO%" << 1;
    QTest::newRow("full-width letters, other case") << "ａｂｃ工業"
                                                    << "%ＡＢＣ%" << 1;
    QTest::newRow("Greek") << "αβγ"
                           << "%ΑΒΓ%" << 1;
    QTest::newRow("Japanese substring") << "架空スレート工業株式会社"
                                        << "%工業%" << 1;
    QTest::newRow("no match") << "架空窯業株式会社"
                              << "%工業%" << 0;
    // Widths, dashes and case are folded alike on both sides; kinds of kana, the long
    // vowel mark and look-alike letters are not.
    QTest::newRow("full-width typed, half-width stored") << "DJ-2747"
                                                         << "%ＤＪ－２７４７%" << 1;
    QTest::newRow("half-width typed, full-width stored") << "ＤＪ－２７４７"
                                                         << "%dj-2747%" << 1;
    QTest::newRow("full-width dash typed, en dash stored") << "AB\u2013100"
                                                           << "%AB－100%" << 1;
    QTest::newRow("minus sign and em dash") << "AB\u2212100"
                                            << "%AB\u2014100%" << 1;
    QTest::newRow("half-width katakana stored") << "ｶﾞﾗｽ工業"
                                                << "%ガラス%" << 1;
    QTest::newRow("half-width katakana typed") << "ガラス工業"
                                               << "%ｶﾞﾗｽ%" << 1;
    // The full-width hyphen after katakana folds to a dash, while the long vowel mark in the
    // pattern stays a vowel mark, so the two sides differ.
    QTest::newRow("long vowel mark is no dash") << "ボ－ド"
                                                << "%ボード%" << 0;
    // Typed in kana mode, a dash between letters or digits comes out as the long vowel
    // mark: there it is read as the dash it stands for, on both sides.
    QTest::newRow("long vowel mark typed between letters and digits")
        << "JD－2747"
        << "%ＪＤー２７４７%" << 1;
    // The half-width long vowel mark sits between two digits, so it is read as a dash and meets
    // the ASCII hyphen in the pattern.
    QTest::newRow("half-width long vowel mark stored between digits") << "AB12ｰ34"
                                                                      << "%ab12-34%" << 1;
    QTest::newRow("long vowel mark typed between digits, stored so") << "12ー34"
                                                                      << "%12ー34%" << 1;
    QTest::newRow("after kana it stays a long vowel mark") << "ボ-ド"
                                                           << "%ボード%" << 0;
    QTest::newRow("between a letter and kana it stays") << "Aーボ"
                                                        << "%A-ボ%" << 0;
    // The mark is followed by the % wildcard, not a letter or digit, so it is not read as a dash.
    QTest::newRow("at a wildcard it stays") << "JD-"
                                            << "%JDー%" << 0;
    QTest::newRow("katakana and hiragana differ") << "アスベスト"
                                                  << "%あすべすと%" << 0;
    QTest::newRow("one and small L differ") << "A1B"
                                            << "%AlB%" << 0;
    // A full-width ％ in the pattern is a literal character. Because widths fold, it matches only
    // an ASCII % in the stored text, as the next row shows.
    QTest::newRow("a full-width percent is no wildcard") << "50abc"
                                                         << "%50％%" << 0;
    QTest::newRow("a full-width percent finds itself") << "含有率50%"
                                                       << "%50％%" << 1;
    QTest::newRow("wave dashes differ") << "1970\u301C1990"
                                        << "%\uFF5E%" << 0;
    QTest::newRow("underscore is one character") << "石綿A"
                                                 << "石綿_" << 1;
    QTest::newRow("underscore needs a character") << "石綿"
                                                  << "石綿_" << 0;
    QTest::newRow("anchored start") << "工業"
                                    << "工%" << 1;
    QTest::newRow("anchored end fails") << "工業所"
                                        << "%工業" << 0;
    // The first アイ is followed by ア, not ウ, so the matcher must give it up and retry at a later
    // position to find the final アイウ.
    QTest::newRow("backtracking") << "アアイアイウ"
                                  << "%アイウ" << 1;
    QTest::newRow("empty pattern matches only empty") << ""
                                                      << "" << 1;
    QTest::newRow("percent alone matches empty") << ""
                                                 << "%" << 1;
    // The first character lies outside the basic plane and takes two UTF-16 units in QString; _
    // must consume it as one character for 野家 to line up.
    QTest::newRow("outside the basic plane") << "\U00020BB7野家"
                                             << "_野家" << 1;
    // The text is ignored here; the pattern value NULL selects a query whose left side is NULL,
    // and the result must be NULL.
    QTest::newRow("NULL text") << ""
                               << "NULL" << -1;
}

void TestJetSql::likeIgnoresCaseAndWidth() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, matches);
    Connection c;
    QVERIFY(c.OpenScratch());
    QVERIFY(c.Execute(QStringLiteral("CREATE TABLE t (s TEXT)")));
    // The text goes in as a bound parameter, so it reaches the table untranslated. The pattern is
    // spliced into a single-quoted literal, which the translator leaves as it is.
    QVERIFY(c.ExecuteBound(QStringLiteral("INSERT INTO t VALUES (?)"), {text}));
    Recordset rs;
    const QString sql = pattern == u"NULL" ? QStringLiteral("SELECT NULL LIKE '%'")
                                           : QStringLiteral("SELECT s LIKE '") + pattern +
                                                 QStringLiteral("' FROM t");
    QVERIFY(rs.Open(sql, c));
    if (matches < 0)
        QVERIFY(rs.Field(0).IsNull());
    else
        QCOMPARE(rs.Field(0).ToInteger(), qint64(matches));
    // The escape form works as well.
    QVERIFY(rs.Open(
        QStringLiteral("SELECT '50%' LIKE '50!%' ESCAPE '!', '500' LIKE '50!%' ESCAPE '!'"), c));
    QCOMPARE(rs.Field(0).ToInteger(), 1);
    QCOMPARE(rs.Field(1).ToInteger(), 0);
}

QTEST_GUILESS_MAIN(TestJetSql)
#include "test_jet_sql.moc"
