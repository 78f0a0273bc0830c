/*
 * Runs the search by material name. It collects a year range, a general name, maker, product and
 * model text, and a certification kind and number. Construction builds three sections, sets the
 * tab chain and connects the buttons. Form_Load must then fill the two lists, each led by a blank
 * entry, and load the year fields. A search first commits the year field being edited, then builds
 * and checks the condition, keeping the accepted values in AppState. It runs the list query and
 * opens either the result list or the no-hit notice as a child; closing either releases the list
 * recordset.
 */
#include "search_name/form_search_n.h"

#include "data/input_rules.h"
#include "data/search_conditions.h"
#include "result_list/form_list.h"
#include "search_name/form_error_3.h"
#include "shell/help_topics.h"
#include "shell/message_boxes.h"
#include "shell/screen_kit.h"
#include "shell/year_fields.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace solario {

// These fill the general-name list after its blank entry. The chosen entry's exact text, including
// whichever middle-dot character it is written with, is passed to ConditionText.
const QStringList& KenzaiNameList() {
    static const QStringList names = {
        QStringLiteral("吹付け石綿"),
        QStringLiteral("石綿含有吹付けロックウール"),
        QStringLiteral("湿式石綿含有吹付け材"),
        QStringLiteral("石綿含有吹付けバーミキュライト"),
        QStringLiteral("石綿含有吹付けパーライト"),
        QStringLiteral("石綿含有けいそう土保温材"),
        QStringLiteral("石綿含有けい酸カルシウム保温材"),
        QStringLiteral("石綿含有バーミキュライト保温材"),
        QStringLiteral("石綿含有パーライト保温材"),
        QStringLiteral("石綿保温材"),
        QStringLiteral("石綿含有けい酸カルシウム板第2種"),
        QStringLiteral("石綿含有耐火被覆板"),
        QStringLiteral("屋根用折版石綿断熱材"),
        QStringLiteral("煙突用石綿断熱材"),
        QStringLiteral("石綿含有スレートボード\u30FBフレキシブル板"),
        QStringLiteral("石綿含有スレートボード\uFF65平板"),
        QStringLiteral("石綿含有スレートボード\uFF65軟質板"),
        QStringLiteral("石綿含有スレートボード\uFF65軟質フレキシブル板"),
        QStringLiteral("石綿含有スレートボード\uFF65その他"),
        QStringLiteral("石綿含有スラグせっこう板"),
        QStringLiteral("石綿含有パルプセメント板"),
        QStringLiteral("石綿含有押出成形セメント板"),
        QStringLiteral("石綿含有けい酸カルシウム板第1種"),
        QStringLiteral("石綿含有ロックウール吸音天井板"),
        QStringLiteral("石綿含有せっこうボード"),
        QStringLiteral("石綿含有パーライト板"),
        QStringLiteral("石綿含有その他ボード"),
        QStringLiteral("石綿含有その他パネル"),
        QStringLiteral("石綿含有壁紙"),
        QStringLiteral("石綿含有ビニル床タイル"),
        QStringLiteral("石綿含有ビニル床シート"),
        QStringLiteral("石綿含有ソフト巾木"),
        QStringLiteral("石綿含有住宅屋根用化粧スレート"),
        QStringLiteral("石綿含有ルーフィング"),
        QStringLiteral("石綿含有窯業系サイディング"),
        QStringLiteral("石綿含有建材複合金属系サイディング"),
        QStringLiteral("石綿含有スレート波板\u30FB大波"),
        QStringLiteral("石綿含有スレート波板\u30FB小波"),
        QStringLiteral("石綿含有スレート波板\u30FBその他"),
        QStringLiteral("石綿セメント管"),
        QStringLiteral("石綿セメント円筒")};
    return names;
}

