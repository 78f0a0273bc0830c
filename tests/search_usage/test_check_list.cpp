/*
 * Exercises the six-row paged check list against generated data. A Paged fixture fills the list
 * with n entries, and each test drives its page buttons, tick boxes, info buttons and keys. It
 * then reads back the row texts, the enabled states, the emitted signals and the ticks collected
 * by Get_Check. The tests show that ticks belong to entries rather than row positions, survive
 * page changes, and are recorded the moment they are made. Later tests show the widget, so
 * keyboard focus and the wrapping of long names are measured on real layout.
 */
#include "search_usage/uctl_rs_nextpage.h"
#include "shell/phrase_text.h"
#include "support/helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace solario;
using namespace solario::test;

namespace {

// A list of n entries "名0", "名1", ... with IDs "0", "1", ... and counts 10 + i, on its
// first page.
struct Paged {
    // Entry i gets name 名i, ID i and count 10 + i, so Paged(14) gives 名0 to 名13 with counts 10 to
    // 23. The record count is set before the data and Set_Name_List last, the same order
    // longNamesGetTheLinesTheyNeed uses; the first page is showing straight after.
    explicit Paged(int n) {
        QStringList names, ids;
        QList<int> counts;
        for (int i = 0; i < n; ++i) {
            names.append(QStringLiteral("名%1").arg(i));
            ids.append(QString::number(i));
            counts.append(10 + i);
        }
        list.SetRec_Cnt(n);
        list.Set_Data(names);
        list.Set_ID(ids);
        list.Set_Kensu(counts);
        list.Set_Name_List(QStringLiteral("next"));
    }
    // Name labels of all six rows on the current page; rows past the last entry read as empty
    // strings.
    QStringList Rows() const {
        QStringList rows;
        for (int r = 0; r < 6; ++r)
            rows.append(list.Label_Target_Name_List[r]->text());
        return rows;
    }
    // Enabled state of each row's tick box; rows without an entry are disabled, so counting true
    // gives the number of entries on the page.
    QList<bool> Enabled() const {
        QList<bool> e;
        for (int r = 0; r < 6; ++r)
            e.append(list.Check1[r]->isEnabled());
        return e;
    }
    // Held by value, so pagingKeepsTheFocusInTheList must detach it from its temporary parent
    // window before the fixture goes away.
    UCtl_RS_NextPage list;
};

} // namespace

// QtTest runs the slots in declaration order, but each builds its own list, so no state passes
// between them.
class TestCheckList : public QObject {
    Q_OBJECT

private slots:
    void fourteenEntries();
    void pageSizes_data();
    void pageSizes();
    void ticksSurvivePaging();
    void keyboardTickIsRecordedAtOnce();
    void keyboardAloneTicksAndPages();
    void rowsTellTheirIds();
    void threeHundredEntries();
    void pagingKeepsTheFocusInTheList();
    void longNamesGetTheLinesTheyNeed();
};

// Fourteen entries make three pages: 0–5, 6–11 and 12–13. Previous is off only on the first page
// and Next only on the last, where four blank rows have their buttons disabled.
void TestCheckList::fourteenEntries() {
    Paged t(14);
    QCOMPARE(t.Rows(), QStringList({"名0", "名1", "名2", "名3", "名4", "名5"}));
    // The second label shows the entry's count: 10 + 0 for the first entry.
    QCOMPARE(t.list.Label_Another_Name_List[0]->text(), QStringLiteral("10"));
    QVERIFY(!t.list.Cmd_Before->isEnabled());
    QVERIFY(t.list.Cmd_Next->isEnabled());
    t.list.Cmd_Next->click();
    QCOMPARE(t.Rows(), QStringList({"名6", "名7", "名8", "名9", "名10", "名11"}));
    QVERIFY(t.list.Cmd_Before->isEnabled());
    QVERIFY(t.list.Cmd_Next->isEnabled());
    t.list.Cmd_Next->click();
    QCOMPARE(t.Rows(), QStringList({"名12", "名13", "", "", "", ""}));
    QCOMPARE(t.Enabled(), QList<bool>({true, true, false, false, false, false}));
    // An empty row's info button is disabled as well as its tick box.
    QVERIFY(!t.list.Cmd_Info[2]->isEnabled());
    QVERIFY(!t.list.Cmd_Next->isEnabled());
    t.list.Cmd_Before->click();
    QCOMPARE(t.Rows(), QStringList({"名6", "名7", "名8", "名9", "名10", "名11"}));
    // Going back from the short last page re-enables all six rows.
    QCOMPARE(t.Enabled(), QList<bool>(6, true));
    QVERIFY(t.list.Cmd_Before->isEnabled());
    QVERIFY(t.list.Cmd_Next->isEnabled());
    t.list.Cmd_Before->click();
    QCOMPARE(t.Rows().first(), QStringLiteral("名0"));
    QVERIFY(!t.list.Cmd_Before->isEnabled());
}

