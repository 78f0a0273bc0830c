/*
 * Provides a paged check list of six rows, laid out as two columns of three, each row with a tick
 * box, a name, a hit count and an info button. The full lists of names, ids, counts and ticks are
 * kept in parallel arrays sized by SetRec_Cnt. Read_Next_Set and Read_Previous_Set copy one page
 * of them into the rows, moving mCursor through the arrays and mNextRec with it. A tick is written
 * back to mCheck when it is clicked, and again for the whole page before any page change, so
 * Get_Check reports ticks from every page. Clicks on an info button, and keys pressed in a row,
 * leave the widget as Click and KeyDown signals carrying that row's id.
 */
#include "search_usage/uctl_rs_nextpage.h"

#include "platform/key_codes.h"
#include "shell/phrase_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace solario {

namespace {

// A name of the list: always room for two lines ("石綿含有スレートボード・フレキシブル
// 板" needs them), so that the rows stand still as pages change; a name that needs more
// gets them. Its width comes from the grid; its height follows that width.
class NameLabel : public PhraseLabel {
public:
    explicit NameLabel(QWidget* parent) : PhraseLabel(QString(), parent) {
        SetMinimumLines(2);
        SetHeightFromOwnWidth(true);
    }
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QStringLiteral("石綿含有スレート")),
                PhraseLabel::minimumSizeHint().height()};
    }
};

} // namespace

UCtl_RS_NextPage::UCtl_RS_NextPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UCtl_RS_NextPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Frame_Name_List = new QGroupBox(
        QStringLiteral("①入力条件に該当する石綿（アスベスト）建材名リスト（一般名）"), this);
    Frame_Name_List->setObjectName(QStringLiteral("Frame_Name_List"));
    outer->addWidget(Frame_Name_List);
    auto* grid = new QGridLayout(Frame_Name_List);
    grid->setHorizontalSpacing(8);
    BuildRows(*grid);
    BuildPaging(*grid);
}

void UCtl_RS_NextPage::BuildRows(QGridLayout& grid) {
    // Two columns of rows: 0-2 on the left, 3-5 on the right, each with its headings.
    for (int side = 0; side < 2; ++side) {
        auto* name = new QLabel(QStringLiteral("建材名（一般名）"), Frame_Name_List);
        name->setObjectName(QStringLiteral("Label_Target_Name(%1)").arg(side));
        auto* count = new QLabel(QStringLiteral("該当件数"), Frame_Name_List);
        count->setObjectName(QStringLiteral("Label_Another_Name(%1)").arg(side));
        Label_Target_Name.append(name);
        Label_Another_Name.append(count);
        // Each side takes five grid columns: the heading texts sit above the name and count, and
        // in each row the tick box, name, count and info button use offsets 0–3. Column 4 stays
        // empty as the gap between the sides.
        grid.addWidget(name, 0, side * 5 + 1);
        grid.addWidget(count, 0, side * 5 + 2, Qt::AlignRight);
    }
    for (int row = 0; row < 6; ++row) {
        const int side = row / 3, line = row % 3 + 1;
        auto* box = new QCheckBox(Frame_Name_List);
        box->setObjectName(QStringLiteral("Check1(%1)").arg(row));
        auto* name = new NameLabel(Frame_Name_List);
        name->setObjectName(QStringLiteral("Label_Target_Name_List(%1)").arg(row));
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* count = new QLabel(Frame_Name_List);
        count->setObjectName(QStringLiteral("Label_Another_Name_List(%1)").arg(row));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("該当件数")));
        auto* info = new QPushButton(QStringLiteral("特徴"), Frame_Name_List);
        info->setObjectName(QStringLiteral("Cmd_Info(%1)").arg(row));
        info->setAutoDefault(false);
        Check1.append(box);
        Label_Target_Name_List.append(name);
        Label_Another_Name_List.append(count);
        Cmd_Info.append(info);
        grid.addWidget(box, line, side * 5);
        grid.addWidget(name, line, side * 5 + 1);
        grid.addWidget(count, line, side * 5 + 2);
        grid.addWidget(info, line, side * 5 + 3);
        box->installEventFilter(this);
        info->installEventFilter(this);
        // A tick is recorded as soon as it changes, by mouse or by keyboard.
        connect(box, &QCheckBox::clicked, this, [this, row](bool) {
            // The guard stops a row whose entry lies past the arrays from writing outside mCheck.
            if (Entry(row) < mCheck.size())
                mCheck[Entry(row)] = Check1[row]->isChecked() ? 1 : 0;
        });
        // The id is looked up at click time, so it follows whatever page is shown.
        connect(info, &QPushButton::clicked, this, [this, row] { emit Click(GetID(row)); });
    }
    // Only the two name columns, 1 and 6, grow when the list widens.
    grid.setColumnStretch(1, 1);
    grid.setColumnStretch(6, 1);
    grid.setColumnMinimumWidth(4, 16);
}

