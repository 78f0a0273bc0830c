/*
 * Drives the detail screen Form_Detail as a user would, over a record given column by column on a
 * LoadedState fixture. It checks what the labels and tick boxes show, which widgets take focus and
 * keys, how the page scrolls and grows, and what printing describes. Each Detail fills
 * s.DetailValues before the screen is built. It then runs Form_Load, shows the window, activates
 * it and runs Form_Activate, in that order. Key and button tests read back the calls that p
 * records, such as ShowHelp, ShowReport and OpenDocument, and the counters on s.
 */
#include "data/report_data.h"
#include "detail/detail_report.h"
#include "detail/form_detail.h"
#include "shell/screen_kit.h"
#include "support/helpers.h"
#include "support/loaded_state.h"

#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace solario;
using namespace solario::test;

namespace {

// The detail screen over a record given column by column; every other column empty.
struct Detail : LoadedState {
    // The comma expression in the screen's initializer runs Fill, which returns 0, and then passes
    // s to the Form_Detail constructor, so the screen is built over the filled values. This works
    // because s belongs to the LoadedState base, which is built before the screen member.
    explicit Detail(std::initializer_list<std::pair<const char16_t*, QString>> values,
                    SearchRoute route = SearchRoute::None)
        : LoadedState([](FixtureDb&) {}), screen((Fill(values, route), s), p) {
        // Load, show, make active, then activate; scrollBarSettings checks that the page holds the
        // focus after this sequence.
        screen.Form_Load();
        screen.show();
        QApplication::setActiveWindow(&screen);
        screen.Form_Activate();
    }
    int Fill(std::initializer_list<std::pair<const char16_t*, QString>> values, SearchRoute route) {
        // Starts from 84 null strings; each listed column's entry is then replaced by its value at
        // the index FindFieldIndex finds for the name.
        s.DetailValues = QStringList(84);
        for (const auto& [column, value] : values)
            s.DetailValues[FindFieldIndex(s, QString::fromUtf16(column))] = value;
        // The route picks the help topic the screen opens: 34 for a name search and 24 for a usage
        // search, as buttonsAndKeys checks.
        s.SearchRouteTitle = route;
        return 0;
    }
    Form_Detail screen;
};

// The caption standing right of a box, as the screen shows it.
QString CaptionOf(QCheckBox* box) {
    QWidget* parent = box->parentWidget();
    QLabel* nearest = nullptr;
    // Among the box's direct sibling labels, keeps the one closest on the right whose left edge is
    // at or beyond the box's right edge and whose vertical centre lies within one box height of
    // the box's centre. It returns empty text when no label qualifies.
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->geometry().left() >= box->geometry().right() &&
            std::abs(l->geometry().center().y() - box->geometry().center().y()) < box->height() &&
            (!nearest || l->geometry().left() < nearest->geometry().left()))
            nearest = l;
    return nearest ? nearest->text() : QString();
}

} // namespace

class TestDetail : public QObject {
    Q_OBJECT

private slots:
    void printDescribesTheReportTable();
    void fillsLabelsAsStored();
    void periodAndCertificationRules_data();
    void periodAndCertificationRules();
    void ticks();
    void boxesStandBesideTheirCaptions();
    void salesRegionIsNeverShown();
    void boxesAreReadOnly();
    void valuesCanBeCopiedNotChanged();
    void enlargingGrowsThePage();
    void readableInLightAndDarkPalettes_data();
    void readableInLightAndDarkPalettes();
    void pageKeys_data();
    void pageKeys();
    void scrollBarSettings();
    void buttonsAndKeys();
};