// Boundaries around the page size of six. Zero entries leave every row off with no Next, six fill
// exactly one page, and seven or twelve need a second page.
void TestCheckList::pageSizes_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("firstPageRows");
    QTest::addColumn<bool>("next");
    QTest::newRow("none") << 0 << 0 << false;
    QTest::newRow("exactly six") << 6 << 6 << false;
    QTest::newRow("seven") << 7 << 6 << true;
    QTest::newRow("twelve") << 12 << 6 << true;
}

void TestCheckList::pageSizes() {
    QFETCH(int, entries);
    QFETCH(int, firstPageRows);
    QFETCH(bool, next);
    Paged t(entries);
    QCOMPARE(int(t.Enabled().count(true)), firstPageRows);
    QVERIFY(!t.list.Cmd_Before->isEnabled());
    QCOMPARE(t.list.Cmd_Next->isEnabled(), next);
    if (!next)
        return;
    t.list.Cmd_Next->click();
    // The second page holds the rest: one row for seven entries, six for twelve.
    QCOMPARE(int(t.Enabled().count(true)), entries - 6);
    QVERIFY(!t.list.Cmd_Next->isEnabled()); // 12 is not below 7 + 5
    t.list.Cmd_Before->click();
    // Going back restores the full first page.
    QCOMPARE(t.Enabled(), QList<bool>(6, true)); // back to a full first page
}

// Ticks are kept per entry, not per row. Row 1 on page one is entry 1, and row 5 on page two is
// entry 6 + 5 = 11. After entry 11 is unticked, Get_Check gives one value per entry, with 1 only
// at index 1.
void TestCheckList::ticksSurvivePaging() {
    Paged t(14);
    t.list.Check1[1]->click(); // entry 1
    t.list.Cmd_Next->click();
    t.list.Check1[5]->click(); // entry 11
    t.list.Cmd_Next->click();
    // Row 0 on the last page is entry 12; neither tick shows there.
    QVERIFY(!t.list.Check1[0]->isChecked());
    t.list.Cmd_Before->click();
    QVERIFY(t.list.Check1[5]->isChecked());
    t.list.Check1[5]->click(); // untick entry 11 again
    t.list.Cmd_Before->click();
    QVERIFY(t.list.Check1[1]->isChecked());
    QList<int> checks;
    t.list.Get_Check(checks);
    QCOMPARE(checks.size(), 14);
    QList<int> expected(14, 0);
    expected[1] = 1;
    QCOMPARE(checks, expected);
}

// A Space tick reaches Get_Check on the same page: entry 2 reads 1 straight after the key.
void TestCheckList::keyboardTickIsRecordedAtOnce() {
    Paged t(8);
    QTest::keyClick(t.list.Check1[2], Qt::Key_Space);
    QVERIFY(t.list.Check1[2]->isChecked());
    QList<int> checks;
    t.list.Get_Check(checks); // no page change in between
    QCOMPARE(checks.value(2), 1);
}

