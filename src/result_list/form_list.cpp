/*
 * Shows the result of a search as a grid over the shared recordset, where a tick in the first
 * column picks one product for the detail screen. The user can choose a column and sort by it,
 * print, save as CSV or Excel, and copy rows. RunListQuery opens s.MainRecordset, MakeResultList
 * builds the screen and Form_Load binds it. Each Bind lays out the catalogue's widths through
 * SetupListGrid, records them as the opening widths, and SpreadColumns then shares any spare room
 * among the text columns. SortColumn (0 for none) is the column chosen for the next sort, and
 * sortedColumn_ and sortedOrder_ drive the heading's sort mark. Widths the user drags are kept in
 * userWidths_ and saved by heading when the screen goes; ReleaseResultList closes the recordset.
 */
#include "result_list/form_list.h"

#include "data/field_catalogue.h"
#include "data/list_export.h"
#include "data/list_workbook.h"
#include "data/query_builders.h"
#include "data/report_writing.h"
#include "detail/form_detail.h"
#include "reports/report_layout.h"
#include "result_list/list_header.h"
#include "result_list/list_model.h"
#include "result_list/list_report.h"
#include "shell/help_topics.h"
#include "shell/message_boxes.h"
#include "shell/print_report.h"
#include "shell/screen_kit.h"
#include "shell/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace solario {

namespace {

// The width the columns share: the grid less its frame and the room of a vertical scroll bar.
int ColumnsRoom(const QTableView& grid) {
    // Room for the vertical scroll bar is always subtracted, shown or not, so that columns fitted
    // to this width never need a horizontal bar when rows later overflow.
    return grid.width() - 2 * grid.frameWidth() -
           grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
}

// A period is never cut ("1972～1988"), and the columns fill the grid's width without a
// horizontal scroll bar: what they need beyond the catalogue's widths is taken from the
// general name's column, the widest.
void FitColumns(QTableView& grid, int nameColumn, int periodColumn) {
    // Both columns must have been found in the catalogue; without either there is nothing to fit.
    if (nameColumn < 0 || periodColumn < 0)
        return;
    // The ten digits and the wave dash of a two-year period at the grid's font, plus 10 pixels of
    // cell padding.
    const int period = grid.fontMetrics().horizontalAdvance(QStringLiteral("0000～0000")) + 10;
    grid.setColumnWidth(periodColumn, std::max(grid.columnWidth(periodColumn), period));
    // Only columns that are shown take space, so hidden catalogue columns do not shrink the name
    // column.
    int total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            total += grid.columnWidth(c);
    const int room = ColumnsRoom(grid);
    // Example: room 800, total 860 takes 60 pixels from the name column; a total within the room
    // leaves every width as it is.
    if (total > room)
        grid.setColumnWidth(nameColumn, grid.columnWidth(nameColumn) - (total - room));
}

} // namespace

void SetupListGrid(const AppState& s, QTableView& grid, ListModel& model) {
    // Catalogue entry i is grid column i + 1, as column 0 is the tick column, which no catalogue
    // entry describes.
    QHeaderView& header = *grid.horizontalHeader();
    // The tick column holds its picture at any resolution.
    grid.setColumnWidth(0, std::max(Twips(grid, 200), grid.iconSize().width() + 8));
    // Stay -1 when the catalogue has no such column, which makes FitColumns do nothing.
    int nameColumn = -1, periodColumn = -1;
    grid.setColumnHidden(0, false);
    int c = 0;
    for (const ListColumn& column : ListColumns(s)) {
        // Catalogue entries beyond the model's columns are ignored, so a shorter model never gets
        // widths for columns it lacks.
        if (++c >= model.columnCount())
            break;
        // The catalogue's widths; a heading too long for its column wraps.
        grid.setColumnHidden(c, column.width == 0);
        if (column.width > 0)
            grid.setColumnWidth(c, Twips(grid, column.width));
        // The column sorted in reverse when descending is taken for the period column.
        if (column.reversedDescending)
            periodColumn = c;
        else if (column.fields.constFirst() == u"建材名（一般名）")
            nameColumn = c;
        if (column.centred)
            model.SetAlignment(c, Qt::AlignCenter);
    }
    FitColumns(grid, nameColumn, periodColumn);
    // Data columns can be dragged, while the tick column keeps its width.
    header.setSectionResizeMode(QHeaderView::Interactive);
    header.setSectionResizeMode(0, QHeaderView::Fixed);
    // Only a WrappingHeader can grow tall enough for wrapped headings; another header keeps its
    // height.
    if (auto* wrapping = qobject_cast<WrappingHeader*>(&header))
        wrapping->FitHeightToHeadings();
}

