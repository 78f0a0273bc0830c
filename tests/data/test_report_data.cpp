/*
 * Tests the report data layer against a newly opened ReportDataEnvironment. It covers parsing of
 * the SHAPE commands, which pair a parent statement with an optional child statement and the keys
 * relating them. It checks the column layout of the four report tables and the writes the printing
 * screens make through UpdateReportConditions, InsertRow and DeleteAllRows. Each test builds its
 * own Env and then reads back through the ReportRecordset it wrote through, whose parent and child
 * sides hold the conditions row and the rows joined to it by ID. Column and value lists are padded
 * with empty entries the way the screens pass them, and the first empty column name ends what is
 * written.
 */
#include "data/report_data.h"

#include <QtTest>

using namespace solario;

namespace {

// A report data environment opened as at start-up.
struct Env {
    // Opens the recordsets only if the connection opened, so ok holds the first failing step and a
    // test checks one Status for both.
    Env() {
        ok = env.OpenConnection();
        if (ok)
            ok = env.OpenRecordsets();
    }
    ReportDataEnvironment env;
    // Result of opening; tests that need a working environment stop at QVERIFY(e.ok), and
    // tablesAndConditionsRow prints its error text.
    Status ok;
};

// Reads the named column of row 0 on the recordset's parent side, which these tests treat as the
// single conditions row. If the parent cannot be read it returns the text "<error>", so a
// comparison fails with that marker showing instead of calling value() on a failed Result.
QString ConditionValue(ReportRecordset& rs, const QString& column) {
    const Result<const Recordset*> parent = rs.Parent();
    if (!parent)
        return QStringLiteral("<error>");
    return parent.value()->ValueText(0, parent.value()->FieldIndex(column));
}

// The fixed-size column/value arrays of the printing screens: unused entries are empty.
QStringList Fixed(int size, const QStringList& used) {
    // Example: Fixed(17, {a, b}) gives a, b and fifteen empty strings; a list already at or above
    // size comes back unchanged.
    QStringList a = used;
    while (a.size() < size)
        a.append(QString());
    return a;
}

// Ten values, paired in the tests with ListReportColumns, which must hold ten names; the first is
// the name that later reads back as column 0. The sort number is zero-padded to seven digits, so 3
// becomes "0000003" and text order matches numeric order. The last value, "01", matches the ID of
// the conditions row.
QStringList ListRow(int sortNo, const QString& name) {
    return {name,
            QStringLiteral("商品"),
            QStringLiteral("型番"),
            QStringLiteral("メーカー"),
            QStringLiteral("1970～1980"),
            QStringLiteral("5"),
            QStringLiteral("クリソタイル"),
            QStringLiteral("不燃-1"),
            QStringLiteral("%1").arg(sortNo, 7, 10, QChar(u'0')),
            QStringLiteral("01")};
}

} // namespace

class TestReportData : public QObject {
    Q_OBJECT

private slots:
    void shapeCommandsAreParsed();
    void unreadableCommandIsRefused();
    void deeplyNestedCommandIsRefused();
    void tablesAndConditionsRow();
    void updateWritesValuesUnchanged_data();
    void updateWritesValuesUnchanged();
    void listsEndAtTheFirstEmptyColumn();
    void insertIsSeenByTheNextRead();
    void secondPrintReplacesTheFirst();
    void detailRowIsOneRecord();
    void failingStatementIsReported();
};

// A report command around a statement nested far beyond the translation's limit is
// refused with the reason, never parsed into a stack overflow.
void TestReportData::deeplyNestedCommandIsRefused() {
    // 100000 opening parentheses, an expression, then as many closing ones, placed in the parent
    // braces of an otherwise well-formed command so that only the depth can cause the refusal.
    const QString nested = QStringLiteral("SELECT ") + QString(100000, u'(') +
                           QStringLiteral("1 & 2") + QString(100000, u')');
    const Result<ShapeCommand> shape =
        ParseShapeCommand(QStringLiteral("SHAPE {") + nested +
                          QStringLiteral("} AS a APPEND ({SELECT 1} AS b RELATE 'x' TO 'y') AS b"));
    QVERIFY(!shape);
    // The error must carry the too-deep-nesting message text, not just report failure.
    QVERIFY(shape.error().contains(QStringLiteral("入れ子が深すぎます")));
}