// These fill the certification-kind list after its blank entry; the chosen text becomes the kind
// part of the condition and of the kept CondNintei.
const QStringList& NinteiKindList() {
    static const QStringList kinds = {QStringLiteral("不燃"),
                                      QStringLiteral("不燃（個）"),
                                      QStringLiteral("不燃（屋根用）"),
                                      QStringLiteral("不燃・屋根用（個）"),
                                      QStringLiteral("準不燃"),
                                      QStringLiteral("準不燃（個）"),
                                      QStringLiteral("難燃"),
                                      QStringLiteral("難燃（個）"),
                                      QStringLiteral("準難燃"),
                                      QStringLiteral("準難燃（個）"),
                                      QStringLiteral("壁装材料"),
                                      QStringLiteral("化粧（不燃）"),
                                      QStringLiteral("化粧（準不燃）"),
                                      QStringLiteral("化粧（不燃）（個）"),
                                      QStringLiteral("基材同等"),
                                      QStringLiteral("NM"),
                                      QStringLiteral("NE"),
                                      QStringLiteral("QM"),
                                      QStringLiteral("QE"),
                                      QStringLiteral("RM"),
                                      QStringLiteral("RE"),
                                      QStringLiteral("DR"),
                                      QStringLiteral("DW"),
                                      QStringLiteral("UR"),
                                      QStringLiteral("UW")};
    return kinds;
}

namespace {

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& title) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}