QString BuildSortOrder(const AppState& s, int gridColumn, const QString& direction) {
    const QList<ListColumn> columns = ListColumns(s);
    // Grid column 0 (the tick) or a column past the catalogue gives an empty order.
    return gridColumn >= 1 && gridColumn <= columns.size()
               ? ListSortOrder(columns[gridColumn - 1], direction)
               : QString();
}

Result<qint32> RunListQuery(AppState& s, Platform& platform, const QString& where) {
    // Without a connection the user is warned here and the caller gets the same message as the
    // failure.
    if (!s.MainConnection) {
        ShowWarning(platform, kNotConnected);
        return Failure{kNotConnected};
    }
    // The recordset is made once and reused by later searches.
    if (!s.MainRecordset)
        s.MainRecordset = std::make_unique<KeyedRecordset>();
    platform.SetBusy(true);
    const Result<qint32> found = OpenMaterialList(s, *s.MainConnection, *s.MainRecordset, where);
    platform.SetBusy(false);
    // A failed query is shown to the user here, and the failure is still returned for the caller
    // to act on.
    if (!found)
        ShowFailure(platform, QStringLiteral("検索できませんでした。"), found.error());
    return found;
}

std::unique_ptr<Form_List> MakeResultList(AppState& s, Platform& platform, SearchRoute route) {
    // ListIds reads the IDs from the list's rows, in the list's order.
    s.SearchRouteTitle = route;
    auto list = std::make_unique<Form_List>(s, platform);
    list->Form_Load();
    return list;
}

void ReleaseResultList(AppState& s) {
    s.SearchRouteTitle = SearchRoute::None;
    // The recordset is closed before it is destroyed, and the next RunListQuery makes a fresh one.
    if (s.MainRecordset)
        s.MainRecordset->Close();
    s.MainRecordset.reset();
}

Form_List::Form_List(AppState& state, Platform& platform)
    : Screen(state, platform, QStringLiteral("【ソラリオ】")) {
    setObjectName(QStringLiteral("Form_List"));
    Image1 = MakeBanner(this);
    CommandHelp = MakeHelpButton(this);
    CommandSort = MakeButton(QStringLiteral("CommandSort"), QStringLiteral("並び替え"));
    CommandGoMenu = MakeButton(QStringLiteral("CommandGoMenu"), QStringLiteral("メニューに戻る"));
    CommandExit = MakeButton(QStringLiteral("CommandExit"), QStringLiteral("戻る"));
    Command_ReportOut =
        MakeButton(QStringLiteral("Command_ReportOut"), QStringLiteral("検索結果の印刷"));
    CommandDetail =
        MakeButton(QStringLiteral("CommandDetail"), QStringLiteral("更に詳細な情報の表示"));
    CommandCsv = MakeButton(QStringLiteral("CommandCsv"), QStringLiteral("CSV保存（F5）"));
    CommandExcel = MakeButton(QStringLiteral("CommandExcel"), QStringLiteral("Excel保存（F6）"));
    BuildGrid();
    PlaceControls();

    QWidget* order[] = {CommandHelp,       CommandSort,   CommandGoMenu,           CommandExit,
                        Command_ReportOut, CommandDetail, MSHFlexGridSearchResult, CommandCsv,
                        CommandExcel};
    // Chains each widget to the next, from the help button to the Excel button.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    CommandHelp->setFocus(); // first in tab order

    connect(CommandDetail, &QPushButton::clicked, this, &Form_List::CommandDetail_Click);
    connect(CommandSort, &QPushButton::clicked, this, &Form_List::CommandSort_Click);
    connect(Command_ReportOut, &QPushButton::clicked, this, &Form_List::Command_ReportOut_Click);
    connect(CommandGoMenu, &QPushButton::clicked, this, &Form_List::CommandGoMenu_Click);
    connect(CommandExit, &QPushButton::clicked, this, &Form_List::CommandExit_Click);
    connect(CommandHelp, &QPushButton::clicked, this, &Form_List::CommandHelp_Click);
    connect(CommandCsv, &QPushButton::clicked, this, &Form_List::CommandCsv_Click);
    connect(CommandExcel, &QPushButton::clicked, this, &Form_List::CommandExcel_Click);
    connect(MSHFlexGridSearchResult->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Form_List::ClickHeading);
    // The viewport gets the mouse clicks on cells and the grid itself gets the key presses;
    // eventFilter tells them apart by the watched object.
    MSHFlexGridSearchResult->viewport()->installEventFilter(this);
    MSHFlexGridSearchResult->installEventFilter(this);
    InstallKeyHandler({Command_ReportOut, CommandDetail, CommandExit, CommandHelp, CommandSort,
                       MSHFlexGridSearchResult, CommandCsv, CommandExcel});
}

