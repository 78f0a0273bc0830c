// What the two searches ask the database, built from what the user gave: the name
// search's condition, and the usage search's parts, their columns and the choice the
// ticks make.
#include "data/field_catalogue.h"
#include "data/search_conditions.h"

#include <QtTest>

using namespace solario;

// Registers NameSearch with Qt's meta-type system so QTest::addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(NameSearch)

class TestSearchConditions : public QObject {
    Q_OBJECT

private slots:
    void nameWhere_data();
    void nameWhere();
    void partsAreTheTablesColumns();
    void partAndUsageChoice_data();
    void partAndUsageChoice();
};

// The expected clauses follow a fixed order: year range, general name, maker, product, model,
// certification kind, then certification number, joined by AND. Kinds and names match with =, and
// free text matches with LIKE and % on both sides.
void TestSearchConditions::nameWhere_data() {
    QTest::addColumn<NameSearch>("search");
    QTest::addColumn<QString>("where");
    // An empty search builds an empty condition, which the row names as every product.
    QTest::newRow("nothing: every product") << NameSearch{} << "";
    NameSearch years;
    years.startYear = QStringLiteral("1980");
    // The expected text comes from BuildYearRangeWhere itself, with no end year and a widening of
    // 2. So this row checks only that the name search passes the years and the 2 through.
    QTest::newRow("a start year, widened by two")
        << years << BuildYearRangeWhere(QStringLiteral("1980"), QString(), 2);
    NameSearch all;
    all.startYear = QStringLiteral("1975");
    all.endYear = QStringLiteral("1985");
    all.generalName = QStringLiteral("石綿含有スレート");
    // The maker clause is likewise taken from MakerCondition rather than spelt out.
    all.maker = QStringLiteral("架空");
    all.product = QStringLiteral("ボード");
    all.model = QStringLiteral("JD－2747");
    all.certificationKind = QStringLiteral("不燃");
    all.certificationNumber = QStringLiteral("123");
    QTest::newRow("everything, in its order")
        << all
        << BuildYearRangeWhere(QStringLiteral("1975"), QStringLiteral("1985"), 2) +
               QStringLiteral(" AND (建材名（一般名） = '石綿含有スレート') AND ") +
               MakerCondition(QStringLiteral("架空")) +
               QStringLiteral(" AND (商品名 LIKE '%ボード%') AND (型番・品番 LIKE '%JD－2747%')"
                              " AND (不燃材料認定番号（種類） = '不燃')"
                              " AND (不燃材料認定番号（番号） LIKE '%123%')");
    NameSearch number;
    number.certificationNumber = QStringLiteral("7");
    // With nothing before it, the certification number clause stands alone, with no leading AND.
    QTest::newRow("a certification number alone")
        << number << "(不燃材料認定番号（番号） LIKE '%7%')";
}

void TestSearchConditions::nameWhere() {
    QFETCH(NameSearch, search);
    QFETCH(QString, where);
    QCOMPARE(BuildNameWhere(search), where);
}

// Every part the screen offers is a column of the general-name tables (煙突 is captioned
// with a blank the column lacks; 床 stands for the two floor columns, which the lookup
// asks for together), in the screen's three groups, and one is the insulation.
void TestSearchConditions::partsAreTheTablesColumns() {
    const QList<UsagePart>& parts = UsageParts();
    // 18 parts in all, which the group counts below split 3, 11 and 4.
    QCOMPARE(parts.size(), 18);
    int exterior = 0, interior = 0, other = 0, insulation = 0;
    for (const UsagePart& p : parts) {
        if (p.column == u"床")
            QVERIFY(GeneralNamePartColumns().contains(QStringLiteral("廊下居室床")) &&
                    GeneralNamePartColumns().contains(QStringLiteral("洗面脱衣便所床")));
        else
            QVERIFY2(GeneralNamePartColumns().contains(p.column), qPrintable(p.column));
        // A caption with every U+3000 blank removed must equal its column, so the two can differ
        // only by such blanks.
        QCOMPARE(QString(p.caption).remove(u'\u3000'), p.column);
        // Adding a bool counts it as 0 or 1.
        exterior += p.group == PartGroup::Exterior;
        interior += p.group == PartGroup::Interior;
        other += p.group == PartGroup::Other;
        insulation += p.insulation;
    }
    QCOMPARE(exterior, 3);
    QCOMPARE(interior, 11);
    QCOMPARE(other, 4);
    QCOMPARE(insulation, 1);
    // The insulation is the last part, index 17, which the insulation row of
    // partAndUsageChoice_data ticks.
    QVERIFY(parts.last().insulation);
    QCOMPARE(parts[14].caption, QStringLiteral("煙突\u3000臭気抜き"));
    QCOMPARE(GeneralNameUsageColumns(), QStringList({"仕上げ材", "下地材"}));
}