// The maximum length stops input at typing time: 30 for maker and product, 24 for the model and 7
// for the certification number.
QLineEdit* MakeText(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

Form_Search_N::Form_Search_N(AppState& state, Platform& platform)
    : Screen(state, platform, QStringLiteral("【ソラリオ】【建材名称等からの検索 】")) {
    setObjectName(QStringLiteral("Form_Search_N"));
    auto* page = new QVBoxLayout(this);
    Image1 = MakeBanner(this);
    Image1->setFixedHeight(Twips(*this, 720));
    CommandHelp = MakeHelpButton(this);
    CommandHelp->setFixedSize(Twips(*this, 495), Twips(*this, 495));
    FitIcon(CommandHelp);
    CommandExit = MakeButton(QStringLiteral("CommandExit"), QStringLiteral("戻る"));
    CommandExit->setMinimumSize(Twips(*this, 1335), Twips(*this, 495));
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(CommandHelp);
    top->addWidget(CommandExit);
    page->addLayout(top);
    page->addWidget(Image1);
    page->addLayout(BuildYearSection());
    page->addLayout(BuildNameSection());
    page->addWidget(BuildCertificationSection());
    CommandSearch =
        MakeButton(QStringLiteral("CommandSearch"), QStringLiteral("建材リスト（商品名）表示"));
    CommandSearch->setMinimumSize(Twips(*this, 4200), Twips(*this, 600));
    page->addLayout(CentredRow(CommandSearch));
    KeepLaidOutWidth(11055);

    // The tab chain follows the page from top to bottom and then the buttons, so focus ends on the
    // close button.
    const QWidget* order[] = {TextStartYear, TextEndYear,  Combo_KanzaiName, Text_Maker,
                              Text_Shohin,   Text_Kataban, Combo_Nintei,     Text_NinteiNo,
                              CommandSearch, CommandHelp,  CommandExit};
    // Each widget is chained to the next; stopping at i + 1 < size keeps the last pair inside the
    // array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));

    connect(CommandSearch, &QPushButton::clicked, this, &Form_Search_N::CommandSearch_Click);
    connect(CommandHelp, &QPushButton::clicked, this, &Form_Search_N::CommandHelp_Click);
    connect(CommandExit, &QPushButton::clicked, this, &Form_Search_N::CommandExit_Click);
    InstallKeyHandler({ComboEndYear, ComboStartYear, CommandExit, CommandHelp, Text_Maker,
                       Text_Shohin, Text_Kataban, Text_NinteiNo, Combo_Nintei});
    // The first field of the tab chain takes the opening focus.
    TextStartYear->setFocus();
}

// The years: how to give them, beside the two year fields.
QHBoxLayout* Form_Search_N::BuildYearSection() {
    auto* hints = new QGridLayout;
    hints->addWidget(MakeLabel(this, QStringLiteral("Label5"), QStringLiteral("◆")), 0, 0,
                     Qt::AlignTop);
    hints->addWidget(
        MakeLabel(this, QStringLiteral("Label3"),
                  QStringLiteral("建物の竣工年又は改修年と思われる期間を\r\n入力して下さい。\r\n"
                                 "1985年の場合：「1985～1985」\r\n"
                                 "1984年の前後3年くらいの場合：「1983～1985」")),
        0, 1);
    // The empty row 1 spaces the first hint from the two examples below it.
    hints->setRowMinimumHeight(1, Twips(*this, 300));
    hints->addWidget(MakeLabel(this, QStringLiteral("Label7"),
                               QStringLiteral("1985年より以前の場合：「入力しない～1985」")),
                     2, 1);
    hints->addWidget(MakeLabel(this, QStringLiteral("Label11"),
                               QStringLiteral("1985年より以降の場合：「1985～入力しない」")),
                     3, 1);
    hints->setColumnStretch(1, 1);
    Frame9 =
        MakeFrame(this, QStringLiteral("Frame9"), QStringLiteral("建物の竣工年・改修年（西暦）："));
    auto* f9 = new QHBoxLayout(Frame9);
    f9->setContentsMargins(Twips(*this, 360), Twips(*this, 120), Twips(*this, 240),
                           Twips(*this, 120));
    // The four year widgets are owned by YearRange; the screen keeps pointers to them for the tab
    // chain, the key handler and the year slots.
    Years = new YearRange(s_, p_, Frame9);
    TextStartYear = Years->TextStartYear;
    TextEndYear = Years->TextEndYear;
    ComboStartYear = Years->ComboStartYear;
    ComboEndYear = Years->ComboEndYear;
    f9->addWidget(Years);
    Frame9->setMinimumWidth(Twips(*this, 4890));
    auto* row = new QHBoxLayout;
    row->addLayout(hints, 1);
    row->addWidget(Frame9, 0, Qt::AlignTop);
    return row;
}

// The names: the general name from its list, maker, product and model number typed.
QVBoxLayout* Form_Search_N::BuildNameSection() {
    auto* section = new QVBoxLayout;
    Frame1 = MakeFrame(this, QStringLiteral("Frame1"), QStringLiteral("建材名（一般名）"));
    Combo_KanzaiName = new QComboBox(Frame1);
    Combo_KanzaiName->setObjectName(QStringLiteral("Combo_KanzaiName"));
    Combo_KanzaiName->setMinimumWidth(Twips(*this, 6600));
    auto* f1 = new QHBoxLayout(Frame1);
    f1->addWidget(Combo_KanzaiName);
    f1->addStretch();
    section->addWidget(Frame1);
    Frame4 = MakeFrame(this, QStringLiteral("Frame4"),
                       QStringLiteral("メーカー名\u3000※語句の一部で検索できます。"));
    Text_Maker = MakeText(Frame4, QStringLiteral("Text_Maker"), 30);
    Frame2 = MakeFrame(this, QStringLiteral("Frame2"),
                       QStringLiteral("商品名\u3000\u3000\u3000※語句の一部で検索できます。"));
    Text_Shohin = MakeText(Frame2, QStringLiteral("Text_Shohin"), 30);
    Frame3 = MakeFrame(this, QStringLiteral("Frame3"),
                       QStringLiteral("型番・品番\u3000※語句の一部で検索できます。"));
    Text_Kataban = MakeText(Frame3, QStringLiteral("Text_Kataban"), 24);
    // Each frame gets its own layout holding its one edit, so the edit fills the frame's width.
    for (auto [frame, edit] : {std::pair{Frame4, Text_Maker}, std::pair{Frame2, Text_Shohin},
                               std::pair{Frame3, Text_Kataban}})
        (new QHBoxLayout(frame))->addWidget(edit);
    // Two frames a row, each half the width; the model number under the maker.
    auto* names = new QGridLayout;
    names->addWidget(Frame4, 0, 0);
    names->addWidget(Frame2, 0, 1);
    names->addWidget(Frame3, 1, 0);
    names->setColumnStretch(0, 1);
    names->setColumnStretch(1, 1);
    section->addLayout(names);
    return section;
}

// The certification: its kind from a list, its number typed.
QGroupBox* Form_Search_N::BuildCertificationSection() {
    Frame5 = MakeFrame(
        this, QStringLiteral("Frame5"),
        QStringLiteral("不燃材料等認定番号\u3000※認定の種類を選択し、番号を入力して下さい。"));
    Combo_Nintei = new QComboBox(Frame5);
    Combo_Nintei->setObjectName(QStringLiteral("Combo_Nintei"));
    Combo_Nintei->setMinimumWidth(Twips(*this, 3000));
    Text_NinteiNo = MakeText(Frame5, QStringLiteral("Text_NinteiNo"), 7);
    // A fixed width fits the 7-digit number field.
    Text_NinteiNo->setFixedWidth(Twips(*this, 1500));
    auto* f5 = new QHBoxLayout(Frame5);
    f5->addWidget(MakeLabel(Frame5, QStringLiteral("Label1"), QStringLiteral("認定の種類")));
    f5->addWidget(Combo_Nintei);
    f5->addSpacing(Twips(*this, 480));
    f5->addWidget(MakeLabel(Frame5, QStringLiteral("Label4"), QStringLiteral("番\u3000号")));
    f5->addWidget(MakeLabel(Frame5, QStringLiteral("Label8"), QStringLiteral("第")));
    f5->addWidget(Text_NinteiNo);
    f5->addWidget(MakeLabel(Frame5, QStringLiteral("Label6"), QStringLiteral("号")));
    f5->addStretch();
    return Frame5;
}

bool Form_Search_N::Form_Load() {
    Combo_KanzaiName->clear();
    // The blank entry at index 0 is where a fresh load starts, meaning no name chosen.
    Combo_KanzaiName->addItem(QString());
    Combo_KanzaiName->addItems(KenzaiNameList());
    Combo_KanzaiName->setCurrentIndex(0);
    Combo_Nintei->clear();
    Combo_Nintei->addItem(QString());
    Combo_Nintei->addItems(NinteiKindList());
    Combo_Nintei->setCurrentIndex(0);
    // The screen's load result is whatever Years->Load reports.
    return Years->Load();
}

void Form_Search_N::Form_Activate() {
    UnloadOrShowInTaskbar();
}

void Form_Search_N::DispatchFunctionKey(int keyCode) {
    // F1 opens help, F2 searches, and Escape goes back.
    RunKeyHandler<Form_Search_N>(*this, keyCode,
                                 {{kKeyF1, &Form_Search_N::CommandHelp_Click},
                                  {kKeyF2, &Form_Search_N::CommandSearch_Click},
                                  {kKeyEscape, &Form_Search_N::CommandExit_Click}});
}


// Picking a year in either list copies it into its text field; the checks happen when the text
// field is left or the search is run.
void Form_Search_N::ComboStartYear_Click() {
    TextStartYear->setText(ComboStartYear->currentText());
}

void Form_Search_N::ComboEndYear_Click() {
    TextEndYear->setText(ComboEndYear->currentText());
}

void Form_Search_N::TextStartYear_LostFocus() {
    Years->LeaveStart();
}

void Form_Search_N::TextEndYear_LostFocus() {
    Years->LeaveEnd();
}

Form_Search_N::Condition Form_Search_N::BuildNameCondition() {
    Condition c;
    const QString start = Years->Start();
    const QString end = Years->End();
    // A refused range puts focus on the field YearCheck names and returns the condition without
    // setting ok or where, so nothing is kept or searched.
    if (const YearCheck years = CheckYearRange(start, end, false); !years.ok()) {
        Refuse(Years->Field(years.field), years.message);
        return c;
    }
    NameSearch search;
    search.startYear = start;
    search.endYear = end;
    search.generalName = ConditionText(s_, Combo_KanzaiName->currentText());
    // The three text fields are read in order, and the first one ReadConditionText refuses stops
    // the search.
    if (!ReadConditionText(Text_Maker, search.maker) ||
        !ReadConditionText(Text_Shohin, search.product) ||
        !ReadConditionText(Text_Kataban, search.model))
        return c;
    search.certificationKind = ConditionText(s_, Combo_Nintei->currentText());
    // The number may have at most 7 digits; if refused, the search stops with focus on that field.
    if (!CheckDigitsMax(p_, Text_NinteiNo->text(), 7, s_.Messages[10])) {
        Text_NinteiNo->setFocus();
        return c;
    }
    // The number used in the WHERE is trimmed and converted to half-width digits.
    search.certificationNumber = ToHalfWidthDigits(TrimBlanks(Text_NinteiNo->text()));
    const QString &name = search.generalName, &maker = search.maker, &product = search.product,
                  &model = search.model, &kind = search.certificationKind,
                  &number = search.certificationNumber;
    // Conditions are kept only once every check has passed, so a refused search leaves the
    // previous kept conditions in place.
    KeepConditions(name, maker, product, model, kind, number);
    c.where = BuildNameWhere(search);
    c.ok = true;
    return c;
}

void Form_Search_N::KeepConditions(const QString& name, const QString& maker,
                                   const QString& product, const QString& model,
                                   const QString& kind, const QString& number) {
    // The kept years are the fields' display text, which may differ from the Start/End values
    // checked above.
    s_.CondStartYear = Years->StartText();
    s_.CondEndYear = Years->EndText();
    // The usage fields are cleared because this route does not ask for them.
    s_.CondSekobui.clear();
    s_.CondShiyoho.clear();
    s_.CondKenzaiName = name;
    s_.CondMaker = maker;
    s_.CondShohin = product;
    s_.CondKataban = model;
    // For example, kind 不燃 with no number keeps "不燃-指定なし", and no kind with a number typed as
    // "１２３" keeps "指定なし-１２３". The number part is the trimmed typed text, not the half-width
    // digits. With both empty, nothing is kept.
    if (!kind.isEmpty() || !number.isEmpty())
        s_.CondNintei =
            (kind.isEmpty() ? QStringLiteral("指定なし") : kind) + u'-' +
            (number.isEmpty() ? QStringLiteral("指定なし") : TrimBlanks(Text_NinteiNo->text()));
    else
        s_.CondNintei.clear();
}

void Form_Search_N::CommandSearch_Click() {
    // A year still being edited is committed and checked first; if it is refused, no condition is
    // built.
    if (!Years->CommitInFocus())
        return;
    const Condition c = BuildNameCondition();
    if (!c.ok)
        return;
    // RunListQuery shows its own failure box.
    const Result<qint32> found = RunListQuery(s_, p_, c.where);
    if (!found)
        return; // the screen stays as it is, with the input, and can search again
    // With rows, the result list opens on the name route; with none, the notice opens. Each close
    // callback clears the route and releases the list recordset.
    if (found.value() > 0)
        OpenChild(MakeResultList(s_, p_, SearchRoute::ByName), [this] { ReleaseResultList(s_); });
    else
        ShowNoHitNotice();
}

void Form_Search_N::ShowNoHitNotice() {
    auto notice = std::make_unique<Form_Error_3>(s_, p_);
    // Form_Load runs before the notice opens, so its labels already hold the kept conditions when
    // it is shown.
    notice->Form_Load();
    OpenChild(std::move(notice), [this] { ReleaseResultList(s_); });
}

void Form_Search_N::CommandHelp_Click() {
    ShowHelpTopic(HelpTopic(HelpScreen::SearchName));
}

void Form_Search_N::CommandExit_Click() {
    GoBack();
}

bool Form_Search_N::Form_QueryUnload(int unloadMode) {
    // Whether the screen may close is left to CloseHelpIfUserCloses, given the unload mode.
    return CloseHelpIfUserCloses(unloadMode);
}

} // namespace solario