QHBoxLayout* Form_List::BuildHeadings() {
    const QFont bold = ScaledFont(font(), 1.15, true);
    Label3 =
        MakeLabel(this, QStringLiteral("Label3"),
                  QStringLiteral("入力条件に該当する石綿（アスベスト）含有建材リスト（商品名）"));
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("該当件数："));
    LabelCount = MakeLabel(this, QStringLiteral("LabelCount"), QString());
    for (QLabel* label : {Label3, Label1, LabelCount})
        label->setFont(bold);
    // A fixed minimum keeps the headings from shifting as the count's digits change.
    LabelCount->setMinimumWidth(Twips(*this, 1560));
    auto* row = new QHBoxLayout;
    // The title takes the spare width, which pushes the count to the right.
    row->addWidget(Label3, 1);
    row->addWidget(Label1);
    row->addWidget(LabelCount);
    return row;
}

// How the list is read and sorted.
QGroupBox* Form_List::BuildExplanation() {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    f1->setVerticalSpacing(0);
    // The empty first column indents the two explanation lines under the heading that spans both
    // columns.
    f1->setColumnMinimumWidth(0, Twips(*this, 240));
    f1->addWidget(
        MakeLabel(Frame1, QStringLiteral("Label2"),
                  QStringLiteral("当画面では、指定された条件で検索した結果を表形式で表示します。\r\n"
                                 "操作性は、市販の表計算ソフトと同様ですので表示されている項目の幅"
                                 "も自由に調整ができます。")),
        0, 0, 1, 2);
    // An empty row of 150 twips separates the introduction from the sorting heading.
    f1->setRowMinimumHeight(1, Twips(*this, 150));
    f1->addWidget(
        MakeLabel(Frame1, QStringLiteral("Label6"), QStringLiteral("■指定項目での並び替え機能")), 2,
        0, 1, 2);
    f1->addWidget(MakeLabel(Frame1, QStringLiteral("Label4"),
                            QStringLiteral("並び替えを行いたい列のタイトルをクリックし、『並び替え』"
                                           "ボタンをクリックすると、その項目の並び替えを行います。")),
                  3, 1);
    f1->addWidget(MakeLabel(Frame1, QStringLiteral("Label5"),
                            QStringLiteral("ボタンをクリックする毎に、昇順での並び替え、降順での並び"
                                           "替えを繰り返します。")),
                  4, 1);
    f1->setColumnStretch(1, 1);
    return Frame1;
}