void TestDetail::fillsLabelsAsStored() {
    Detail t({{u"建材名（一般名）", QStringLiteral("石綿含有ビニル床タイル")},
              {u"商品名", QStringLiteral("  前後に空白  ")},
              {u"固有の見分け方", QStringLiteral("一行目\r\n二行目")},
              {u"ＪＩＳ許可番号", QStringLiteral("第1号")},
              {u"aマーク", QStringLiteral("有")},
              {u"相談窓口（メーカー電話）", QStringLiteral("00-0000-0000")}});
    QCOMPARE(t.screen.windowTitle(), QStringLiteral("【ソラリオ】"));
    QCOMPARE(t.screen.Label_Ippan->text(), QStringLiteral("石綿含有ビニル床タイル"));
    QCOMPARE(t.screen.Label_Shohinmei->text(), QStringLiteral("  前後に空白  ")); // untrimmed
    // Line breaks, \r\n included, are shown as stored.
    QCOMPARE(t.screen.Label_Koyu_Miwakekata->text(), QStringLiteral("一行目\r\n二行目"));
    // Entry 2 of Label_Hyoji shows the JIS number and entry 4 the aマーク value.
    QCOMPARE(t.screen.Label_Hyoji[2]->text(), QStringLiteral("第1号"));
    QCOMPARE(t.screen.Label_Hyoji[4]->text(), QStringLiteral("有"));
    QCOMPARE(t.screen.Label_Madoguchi_Maker_TEL->text(), QStringLiteral("00-0000-0000"));
    QCOMPARE(t.screen.Label_Kataban->text(), QString()); // a NULL text arrives empty
}

void TestDetail::periodAndCertificationRules_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("cert");
    // These rows trace the display rules. A start of "0", or a start that is not a number, shows
    // empty, while an end of "0" is shown as it is. The certification reads kind-number, so NM and
    // 1234 give NM-1234, and it shows only when both parts are present.
    QTest::newRow("start 0 shows empty") << "0"
                                         << "1990"
                                         << ""
                                         << ""
                                         << ""
                                         << "1990"
                                         << "";
    QTest::newRow("end 0 stays 0") << "1970"
                                   << "0"
                                   << ""
                                   << ""
                                   << "1970"
                                   << "0"
                                   << "";
    QTest::newRow("start not a number") << ""
                                        << "1990"
                                        << ""
                                        << ""
                                        << ""
                                        << "1990"
                                        << "";
    QTest::newRow("kind without number") << "1970"
                                         << "1980"
                                         << "NM"
                                         << ""
                                         << "1970"
                                         << "1980"
                                         << "";
    QTest::newRow("number without kind") << "1970"
                                         << "1980"
                                         << ""
                                         << "1234"
                                         << "1970"
                                         << "1980"
                                         << "";
    QTest::newRow("kind and number") << "1970"
                                     << "1980"
                                     << "NM"
                                     << "1234"
                                     << "1970"
                                     << "1980"
                                     << "NM-1234";
}

void TestDetail::periodAndCertificationRules() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, cert);
    Detail t({{u"製造開始", start},
              {u"製造終了", end},
              {u"不燃材料認定番号（種類）", kind},
              {u"不燃材料認定番号（番号）", number}});
    QCOMPARE(t.screen.Label_IshiwataSeozo_From->text(), from);
    QCOMPARE(t.screen.Label_IshiwataSeozo_To->text(), to);
    QCOMPARE(t.screen.Label_BohkaZairyo->text(), cert);
}