// Command1's parent reads the whole conditions table, and its child joins the conditions and
// building-material-name tables on ID, ordered by ソートNo, with RELATE tying ID to ID.
void TestReportData::shapeCommandsAreParsed() {
    Result<ShapeCommand> c1 = ParseShapeCommand(kCommand1Text);
    QVERIFY2(c1, qPrintable(c1.error()));
    // The parsed command keeps the source text verbatim alongside its parts.
    QCOMPARE(c1.value().text, kCommand1Text);
    QCOMPARE(c1.value().parentSql, QStringLiteral("SELECT * FROM `帳票検索条件テーブル`"));
    QCOMPARE(c1.value().parentName, QStringLiteral("Command1"));
    QCOMPARE(c1.value().childSql,
             QStringLiteral(
                 "select b.建材名, b.該当件数, b.ソートNo, b.ID from 帳票検索条件テーブル as a, "
                 "帳票アスベスト含有建材名テーブル as b where a.ID = b.ID order by b.ソートNo"));
    QCOMPARE(c1.value().childName, QStringLiteral("Command1_1"));
    QCOMPARE(c1.value().parentKey, QStringLiteral("ID"));
    QCOMPARE(c1.value().childKey, QStringLiteral("ID"));

    Result<ShapeCommand> c2 = ParseShapeCommand(kCommand2Text);
    QVERIFY2(c2, qPrintable(c2.error()));
    QCOMPARE(c2.value().childName, QStringLiteral("Command2_1"));
    QVERIFY(
        c2.value().childSql.startsWith(QStringLiteral("select b.建材名, b.商品名, b.型番・品番,")));
    QVERIFY(c2.value().childSql.endsWith(QStringLiteral("order by b.ソートNo")));

    Result<ShapeCommand> c3 = ParseShapeCommand(kCommand3Text);
    QVERIFY2(c3, qPrintable(c3.error()));
    QCOMPARE(c3.value().parentSql, QStringLiteral("SELECT * FROM `帳票含有建材個別情報テーブル`"));
    // Command3 yields no child statement, and the test expects that to parse without error rather
    // than be refused.
    QVERIFY(c3.value().childSql.isEmpty());
}

void TestReportData::unreadableCommandIsRefused() {
    // APPEND with nothing after it is incomplete.
    QVERIFY(!ParseShapeCommand(QStringLiteral(" SHAPE {SELECT 1} AS A APPEND")));
    // Text of blanks alone holds no command.
    QVERIFY(!ParseShapeCommand(QStringLiteral("   ")));
    // A part without its statement is no command.
    QVERIFY(!ParseShapeCommand(
        QStringLiteral("SHAPE { } AS A APPEND ({SELECT 1} AS B RELATE 'ID' TO 'ID') AS B")));
    QVERIFY(!ParseShapeCommand(
        QStringLiteral("SHAPE {SELECT 1} AS A APPEND ({} AS B RELATE 'ID' TO 'ID') AS B")));
    // The child is named B inside the parentheses but C after them; the test expects that mismatch
    // alone to refuse a command that is otherwise complete.
    QVERIFY(!ParseShapeCommand(QStringLiteral(
        " SHAPE {SELECT 1}  AS A APPEND ({SELECT 2}  AS B RELATE 'ID' TO 'ID') AS C")));
}

