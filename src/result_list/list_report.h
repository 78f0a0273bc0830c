#pragma once

#include "data/app_state.h"
#include "platform/progress.h"

#include <QList>

namespace solario {

// One condition of the search as the list's print and its saved workbook give it: the
// report table's column, the name a reader sees, and the value ("指定なし" when the search
// left it empty, a dash when its route does not ask for it).
struct ListCondition {
    QString column;
    QString label;
    QString value;
};
QList<ListCondition> ListConditions(const AppState& s);

// The printed list's product columns: each column of the list report table with the
// result list's column (its SELECT alias) that fills it, in the table's order (the
// table's ソートNo and ID follow them).
struct ListReportField {
    QString column;
    QString listColumn;
};
const QList<ListReportField>& ListReportFields();

// The conditions and every row of the list (none when it is null or closed), in the
// list's order, with a heading line at the top of every printed page. Progress is told
// of every row and may stop the writing (Stopped()).
Status WriteListReport(AppState& s, const KeyedRecordset* list, const Progress& progress = {});

} // namespace solario