void TestDetail::ticks() {
    // Values mix ○, empty text and a single space, so the test can tell any non-empty text from
    // one particular mark.
    Detail t({{u"建物の種類（戸建住宅）", QStringLiteral("○")},
              {u"外装材（屋根）", QString()},
              {u"内装材（台所天井）", QStringLiteral("○")},
              {u"内装材（その他）", QStringLiteral("○")},
              {u"使われ方（下地材）", QStringLiteral("○")},
              {u"素材（繊維系）", QStringLiteral(" ")},
              {u"素材（アスファルト系）", QString()}});
    QVERIFY(t.screen.Check_Tatemono_Shurui[0]->isChecked());
    QVERIFY(!t.screen.Check_Tatemono_Shurui[1]->isChecked());
    QVERIFY(!t.screen.Check_Sekobui_Gaiso[0]->isChecked());
    // 内装材（台所天井） ticks interior box 2 and 内装材（その他） ticks box 16, the last of 17.
    QVERIFY(t.screen.Check_Sekobui_Naiso[2]->isChecked());
    QVERIFY(t.screen.Check_Sekobui_Naiso[16]->isChecked());
    QVERIFY(!t.screen.Check_Sekobui_Naiso[15]->isChecked());
    // 使われ方（下地材） ticks Check_Use[1] and leaves Check_Use[0] clear.
    QVERIFY(t.screen.Check_Use[1]->isChecked());
    QVERIFY(!t.screen.Check_Use[0]->isChecked());
    QVERIFY(t.screen.Check_Sozai_Fiber[0]->isChecked()); // any text, even a blank
    QVERIFY(!t.screen.Check_Sozai_Asphalt[0]->isChecked());
    // The array sizes are fixed whatever the record holds, and other tests index into them, for
    // example Check_Sekobui_Naiso[16].
    QCOMPARE(t.screen.Check_Tatemono_Shurui.size(), 7);
    QCOMPARE(t.screen.Check_Sekobui_Gaiso.size(), 6);
    QCOMPARE(t.screen.Check_Sekobui_Naiso.size(), 17);
    QCOMPARE(t.screen.Check_Taika_Hifuku.size(), 4);
    QCOMPARE(t.screen.Check_Setubi.size(), 3);
}

// The grid boxes are matched through CaptionOf to the label on their right, while the cement box
// is checked through its own text.
void TestDetail::boxesStandBesideTheirCaptions() {
    Detail t({});
    QCOMPARE(CaptionOf(t.screen.Check_Sekobui_Naiso[2]), QStringLiteral("台所天井"));
    QCOMPARE(CaptionOf(t.screen.Check_Sekobui_Naiso[8]), QStringLiteral("間仕切り"));
    QCOMPARE(CaptionOf(t.screen.Check_Sekobui_Naiso[16]), QStringLiteral("その他"));
    QCOMPARE(CaptionOf(t.screen.Check_Tatemono_Shurui[3]), QStringLiteral("店舗・事務所"));
    QCOMPARE(CaptionOf(t.screen.Check_Setubi[1]), QStringLiteral("臭気抜き"));
    QCOMPARE(t.screen.Check_Sozai_Cement[0]->text(), QStringLiteral("セメント・窯業セメント系"));
}

void TestDetail::salesRegionIsNeverShown() {
    Detail t({{u"販売地域", QStringLiteral("全国")}});
    // The label still receives the value, but neither it nor Frame4 is visible once the screen is
    // shown.
    QCOMPARE(t.screen.Label_Hanbai_Chiiki->text(), QStringLiteral("全国"));
    QVERIFY(!t.screen.Label_Hanbai_Chiiki->isVisible());
    QVERIFY(!t.screen.Frame4->isVisible());
}

void TestDetail::boxesAreReadOnly() {
    Detail t({{u"外装材（外壁）", QStringLiteral("○")}});
    QCheckBox* on = t.screen.Check_Sekobui_Gaiso[1];
    QCheckBox* off = t.screen.Check_Sekobui_Gaiso[0];
    // Clicks and Space on both a ticked and an unticked box must leave each one as it was.
    QTest::mouseClick(on, Qt::LeftButton);
    QTest::mouseClick(off, Qt::LeftButton);
    QTest::keyClick(on, Qt::Key_Space);
    QTest::keyClick(off, Qt::Key_Space);
    QVERIFY(on->isChecked());
    QVERIFY(!off->isChecked());
    QCOMPARE(on->focusPolicy(), Qt::NoFocus); // not a tab stop
}