void TestReportData::tablesAndConditionsRow() {
    Env e;
    QVERIFY2(e.ok, qPrintable(e.ok.error()));
    const std::pair<QString, const QStringList*> tables[] = {
        {kConditionsTable, &ConditionsColumns()},
        {kGeneralNameReportTable, &GeneralNameReportColumns()},
        {kListReportTable, &ListReportColumns()},
        {kDetailReportTable, &DetailReportColumns()}};
    for (const auto& [table, columns] : tables) {
        Recordset rs;
        QVERIFY(rs.Open(QStringLiteral("SELECT * FROM `") + table + u'`', e.env.Connection1));
        QStringList names;
        for (int i = 0; i < rs.FieldCount(); ++i)
            names.append(rs.FieldName(i));
        QCOMPARE(names, *columns);
        Recordset types;
        QVERIFY(types.Open(QStringLiteral("SELECT count(*) FROM pragma_table_info('") + table +
                               QStringLiteral("') WHERE type <> 'TEXT'"),
                           e.env.Connection1));
        QCOMPARE(types.Field(0).ToInteger(), 0); // every column is text
    }
    // The detail table has 35 columns; detailRowIsOneRecord reads index 34 as the last of them.
    QCOMPARE(DetailReportColumns().size(), 35);

    // Just after opening, the conditions table holds one row with ID "01" and a NULL second
    // column, and the joined child query returns no rows.
    Result<const Recordset*> parent = e.env.rsCommand1->Parent();
    QVERIFY(parent);
    QCOMPARE(parent.value()->RecordCount(), 1);
    QCOMPARE(ConditionValue(*e.env.rsCommand1, QStringLiteral("ID")), QStringLiteral("01"));
    QVERIFY(parent.value()->Value(0, 1).IsNull());
    Result<const Recordset*> children = e.env.rsCommand1->Children();
    QVERIFY(children);
    QCOMPARE(children.value()->RecordCount(), 0);
}

// Values that quoting, trimming or line handling could alter: an apostrophe, bare carriage
// returns, blanks at both ends, a lone U+3000 blank, a single space, and text shaped like a second
// statement. Each must read back exactly as given, and the conditions table must still be there
// afterwards.
void TestReportData::updateWritesValuesUnchanged_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe") << "O'Neil";
    QTest::newRow("carriage returns") << "一行目\r二行目\r";
    QTest::newRow("leading and trailing blanks") << "  前後に空白  ";
    QTest::newRow("ideographic blank alone") << "\u3000";
    QTest::newRow("single blank") << " ";
    QTest::newRow("quotes and semicolon") << "\"x\"; DROP TABLE 帳票検索条件テーブル; --";
}

void TestReportData::updateWritesValuesUnchanged() {
    QFETCH(QString, value);
    Env e;
    QVERIFY(e.ok);
    // Only the first two of the 17 entries name columns; the fifteen empty ones after them end the
    // list and write nothing.
    const Status s = UpdateReportConditions(
        e.env, *e.env.rsCommand1, Fixed(17, {QStringLiteral("竣工年"), QStringLiteral("施工部位")}),
        Fixed(17, {value, QStringLiteral("B")}));
    QVERIFY2(s, qPrintable(s.error()));
    QCOMPARE(ConditionValue(*e.env.rsCommand1, QStringLiteral("竣工年")), value);
    QCOMPARE(ConditionValue(*e.env.rsCommand1, QStringLiteral("施工部位")), QStringLiteral("B"));
    // Columns that this print does not write keep what they had.
    QVERIFY(UpdateReportConditions(e.env, *e.env.rsCommand2, {QStringLiteral("建材名"), QString()},
                                   {QStringLiteral("C"), QString()}));
    // The value written through rsCommand1 reads back through rsCommand2's parent, the same
    // conditions row, even after rsCommand2 wrote a different column.
    QCOMPARE(ConditionValue(*e.env.rsCommand2, QStringLiteral("竣工年")), value);
    QCOMPARE(ConditionValue(*e.env.rsCommand2, QStringLiteral("建材名")), QStringLiteral("C"));
    // Still exactly one conditions row.
    QCOMPARE(e.env.rsCommand2->Parent().value()->RecordCount(), 1);
}