// Drives the list by keys alone through the Press and FocusName helpers, so the list is shown and
// made the active window first. It ends with entries 0, 1 and 9 ticked.
void TestCheckList::keyboardAloneTicksAndPages() {
    Paged t(14);
    t.list.show();
    QApplication::setActiveWindow(&t.list);
    t.list.Check1[0]->setFocus();
    Press(Qt::Key_Space);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    // Two Tab presses lead from row 0's tick box to row 1's.
    QCOMPARE(FocusName(), QStringLiteral("Check1(1)"));
    Press(Qt::Key_Space);
    // On to the page button, passing the other rows: moving never changes a tick.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_F4})
        Press(key);
    // Tab moves on until the Next button. Every control passed has a name starting with C, so the
    // focus never leaves the list.
    while (FocusName() != u"Cmd_Next") {
        QVERIFY(FocusName().startsWith(u"C"));
        Press(Qt::Key_Tab);
    }
    Press(Qt::Key_Space);
    QCOMPARE(t.Rows().first(), QStringLiteral("名6"));
    // Row 3 of the second page is entry 6 + 3 = 9.
    t.list.Check1[3]->setFocus();
    Press(Qt::Key_Space);
    t.list.Cmd_Before->setFocus();
    Press(Qt::Key_Space);
    QCOMPARE(t.Rows().first(), QStringLiteral("名0"));
    QVERIFY(t.list.Check1[0]->isChecked());
    QVERIFY(t.list.Check1[1]->isChecked());
    QVERIFY(!t.list.Check1[2]->isChecked());
    QList<int> checks;
    t.list.Get_Check(checks);
    // Of the first ten entries, only 0, 1 and 9 are ticked.
    QCOMPARE(checks.mid(0, 10), QList<int>({1, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
}

// With eight entries, page two holds IDs 6 and 7 only, and GetID gives an empty string for rows
// without an entry. Click carries the ID of the row whose info button was pressed. KeyDown is
// raised from a tick box but not from the page buttons.
void TestCheckList::rowsTellTheirIds() {
    Paged t(8);
    QSignalSpy clicks(&t.list, &UCtl_RS_NextPage::Click);
    QSignalSpy keys(&t.list, &UCtl_RS_NextPage::KeyDown);
    t.list.Cmd_Next->click();
    QCOMPARE(t.list.GetID(0), QStringLiteral("6"));
    QCOMPARE(t.list.GetID(1), QStringLiteral("7"));
    QCOMPARE(t.list.GetID(2), QString()); // an empty row
    t.list.Cmd_Info[1]->click();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0][0].toString(), QStringLiteral("7"));
    QTest::keyClick(t.list.Check1[0], Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys[0][0].toInt(), 114);
    QCOMPARE(keys[0][1].toInt(), 1);
    // The third KeyDown argument is the ID of the row the key was pressed in: row 0 of page two.
    QCOMPARE(keys[0][2].toString(), QStringLiteral("6"));
    QTest::keyClick(t.list.Cmd_Next, Qt::Key_F3); // page buttons raise nothing
    QCOMPARE(keys.size(), 1);
}

// 300 entries make 50 pages, so 49 Next clicks reach the last page, which starts at entry 49 × 6 =
// 294. Ticks on entry 0 and entry 299 both survive, and they are the only two.
void TestCheckList::threeHundredEntries() {
    Paged t(300);
    t.list.Check1[0]->click(); // entry 0
    for (int page = 1; page < 50; ++page)
        t.list.Cmd_Next->click();
    QCOMPARE(t.Rows(), QStringList({"名294", "名295", "名296", "名297", "名298", "名299"}));
    QVERIFY(!t.list.Cmd_Next->isEnabled());
    t.list.Check1[5]->click(); // entry 299
    QList<int> checks;
    t.list.Get_Check(checks);
    QCOMPARE(checks.size(), 300);
    QCOMPARE(checks[0], 1);
    QCOMPARE(checks[299], 1);
    QCOMPARE(checks.count(1), 2);
}

// A paging button that turns itself off hands the focus to the other one, never to the
// control after the list (where the next key typed would land).
void TestCheckList::pagingKeepsTheFocusInTheList() {
    // The list sits above a line edit in one window, so focus leaking out of the list would show
    // up on that edit.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    Paged t(14);
    t.list.setParent(&window);
    const auto keep = qScopeGuard([&] { t.list.setParent(nullptr); }); // the list is t's own
    layout->addWidget(&t.list);
    auto* after = new QLineEdit(&window); // as メーカー名 follows the list
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    t.list.Cmd_Next->setFocus();
    // Fourteen entries make three pages, so this press only reaches the middle page.
    QTest::keyClick(t.list.Cmd_Next, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), t.list.Cmd_Next); // still on, it keeps the focus
    QTest::keyClick(t.list.Cmd_Next, Qt::Key_Space);        // the last page: it turns off
    QVERIFY(!t.list.Cmd_Next->isEnabled());
    // Next has turned itself off, and its focus passed to Previous rather than to the line edit
    // that follows.
    QCOMPARE(QApplication::focusWidget(), t.list.Cmd_Before);
    // Two presses back from the last page reach the first.
    QTest::keyClick(t.list.Cmd_Before, Qt::Key_Space);
    QTest::keyClick(t.list.Cmd_Before, Qt::Key_Space); // the first page
    QVERIFY(!t.list.Cmd_Before->isEnabled());
    QCOMPARE(QApplication::focusWidget(), t.list.Cmd_Next);
    QVERIFY(!after->hasFocus());
}