void UCtl_RS_NextPage::BuildPaging(QGridLayout& grid) {
    Label1 = new QLabel(QStringLiteral("※それぞれの特徴を参照し当てはまるものを選択して下さい。"),
                        Frame_Name_List);
    Label1->setObjectName(QStringLiteral("Label1"));
    Cmd_Before = new QPushButton(QStringLiteral("前の６件"), Frame_Name_List);
    Cmd_Before->setObjectName(QStringLiteral("Cmd_Before"));
    Cmd_Next = new QPushButton(QStringLiteral("次の６件"), Frame_Name_List);
    Cmd_Next->setObjectName(QStringLiteral("Cmd_Next"));
    for (QPushButton* b : {Cmd_Before, Cmd_Next})
        b->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addStretch();
    bottom->addWidget(Cmd_Before);
    bottom->addWidget(Cmd_Next);
    grid.addLayout(bottom, 4, 0, 1, 9);
    // Both paging buttons start off, and Read_Next_Set and Read_Previous_Set turn them on
    // according to the position.
    Cmd_Before->setEnabled(false);
    Cmd_Next->setEnabled(false);
    // Tab goes from a tick box to its info button, then to the next row's tick box, and from the
    // last info button on to the paging buttons.
    for (int row = 0; row < 6; ++row) {
        setTabOrder(Check1[row], Cmd_Info[row]);
        if (row < 5)
            setTabOrder(Cmd_Info[row], Check1[row + 1]);
    }
    setTabOrder(Cmd_Info[5], Cmd_Before);
    setTabOrder(Cmd_Before, Cmd_Next);

    // The ticks are saved before the page changes; afterwards the rows show another page, and
    // FillRow overwrites their boxes.
    connect(Cmd_Next, &QPushButton::clicked, this, [this] {
        RecordPage();
        ++mPage;
        Set_Name_List(QStringLiteral("next"));
        KeepFocusInTheList(Cmd_Next, Cmd_Before);
    });
    connect(Cmd_Before, &QPushButton::clicked, this, [this] {
        RecordPage();
        --mPage;
        Set_Name_List(QStringLiteral("Previous"));
        KeepFocusInTheList(Cmd_Before, Cmd_Next);
    });
}

QString UCtl_RS_NextPage::Frame_Caption() const {
    return Frame_Name_List->title();
}
void UCtl_RS_NextPage::SetFrame_Caption(const QString& caption) {
    Frame_Name_List->setTitle(caption);
}

// A paging button that turned itself off loses the focus; it goes to the other paging
// button, or the page's first row, never out of the list to whatever comes next.
void UCtl_RS_NextPage::KeepFocusInTheList(QPushButton* pressed, QPushButton* other) {
    if (pressed->isEnabled())
        return;
    if (other->isEnabled())
        other->setFocus(Qt::OtherFocusReason);
    else if (Check1[0]->isEnabled())
        Check1[0]->setFocus(Qt::OtherFocusReason);
}

// Rows outside 0–5 are ignored.
void UCtl_RS_NextPage::ChkSetForcus(int row) {
    if (row >= 0 && row < 6)
        Check1[row]->setFocus();
}

void UCtl_RS_NextPage::SetTarget_Item_Name(const QString& v) {
    mTargetItemName = v;
    for (QLabel* l : Label_Target_Name)
        l->setText(v);
}

void UCtl_RS_NextPage::SetAnother_Item_Name(const QString& v) {
    mAnotherItemName = v;
    for (QLabel* l : Label_Another_Name)
        l->setText(v);
}

void UCtl_RS_NextPage::SetRec_Cnt(qint32 count) {
    // A negative count is treated as zero. For 10 names the arrays get 16 slots, so a last page of
    // four names still has six readable entries; new counts and ticks start at zero.
    mRecCnt = std::max(0, count);
    // Room for every entry, and for the blank rows of the last page.
    const qsizetype size = qsizetype(mRecCnt) + 6;
    mData.resize(size);
    mID.resize(size);
    mKensu.resize(size, 0);
    mCheck.resize(size, 0);
}

void UCtl_RS_NextPage::Set_Data(const QStringList& names) {
    // Only the first mRecCnt entries are copied. A shorter list leaves empty strings (or zero
    // counts in Set_Kensu) there, because QList::value returns a default for an index out of
    // range.
    for (qint32 i = 0; i < mRecCnt; ++i)
        mData[i] = names.value(i);
}

void UCtl_RS_NextPage::Set_ID(const QStringList& ids) {
    for (qint32 i = 0; i < mRecCnt; ++i)
        mID[i] = ids.value(i);
}

void UCtl_RS_NextPage::Set_Kensu(const QList<int>& counts) {
    for (qint32 i = 0; i < mRecCnt; ++i)
        mKensu[i] = counts.value(i);
}

