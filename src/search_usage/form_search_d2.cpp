/*
 * Builds and runs the screen where the user ticks general material names in a paged check list,
 * can narrow them by maker and product text, and opens the list of matching products. Form_Load
 * copies the names, their ids and hit counts from the shared state s_ into the UCtl_RS_NextPage
 * list, which keeps the ticks across its pages. The search button (or F8) reads those ticks
 * through BuildNameSelectWhere, joins that condition to s_.UsageWhere and runs the count query. A
 * nonzero count opens the result list and zero opens the no-product notice. The chosen names and
 * filter texts stay in s_ for that notice and for the printout.
 */
#include "search_usage/form_search_d2.h"

#include "data/input_rules.h"
#include "data/query_builders.h"
#include "data/search_conditions.h"
#include "reports/report_layout.h"
#include "result_list/form_list.h"
#include "search_usage/form_error_usage.h"
#include "search_usage/uctl_rs_nextpage.h"
#include "search_usage/usage_reports.h"
#include "shell/help_topics.h"
#include "shell/message_boxes.h"
#include "shell/print_report.h"
#include "shell/phrase_text.h"
#include "shell/screen_kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace solario {

Form_Search_D2::Form_Search_D2(AppState& state, Platform& platform)
    : Screen(state, platform, QStringLiteral("【ソラリオ】【使用状態からの検索】")) {
    setObjectName(QStringLiteral("Form_Search_D2"));
    auto* page = new QVBoxLayout(this);
    page->addLayout(BuildButtons());
    QLabel* image1 = MakeBanner(this);
    image1->setFixedHeight(Twips(*this, 600));
    page->addWidget(image1);
    UCtl_RS_NextPage1 = new UCtl_RS_NextPage(this);
    UCtl_RS_NextPage1->setObjectName(QStringLiteral("UCtl_RS_NextPage1"));
    page->addWidget(UCtl_RS_NextPage1, 1); // the check list takes what the window gains
    page->addWidget(BuildFilters());
    page->addLayout(BuildReference());
    CommandSearchDetail = MakeButton(QStringLiteral("CommandSearchDetail"),
                                     QStringLiteral("建材リスト（商品名）表示"));
    CommandSearchDetail->setMinimumSize(Twips(*this, 4200), Twips(*this, 600));
    page->addLayout(CentredRow(CommandSearchDetail));
    KeepLaidOutWidth(11400);
    AllowEnlarging();

    // Tab runs from the two filter boxes to the search button and then along the top row of
    // buttons; each neighbouring pair is linked, so there is one link fewer than entries.
    const QList<QWidget*> order = {TextMaker,   TextShohin,        CommandSearchDetail,
                                   CommandHelp, Command_ReportOut, CommandGoMenu,
                                   CommandExit};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    TextMaker->setFocus(); // first in tab order

    connect(CommandSearchDetail, &QPushButton::clicked, this,
            &Form_Search_D2::CommandSearchDetail_Click);
    connect(CommandHelp, &QPushButton::clicked, this, &Form_Search_D2::CommandHelp_Click);
    connect(Command_ReportOut, &QPushButton::clicked, this,
            &Form_Search_D2::Command_ReportOut_Click);
    connect(CommandGoMenu, &QPushButton::clicked, this, &Form_Search_D2::CommandGoMenu_Click);
    connect(CommandExit, &QPushButton::clicked, this, &Form_Search_D2::CommandExit_Click);
    connect(UCtl_RS_NextPage1, &UCtl_RS_NextPage::Click, this, &Form_Search_D2::OpenNameDocument);
    // A key pressed inside a check-list row arrives with that row's id, so F2–F7 pressed there
    // open that row's document rather than the row the key number names.
    connect(UCtl_RS_NextPage1, &UCtl_RS_NextPage::KeyDown, this,
            [this](int keyCode, int, const QString& id) { DispatchFunctionKey(keyCode, id); });
    InstallKeyHandler({TextMaker, TextShohin, List1, CommandSearchDetail, CommandHelp,
                       Command_ReportOut, CommandExit});
    // The rows live inside the child list widget, so their tick boxes and info buttons are handed
    // to the key handling separately: twelve controls for six rows.
    QList<QWidget*> rows;
    for (int row = 0; row < 6; ++row)
        rows << UCtl_RS_NextPage1->Check1[row] << UCtl_RS_NextPage1->Cmd_Info[row];
    AddKeyedControls(rows);
}