void Form_List::BuildGrid() {
    Model = new ListModel(this);
    MSHFlexGridSearchResult = new QTableView(this);
    QTableView& grid = *MSHFlexGridSearchResult;
    grid.setObjectName(QStringLiteral("MSHFlexGridSearchResult"));
    grid.setAccessibleName(QStringLiteral("石綿（アスベスト）含有建材リスト"));
    grid.setHorizontalHeader(new WrappingHeader(&grid));
    grid.setIconSize(QSize(16, 16));
    grid.setModel(Model);
    grid.verticalHeader()->hide();
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setTabKeyNavigation(false); // Tab leaves the grid for the buttons; arrows move in it
    grid.setWordWrap(false);
    grid.setTextElideMode(Qt::ElideRight);
    // Rows are at least 22 pixels, tall enough for the 16-pixel tick picture.
    grid.verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height() + 6, 22));
    grid.horizontalHeader()->setSortIndicatorShown(true);
    // Column -1 shows no sort mark until a column is chosen.
    grid.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A width the user drags, or fits by a double click on the border, is the user's.
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                // Widths set by the program itself (sizingColumns_) and the fixed tick column are
                // not taken as the user's.
                if (sizingColumns_ || column < 1)
                    return;
                // Kept by grid column so that SpreadColumns leaves this column at the user's width
                // across later binds and resizes.
                userWidths_[column] = width;
                // Kept for the next list when this one goes: a drag resizes at every move.
                widthsToKeep_[Model->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                  .toString()] = width;
            });
}

void Form_List::SpreadColumns() {
    QTableView& grid = *MSHFlexGridSearchResult;
    const int columns = Model->columnCount();
    // Opening widths are recorded by Bind; before that, or after the model's columns change, there
    // is nothing to spread from.
    if (openingWidths_.size() != columns)
        return;
    const int room = ColumnsRoom(grid);
    int used = 0;
    qint64 spreadOver = 0;
    // Only left-aligned text columns grow: not the tick column, not centred or right-aligned ones,
    // and not those the user sized.
    auto spreads = [&](int c) {
        return c > 0 && !userWidths_.contains(c) &&
               (Model->Alignment(c) & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    };
    for (int c = 0; c < columns; ++c) {
        if (grid.isColumnHidden(c))
            continue;
        // A user's width counts in place of the opening width.
        used += userWidths_.value(c, openingWidths_[c]);
        if (spreads(c))
            spreadOver += openingWidths_[c];
    }
    // Room for growing only: when the columns already need more than the room, nothing is taken
    // from them.
    const qint64 extra = std::max(0, room - used);
    sizingColumns_ = true;
    for (int c = 0; c < columns; ++c) {
        if (grid.isColumnHidden(c))
            continue;
        int width = userWidths_.value(c, openingWidths_[c]);
        if (spreads(c) && spreadOver > 0)
            width += int(extra * openingWidths_[c] / spreadOver);
        // Unchanged columns are not set again, which saves relayouts of the header on every
        // resize.
        if (grid.columnWidth(c) != width)
            grid.setColumnWidth(c, width);
    }
    sizingColumns_ = false;
}

void Form_List::ShowSortMark() {
    // A column chosen afresh shows the direction its first sort takes.
    const int column = SortColumn >= 1 ? SortColumn : sortedColumn_;
    MSHFlexGridSearchResult->horizontalHeader()->setSortIndicator(
        column >= 1 ? column : -1, column == sortedColumn_ ? sortedOrder_ : Qt::AscendingOrder);
}

void Form_List::ScrollToTick() {
    const qint32 ticked = Model->TickedRow();
    // TickedRow counts from 1, and 0 means no row is ticked.
    if (ticked == 0)
        return;
    QTableView& grid = *MSHFlexGridSearchResult;
    // Keeps the column the user is in and moves only to the ticked row; without a current cell,
    // column 1 is used.
    const int column = grid.currentIndex().isValid() ? grid.currentIndex().column() : 1;
    const QModelIndex at = Model->index(ticked - 1, column);
    grid.setCurrentIndex(at);
    grid.scrollTo(at, QAbstractItemView::PositionAtCenter);
}

void Form_List::PlaceControls() {
    // The banner spans the window; below it everything keeps a margin. The grid takes
    // what the window gains.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    Image1->setFixedHeight(Twips(*this, 600));
    page->addWidget(Image1);
    auto* body = new QVBoxLayout;
    const int margin = Twips(*this, 240);
    body->setContentsMargins(margin, Twips(*this, 120), margin, margin);
    body->setSpacing(Twips(*this, 120));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(*this, 120));
    CommandHelp->setFixedSize(Twips(*this, 495), Twips(*this, 495));
    // Widths in twips; all buttons are 495 twips high, the help button square.
    const std::pair<QPushButton*, int> widths[] = {{CommandSort, 1455},       {CommandGoMenu, 1935},
                                                   {CommandExit, 1335},       {Command_ReportOut, 1935},
                                                   {CommandDetail, 2865},     {CommandCsv, 1935},
                                                   {CommandExcel, 1935}};
    for (const auto& [button, twips] : widths)
        button->setFixedSize(Twips(*this, twips), Twips(*this, 495));
    buttons->addWidget(CommandHelp);
    buttons->addWidget(CommandSort);
    buttons->addWidget(CommandGoMenu);
    buttons->addWidget(CommandExit);
    // The buttons keep their places when the window grows: the print and detail buttons
    // stand apart from the others, at the grid's right edge at the opening size.
    buttons->addSpacing(Twips(*this, 1140 - 2 * 120));
    buttons->addWidget(Command_ReportOut);
    buttons->addWidget(CommandDetail);
    buttons->addStretch();
    body->addLayout(buttons);
    body->addLayout(BuildHeadings());
    body->addWidget(BuildExplanation());
    body->addWidget(MSHFlexGridSearchResult, 1);
    // Below the grid, at its right edge, in a row of its own: CSV, then Excel.
    auto* saves = new QHBoxLayout;
    saves->addStretch();
    saves->addWidget(CommandCsv);
    saves->addWidget(CommandExcel);
    body->addLayout(saves);
    page->addLayout(body);
    FitIcon(CommandHelp);
    setMinimumSize(Twips(*this, 12120), Twips(*this, 9255));
    // The window opens at its minimum size, which is the size the twips widths above were laid out
    // for.
    resize(minimumSize());
    // The grid has its size before the list fits its columns to it.
    layout()->activate();
    AllowEnlarging();
}