// A name of three or more lines makes its row taller; every line lies inside its label,
// and the rows break between phrases, never inside スレート or キュライト.
void TestCheckList::longNamesGetTheLinesTheyNeed() {
    // The second name is long enough to need three or more lines at this width. The first name is
    // used to check where breaks fall.
    const QStringList names = {
        QStringLiteral("石綿含有吹付けバーミキュライト"),
        QStringLiteral("石綿含有スレートボード・フレキシブル板（軒天井・台所天井・浴室天井用）"),
        QStringLiteral("石綿保温材"), QStringLiteral("名3"), QStringLiteral("名4"),
        QStringLiteral("名5")};
    // Built directly with exactly six entries, so everything is on one page.
    UCtl_RS_NextPage list;
    list.SetRec_Cnt(6);
    list.Set_Data(names);
    list.Set_ID({"0", "1", "2", "3", "4", "5"});
    list.Set_Kensu({1, 2, 3, 4, 5, 6});
    list.Set_Name_List(QStringLiteral("next"));
    // A fixed size gives the labels a known width to wrap against.
    list.resize(760, 300);
    list.show();
    // Events are processed twice after exposure, letting any relayout queued by the first pass run
    // before anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The name labels are PhraseLabel widgets, whose Lines() reports the wrapped lines.
    auto* tall = static_cast<PhraseLabel*>(list.Label_Target_Name_List[1]);
    const int spacing = tall->fontMetrics().lineSpacing();
    const QStringList lines = tall->Lines();
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'|')));
    // Joining the lines without a separator gives back the whole name, so wrapping neither drops
    // nor adds characters.
    QCOMPARE(lines.join(QString()), names[1]);
    // The label is at least as tall as its lines need.
    QVERIFY(tall->height() >= int(lines.size()) * spacing);
    for (const QString& line : lines)
        QVERIFY(tall->fontMetrics().horizontalAdvance(line) <= tall->contentsRect().width());
    // The short names keep their two lines' room: rows do not jump between pages.
    QCOMPARE(list.Label_Target_Name_List[2]->height(), tall->sizeHint().height() -
                                                          (int(lines.size()) - 2) * spacing);
    // No line of name 0 may start with ー or end with キ or ス.
    for (const QString& line : static_cast<PhraseLabel*>(list.Label_Target_Name_List[0])->Lines())
        QVERIFY2(!line.startsWith(u'ー') && !line.endsWith(u'キ') && !line.endsWith(u'ス'),
                 qPrintable(line));
}

// Generates main, which creates the QApplication that these widget tests need.
QTEST_MAIN(TestCheckList)
#include "test_check_list.moc"