QHBoxLayout* Form_Search_D2::BuildButtons() {
    auto* top = new QHBoxLayout;
    CommandHelp = MakeHelpButton(this);
    CommandHelp->setFixedSize(Twips(*this, 495), Twips(*this, 495));
    FitIcon(CommandHelp);
    Command_ReportOut =
        MakeButton(QStringLiteral("Command_ReportOut"), QStringLiteral("検索結果の印刷"));
    CommandGoMenu = MakeButton(QStringLiteral("CommandGoMenu"), QStringLiteral("メニューに戻る"));
    CommandExit = MakeButton(QStringLiteral("CommandExit"), QStringLiteral("戻る"));
    for (QPushButton* b : {Command_ReportOut, CommandGoMenu, CommandExit})
        b->setMinimumSize(Twips(*this, 1935), Twips(*this, 495));
    top->addWidget(CommandHelp);
    top->addStretch();
    top->addWidget(Command_ReportOut);
    top->addWidget(CommandGoMenu);
    top->addWidget(CommandExit);
    return top;
}

// The maker and product filters.
QGroupBox* Form_Search_D2::BuildFilters() {
    Frame1 = new QGroupBox(QStringLiteral("名称等の情報"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    TextMaker = new QLineEdit(Frame1);
    TextMaker->setObjectName(QStringLiteral("TextMaker"));
    TextMaker->setMaxLength(23);
    TextShohin = new QLineEdit(Frame1);
    TextShohin->setObjectName(QStringLiteral("TextShohin"));
    TextShohin->setMaxLength(23);
    f1->addWidget(MakeLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("②メーカー名：")), 0,
                  0);
    f1->addWidget(TextMaker, 0, 1);
    f1->addWidget(MakeLabel(Frame1, QStringLiteral("Label3"), QStringLiteral("③商品名：")), 0, 2);
    f1->addWidget(TextShohin, 0, 3);
    QLabel* hint = MakePhraseLabel(
        Frame1, QStringLiteral("Label5"),
        QStringLiteral(
            "※メーカー名や商品名を入力すると絞込み検索も可能です。語句の一部でも検索できます。"));
    f1->addWidget(hint, 1, 0, 1, 4);
    return Frame1;
}

// The names of materials made without asbestos, for reference.
QHBoxLayout* Form_Search_D2::BuildReference() {
    auto* reference = new QHBoxLayout;
    auto* refText = new QVBoxLayout;
    refText->addWidget(MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("（参考情報）")));
    QLabel* label2 = MakePhraseLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral("以下の建材には製造段階で石綿（アスベスト）は使用されていません。"));
    refText->addWidget(label2);
    refText->addStretch();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFixedHeight(Twips(*this, 1200));
    List1->setAccessibleName(QStringLiteral("石綿（アスベスト）が使用されていない建材"));
    reference->addLayout(refText, 3);
    reference->addWidget(List1, 2);
    return reference;
}

void Form_Search_D2::Form_Load() {
    // One tick slot per name, but never fewer than 257, all set to zero.
    s_.GeneralNameChecks = QList<int>(std::max<qsizetype>(s_.GeneralNames.size(), 257), 0);
    UCtl_RS_NextPage& list = *UCtl_RS_NextPage1;
    list.SetTarget_Item(QStringLiteral("一般名"));
    list.SetTarget_Item_Name(QStringLiteral("建材名（一般名）"));
    list.SetAnother_Item(QStringLiteral("該当件数"));
    list.SetAnother_Item_Name(QStringLiteral("該当件数"));
    // SetRec_Cnt has to come before the three setters below, because it sizes the arrays they fill
    // and each copies only that many entries.
    list.SetRec_Cnt(s_.GeneralNameCount);
    list.Set_Data(s_.GeneralNames);
    list.Set_ID(s_.GeneralNameIds);
    list.Set_Kensu(s_.GeneralNameCounts);
    // Fills the six rows through Read_Next_Set, the same path the Next button takes.
    list.Set_Name_List(QStringLiteral("next"));
    List1->clear();
    // The reference list ends at the first empty name, and no name after it is shown.
    for (const QString& name : s_.NonContainingNames) {
        if (name.isEmpty())
            break;
        List1->addItem(name);
    }
}

void Form_Search_D2::Form_Activate() {
    UnloadOrShowInTaskbar();
}