void UCtl_RS_NextPage::Get_Check(QList<int>& checks) const {
    // The caller's list is grown to mRecCnt if it is shorter, never shrunk, and entries past
    // mRecCnt are left as they were.
    if (checks.size() < mRecCnt)
        checks.resize(mRecCnt, 0);
    for (qint32 i = 0; i < mRecCnt; ++i)
        checks[i] = mCheck.value(i);
}

QString UCtl_RS_NextPage::GetID(int row) const {
    if (row < 0 || row > 5)
        return QString();
    return mID.value(Entry(row));
}

// Any text other than exactly "next" pages backwards.
void UCtl_RS_NextPage::Set_Name_List(const QString& direction) {
    if (direction == u"next")
        Read_Next_Set();
    else
        Read_Previous_Set();
}

// mCursor is the array index of the entry this row shows, and the callers advance it after each
// row they fill.
void UCtl_RS_NextPage::FillRow(int row) {
    Label_Target_Name_List[row]->setText(mData.value(mCursor));
    Label_Another_Name_List[row]->setText(QString::number(mKensu.value(mCursor)));
    Check1[row]->setChecked(mCheck.value(mCursor) != 0);
}

void UCtl_RS_NextPage::EnableRow(int row, bool enabled) {
    Check1[row]->setEnabled(enabled);
    Label_Target_Name_List[row]->setEnabled(enabled);
    Label_Another_Name_List[row]->setEnabled(enabled);
    Cmd_Info[row]->setEnabled(enabled);
}

// Worked example with mNextRec at 7 and 10 entries: last = 12 is not below 10, so it becomes 10
// and Next turns off. Positions 7–10 fill rows 0–3, rows 4–5 are blanked and disabled, Before
// turns on since 7 > 6, and mNextRec becomes 11. When last equals mRecCnt exactly, the page is
// full but Next still turns off.
int UCtl_RS_NextPage::Read_Next_Set() {
    qint32 last = mNextRec + 5;
    if (last < mRecCnt) {
        Cmd_Next->setEnabled(true);
    } else {
        last = mRecCnt;
        Cmd_Next->setEnabled(false);
    }
    mShownCnt = 0;
    for (int row = 0; row < 6; ++row) {
        // Rows past the last entry are emptied and disabled, tick included, so a short last page
        // shows no stale names.
        if (mNextRec + row > last) {
            Label_Target_Name_List[row]->setText(QString());
            Label_Another_Name_List[row]->setText(QString());
            Check1[row]->setChecked(false);
            EnableRow(row, false);
        } else {
            FillRow(row);
            ++mCursor;
            ++mShownCnt;
        }
    }
    Cmd_Before->setEnabled(mNextRec > 6);
    // mNextRec moves by the rows actually shown, and Read_Previous_Set relies on that count to
    // step back.
    mNextRec += mShownCnt;
    return 0;
}

int UCtl_RS_NextPage::Read_Previous_Set() {
    // Steps back over this page's rows plus one full page of six. Continuing the example, 11 − (4
    // + 6) gives mNextRec 1, so Before turns off, Next turns on because 10 < 6 is false, and
    // mNextRec ends at 7.
    mCursor -= mShownCnt + 6;
    mNextRec -= mShownCnt + 6;
    Cmd_Before->setEnabled(mNextRec > 1);
    mShownCnt = 0;
    for (int row = 0; row < 6; ++row) {
        FillRow(row);
        ++mCursor;
        ++mShownCnt;
        // Every row is enabled again, since only a short last page ever blanks rows and earlier
        // pages hold six entries.
        EnableRow(row, true);
    }
    Cmd_Next->setEnabled(!(mRecCnt < mNextRec + 5));
    mNextRec += mShownCnt;
    return 0;
}

void UCtl_RS_NextPage::RecordPage() {
    // Writes the shown rows' ticks back into mCheck, skipping any row whose entry lies past the
    // array.
    for (int row = 0; row < 6; ++row)
        if (Entry(row) < mCheck.size())
            mCheck[Entry(row)] = Check1[row]->isChecked() ? 1 : 0;
}

bool UCtl_RS_NextPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int row = 0; row < 6; ++row) {
            if (watched == Check1[row] || watched == Cmd_Info[row]) {
                auto* key = static_cast<QKeyEvent*>(event);
                // KeyCodeOf gives 0 for keys it has no code for, and those keys are not passed on.
                const int code = KeyCodeOf(key->key());
                if (code != 0) {
                    // Modifiers are packed as bits, Shift 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives
                    // 3.
                    int shift = 0;
                    if (key->modifiers() & Qt::ShiftModifier)
                        shift |= 1;
                    if (key->modifiers() & Qt::ControlModifier)
                        shift |= 2;
                    if (key->modifiers() & Qt::AltModifier)
                        shift |= 4;
                    emit KeyDown(code, shift, GetID(row));
                }
                break;
            }
        }
    }
    // The event is not consumed here, so the box or button still handles the key after KeyDown.
    return QWidget::eventFilter(watched, event);
}

} // namespace solario