void Form_List::resizeEvent(QResizeEvent* event) {
    // The layout has given the grid its new size: the text columns share what it gained.
    SpreadColumns();
    // Spreading happens first, so the base class handles the event with the columns already at
    // their new widths.
    Screen::resizeEvent(event);
}

Form_List::~Form_List() {
    // Written once as the screen goes, not at each step of a drag; headings are the keys, so the
    // widths apply to any later list with the same columns.
    for (auto [heading, width] : widthsToKeep_.asKeyValueRange())
        RememberColumnWidth(QStringLiteral("list"), heading, width);
}

qint32 Form_List::TickedRow() const {
    return Model->TickedRow();
}

void Form_List::Bind() {
    // Rebinding and SetupListGrid resize columns, which must not be recorded as the user's widths.
    sizingColumns_ = true;
    // A closed or missing recordset binds an empty grid.
    Model->Bind(s_.MainRecordset && s_.MainRecordset->IsOpen() ? s_.MainRecordset.get() : nullptr,
                s_.FieldCount - 1);
    SetupListGrid(s_, *MSHFlexGridSearchResult, *Model);
    openingWidths_.clear();
    // The widths after the catalogue's widths have been fitted become the base that SpreadColumns
    // grows from.
    for (int c = 0; c < Model->columnCount(); ++c)
        openingWidths_.append(MSHFlexGridSearchResult->columnWidth(c));
    sizingColumns_ = false;
    SpreadColumns();
    ShowSortMark();
    // The count shown is the model's rows, which is 0 for an empty or unbound grid.
    LabelCount->setText(QString::number(Model->rowCount()));
}

void Form_List::Form_Load() {
    p_.SetBusy(true);
    // No column is chosen, and a direction index of 1 makes the first sort toggle to 0, ascending.
    SortColumn = 0;
    SortDirIndex = 1;
    Bind();
    // The widths this user gave the columns before.
    for (int c = 1; c < Model->columnCount(); ++c)
        if (const int width = RememberedColumnWidth(
                QStringLiteral("list"), Model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()))
            userWidths_[c] = width;
    // Spread again, now leaving the remembered columns at the user's widths.
    SpreadColumns();
    p_.SetBusy(false);
}

void Form_List::Form_Activate() {
    UnloadOrShowInTaskbar();
}