void TestReportData::listsEndAtTheFirstEmptyColumn() {
    Env e;
    QVERIFY(e.ok);
    QStringList columns = ListReportColumns();
    QStringList values = ListRow(1, QStringLiteral("名"));
    // ListRow supplies ten values, so the catalogue must list ten columns for names and values to
    // line up.
    QCOMPARE(columns.size(), 10);
    QVERIFY(InsertRow(e.env, *e.env.rsCommand2, kListReportTable, Fixed(17, columns),
                      Fixed(17, values)));
    // A name after an empty entry is never read.
    QStringList cut = Fixed(17, {QStringLiteral("建材名"), QStringLiteral("ID")});
    // Entry 2 is emptied and entry 3 names a column the table lacks. The insert still has to
    // succeed, which shows that reading stopped at entry 2 before that name reached the statement.
    cut[2] = QString();
    cut[3] = QStringLiteral("存在しない列");
    QVERIFY(InsertRow(e.env, *e.env.rsCommand2, kListReportTable, cut,
                      Fixed(17, {QStringLiteral("二行目"), QStringLiteral("01")})));
    const Result<const Recordset*> rows = e.env.rsCommand2->Children();
    QVERIFY(rows);
    // Two rows: the full list row and the cut one, both carrying ID "01" so both join to the
    // conditions row.
    QCOMPARE(rows.value()->RecordCount(), 2);

    // 16 used columns in a 17-entry array: all 16 are written, the 17th ends the list.
    const QStringList sixteen = DetailReportColumns().mid(0, 16);
    QStringList sixteenValues;
    for (const QString& c : sixteen)
        sixteenValues.append(c + QStringLiteral("の値"));
    QVERIFY(InsertRow(e.env, *e.env.rsCommand3, kDetailReportTable, Fixed(17, sixteen),
                      Fixed(17, sixteenValues)));
    const Recordset* detail = e.env.rsCommand3->Parent().value();
    QCOMPARE(detail->RecordCount(), 1);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(detail->ValueText(0, i), sixteenValues[i]);
    // Column 16, the first one not written, stays NULL rather than becoming empty text.
    QVERIFY(detail->Value(0, 16).IsNull());

    // Nothing to write is an error, not an invalid statement sent to the engine.
    QVERIFY(!UpdateReportConditions(e.env, *e.env.rsCommand1, Fixed(17, {}), Fixed(17, {})));
    // Lists with no entries at all are refused just like lists that are padded but all empty.
    QVERIFY(!InsertRow(e.env, *e.env.rsCommand1, kListReportTable, {}, {}));
}

void TestReportData::insertIsSeenByTheNextRead() {
    Env e;
    QVERIFY(e.ok);
    ReportRecordset& rs = *e.env.rsCommand1;
    // Starts the general-name table empty, so the counts below are exactly the rows written here.
    QVERIFY(DeleteAllRows(e.env, kGeneralNameReportTable, rs));
    for (int i = 1; i <= 3; ++i) {
        // Rows go in with sort numbers descending: i = 1, 2, 3 writes 建材3/10/0000003, then
        // 建材2/20/0000002, then 建材1/30/0000001, all with ID "01".
        QVERIFY(
            InsertRow(e.env, rs, kGeneralNameReportTable, GeneralNameReportColumns(),
                      {QStringLiteral("建材%1").arg(4 - i), QString::number(i * 10),
                       QStringLiteral("%1").arg(4 - i, 7, 10, QChar(u'0')), QStringLiteral("01")}));
        // Writing only marks the recordset; it reads when the report asks.
        QVERIFY(rs.IsStale());
        // The child rows joined to parent row 0; after i inserts there are i of them, and asking
        // for them clears the stale mark.
        const Result<QList<qint32>> mine = rs.ChildRowsOf(0);
        QVERIFY(mine);
        QCOMPARE(mine.value().size(), i);
        QVERIFY(!rs.IsStale());
    }
    // Child rows come in ソートNo order, whatever order they were written in.
    const Recordset* child = rs.Children().value();
    // Sorted by ソートNo, row 0 is 建材1, written last with count 30, and row 2 is 建材3, written first.
    QCOMPARE(child->ValueText(0, 0), QStringLiteral("建材1"));
    QCOMPARE(child->ValueText(2, 0), QStringLiteral("建材3"));
    QCOMPARE(child->ValueText(0, 1), QStringLiteral("30"));
    // A row of another conditions ID belongs to no parent row.
    QVERIFY(InsertRow(e.env, rs, kGeneralNameReportTable, GeneralNameReportColumns(),
                      {QStringLiteral("他"), QStringLiteral("1"), QStringLiteral("0000009"),
                       QStringLiteral("02")}));
    // The count for parent row 0 stays at 3 because the "02" row joins no conditions row.
    QCOMPARE(rs.ChildRowsOf(0).value().size(), 3);
}

