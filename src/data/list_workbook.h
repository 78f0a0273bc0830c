#pragma once

#include "data/list_export.h"

#include <QList>
#include <QPair>
#include <QString>

namespace solario {

// What an Excel workbook of a result list holds besides the rows: each column's width
// (in the characters a spreadsheet measures widths in) and the lines of its second
// sheet, "検索条件": what was searched for, the data edition, when it was saved and, for
// the sample, that its products are made up.
struct WorkbookDescription {
    QList<double> columnWidths;
    QList<QPair<QString, QString>> conditions;
};

// The name of the sheets and the font every cell is set in: Japanese spreadsheets show it
// as it is, others fall back to a Japanese face of their own.
inline const QString kListSheetName = QStringLiteral("検索結果一覧");
inline const QString kConditionsSheetName = QStringLiteral("検索条件");
inline const QString kWorkbookFont = QStringLiteral("Meiryo UI");

// The most rows a sheet holds, the heading line among them.
inline constexpr qint64 kSheetRowLimit = 1048576;
// The longest text a cell holds.
inline constexpr qsizetype kCellTextLimit = 32767;

// Writes the list as an Excel workbook (.xlsx): the heading line in bold, frozen and
// filtered, then every row in the list's order, every value as text (an ID "000123" or a
// model number stays as it is, nothing becomes a number, a date or a formula); the second
// sheet the description's lines. A list larger than a sheet, or a value longer than a
// cell holds, is refused whole (never cut). Like the CSV the workbook is written beside
// its place and renamed into it only when complete.
Status WriteListWorkbook(const KeyedRecordset& list, const ExportColumns& columns,
                         const WorkbookDescription& description, const QString& path);

} // namespace solario