void Form_List::DispatchFunctionKey(int keyCode) {
    // The same keys as the buttons' captions: F5 saves CSV and F6 saves Excel, and Escape goes
    // back.
    RunKeyHandler<Form_List>(*this, keyCode,
                             {{kKeyF1, &Form_List::CommandHelp_Click},
                              {kKeyF2, &Form_List::CommandSort_Click},
                              {kKeyF3, &Form_List::Command_ReportOut_Click},
                              {kKeyF4, &Form_List::CommandDetail_Click},
                              {kKeyF5, &Form_List::CommandCsv_Click},
                              {kKeyF6, &Form_List::CommandExcel_Click},
                              {kKeyEscape, &Form_List::CommandExit_Click}});
}

bool Form_List::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks or unticks the row of the current cell, as a click on its tick cell.
    if (watched == MSHFlexGridSearchResult && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = MSHFlexGridSearchResult->currentIndex();
        // Handled keys return true so that the grid does not also act on them, for example by
        // moving or selecting with Space.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            current.isValid()) {
            // Model rows count from 1 in the tick, hence the + 1.
            ClickTickCell(current.row() + 1);
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            CopyRows();
            return true;
        }
        // Ctrl+Space chooses the current cell's column for sorting, as a click on its
        // heading does (spreadsheets select a column so).
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier &&
            current.isValid()) {
            ClickHeading(current.column());
            return true;
        }
    }
    if (watched == MSHFlexGridSearchResult->viewport() &&
        event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = MSHFlexGridSearchResult->indexAt(
            static_cast<QMouseEvent*>(event)->position().toPoint());
        // A release outside any cell, such as below the last row, takes back the choice of a
        // column.
        if (!index.isValid())
            SortColumn = 0;
        else if (index.column() == 0)
            ClickTickCell(index.row() + 1);
        else
            ClickDataCell(index.row() + 1, index.column());
        ShowSortMark();
    }
    // Mouse releases are only observed, never consumed, so the grid still moves its current cell.
    return Screen::eventFilter(watched, event);
}

void Form_List::ClickTickCell(qint32 gridRow) {
    // Ticking takes back any chosen column, so sorting needs a heading click afterwards.
    SortColumn = 0;
    ShowSortMark();
    // Clicking the ticked row again unticks it, and the list then has no ticked row.
    if (Model->TickedRow() == gridRow) {
        Model->SetTickedRow(0);
        return;
    }
    Model->SetTickedRow(gridRow);
    // The ticked row's texts are kept so that CommandSort_Click can find the same product after
    // the list is reordered.
    for (size_t k = 0; k < TickedRowCells.size(); ++k)
        TickedRowCells[k] = Model->CellText(gridRow, int(k) + 1);
    // The next sort starts ascending again.
    SortDirIndex = 1;
}

void Form_List::ClickDataCell(qint32, int gridColumn) {
    SortColumn = 0;
    // In a one-row list the row is also the last row, so the grid takes a click on any
    // of its cells for a click on the column's heading.
    if (Model->rowCount() == 1) {
        // The clicked cell's column is taken as the chosen sort column, with the next sort
        // ascending.
        SortColumn = gridColumn;
        SortDirIndex = 1;
    }
    ShowSortMark();
}

void Form_List::ClickHeading(int gridColumn) {
    // A click on the tick column's heading (0) or an invalid column chooses nothing.
    SortColumn = gridColumn >= 1 ? gridColumn : 0;
    SortDirIndex = 1;
    ShowSortMark();
}

void Form_List::CommandDetail_Click() {
    if (Model->TickedRow() == 0) {
        ShowWarning(
            p_, QStringLiteral(
                    "詳細情報を表示するデータの行を選択（先頭カラムをチェック）してください。"));
        return;
    }
    // IDs are read by list position; an index past ListIds gives an empty ID.
    const QString id = s_.ListIds.value(Model->TickedRow() - 1);
    const Result<QStringList> record = ReadMaterialRecord(s_, *s_.MainConnection, id);
    // An empty record and a failed read are both refused, but only a failure carries an error to
    // show.
    if (!record || record.value().isEmpty()) {
        if (record)
            ShowWarning(p_, QStringLiteral("詳細情報を読み込めませんでした。"));
        else
            ShowFailure(p_, QStringLiteral("詳細情報を読み込めませんでした。"), record.error());
        return;
    }
    // The values are placed in the shared state before the detail screen is made and loaded.
    s_.DetailValues = record.value();
    auto detail = std::make_unique<Form_Detail>(s_, p_);
    detail->Form_Load();
    OpenChild(std::move(detail), [this] {
        // When the detail screen closes, the list comes back with no column chosen.
        SortColumn = 0;
        ShowSortMark();
    });
}