void TestDetail::valuesCanBeCopiedNotChanged() {
    Detail t({{u"型番・品番", QStringLiteral("ＤＪ－2747")},
              {u"相談窓口（メーカー電話）", QStringLiteral("03-0000-1234")}});
    QLabel* model = t.screen.Label_Kataban;
    // A click near the label's left edge must give it the focus so the keys that follow act on its
    // text.
    QTest::mouseClick(model, Qt::LeftButton, {}, QPoint(2, model->height() / 2));
    QCOMPARE(FocusName(), QStringLiteral("Label_Kataban"));
    // Home then Shift+End selects the whole value.
    Press(Qt::Key_Home);
    Press(Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(model->selectedText(), QStringLiteral("ＤＪ－2747"));
    // Clearing the clipboard first shows that the text read after Ctrl+C came from this copy.
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ＤＪ－2747"));
    // Typing, deleting and pasting change nothing.
    Type(QStringLiteral("x"));
    Press(Qt::Key_Delete);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(model->text(), QStringLiteral("ＤＪ－2747"));
    // The page keys still turn the page while the value has the focus.
    Press(Qt::Key_PageDown);
    QVERIFY(t.screen.VScroll1->value() > 0);
    // Tab passes the values by: from the last button it goes round to the first.
    t.screen.Command_shiyou_bui->setFocus();
    Press(Qt::Key_Tab);
    QVERIFY(!FocusName().startsWith(u"Label"));
    QCOMPARE(t.screen.Label_Madoguchi_Maker_TEL->text(), QStringLiteral("03-0000-1234"));
    QVERIFY(t.screen.Label_Madoguchi_Maker_TEL->textInteractionFlags() & Qt::TextSelectableByMouse);
}

void TestDetail::enlargingGrowsThePage() {
    Detail t({{u"商品名", QStringLiteral("ボード")}});
    // The window offers a maximise button, so it can be enlarged.
    QVERIFY(t.screen.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize opening = t.screen.size();
    const int pageWidth = t.screen.picI_Scroll->width();
    const int maximum = t.screen.VScroll1->maximum();
    // Growing by 200 by 300 must widen the page by the full 200 and keep the scroll bar as tall as
    // the window less Twips(t.screen, 25).
    t.screen.resize(opening + QSize(200, 300));
    QCOMPARE(t.screen.picI_Scroll->width(), pageWidth + 200);
    QCOMPARE(t.screen.VScroll1->height(), t.screen.height() - Twips(t.screen, 25));
    QVERIFY(t.screen.VScroll1->maximum() < maximum); // more of the page in view
    // A page key turns a whole (taller) view.
    t.screen.picI_Scroll->setFocus();
    Press(Qt::Key_PageDown);
    // Page Down from 0 moves one page step, capped at the maximum.
    QCOMPARE(t.screen.VScroll1->value(),
             std::min(t.screen.VScroll1->pageStep(), t.screen.VScroll1->maximum()));
    // The page step rises above the 7700 the screen opens with.
    QVERIFY(t.screen.VScroll1->pageStep() > 7700);
    // Back to the opening size: as it opened.
    t.screen.resize(opening);
    // Shrinking back restores the opening maximum, so the scroll range follows the size in both
    // directions.
    QCOMPARE(t.screen.VScroll1->maximum(), maximum);
}

void TestDetail::readableInLightAndDarkPalettes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestDetail::readableInLightAndDarkPalettes() {
    QFETCH(bool, dark);
    Detail t({{u"型番・品番", QStringLiteral("AB-100")}});
    QPalette palette = t.screen.palette();
    // The dark row sets four palette roles to dark backgrounds and light texts; the light row
    // keeps the screen's own palette.
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
        palette.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
        palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    }
    t.screen.setPalette(palette);
    // What the page is painted with, and what its texts are written in.
    const QImage page = t.screen.picI_Scroll->grab().toImage();
    const QColor behind = page.pixelColor(page.width() - 2, page.height() - 2);
    const QLabel* value = t.screen.Label_Kataban;
    const QColor text = value->palette().color(value->foregroundRole());
    // Weighted sum of the red, green and blue components. The background and the text must differ
    // by more than 0.5. Example: black on white differs by 1.0, but mid grey (0.5 in each channel)
    // on white differs by 0.5 and fails.
    auto luminance = [](const QColor& c) {
        return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    };
    QVERIFY2(std::abs(luminance(behind) - luminance(text)) > 0.5,
             qPrintable(behind.name() + QStringLiteral(" / ") + text.name()));
}

// With maximum 7600 and page step 7700, a single Page Down reaches 7600 from anywhere and a single
// Page Up reaches 0. For example, 7000 + 7700 is cut to 7600 and 500 − 7700 is raised to 0.
void TestDetail::pageKeys_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("after");
    QTest::newRow("Page Up at 0 stays 0") << 0 << int(kKeyPageUp) << 0;
    QTest::newRow("Page Down from 7000 stops at the end") << 7000 << int(kKeyPageDown) << 7600;
    QTest::newRow("Page Down at the end stays") << 7600 << int(kKeyPageDown) << 7600;
    QTest::newRow("Page Down from 0 goes to the end") << 0 << int(kKeyPageDown) << 7600;
    QTest::newRow("Page Up from 7600") << 7600 << int(kKeyPageUp) << 0;
    QTest::newRow("Page Up from 500") << 500 << int(kKeyPageUp) << 0;
    // Any other key, here F1, leaves the position unchanged.
    QTest::newRow("another key") << 300 << int(kKeyF1) << 300;
}

