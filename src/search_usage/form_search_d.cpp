/*
 * Runs the search by usage: the user gives a year range, one construction part and at most one
 * usage, and the screen looks up the matching asbestos-containing general names. The constructor
 * builds the three sections and then wires the controls, and Form_Load fills the year lists. On
 * the search click, the year check, the part-and-usage check and the lookup run in turn, and each
 * stops with a focused message when it fails. A successful lookup stores condition copies in the
 * shared application state, which the name selection screen or the usage notice then reads. The
 * checkbox arrays act as single choices through the click and key handlers.
 */
#include "search_usage/form_search_d.h"

#include "data/field_catalogue.h"
#include "data/input_rules.h"
#include "data/query_builders.h"
#include "data/search_conditions.h"
#include "search_usage/form_error_usage.h"
#include "search_usage/form_search_d2.h"
#include "shell/help_topics.h"
#include "shell/message_boxes.h"
#include "shell/phrase_text.h"
#include "shell/screen_kit.h"
#include "shell/year_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace solario {

// The section builders create every control before ConnectControls runs, because it needs all the
// widget pointers set.
Form_Search_D::Form_Search_D(AppState& state, Platform& platform)
    : Screen(state, platform, QStringLiteral("【ソラリオ】【使用状態からの検索】")) {
    setObjectName(QStringLiteral("Form_Search_D"));
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Sizes are given in twips and converted by Twips for this screen.
    Image1 = MakeBanner(this);
    Image1->setFixedHeight(Twips(*this, 600));
    CommandHelp = MakeHelpButton(this);
    CommandHelp->setFixedSize(Twips(*this, 495), Twips(*this, 495));
    FitIcon(CommandHelp);
    CommandExit = MakeButton(QStringLiteral("CommandExit"), QStringLiteral("戻る"));
    CommandExit->setMinimumSize(Twips(*this, 1335), Twips(*this, 495));
    top->addStretch();
    top->addWidget(CommandHelp);
    top->addWidget(CommandExit);
    page->addLayout(top);
    page->addWidget(Image1);
    // The sections are built in the order ①②③. The part section takes the spare width beside the
    // usage section.
    page->addWidget(BuildBuildingSection());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildPartSection(), 1);
    middle->addWidget(BuildUsageSection());
    page->addLayout(middle);
    Label1 = MakePhraseLabel(
        this, QStringLiteral("Label1"),
        QStringLiteral("居室について：本データベースでは、「居室」とは、寝室・居間などをいい、"
                       "台所、浴室、トイレ及び廊下を除きます。"));
    page->addWidget(Label1);
    CommandSearchDetail = MakeButton(QStringLiteral("CommandSearchDetail"),
                                     QStringLiteral("建材名リスト（一般名）表示"));
    CommandSearchDetail->setMinimumSize(Twips(*this, 4200), Twips(*this, 600));
    page->addLayout(CentredRow(CommandSearchDetail));
    KeepLaidOutWidth(11400);
    ConnectControls();
    // Focus starts on the start year, so typing can begin at once.
    TextStartYear->setFocus();
}

