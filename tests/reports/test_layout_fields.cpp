// Every value a printed layout shows names a column of the tables its report command
// reads: the conditions row, and the rows of its own report table. A layout that named a
// column the print does not write would print an empty cell where a fact belongs.
#include "data/report_data.h"
#include "reports/report_layout.h"

#include <QtTest>

using namespace solario;

class TestLayoutFields : public QObject {
    Q_OBJECT

private slots:
    void valuesNameTheirColumns();
};

void TestLayoutFields::valuesNameTheirColumns() {
    const QStringList* rows[] = {nullptr, &GeneralNameReportColumns(), &ListReportColumns(),
                                 &DetailReportColumns()};
    const ReportLayout* layouts[] = {&DataReport_ListKenzai2(), &DataReport_SelectKenzai(),
                                     &DataReport_Error_1(),     &DataReport_Error_1_1(),
                                     &DataReport_Error_2(),     &DataReport_Error_3(),
                                     &DataReport_DetailKenzai()};
    for (const ReportLayout* layout : layouts) {
        QVERIFY(layout->command >= 1 && layout->command <= 3);
        const QStringList readable = ConditionsColumns() + *rows[layout->command];
        int values = 0;
        for (const ReportBand* band : {&layout->pageHeader, &layout->groupHeader, &layout->detail,
                                       &layout->groupFooter, &layout->pageFooter})
            for (const ReportElement& e : band->elements)
                if (e.kind == ReportElement::Kind::Value) {
                    ++values;
                    QVERIFY2(readable.contains(e.text),
                             qPrintable(layout->name + QStringLiteral(": ") + e.text));
                }
        QVERIFY2(values > 0, qPrintable(layout->name));
    }
}

QTEST_GUILESS_MAIN(TestLayoutFields)
#include "test_layout_fields.moc"
