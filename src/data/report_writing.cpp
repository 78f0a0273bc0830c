/*
 * Helpers that every print shares. They turn empty search values into the printed placeholders and
 * format the sort number of a list line. They build the name a save suggests, either from the open
 * record or from the search conditions. They pick a report command's recordset. They also write a
 * list of ReportFields as the conditions row, splitting it into the parallel column and value
 * lists that UpdateReportConditions takes.
 */
#include "data/report_writing.h"

#include "data/field_catalogue.h"

namespace solario {

QString OrNotGiven(const QString& value) {
    return value.isEmpty() ? kNotGiven : value;
}

QString OrBlank(const QString& value) {
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

QString YearsText(const AppState& s) {
    return OrNotGiven(s.CondStartYear) + QStringLiteral(" ～ ") + OrNotGiven(s.CondEndYear);
}

QString SortNoText(int k) {
    // The number is padded with zeros to seven base-10 digits, so k = 42 gives "0000042".
    return QStringLiteral("%1").arg(k, 7, 10, QChar(u'0'));
}

QString PrintSubject(const AppState& s, bool record) {
    QStringList parts;
    auto add = [&parts](const QString& part) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    };
    if (record) {
        add(s.DetailValues.value(FindFieldIndex(s, QStringLiteral("商品名"))));
        add(s.DetailValues.value(FindFieldIndex(s, QStringLiteral("ID"))));
        return parts.join(u'_');
    }
    // Either year alone still gives a range: a start of 1990 with no end adds "1990～", and an end
    // alone adds "～" before it.
    if (!s.CondStartYear.isEmpty() || !s.CondEndYear.isEmpty())
        add(s.CondStartYear + u'～' + s.CondEndYear);
    for (const QString* condition : {&s.CondSekobui, &s.CondShiyoho, &s.CondKenzaiName,
                                     &s.CondMaker, &s.CondShohin, &s.CondKataban, &s.CondNintei})
        add(*condition);
    return parts.isEmpty() ? QStringLiteral("全件") : parts.join(u'_');
}

ReportRecordset& CommandRecordset(ReportDataEnvironment& env, int command) {
    return command == 1 ? *env.rsCommand1 : command == 2 ? *env.rsCommand2 : *env.rsCommand3;
}

Status WriteConditions(ReportDataEnvironment& env, ReportRecordset& recordset,
                       const QList<ReportField>& fields) {
    QStringList columns, values;
    for (const ReportField& f : fields) {
        columns.append(f.column);
        values.append(f.value);
    }
    // The lists end with the empty name the statement operations expect.
    columns.append(QString());
    values.append(QString());
    return UpdateReportConditions(env, recordset, columns, values);
}

} // namespace solario