void Form_List::CommandSort_Click() {
    if (SortColumn == 0) {
        ShowWarning(p_, QStringLiteral(
                            "並べ替えする項目を、列選択（列ヘッダーのクリック）してください。。"));
        return;
    }
    p_.SetBusy(true);
    // Toggles the direction: 1 becomes 0 (ascending, the first sort of a column) and 0 becomes 1
    // (descending). SortWords is indexed the same way.
    SortDirIndex = SortDirIndex == 0 ? 1 : 0;
    const qint32 ticked = Model->TickedRow();
    KeyedRecordset& list = *s_.MainRecordset;
    // The ticked row's key is taken before the requery, while the recordset still has the old
    // order.
    const qint64 tickedKey = ticked != 0 ? list.Key(ticked - 1) : 0;
    // The grid is unbound so that it does not read the recordset while it is requeried, and the
    // repaint happens without accepting clicks.
    Model->Bind(nullptr, s_.FieldCount - 1);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString order = BuildSortOrder(s_, SortColumn, s_.SortWords[size_t(SortDirIndex)]);
    // A failed sort leaves the list in the order it had.
    const Result<qint32> n = RequerySorted(*s_.MainConnection, list, s_.ListBaseSql, order);
    // Rebound in either outcome so the grid shows the recordset again.
    Bind();
    if (!n) {
        // On failure the old order remains, so the tick returns to the same row number.
        Model->SetTickedRow(ticked);
        p_.SetBusy(false);
        ShowFailure(p_, QStringLiteral("並び替えできませんでした。"), n.error());
        return;
    }
    // The ticked product is found again by the texts of its first ten columns: the first
    // row that reads so carries the tick.
    if (ticked != 0) {
        const QStringList cells(TickedRowCells.begin(), TickedRowCells.end());
        const Result<qint32> row = FindListRow(*s_.MainConnection, list, cells, tickedKey);
        // A row that cannot be found, or a failed search, leaves the list without a tick.
        if (row && row.value() >= 0)
            Model->SetTickedRow(row.value() + 1);
    }
    // Only a successful sort updates the column and direction the sort mark shows.
    sortedColumn_ = SortColumn;
    sortedOrder_ = SortDirIndex == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    ShowSortMark();
    ScrollToTick();
    p_.SetBusy(false);
}

void Form_List::Command_ReportOut_Click() {
    // The grid's current order is the printed order.
    PrintReport(s_, p_, this, DataReport_ListKenzai2(),
                [this](const Progress& progress) {
                    return WriteListReport(s_, s_.MainRecordset.get(), progress);
                });
}