// message 0 means the ticks give a usable part and usage; other codes are what the test expects
// for each shortfall. focusPart or focusUsage names the box to return to, or is -1.
void TestSearchConditions::partAndUsageChoice_data() {
    QTest::addColumn<QList<int>>("parts");  // ticked parts
    QTest::addColumn<QList<int>>("usages"); // ticked usages
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("focusPart");
    QTest::addColumn<int>("focusUsage");
    // No part ticked gives message 4, with the focus on part 0.
    QTest::newRow("no part") << QList<int>{} << QList<int>{0} << 4 << -1 << -1 << 0 << -1;
    // With parts 5 and 2 ticked, the message is 5 and the focus goes to 2, the lower index.
    QTest::newRow("two parts: the first is shown")
        << QList<int>{5, 2} << QList<int>{0} << 5 << -1 << -1 << 2 << -1;
    // Part 3 with no usage, or part 0 with both usages, gives message 6 and the focus on usage 0.
    QTest::newRow("an interior part, no usage")
        << QList<int>{3} << QList<int>{} << 6 << -1 << -1 << -1 << 0;
    QTest::newRow("an exterior part, both usages")
        << QList<int>{0} << QList<int>{0, 1} << 6 << -1 << -1 << -1 << 0;
    // Part 15 with both usages gives message 7, and the focus goes to usage 1 rather than 0.
    QTest::newRow("another part with a usage: at the last one")
        << QList<int>{15} << QList<int>{0, 1} << 7 << -1 << -1 << -1 << 1;
    QTest::newRow("a room's ceiling as finish")
        << QList<int>{3} << QList<int>{0} << 0 << 3 << 0 << -1 << -1;
    QTest::newRow("a roof as base") << QList<int>{0} << QList<int>{1} << 0 << 0 << 1 << -1 << -1;
    // Part 17, the insulation, is accepted with no usage ticked, and usage stays -1.
    QTest::newRow("the insulation, no usage")
        << QList<int>{17} << QList<int>{} << 0 << 17 << -1 << -1 << -1;
}

void TestSearchConditions::partAndUsageChoice() {
    QFETCH(QList<int>, parts);
    QFETCH(QList<int>, usages);
    QFETCH(int, message);
    QFETCH(int, part);
    QFETCH(int, usage);
    QFETCH(int, focusPart);
    QFETCH(int, focusUsage);
    // Eighteen part boxes and two usage boxes, all unticked until the row's indexes set them.
    QList<bool> partTicks(18, false), usageTicks(2, false);
    for (int p : parts)
        partTicks[p] = true;
    for (int u : usages)
        usageTicks[u] = true;
    const PartChoice c = ChoosePartAndUsage(partTicks, usageTicks);
    QCOMPARE(c.message, message);
    QCOMPARE(c.ok(), message == 0);
    // part and usage are compared only when the choice is usable; the focus fields are compared on
    // every row.
    if (c.ok()) {
        QCOMPARE(c.part, part);
        QCOMPARE(c.usage, usage);
    }
    QCOMPARE(c.focusPart, focusPart);
    QCOMPARE(c.focusUsage, focusUsage);
}

// QTEST_APPLESS_MAIN: these calls build no widgets and need no application object.
QTEST_APPLESS_MAIN(TestSearchConditions)
#include "test_search_conditions.moc"
