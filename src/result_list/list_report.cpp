/*
 * Fills the report data environment for the printed result list: first the search's conditions,
 * then the list report table, cleared and refilled from the result recordset. ListConditions gives
 * each condition's value by search route. ListReportFields pairs each report column with the list
 * column alias that fills it, and WriteListReport resolves those aliases to field indexes before
 * copying any row. Every inserted line, heading or data, takes the next running sort number and
 * the text "01", and a heading line is inserted where each printed page starts.
 */
#include "result_list/list_report.h"

#include "data/input_rules.h"
#include "data/report_writing.h"

namespace solario {
namespace {

// Only each condition's report column and value go to the table; the reader-facing label is not
// written here.
Status WriteListConditions(AppState& s, ReportDataEnvironment& env) {
    QList<ReportField> fields;
    for (const ListCondition& c : ListConditions(s))
        fields.append({c.column, c.value});
    return WriteConditions(env, *env.rsCommand2, fields);
}

// The heading line, padded with ideographic spaces as the printed list aligns it.
const QStringList& HeadingLine() {
    // Eight cells, in the same order as ListReportFields, so each heading sits over its column.
    static const QStringList heading = {
        QStringLiteral("\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000建材名（一般名）"),
        QStringLiteral("\u3000\u3000\u3000\u3000\u3000\u3000\u3000商品名"),
        QStringLiteral("\u3000\u3000型番・品番"),
        QStringLiteral("\u3000\u3000\u3000\u3000生産時のメーカー名"),
        QStringLiteral("製造期間"),
        QStringLiteral("含有率(%)"),
        QStringLiteral("\u3000石綿種類"),
        QStringLiteral("不燃材料等認定番号")};
    return heading;
}

} // namespace

QList<ListCondition> ListConditions(const AppState& s) {
    const bool nameRoute = s.SearchRouteTitle == SearchRoute::ByName;
    const bool usageRoute = s.SearchRouteTitle == SearchRoute::ByUsage;
    // Name-route fields show the not-asked dash on a usage search, and usage-route fields show it
    // on a name search. With any other route both are filled, and maker and product are always
    // filled.
    auto byName = [&](const QString& v) { return usageRoute ? kNotAsked : OrNotGiven(v); };
    auto byUsage = [&](const QString& v) { return nameRoute ? kNotAsked : OrNotGiven(v); };
    return {{QStringLiteral("竣工年"), QStringLiteral("竣工年・改修年"), YearsText(s)},
            {QStringLiteral("施工部位"), QStringLiteral("施工部位"), byUsage(s.CondSekobui)},
            {QStringLiteral("使われ方"), QStringLiteral("使われ方"), byUsage(s.CondShiyoho)},
            {QStringLiteral("建材名"), QStringLiteral("建材名（一般名）"), byName(s.CondKenzaiName)},
            {QStringLiteral("現在のメーカー名"), QStringLiteral("メーカー名"), OrNotGiven(s.CondMaker)},
            {QStringLiteral("商品名"), QStringLiteral("商品名"), OrNotGiven(s.CondShohin)},
            {QStringLiteral("型番・品番"), QStringLiteral("型番・品番"), byName(s.CondKataban)},
            {QStringLiteral("不燃材料認定番号"), QStringLiteral("不燃材料等認定番号"),
             byName(s.CondNintei)},
            {QStringLiteral("DBバージョン"), QStringLiteral("データの版"), s.DataVersion}};
}

const QList<ListReportField>& ListReportFields() {
    static const QList<ListReportField> fields = {
        {QStringLiteral("建材名"), QStringLiteral("建材名（一般名）")},
        {QStringLiteral("商品名"), QStringLiteral("商品名")},
        {QStringLiteral("型番・品番"), QStringLiteral("型番・品番")},
        {QStringLiteral("生産時のメーカー名"), QStringLiteral("生産時のメーカー名")},
        {QStringLiteral("石綿含有製造期間"), QStringLiteral("製造期間")},
        {QStringLiteral("含有率"), QStringLiteral("含有率(%)")},
        {QStringLiteral("石綿種類"), QStringLiteral("石綿の種類")},
        {QStringLiteral("不燃材料認定番号"), QStringLiteral("不燃材料等認定番号")}};
    return fields;
}

Status WriteListReport(AppState& s, const KeyedRecordset* list, const Progress& progress) {
    ReportDataEnvironment& env = *s.DataEnvironment1;
    ReportRecordset& rs = *env.rsCommand2;
    // The conditions are written first; if that fails, the table has not yet been cleared.
    if (Status st = WriteListConditions(s, env); !st)
        return st;
    if (Status st = DeleteAllRows(env, kListReportTable, rs); !st)
        return st;
    // A null or closed list counts as zero rows, which leaves the table empty after the delete.
    const qint32 rows = list && list->IsOpen() ? list->RecordCount() : 0;
    // The list's columns by name, as the report table's columns ask for them.
    QList<int> fields;
    // Aliases are resolved only when there are rows to copy. An alias missing from the recordset
    // fails with a message naming it before anything is inserted.
    if (rows > 0)
        for (const ListReportField& f : ListReportFields()) {
            fields.append(list->FieldIndex(f.listColumn));
            if (fields.last() < 0)
                return Failure{QStringLiteral("検索結果に列「") + f.listColumn +
                               QStringLiteral("」がありません。")};
        }
    // c counts rows on the current page and restarts at 1 after each heading; k is the sort number
    // shared by headings and rows.
    int c = 0, k = 0;
    for (qint32 r = 1; r <= rows; ++r) {
        if (!GoOn(progress, r, rows))
            return Stopped();
        ++c;
        // For example, with kListRowsFirstPage 30 and kListRowsPerPage 35, headings come before
        // rows 1, 31 and 66: c resets at 31 and reaches 36 at row 66.
        if (r == 1 || r == kListRowsFirstPage + 1 || c == kListRowsPerPage + 1) {
            QStringList heading = HeadingLine();
            // The heading takes its sort number before the row that follows it, so it sorts above
            // that row.
            heading << SortNoText(++k) << QStringLiteral("01");
            if (Status st = InsertRow(env, rs, kListReportTable, ListReportColumns(), heading); !st)
                return st;
            c = 1;
        }
        QStringList row;
        for (int field : fields) {
            // Rows are counted from 1 here for the paging test and read from the recordset at r -
            // 1.
            const QString text = list->ValueText(r - 1, field);
            // A blank or whitespace-only cell becomes kBlankCell; any other text is kept
            // untrimmed.
            row.append(TrimBlanks(text).isEmpty() ? kBlankCell : text);
        }
        row << SortNoText(++k) << QStringLiteral("01");
        if (Status st = InsertRow(env, rs, kListReportTable, ListReportColumns(), row); !st)
            return st;
    }
    return {};
}

} // namespace solario