namespace {

// What leaves the program: the columns the grid shows, under their headings, in its
// order, then the product's ID.
ExportColumns ShownColumns(const QTableView& grid, const ListModel& model,
                           const KeyedRecordset& list) {
    // Grid column c shows record field c - 1, so visible columns 1, 2 and 4 give fields 0, 1 and
    // 3.
    ExportColumns columns;
    for (int c = 1; c < model.columnCount(); ++c)
        if (!grid.isColumnHidden(c)) {
            columns.fields.append(c - 1);
            columns.headings.append(
                model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    const int id = list.FieldIndex(QStringLiteral("ID"));
    // The ID is added once at the end, unless it is already among the visible columns.
    if (id >= 0 && !columns.fields.contains(id)) {
        columns.fields.append(id);
        columns.headings.append(QStringLiteral("ID"));
    }
    return columns;
}

} // namespace

void Form_List::CommandCsv_Click() {
    // Without an open list there is nothing to save, and the button does nothing.
    if (!s_.MainRecordset || !s_.MainRecordset->IsOpen())
        return;
    const QString path =
        p_.ChooseSaveFile(this, QStringLiteral("CSV保存"), QStringLiteral("csv"),
                          SuggestedFileName(QStringLiteral("検索結果一覧"), PrintSubject(s_, false),
                                            QStringLiteral("csv")),
                          QStringLiteral("CSV (*.csv)"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    p_.SetBusy(true);
    const Status written = WriteListCsv(
        *s_.MainRecordset, ShownColumns(*MSHFlexGridSearchResult, *Model, *s_.MainRecordset), path);
    p_.SetBusy(false);
    if (!written)
        ShowFailure(p_, QStringLiteral("CSVファイルを保存できませんでした。"), written.error());
}

void Form_List::CommandExcel_Click() {
    if (!s_.MainRecordset || !s_.MainRecordset->IsOpen())
        return;
    const QString path =
        p_.ChooseSaveFile(this, QStringLiteral("Excel保存"), QStringLiteral("xlsx"),
                          SuggestedFileName(QStringLiteral("検索結果一覧"), PrintSubject(s_, false),
                                            QStringLiteral("xlsx")),
                          QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    const ExportColumns columns =
        ShownColumns(*MSHFlexGridSearchResult, *Model, *s_.MainRecordset);
    WorkbookDescription description;
    // The grid's widths in a spreadsheet's characters (seven pixels each at 96 dpi).
    const double pixelsPerCharacter = 7.0 * logicalDpiX() / 96.0;
    for (int field : columns.fields) {
        // Back from a record field to its grid column.
        const int gridColumn = field + 1;
        description.columnWidths.append(
            gridColumn < Model->columnCount()
                ? std::max(4.0, MSHFlexGridSearchResult->columnWidth(gridColumn) /
                                    pixelsPerCharacter)
                : 12.0);
    }
    // The sample-data note comes first in the sheet's list of conditions when sample data is in
    // use.
    if (s_.SampleData)
        description.conditions.append({kSamplePageNote, QString()});
    description.conditions.append({QStringLiteral("検索方法"), RouteTitle(s_.SearchRouteTitle)});
    for (const ListCondition& c : ListConditions(s_))
        description.conditions.append({c.label, c.value});
    description.conditions.append(
        {QStringLiteral("該当件数"), QString::number(s_.MainRecordset->RecordCount()) +
                                         QStringLiteral(" 件")});
    description.conditions.append(
        {QStringLiteral("保存日時"),
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 HH:mm"))});
    p_.SetBusy(true);
    const Status written = WriteListWorkbook(*s_.MainRecordset, columns, description, path);
    p_.SetBusy(false);
    if (!written)
        ShowFailure(p_, QStringLiteral("Excelファイルを保存できませんでした。"), written.error());
}

void Form_List::CopyRows() {
    if (!s_.MainRecordset || !s_.MainRecordset->IsOpen())
        return;
    QList<qint32> rows;
    // Each selected cell's row is taken once, and the rows are sorted into the grid's order.
    for (const QModelIndex& index : MSHFlexGridSearchResult->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    // With no selection, the ticked row is copied instead.
    if (rows.isEmpty() && Model->TickedRow() != 0)
        rows.append(Model->TickedRow() - 1);
    if (rows.isEmpty())
        return;
    // Rows are copied as tab-separated text with the same columns and headings as the CSV and
    // Excel files.
    QApplication::clipboard()->setText(
        ListRowsAsTsv(*s_.MainRecordset,
                      ShownColumns(*MSHFlexGridSearchResult, *Model, *s_.MainRecordset), rows));
}

void Form_List::CommandGoMenu_Click() {
    GoBackToMenu();
}

void Form_List::CommandExit_Click() {
    GoBack();
}

void Form_List::CommandHelp_Click() {
    ShowHelpTopic(HelpTopic(HelpScreen::List, s_.SearchRouteTitle));
}

bool Form_List::Form_QueryUnload(int unloadMode) {
    return CloseHelpIfUserCloses(unloadMode);
}

void Form_List::Form_Unload() {
    // The grid is unbound here, while the recordset stays for ReleaseResultList to close.
    s_.SearchRouteTitle = SearchRoute::None;
    Model->Bind(nullptr, 0);
}

} // namespace solario