void TestDetail::pageKeys() {
    QFETCH(int, value);
    QFETCH(int, key);
    QFETCH(int, after);
    Detail t({});
    QCOMPARE(t.screen.VScroll1->maximum(), 7600);
    t.screen.VScroll1->setValue(value);
    // ContentTop is the negated scroll value, so 7600 gives -7600, and the page widget's y is that
    // value passed through Twips.
    QCOMPARE(t.screen.ContentTop(), -value);
    // CheckKeyCode is called directly with the key code, without a key event.
    t.screen.CheckKeyCode(key);
    QCOMPARE(t.screen.VScroll1->value(), after);
    QCOMPARE(t.screen.ContentTop(), -after);
    QCOMPARE(t.screen.picI_Scroll->y(), -Twips(t.screen, after));
}

void TestDetail::scrollBarSettings() {
    Detail t({});
    QCOMPARE(t.screen.VScroll1->minimum(), 0);
    // Steps of 100 and 7700 over a maximum of 7600, the values that pageKeys relies on.
    QCOMPARE(t.screen.VScroll1->singleStep(), 100);
    QCOMPARE(t.screen.VScroll1->pageStep(), 7700);
    QCOMPARE(t.screen.picI_Scroll->width(), t.screen.picWindow->width());
    // The scroll bar stands just right of the window area, and the page is exactly as wide as that
    // area.
    QCOMPARE(t.screen.VScroll1->x(), t.screen.picWindow->width());
    QCOMPARE(t.screen.VScroll1->height(), t.screen.picWindow->height());
    // The page keys work from the page itself, which has the focus on activation.
    QCOMPARE(QApplication::focusWidget(), t.screen.picI_Scroll);
    QTest::keyClick(t.screen.picI_Scroll, Qt::Key_PageDown);
    // A single Page Down reaches the end because the page step exceeds the maximum.
    QCOMPARE(t.screen.VScroll1->value(), 7600);
}