// ① The building: detached house, years.
QGroupBox* Form_Search_D::BuildBuildingSection() {
    Frame6 = new QGroupBox(QStringLiteral("①戸建住宅"), this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    auto* f6 = new QHBoxLayout(Frame6);
    Frame9 = new QGroupBox(QStringLiteral("竣工年・改修年（西暦）："), Frame6);
    Frame9->setObjectName(QStringLiteral("Frame9"));
    auto* f9 = new QHBoxLayout(Frame9);
    // The year range widget owns the fields. The screen keeps aliases to them for the tab order
    // and key handling.
    Years = new YearRange(s_, p_, Frame9);
    TextStartYear = Years->TextStartYear;
    TextEndYear = Years->TextEndYear;
    ComboStartYear = Years->ComboStartYear;
    ComboEndYear = Years->ComboEndYear;
    f9->addWidget(Years);
    f6->addWidget(Frame9);
    auto* hints = new QVBoxLayout;
    auto* hint = new QHBoxLayout;
    hint->addWidget(MakeLabel(Frame6, QStringLiteral("Label5"), QStringLiteral("◆")));
    hint->addWidget(
        MakeLabel(Frame6, QStringLiteral("Label3"),
                  QStringLiteral("建物の竣工年又は改修年と思われる期間を入力して下さい。")));
    hint->addStretch();
    hints->addLayout(hint);
    const std::pair<const char*, const char16_t*> examples[] = {
        {"Label6", u"1985年の場合：「1985～1985」"},
        {"Label7", u"1984年の前後3年くらいの場合：「1983～1985」"},
        {"Label8", u"1985年より以前の場合：「入力しない～1985」"},
        {"Label11", u"1985年より以降の場合：「1985～入力しない」"}};
    // Each example line is indented with an ideographic space (U+3000).
    for (const auto& [name, text] : examples)
        hints->addWidget(MakeLabel(Frame6, QString::fromLatin1(name),
                                   QStringLiteral("\u3000") + QString::fromUtf16(text)));
    f6->addLayout(hints, 1);
    return Frame6;
}

// ② The construction part: exterior, interior in six captionless columns, and others.
QGroupBox* Form_Search_D::BuildPartSection() {
    Frame3 = new QGroupBox(QStringLiteral("②施工部位"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(Frame3);
    // One checkbox is made per entry of UsageParts, so a box's index in Check_Sekobui equals its
    // part index. CommandSearchDetail_Click and KeepConditions rely on this when they index
    // UsageParts.
    for (const UsagePart& part : UsageParts()) {
        auto* box = new QCheckBox(part.caption);
        box->setObjectName(QStringLiteral("Check_Sekobui(%1)").arg(Check_Sekobui.size()));
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed); // never cut a caption
        Check_Sekobui.append(box);
    }
    // Returns the part indices of one group in catalogue order.
    auto inGroup = [](PartGroup group) {
        QList<int> boxes;
        for (int i = 0; i < UsageParts().size(); ++i)
            if (UsageParts()[i].group == group)
                boxes.append(i);
        return boxes;
    };
    auto* partRows = new QHBoxLayout;
    Frame10 = new QGroupBox(QStringLiteral("外装材："), Frame3);
    Frame10->setObjectName(QStringLiteral("Frame10"));
    auto* f10 = new QVBoxLayout(Frame10);
    for (int i : inGroup(PartGroup::Exterior))
        f10->addWidget(Check_Sekobui[i]);
    f10->addStretch();
    Frame8 = new QGroupBox(QStringLiteral("内装材："), Frame3);
    Frame8->setObjectName(QStringLiteral("Frame8"));
    auto* f8 = new QGridLayout(Frame8);
    // The interior parts two by two, ceiling over wall, in captionless sub-frames.
    const char* sub[] = {"Frame7", "Frame11", "Frame13", "Frame14", "Frame16", "Frame2"};
    const QList<int> interior = inGroup(PartGroup::Interior);
    // Interior parts are placed in pairs, one pair per frame, and with an odd count the last frame
    // holds one box. From the sixth frame on, every frame is named Frame2. For example, seven
    // interior parts give four frames in columns 0 to 3, and the fourth, named Frame14, holds the
    // seventh part alone.
    for (qsizetype k = 0; k < interior.size(); k += 2) {
        auto* f = new QFrame(Frame8);
        f->setObjectName(QString::fromLatin1(sub[std::min<qsizetype>(k / 2, std::size(sub) - 1)]));
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(Check_Sekobui[interior[k]]);
        if (k + 1 < interior.size())
            v->addWidget(Check_Sekobui[interior[k + 1]]);
        v->addStretch();
        f8->addWidget(f, 0, int(k / 2));
    }
    Frame5 = new QGroupBox(QStringLiteral("その他："), Frame3);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QGridLayout(Frame5);
    const QList<int> others = inGroup(PartGroup::Other);
    // Other parts fill a two-row grid column by column: k=0 goes to (0,0), k=1 to (1,0) and k=2 to
    // (0,1).
    for (int k = 0; k < others.size(); ++k)
        f5->addWidget(Check_Sekobui[others[k]], k % 2, k / 2);
    partRows->addWidget(Frame10);
    partRows->addWidget(Frame8, 1);
    f3->addLayout(partRows);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(Frame5);
    otherRow->addWidget(
        MakeLabel(Frame3, QStringLiteral("Label4"),
                  QStringLiteral("※検索対象建材の施工部位を必ずひとつ選択して下さい。")),
        1);
    f3->addLayout(otherRow);
    return Frame3;
}

// ③ The usage.
QGroupBox* Form_Search_D::BuildUsageSection() {
    Frame1 = new QGroupBox(QStringLiteral("③使われ方"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(Frame1);
    // Usage boxes follow GeneralNameUsageColumns, so a box's index also picks its column name.
    for (const QString& kind : GeneralNameUsageColumns()) {
        auto* box = new QCheckBox(kind, Frame1);
        box->setObjectName(QStringLiteral("Check_Shiyoho(%1)").arg(Check_Shiyoho.size()));
        Check_Shiyoho.append(box);
        f1->addWidget(box);
    }
    auto* note = new QHBoxLayout;
    note->addWidget(MakeLabel(Frame1, QStringLiteral("Label10"), QStringLiteral("※")), 0,
                    Qt::AlignTop);
    note->addWidget(MakeLabel(
        Frame1, QStringLiteral("Label9"),
        QStringLiteral(
            "外装材、内装材を\n選択された方は\n使われ方のいずれかに\nチェックして下さい。")));
    f1->addLayout(note);
    f1->addStretch();
    return Frame1;
}

void Form_Search_D::ConnectControls() {
    // Tab order: the years, the parts, the usages, then the buttons.
    QList<QWidget*> order = {TextStartYear, TextEndYear};
    for (QCheckBox* b : Check_Sekobui)
        order.append(b);
    for (QCheckBox* b : Check_Shiyoho)
        order.append(b);
    order << CommandSearchDetail << CommandHelp << CommandExit;
    // Each widget is chained to the next, giving one linear tab sequence.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Each box gets the screen as its event filter, for the key rule in eventFilter. It also gets
    // a click handler that knows its array and index; the array pointer targets a member list, so
    // it stays valid as long as the screen does.
    for (QList<QCheckBox*>* array : {&Check_Sekobui, &Check_Shiyoho})
        for (int i = 0; i < array->size(); ++i) {
            QCheckBox* box = (*array)[i];
            box->installEventFilter(this);
            connect(box, &QCheckBox::clicked, this, [this, array, i] { BoxReleased(*array, i); });
        }
    connect(CommandSearchDetail, &QPushButton::clicked, this,
            &Form_Search_D::CommandSearchDetail_Click);
    connect(CommandHelp, &QPushButton::clicked, this, &Form_Search_D::CommandHelp_Click);
    connect(CommandExit, &QPushButton::clicked, this, &Form_Search_D::CommandExit_Click);
    // Every listed control, the checkboxes included, gets the screen's key handler.
    QList<QWidget*> keyed = {TextStartYear,       TextEndYear, ComboStartYear, ComboEndYear,
                             CommandSearchDetail, CommandHelp, CommandExit};
    keyed << QList<QWidget*>(Check_Sekobui.begin(), Check_Sekobui.end())
          << QList<QWidget*>(Check_Shiyoho.begin(), Check_Shiyoho.end());
    for (QWidget* w : keyed)
        InstallKeyHandler({w});
}

bool Form_Search_D::Form_Load() {
    return Years->Load();
}

void Form_Search_D::Form_Activate() {
    UnloadOrShowInTaskbar();
}

void Form_Search_D::DispatchFunctionKey(int keyCode) {
    RunKeyHandler<Form_Search_D>(*this, keyCode,
                                 {{kKeyF1, &Form_Search_D::CommandHelp_Click},
                                  {kKeyF2, &Form_Search_D::CommandSearchDetail_Click},
                                  {kKeyEscape, &Form_Search_D::CommandExit_Click}});
}

void Form_Search_D::BoxReleased(QList<QCheckBox*>& boxes, int index) {
    // Each array is a single choice that can also be empty.
    if (!boxes[index]->isChecked())
        return;
    // Clearing every box and re-ticking the clicked one leaves exactly one ticked box. A click
    // that unticks a box returns early above, so the array may end up empty.
    for (QCheckBox* b : boxes)
        b->setChecked(false);
    boxes[index]->setChecked(true);
}

// This runs before a character key toggles the box. When the box is unticked, all the others are
// cleared so that the coming tick is the only one. When it is ticked, the key will untick it and
// nothing else changes.
void Form_Search_D::BoxKeyPressed(QList<QCheckBox*>& boxes, int index) {
    if (boxes[index]->isChecked())
        return;
    for (QCheckBox* b : boxes)
        b->setChecked(false);
}

bool Form_Search_D::eventFilter(QObject* watched, QEvent* event) {
    // Only character keys are handled here, and the event is passed on to Screen's filter either
    // way.
    if (event->type() == QEvent::KeyPress && IsCharacterKey(*static_cast<QKeyEvent*>(event))) {
        for (QList<QCheckBox*>* array : {&Check_Sekobui, &Check_Shiyoho}) {
            // indexOf yields -1 for widgets not in this array, including non-checkbox widgets for
            // which qobject_cast gives null.
            const qsizetype i = array->indexOf(qobject_cast<QCheckBox*>(watched));
            if (i >= 0)
                BoxKeyPressed(*array, int(i)); // before the key toggles the box
        }
    }
    return Screen::eventFilter(watched, event);
}

// Leaving a year field hands the check of that field to the year range.
void Form_Search_D::TextStartYear_LostFocus() {
    Years->LeaveStart();
}

void Form_Search_D::TextEndYear_LostFocus() {
    Years->LeaveEnd();
}

void Form_Search_D::CommandSearchDetail_Click() {
    // A year still being typed in the focused field is committed first, and the search stops if
    // that fails.
    if (!Years->CommitInFocus())
        return;
    const QString start = Years->Start();
    const QString end = Years->End();
    // The year check names the field at fault, and Refuse shows its message there.
    if (const YearCheck years = CheckYearRange(start, end, true); !years.ok()) {
        Refuse(Years->Field(years.field), years.message);
        return;
    }
    int part = -1, usage = -1;
    if (!CheckPartAndUsage(part, usage))
        return;
    // The WHERE text is built from the year fields' texts alone. The part and usage go to the
    // lookup as column names.
    const QString where = BuildUsageWhere(Years->StartText(), Years->EndText());
    const QString partColumn = UsageParts()[part].column;
    // With no usage ticked (usage -1), an empty column name is passed.
    const QString usageColumn = usage >= 0 ? GeneralNameUsageColumns()[usage] : QString();
    // The busy state wraps only the lookup and is cleared before any failure message.
    p_.SetBusy(true);
    const Result<int> found =
        LookupGeneralNames(s_, *s_.MainConnection, where, partColumn, usageColumn);
    p_.SetBusy(false);
    if (!found) {
        ShowFailure(p_, QStringLiteral("検索できませんでした。"), found.error());
        return;
    }
    // Conditions must be kept before either screen opens, because both read them from the shared
    // state. KeepConditions also sets InsulationFlag, so the test below sees the part just chosen.
    KeepConditions(where, start, end, part, usageColumn);
    // An insulation part always leads to the insulation notice, even when names were found.
    // Otherwise, zero hits leads to the nothing-found notice.
    if (found.value() != 0 && s_.InsulationFlag != 1)
        OpenNameSelection();
    else
        ShowUsageNotice(s_.InsulationFlag == 1 ? UsageNoticeKind::Insulation
                                               : UsageNoticeKind::NothingFound);
}

bool Form_Search_D::CheckPartAndUsage(int& part, int& usage) {
    // The tick states are copied in box order, so ChoosePartAndUsage returns indices into these
    // same arrays.
    QList<bool> parts, usages;
    for (const QCheckBox* box : Check_Sekobui)
        parts.append(box->isChecked());
    for (const QCheckBox* box : Check_Shiyoho)
        usages.append(box->isChecked());
    const PartChoice choice = ChoosePartAndUsage(parts, usages);
    if (!choice.ok()) {
        // Focus goes to the part box named by the check, or else to the usage box it names.
        Refuse(choice.focusPart >= 0 ? Check_Sekobui[choice.focusPart]
                                     : Check_Shiyoho[choice.focusUsage],
               choice.message);
        return false;
    }
    part = choice.part;
    usage = choice.usage;
    return true;
}

void Form_Search_D::KeepConditions(const QString& where, const QString& start, const QString& end,
                                   int part, const QString& usageColumn) {
    // The part is stored by its caption and the usage by its column name, which is what the
    // notices display.
    s_.UsageWhere = where;
    s_.CondStartYear = start;
    s_.CondEndYear = end;
    s_.CondSekobui = UsageParts()[part].caption;
    s_.CondShiyoho = usageColumn;
    // The flag is 1 for an insulation part and 0 otherwise, and CommandSearchDetail_Click tests it
    // right after this call.
    s_.InsulationFlag = UsageParts()[part].insulation ? 1 : 0;
    // The name-search conditions are cleared, leaving only this search's values in the shared
    // copies.
    s_.CondKenzaiName.clear();
    s_.CondMaker.clear();
    s_.CondShohin.clear();
    s_.CondKataban.clear();
    s_.CondNintei.clear();
}

void Form_Search_D::OpenNameSelection() {
    // The selection screen is loaded before OpenChild takes ownership of it.
    auto select = std::make_unique<Form_Search_D2>(s_, p_);
    select->Form_Load();
    OpenChild(std::move(select));
}

void Form_Search_D::ShowUsageNotice(UsageNoticeKind kind) {
    OpenChild(MakeUsageNotice(s_, p_, kind));
}

void Form_Search_D::CommandHelp_Click() {
    ShowHelpTopic(HelpTopic(HelpScreen::SearchUsage));
}

void Form_Search_D::CommandExit_Click() {
    GoBack();
}

bool Form_Search_D::Form_QueryUnload(int unloadMode) {
    return CloseHelpIfUserCloses(unloadMode);
}

} // namespace solario
