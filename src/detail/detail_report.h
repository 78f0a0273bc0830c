#pragma once

#include "data/app_state.h"
#include "data/report_writing.h"

namespace solario {

// What the printed record shows of the open record: each column of the detail report
// table with its value, in the table's order, ending with the data edition. The values
// are as shown (a value of blanks only is one ideographic space, as the print wants it).
QList<ReportField> DetailReportFields(const AppState& s);

// The open record as the printed record shows it, in the detail report table's one row.
Status WriteDetailReport(AppState& s);

} // namespace solario