void TestReportData::secondPrintReplacesTheFirst() {
    Env e;
    QVERIFY(e.ok);
    ReportRecordset& rs = *e.env.rsCommand2;
    for (int print = 0; print < 2; ++print) {
        // Each print clears the list table first; without that, the second print would read 31 + 5
        // = 36 rows.
        QVERIFY(DeleteAllRows(e.env, kListReportTable, rs));
        // The first print writes more rows than the second, so any row left over from it would
        // show in the count or in the names.
        const int rows = print == 0 ? 31 : 5;
        for (int i = 1; i <= rows; ++i)
            QVERIFY(InsertRow(e.env, rs, kListReportTable, ListReportColumns(),
                              ListRow(i, QStringLiteral("第%1回").arg(print))));
        const Recordset* child = rs.Children().value();
        QCOMPARE(child->RecordCount(), rows);
        for (int i = 0; i < rows; ++i) {
            // Row i holds sort number i+1 padded to seven digits, for example row 0 holds 0000001,
            // so rows come back in the order written.
            QCOMPARE(child->Value(i, child->FieldIndex(QStringLiteral("ソートNo"))).ToText(),
                     QStringLiteral("%1").arg(i + 1, 7, 10, QChar(u'0')));
            // Every row carries this print's label, 第0回 or 第1回, so none of the first print's rows
            // remain.
            QCOMPARE(child->ValueText(i, 0), QStringLiteral("第%1回").arg(print));
        }
    }
}

void TestReportData::detailRowIsOneRecord() {
    Env e;
    QVERIFY(e.ok);
    QStringList values;
    // Each value is its column's name after a U+3000 blank, so any value read back identifies its
    // column.
    for (const QString& c : DetailReportColumns())
        values.append(QStringLiteral("\u3000") + c);
    QVERIFY(DeleteAllRows(e.env, kDetailReportTable, *e.env.rsCommand2));
    // The lists are padded to 129 entries: the 35 detail columns and values, then 94 empty entries
    // that end the list.
    QVERIFY(InsertRow(e.env, *e.env.rsCommand3, kDetailReportTable,
                      Fixed(129, DetailReportColumns()), Fixed(129, values)));
    const Recordset* rs = e.env.rsCommand3->Parent().value();
    QCOMPARE(rs->RecordCount(), 1);
    QCOMPARE(rs->FieldCount(), 35);
    // Column 34, the last of the 35, holds DBバージョン with its leading blank intact.
    QCOMPARE(rs->ValueText(0, 34), QStringLiteral("\u3000DBバージョン"));
    // Command3 has no child statement, so Children reads as an empty recordset rather than
    // failing.
    QVERIFY(e.env.rsCommand3->Children().value()->RecordCount() == 0);
}

void TestReportData::failingStatementIsReported() {
    Env e;
    QVERIFY(e.ok);
    // A column the conditions table lacks makes the statement fail, and the returned Status must
    // name that column.
    const Status s = UpdateReportConditions(
        e.env, *e.env.rsCommand1, {QStringLiteral("存在しない列")}, {QStringLiteral("x")});
    QVERIFY(!s);
    QVERIFY(s.error().contains(QStringLiteral("存在しない列")));
    QVERIFY(!DeleteAllRows(e.env, QStringLiteral("存在しない表"), *e.env.rsCommand1));
    // The recordset still reads after a failure.
    QCOMPARE(ConditionValue(*e.env.rsCommand1, QStringLiteral("ID")), QStringLiteral("01"));

    // After Close, reading a recordset's parent returns an error and DeleteAllRows fails.
    e.env.Close();
    QVERIFY(!e.env.rsCommand1->Parent());
    QVERIFY(!DeleteAllRows(e.env, kListReportTable, *e.env.rsCommand2));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; no widget is created here.
QTEST_GUILESS_MAIN(TestReportData)
#include "test_report_data.moc"
