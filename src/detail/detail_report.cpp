/*
 * Builds the printed record of the open product. Values are read from DetailValues by their
 * catalogue column. A few are combined: the manufacturing period, the certification, and each flag
 * group's ticked captions. The resulting column and value list is written as the single row of the
 * detail report table, after that table's old rows are deleted.
 */
#include "detail/detail_report.h"

#include "data/field_catalogue.h"
#include "data/input_rules.h"
#include "data/report_writing.h"

namespace solario {
namespace {

QString Value(const AppState& s, const QString& column) {
    return s.DetailValues.value(FindFieldIndex(s, column));
}

// The report captions of the group's ticked columns, each followed by an ideographic
// space.
QString Captions(const AppState& s, FlagGroup group) {
    QString line;
    // A flag counts as ticked when its value text is not empty, whatever that text is.
    for (const FlagColumn& f : FlagColumns(group))
        if (!Value(s, f.column).isEmpty())
            line += f.reportCaption + u'\u3000';
    return line;
}

// "start ～ end", or the start alone; no start is recorded as 0.
QString PeriodText(const AppState& s) {
    QString start = Value(s, QStringLiteral("製造開始"));
    // A start of 0 with end 1975 prints " ～ 1975", and a start of 1960 with no end prints "1960"
    // alone.
    if (start == u"0")
        start.clear();
    const QString end = Value(s, QStringLiteral("製造終了"));
    return end.isEmpty() ? start : start + QStringLiteral(" ～ ") + end;
}

// "kind-number", or the kind alone.
QString CertificationText(const AppState& s) {
    QString cert = Value(s, QStringLiteral("不燃材料認定番号（種類）"));
    const QString number = Value(s, QStringLiteral("不燃材料認定番号（番号）"));
    // Kind "A" with number "123" prints "A-123". With no kind but a number, the text starts with
    // the dash.
    if (!number.isEmpty())
        cert += u'-' + number;
    return cert;
}

} // namespace

QList<ReportField> DetailReportFields(const AppState& s) {
    auto value = [&s](const char16_t* column) { return Value(s, QString::fromUtf16(column)); };
    QList<ReportField> fields = {{QStringLiteral("建材名"), value(u"一般名")},
                                 {QStringLiteral("商品名"), value(u"商品名")},
                                 {QStringLiteral("型番・品番"), value(u"型番・品番")},
                                 {QStringLiteral("メーカー名"), value(u"現在のメーカー名")},
                                 {QStringLiteral("生産時のメーカー名"), value(u"生産時のメーカー名")},
                                 {QStringLiteral("石綿含有製造期間"), PeriodText(s)},
                                 {QStringLiteral("不燃材料認定番号"), CertificationText(s)},
                                 {QStringLiteral("石綿含有率"), value(u"石綿含有率")},
                                 {QStringLiteral("石綿の種類"), value(u"石綿の種類")}};
    // Each flag group prints as one cell under its own report column, and the groups come in the
    // report table's order.
    const std::pair<const char16_t*, FlagGroup> groups[] = {
        {u"建物の種類", FlagGroup::BuildingKind}, {u"外装材", FlagGroup::Exterior},
        {u"内装材", FlagGroup::Interior},         {u"耐火被覆材", FlagGroup::Fireproofing},
        {u"設備", FlagGroup::Equipment},          {u"その他", FlagGroup::OtherPart},
        {u"使われ方", FlagGroup::Usage},          {u"素材", FlagGroup::Material}};
    for (const auto& [column, group] : groups)
        fields.append({QString::fromUtf16(column), Captions(s, group)});
    // The rest print as the record holds them, under the record's own column names.
    for (const char16_t* column :
         {u"形状・外観（綿状）", u"形状・外観（ボード状厚さmm）",
          u"形状・外観（ボード状標準寸法mm）", u"形状・外観（巻物厚さmm）",
          u"形状・外観（巻物標準寸法mm）", u"固有の見分け方", u"会社名マーク", u"商品名内容",
          u"その他ロット番号等", u"不燃材料認定番号有無", u"ＪＩＳ許可番号", u"aマーク",
          u"販売地域", u"相談窓口（メーカー名称）", u"相談窓口（メーカー電話）",
          u"相談窓口（関係団体名称）", u"相談窓口（関係団体電話）"})
        fields.append({QString::fromUtf16(column), value(column)});
    // This runs before the edition is appended, so an empty DataVersion is written as it is and is
    // not turned into the blank cell.
    for (ReportField& f : fields)
        if (TrimBlanks(f.value).isEmpty()) // blanks only: a line break alone is written as it is
            f.value = kBlankCell;
    fields.append({QStringLiteral("DBバージョン"), s.DataVersion});
    return fields;
}

Status WriteDetailReport(AppState& s) {
    QStringList columns, values;
    for (const ReportField& f : DetailReportFields(s)) {
        columns.append(f.column);
        values.append(f.value);
    }
    // The list ends with an empty name.
    columns.append(QString());
    values.append(QString());
    ReportDataEnvironment& env = *s.DataEnvironment1;
    // The old rows are deleted first so that the table holds only this record. A failed delete
    // returns before anything is inserted.
    if (Status st = DeleteAllRows(env, kDetailReportTable, *env.rsCommand2); !st)
        return st;
    // The delete goes through command 2's recordset and the insert through command 3's.
    return InsertRow(env, *env.rsCommand3, kDetailReportTable, columns, values);
}

} // namespace solario