void TestDetail::buttonsAndKeys() {
    Detail name({}, SearchRoute::ByName);
    QTest::keyClick(name.screen.picI_Scroll, Qt::Key_F1); // the page has no help key
    QVERIFY(name.p.Calls(QStringLiteral("ShowHelp")).isEmpty());
    // F1 on a button opens help at topic 34 for the name route.
    QTest::keyClick(name.screen.CommandExit, Qt::Key_F1);
    QCOMPARE(name.p.Calls(QStringLiteral("ShowHelp")),
             QStringList{"ShowHelp:app.qhc:34:Form_Detail"});
    QTest::keyClick(name.screen.CommandExit, Qt::Key_F2); // prints
    QCOMPARE(name.p.calls.last(), QStringLiteral("ShowReport:DataReport_DetailKenzai"));
    // Printing leaves the screen open.
    QVERIFY(!name.screen.IsUnloaded());
    // The part button opens 部位.pdf at the path that name.Doc gives.
    name.screen.Command_shiyou_bui->click();
    QCOMPARE(name.p.Calls(QStringLiteral("OpenDocument")),
             QStringList{QStringLiteral("OpenDocument:") + name.Doc(QStringLiteral("部位.pdf"))});
    // Escape closes the screen without opening help or going back to the menu.
    QTest::keyClick(name.screen.CommandHelp, Qt::Key_Escape);
    QVERIFY(name.screen.IsUnloaded());
    QCOMPARE(name.p.openHelp, 0);
    QCOMPARE(name.s.BackToMenu, 0);

    Detail usage({}, SearchRoute::ByUsage);
    usage.screen.CommandHelp->click();
    QCOMPARE(usage.p.Calls(QStringLiteral("ShowHelp")),
             QStringList{"ShowHelp:app.qhc:24:Form_Detail"});
    // Going to the menu raises BackToMenu to 1 and closes the screen, still without opening help.
    usage.screen.CommandGoMenu->click();
    QCOMPARE(usage.s.BackToMenu, 1);
    QVERIFY(usage.screen.IsUnloaded());
    QCOMPARE(usage.p.openHelp, 0);
}

// The printed record's description names the report table's columns, in its order, and
// gives each its value: the table is made from one list, the print writes by the other.
void TestDetail::printDescribesTheReportTable() {
    // The record's 一般名 column is printed under the report column 建材名, so report and record names
    // can differ.
    Detail t({{u"一般名", QStringLiteral("石綿含有スレート")},
              {u"製造開始", QStringLiteral("1970")},
              {u"製造終了", QStringLiteral("1985")},
              {u"相談窓口（関係団体電話）", QStringLiteral("00-0000-0000")},
              {u"建物の種類（戸建住宅）", QStringLiteral("○")}});
    const QList<ReportField> fields = DetailReportFields(t.s);
    QStringList columns;
    for (const ReportField& f : fields)
        columns.append(f.column);
    QCOMPARE(columns, DetailReportColumns());
    auto value = [&](const QString& column) {
        for (const ReportField& f : fields)
            if (f.column == column)
                return f.value;
        return QStringLiteral("(none)");
    };
    QCOMPARE(value(QStringLiteral("建材名")), QStringLiteral("石綿含有スレート"));
    // Start and end are joined as "1970 ～ 1985".
    QCOMPARE(value(QStringLiteral("石綿含有製造期間")), QStringLiteral("1970 ～ 1985"));
    QCOMPARE(value(QStringLiteral("相談窓口（関係団体電話）")), QStringLiteral("00-0000-0000"));
    QCOMPARE(value(QStringLiteral("商品名")), QStringLiteral("\u3000")); // empty prints a blank
    // A ticked building kind begins the 建物の種類 text with its caption.
    QVERIFY(value(QStringLiteral("建物の種類")).startsWith(QStringLiteral("戸建住宅")));
    // The DBバージョン column carries s.DataVersion as it is.
    QCOMPARE(value(QStringLiteral("DBバージョン")), t.s.DataVersion);
}

// QTEST_MAIN builds a full QApplication, which these tests need because they show widgets and use
// the clipboard.
QTEST_MAIN(TestDetail)
#include "test_detail.moc"