// Returns the WHERE fragment for the ticked names plus the maker and product filters, or an empty
// string when the user has to correct something; the caller takes empty as "stop". For example,
// ticks on entries 2 and 5 give " (建材名（一般名） = A OR 建材名（一般名） = B) " with A and B quoted, then " AND
// " and the maker condition when TextMaker has text.
QString Form_Search_D2::BuildNameSelectWhere() {
    // There is one slot more than there are names, so the empty terminator after the last chosen
    // name fits even when every name is ticked; WriteUsageNotice stops reading at that empty
    // entry.
    s_.SelectedNames = QStringList(s_.GeneralNameCount + 1);
    // The ticks come from the list's own record, which covers every page, not only the rows now
    // shown.
    UCtl_RS_NextPage1->Get_Check(s_.GeneralNameChecks);
    s_.CondKenzaiName.clear();
    QStringList names;
    int k = 0;
    for (int i = 0; i < s_.GeneralNameCount; ++i) {
        if (s_.GeneralNameChecks.value(i) != 1)
            continue;
        // A name from the database goes between quotes with any apostrophe doubled.
        names.append(QStringLiteral("建材名（一般名） = ") + QuoteSqlText(s_.GeneralNames[i]));
        s_.SelectedNames[k++] = s_.GeneralNames[i];
    }
    s_.SelectedNames[k] = QString();
    // With nothing ticked there is no search; the focus goes back to the list's first row before
    // the message so the user can tick one there.
    if (names.isEmpty()) {
        UCtl_RS_NextPage1->ChkSetForcus(0);
        ShowMessageNo(s_, p_, 8);
        return QString();
    }
    QString w = QStringLiteral(" (") + names.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    QString maker, shohin;
    // A false from ReadConditionText aborts with an empty result. CondMaker is stored only after
    // its text is read, so a failed maker read changes neither copy, while a failed product read
    // has already updated CondMaker.
    if (!ReadConditionText(TextMaker, maker))
        return QString();
    // An empty filter adds nothing to the condition, but it is still kept as the condition copy
    // and replaces an earlier one.
    if (!maker.isEmpty())
        w += QStringLiteral(" AND ") + MakerCondition(maker);
    s_.CondMaker = maker;
    if (!ReadConditionText(TextShohin, shohin))
        return QString();
    if (!shohin.isEmpty())
        w += QStringLiteral(" AND ") + LikeCondition(QStringLiteral("商品名"), shohin);
    s_.CondShohin = shohin;
    return w;
}

void Form_Search_D2::CommandSearchDetail_Click() {
    s_.NameSelectWhere = BuildNameSelectWhere();
    if (s_.NameSelectWhere.isEmpty())
        return;
    // The name condition is ANDed onto the usage condition kept in s_, so only products that meet
    // both are counted.
    const Result<qint32> found =
        RunListQuery(s_, p_, s_.UsageWhere + QStringLiteral(" AND ") + s_.NameSelectWhere);
    // A failed query ends the click here, because the Result carries no count to act on.
    if (!found)
        return;
    // Both children release the result list when they close, whether it had rows or not.
    if (found.value() != 0)
        OpenChild(MakeResultList(s_, p_, SearchRoute::ByUsage), [this] { ReleaseResultList(s_); });
    else
        OpenChild(MakeUsageNotice(s_, p_, UsageNoticeKind::NoProduct),
                  [this] { ReleaseResultList(s_); });
}

void Form_Search_D2::OpenNameDocument(const QString& id) {
    // A row without a name has no document.
    if (id.isEmpty())
        return;
    // The path is the folder text followed directly by the id and ".pdf", so PdfFolder has to end
    // with its separator.
    OpenDocumentOf(s_.PdfFolder + id + QStringLiteral(".pdf"));
}

// Keys from the screen's own controls carry no row id, so F2–F7 fall back to the row that the key
// number names.
void Form_Search_D2::DispatchFunctionKey(int keyCode) {
    DispatchFunctionKey(keyCode, QString());
}

void Form_Search_D2::DispatchFunctionKey(int keyCode, const QString& id) {
    // F2 to F7: the document of the check list's row (of the row the key was pressed in).
    if (keyCode >= kKeyF2 && keyCode <= kKeyF7) {
        // F2 maps to row 0 and each following code to the next row. GetID returns empty for a row
        // outside 0–5, and OpenNameDocument then ignores it.
        OpenNameDocument(id.isEmpty() ? UCtl_RS_NextPage1->GetID(keyCode - kKeyF2) : id);
        return;
    }
    RunKeyHandler<Form_Search_D2>(*this, keyCode,
                                  {{kKeyF1, &Form_Search_D2::CommandHelp_Click},
                                   {kKeyF8, &Form_Search_D2::CommandSearchDetail_Click},
                                   {kKeyF9, &Form_Search_D2::Command_ReportOut_Click},
                                   {kKeyEscape, &Form_Search_D2::CommandExit_Click}});
}

void Form_Search_D2::CommandHelp_Click() {
    ShowHelpTopic(HelpTopic(HelpScreen::NameSelection));
}

void Form_Search_D2::Command_ReportOut_Click() {
    // PrintReport gets the layout and a writer that fills it from s_ through
    // WriteNameSelectReport; the writer ignores the progress it is given.
    PrintReport(s_, p_, this, DataReport_SelectKenzai(),
                [this](const Progress&) { return WriteNameSelectReport(s_); });
}

void Form_Search_D2::CommandGoMenu_Click() {
    GoBackToMenu();
}

void Form_Search_D2::CommandExit_Click() {
    GoBack();
}

bool Form_Search_D2::Form_QueryUnload(int unloadMode) {
    return CloseHelpIfUserCloses(unloadMode);
}

} // namespace solario
