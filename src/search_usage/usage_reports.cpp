/*
 * Writes the data behind two printouts from the shared state: the list of general names with their
 * hit counts, and the no-hit notice of a usage search. Both write their condition fields through
 * WriteConditions. The name list also clears its table and inserts one row per name, with heading
 * rows at page starts, and gives each row a running sort number. Any failing Status is returned at
 * once.
 */
#include "search_usage/usage_reports.h"

#include "data/report_writing.h"

namespace solario {
namespace {

const QStringList& NameHeadingLine() {
    // The first heading text starts with a run of full-width spaces before the column title.
    static const QStringList heading = {
        QStringLiteral("\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
                       "\u3000\u3000\u3000アスベスト含有建材名（一般名）"),
        QStringLiteral("該当件数")};
    return heading;
}

} // namespace

Status WriteNameSelectReport(AppState& s) {
    ReportDataEnvironment& env = *s.DataEnvironment1;
    ReportRecordset& rs = *env.rsCommand1;
    if (Status st = WriteConditions(env, rs,
                                    {{QStringLiteral("建物の種類"), QStringLiteral("戸建住宅")},
                                     {QStringLiteral("竣工年"), YearsText(s)},
                                     {QStringLiteral("施工部位"), s.CondSekobui},
                                     {QStringLiteral("使われ方"), OrBlank(s.CondShiyoho)},
                                     {QStringLiteral("DBバージョン"), s.DataVersion},
                                     {QStringLiteral("非含有建材名"), s.NonContainingNameList}});
        !st)
        return st;
    if (Status st = DeleteAllRows(env, kGeneralNameReportTable, rs); !st)
        return st;
    int seq = 0, since = 0;
    // Every inserted row, heading or name, takes the next sort number, so headings sort in place
    // between the names.
    auto insert = [&](QStringList row) {
        row << SortNoText(++seq) << QStringLiteral("01");
        return InsertRow(env, rs, kGeneralNameReportTable, GeneralNameReportColumns(), row);
    };
    for (int i = 0; i < s.GeneralNameCount; ++i) {
        ++since;
        // A heading goes before the first name, before the name at index kNameRowsFirstPage, and
        // whenever kNameRowsPerPage names have followed the last heading. since counts the current
        // name, which is why it restarts at 1.
        if (i == 0 || i == kNameRowsFirstPage || since == kNameRowsPerPage + 1) {
            if (Status st = insert(NameHeadingLine()); !st)
                return st;
            since = 1;
        }
        if (Status st =
                insert({s.GeneralNames.value(i), QString::number(s.GeneralNameCounts.value(i))});
            !st)
            return st;
    }
    return {};
}

Status WriteUsageNotice(AppState& s, UsageNoticeKind kind) {
    QList<ReportField> fields = {{QStringLiteral("竣工年"), YearsText(s)},
                                 {QStringLiteral("施工部位"), s.CondSekobui},
                                 {QStringLiteral("使われ方"), OrBlank(s.CondShiyoho)}};
    if (kind == UsageNoticeKind::NoProduct) {
        QString names;
        // The chosen names run until the first empty entry, each followed by "；";
        // BuildNameSelectWhere places that empty entry after the last chosen name.
        for (const QString& name : s.SelectedNames) {
            if (name.isEmpty())
                break;
            names += name + QStringLiteral("；");
        }
        fields.append({QStringLiteral("建材名"), names});
        fields.append({QStringLiteral("現在のメーカー名"), OrBlank(s.CondMaker)});
        fields.append({QStringLiteral("商品名"), OrBlank(s.CondShohin)});
    }
    fields.append({QStringLiteral("メッセージ"), kNoHitSentence});
    fields.append({QStringLiteral("DBバージョン"), s.DataVersion});
    ReportDataEnvironment& env = *s.DataEnvironment1;
    return WriteConditions(env, *env.rsCommand1, fields);
}

} // namespace solario
