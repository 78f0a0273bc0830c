/*
 * Writes a result list to an .xlsx file through libxlsxwriter and then moves it into place.
 * WriteListWorkbook checks that the list fits a sheet and builds the workbook in a temporary
 * folder in constant-memory mode. One row-writing lambda writes the bold heading and then each
 * record as text, escaping every value through CellText; the same lambda fills the conditions
 * sheet. The Workbook guard closes the workbook, and the finished file is copied through
 * AtomicFile. Each libxlsxwriter failure becomes a message through WorkbookFailure.
 */
#include "data/list_workbook.h"

#include "platform/atomic_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <xlsxwriter.h>

namespace solario {
namespace {

// libxlsxwriter's failure in the user's words; a file it could not make names the cause.
QString WorkbookFailure(lxw_error error, int systemError) {
    // The file and zip errors are grouped because each means the working file could not be
    // written. systemError, the errno captured around the call, adds its cause when it is nonzero.
    // Anything else falls back to libxlsxwriter's own error text.
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("作業用のファイルを書けませんでした。") +
               (systemError != 0 ? FileErrorCause(systemError) : QString());
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("メモリが足りません。");
    default:
        return QStringLiteral("Excel ファイルを作れませんでした（%1）。")
            .arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// The workbook closes (and frees itself) once, whichever way the work ends.
struct Workbook {
    lxw_workbook* book = nullptr;
    bool closed = false;
    lxw_error Close() {
        // closed is set before workbook_close runs, so a failed Close is not followed by a second
        // close in the destructor.
        closed = true;
        return workbook_close(book);
    }
    // Covers every early return of WriteListWorkbook once the workbook exists. A null book is
    // skipped.
    ~Workbook() {
        if (book && !closed)
            workbook_close(book);
    }
};

// A text as a cell must hold it to be read back as it is: OOXML writes a character XML
// cannot carry (a lone carriage return, other control characters) as _xHHHH_, so a text
// that itself looks like such an escape gets its underscore escaped.
QByteArray CellText(const QString& text) {
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    // The underscore of a text such as _x0041_ is escaped first, giving _x005F_x0041_. Doing it
    // after the loop would also escape the escapes the loop itself writes.
    QString escaped = text;
    escaped.replace(escapeLike, QStringLiteral("_x005F_"));
    QString cell;
    cell.reserve(escaped.size());
    for (const QChar c : escaped) {
        // Tab and newline pass through. Any other character below 0x20 becomes its four-digit
        // upper-case hex escape, so U+001B becomes _x001B_.
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            cell += QStringLiteral("_x") +
                    QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper() + u'_';
        else
            cell += c;
    }
    return cell.toUtf8();
}

lxw_format* CellFormat(lxw_workbook* book, bool bold) {
    // Converted once, and the same bytes serve both formats.
    static const QByteArray font = kWorkbookFont.toUtf8();
    lxw_format* format = workbook_add_format(book);
    format_set_font_name(format, font.constData());
    format_set_num_format_index(format, 49); // "@", text: typed values stay as they are
    format_set_text_wrap(format);
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (bold)
        format_set_bold(format);
    return format;
}

} // namespace

Status WriteListWorkbook(const KeyedRecordset& list, const ExportColumns& columns,
                         const WorkbookDescription& description, const QString& path) {
    const qint64 rows = list.RecordCount();
    // The heading takes one of the sheet's rows. With kSheetRowLimit at 1048576, 1048575 records
    // fit, while 1048576 are refused and the message names 1048575.
    if (rows + 1 > kSheetRowLimit)
        return Failure{QStringLiteral("Excel のシートに入る %1 行を超えています（%2 行）。"
                                      "CSV保存をお使いください。")
                           .arg(kSheetRowLimit - 1)
                           .arg(rows)};
    if (columns.fields.isEmpty())
        return Failure{QStringLiteral("保存する列がありません。")};
    // Declared, with workFolder, before the Workbook so both are destroyed after it: the folder
    // holding the workbook's own temporary files outlives the close in the Workbook destructor.
    QTemporaryDir work;
    if (!work.isValid())
        return Failure{QStringLiteral("作業用のフォルダを作れませんでした。") + work.errorString()};
    const QByteArray workFolder = QFile::encodeName(work.path());
    const QString made = work.filePath(QStringLiteral("list.xlsx"));
    const QByteArray madeName = QFile::encodeName(made);

    // Rows go to the file as they are written, so a million never sit in memory at once.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(workFolder.constData());
    options.use_zip64 = LXW_TRUE;
    Workbook w;
    // Cleared so that errno after the call belongs to workbook_new_opt. A null book is reported as
    // a file error with that cause.
    errno = 0;
    w.book = workbook_new_opt(madeName.constData(), &options);
    if (!w.book)
        return Failure{WorkbookFailure(LXW_ERROR_CREATING_TMPFILE, errno)};
    lxw_format* heading = CellFormat(w.book, true);
    lxw_format* cell = CellFormat(w.book, false);
    const QByteArray listName = kListSheetName.toUtf8();
    const QByteArray conditionsName = kConditionsSheetName.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(w.book, listName.constData());
    lxw_worksheet* about = workbook_add_worksheet(w.book, conditionsName.constData());
    if (!sheet || !about)
        return Failure{WorkbookFailure(LXW_ERROR_MEMORY_MALLOC_FAILED, 0)};

    // columns.fields is non-empty here, so the subtraction cannot wrap. Each column gets its width
    // from the description, 12 where it has none, and the text cell format.
    const auto lastColumn = lxw_col_t(columns.fields.size() - 1);
    for (lxw_col_t c = 0; c <= lastColumn; ++c)
        worksheet_set_column(sheet, c, c, description.columnWidths.value(c, 12.0), cell);
    worksheet_freeze_panes(sheet, 1, 0);
    // The filter spans the heading and the records. An empty list still gets the range of rows 0
    // to 1.
    worksheet_autofilter(sheet, 0, 0, lxw_row_t(std::max<qint64>(rows, 1)), lastColumn);

    QString refused;
    auto writeRow = [&](lxw_worksheet* into, lxw_row_t row, const QStringList& values,
                        lxw_format* format) {
        for (lxw_col_t c = 0; c < lxw_col_t(values.size()); ++c) {
            const QString& text = values[c];
            // The row in the message is the record's place in the list counting from 1, with the
            // heading as 0. The name comes from columns.headings at the same index.
            if (text.size() > kCellTextLimit) {
                refused =
                    QStringLiteral("%1 行目の「%2」は Excel のセルに入る %3 文字を超えています。")
                        .arg(row)
                        .arg(columns.headings.value(c))
                        .arg(kCellTextLimit);
                return false;
            }
            if (text.isEmpty())
                continue; // an empty value is an empty cell, as in the grid
            const lxw_error e =
                worksheet_write_string(into, row, c, CellText(text).constData(), format);
            if (e != LXW_NO_ERROR) {
                refused = WorkbookFailure(e, 0);
                return false;
            }
        }
        return true;
    };
    if (!writeRow(sheet, 0, columns.headings, heading))
        return Failure{refused};
    // In constant-memory mode libxlsxwriter takes rows in ascending order. The heading is row 0
    // and each record takes the next row, so the first record is row 1.
    lxw_row_t row = 0;
    const Status read = list.ForEachRow(columns.fields, [&](const QStringList& values) {
        return writeRow(sheet, ++row, values, cell);
    });
    // A refusal recorded by writeRow is reported ahead of the read's own status, so the message
    // names the cell that did not fit.
    if (!refused.isEmpty())
        return Failure{refused};
    if (!read)
        return Failure{read.error()};

    // Names go in the first column, 24 wide, and values in the second, 60 wide.
    worksheet_set_column(about, 0, 0, 24, cell);
    worksheet_set_column(about, 1, 1, 60, cell);
    lxw_row_t line = 0;
    for (const auto& [name, value] : description.conditions)
        if (!writeRow(about, line++, {name, value}, cell))
            return Failure{refused};

    errno = 0;
    // errno is cleared again so a close failure carries the cause of that close.
    if (const lxw_error e = w.Close(); e != LXW_NO_ERROR)
        return Failure{WorkbookFailure(e, errno)};

    // Into its place as the CSV goes: whole, or not at all.
    QFile source(made);
    if (!source.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("作業用のファイルを読めませんでした。") +
                       source.errorString()};
    AtomicFile file(path);
    if (Status s = file.Begin(); !s)
        return s;
    // The finished file is copied in 1 MiB blocks. An empty block with an error set stops the copy
    // before Commit.
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return Failure{QStringLiteral("作業用のファイルを読めませんでした。") +
                           source.errorString()};
        file.write(block);
    }
    return file.Commit();
}

} // namespace solario
