/*
 * Tests the report preview of a printed list of 300 products by driving it as a user would, with
 * keys, clicks and the focus chain. Each test builds its own Previewed, so no state carries over
 * between tests. Previewed loads the fixture, writes the list report, lays out the document and
 * shows the preview as the active window. The checks cover paging, drawing pages only as they come
 * into sight, saving to PDF and the message when that fails, tab order and shortcut tooltips, the
 * print dialog's suggested name, fitting the screen, and the progress dialog of QtPlatform.
 */
#include "data/query_builders.h"
#include "reports/report_engine.h"
#include "result_list/list_report.h"
#include "shell/print_report.h"
#include "shell/qt_platform.h"
#include "shell/report_preview.h"
#include "support/loaded_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QThread>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

using namespace solario;
using namespace solario::test;

namespace {

// A printed list of 300 products: fifteen pages.
struct Previewed : LoadedState {
    Previewed()
        : LoadedState([](FixtureDb& db) {
              // The 300 additions run inside one transaction, which the COMMIT below closes before
              // the list is opened.
              db.Exec(QStringLiteral("BEGIN"));
              // IDs are zero-padded to five digits, so i = 0 gives "00001" and i = 299 gives
              // "00300"; as text they sort in numeric order.
              for (int i = 0; i < 300; ++i)
                  db.AddProduct(Product({{u"ID", QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0'))},
                                         {u"建材名（一般名）", QStringLiteral("石綿含有ビニル床タイル")},
                                         {u"商品名", QStringLiteral("建材%1").arg(i)}}));
              db.Exec(QStringLiteral("COMMIT"));
          }) {
        s.MainRecordset = std::make_unique<KeyedRecordset>();
        // qFatal stops the whole run, because a constructor has no way to report a failure through
        // QTest.
        if (!OpenMaterialList(s, *s.MainConnection, *s.MainRecordset, QString()) ||
            !WriteListReport(s, s.MainRecordset.get()))
            qFatal("cannot write the list");
        // value() is taken without a check, so a layout failure ends the test here.
        document = ReportDocument::LayOut(PrintedLayout(s, DataReport_ListKenzai2()),
                                          *s.DataEnvironment1->rsCommand2)
                       .value();
        preview = std::make_unique<ReportPreview>(*document, p, nullptr);
        preview->show();
        // Making the preview the active window lets key clicks sent to it reach its shortcuts, and
        // lets focusWidget() answer within it.
        QApplication::setActiveWindow(preview.get());
    }
    // document is declared before preview, so preview, which is built from *document, is destroyed
    // first.
    std::shared_ptr<const ReportDocument> document;
    std::unique_ptr<ReportPreview> preview;
};

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    void pagesByKeyboard();
    void drawsOnlyThePagesLookedAt();
    void savesByKeyboard();
    void aFailedSaveSaysWhy();
    void everyControlByTabWithItsShortcutShown();
    void printsUnderTheReportsNames();
    void fitsTheScreenAndClosesWithEscape();
    void longWorkShowsItsProgressAndStops();
};

// CurrentPage counts from 0 while PageBox counts from 1. PageDown from the first page gives index
// 1 and box value 2; End gives 14 and 15.
void TestReportPreview::pagesByKeyboard() {
    Previewed t;
    ReportPreview& v = *t.preview;
    QCOMPARE(t.document->PageCount(), 15);
    QCOMPARE(v.PageCountLabel->text(), QStringLiteral("／ 15 ページ"));
    QCOMPARE(v.Pages->CurrentPage(), 0);
    QTest::keyClick(&v, Qt::Key_PageDown);
    QCOMPARE(v.Pages->CurrentPage(), 1);
    QCOMPARE(v.PageBox->value(), 2);
    QTest::keyClick(&v, Qt::Key_End);
    QCOMPARE(v.Pages->CurrentPage(), 14);
    QCOMPARE(v.PageBox->value(), 15);
    QTest::keyClick(&v, Qt::Key_PageUp);
    QCOMPARE(v.Pages->CurrentPage(), 13);
    QTest::keyClick(&v, Qt::Key_Home);
    QCOMPARE(v.Pages->CurrentPage(), 0);
    // A page number typed into the page box.
    QTest::keyClick(&v, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), v.PageBox);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(v.Pages->CurrentPage(), 6);
    // Return in the page box must neither show a box nor open a print dialog.
    QVERIFY(t.p.boxes.isEmpty() && !qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
    // Enter on a focused button presses it.
    v.LastButton->setFocus();
    QTest::keyClick(v.LastButton, Qt::Key_Return);
    QCOMPARE(v.Pages->CurrentPage(), 14);
    v.FirstButton->setFocus();
    QTest::keyClick(v.FirstButton, Qt::Key_Space);
    QCOMPARE(v.Pages->CurrentPage(), 0);
    // Setting the box's value in code moves the view as typing does: 7 gives index 6.
    v.PageBox->setValue(7);
    QCOMPARE(v.Pages->CurrentPage(), 6);
    // Zoom keys: larger and smaller, and back to the whole page.
    const double scale = v.Pages->Scale();
    QTest::keyClick(&v, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(v.Pages->Scale() > scale);
    QTest::keyClick(&v, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&v, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(v.Pages->Scale() < scale);
    QTest::keyClick(&v, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(v.Pages->CurrentPage(), 6); // the page stays in view
}

// Pages are drawn when they come into sight and only a few are kept, whatever the
// report's length.
void TestReportPreview::drawsOnlyThePagesLookedAt() {
    Previewed t;
    ReportPreview& v = *t.preview;
    // Each of the 15 pages is brought into view and painted. The number of kept pages must stay
    // between 1 and 6 at every step.
    for (int page = 0; page < t.document->PageCount(); ++page) {
        v.Pages->GoToPage(page);
        v.Pages->viewport()->grab(); // drawn as the screen draws it
        QVERIFY(v.Pages->KeptPages() >= 1);
        QVERIFY2(v.Pages->KeptPages() <= 6, qPrintable(QString::number(v.Pages->KeptPages())));
    }
}

void TestReportPreview::savesByKeyboard() {
    Previewed t;
    // The temporary folder and the PDF inside it are removed when the test ends.
    QTemporaryDir out;
    t.p.saveAnswer = out.filePath(QStringLiteral("一覧.pdf"));
    QTest::keyClick(t.preview.get(), Qt::Key_S, Qt::ControlModifier);
    // Exactly one ChooseSaveFile call is expected, carrying the title PDF保存, the extension pdf and
    // the layout's file name.
    QCOMPARE(t.p.Calls(QStringLiteral("ChooseSaveFile")),
             QStringList{QStringLiteral("ChooseSaveFile:PDF保存:pdf:") + t.document->Layout().fileName});
    QVERIFY(t.document->Layout().fileName.startsWith(QStringLiteral("検索結果一覧_全件_")));
    QVERIFY(t.p.boxes.isEmpty());
    QProcess info;
    // pdfinfo must be found on PATH. The test waits up to 30 seconds for it, then checks the page
    // count, the list title and the creator.
    info.start(QStringLiteral("pdfinfo"), {t.p.saveAnswer});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+15\\n"))), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("石綿含有建材リスト")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Creator:\\s+ソラリオ"))));
}

void TestReportPreview::aFailedSaveSaysWhy() {
    Previewed t;
    QTemporaryDir out;
    // The folder "gone" does not exist in a new temporary folder, so the save fails and exactly
    // one box must appear.
    t.p.saveAnswer = out.filePath(QStringLiteral("gone/一覧.pdf"));
    t.preview->PdfButton->click();
    QCOMPARE(t.p.boxes.size(), 1);
    QVERIFY2(t.p.boxes[0].text.startsWith(QStringLiteral("PDFファイルを保存できませんでした。\r\r"
                                                         "保存先のフォルダが見つかりません。")),
             qPrintable(t.p.boxes[0].text));
}

void TestReportPreview::everyControlByTabWithItsShortcutShown() {
    Previewed t;
    ReportPreview& v = *t.preview;
    QSet<QWidget*> reached;
    // Forty Tabs are more than the 14 expected controls, so the chain wraps. A focused child of
    // PageBox, such as its editor, counts as PageBox.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        reached.insert(w && w->parentWidget() == v.PageBox ? v.PageBox : w);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             v.PrintButton, v.PdfButton, v.PageSetupButton, v.FirstButton, v.PreviousButton,
             v.PageBox, v.NextButton, v.LastButton, v.ZoomOutButton, v.ZoomInButton,
             v.FitWidthButton, v.WholePageButton, v.CloseButton, v.Pages})
        QVERIFY2(reached.contains(w), qPrintable(w->objectName() + w->toolTip()));
    // Each listed button's tooltip must name its shortcut.
    const std::pair<QPushButton*, const char*> shortcuts[] = {
        {v.PrintButton, "Ctrl+P"}, {v.PdfButton, "Ctrl+S"}, {v.PageSetupButton, "Ctrl+U"},
        {v.NextButton, "PgDown"},  {v.CloseButton, "Esc"}};
    for (const auto& [button, key] : shortcuts)
        QVERIFY2(button->toolTip().contains(QString::fromUtf8(key)), qPrintable(button->toolTip()));
}

// The print dialog suggests, for printing to a file, the name PDF保存 suggests.
void TestReportPreview::printsUnderTheReportsNames() {
    Previewed t;
    QString suggested, title;
    // keyClick blocks while the print dialog runs modally. This zero-delay timer fires inside the
    // dialog's event loop, reads its values and rejects it so keyClick returns. If no dialog
    // appears, both strings stay empty and the checks fail.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            suggested = dialog->printer()->docName();
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    QTest::keyClick(t.preview.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("印刷"));
    QCOMPARE(suggested + QStringLiteral(".pdf"), t.document->Layout().fileName);
}

void TestReportPreview::fitsTheScreenAndClosesWithEscape() {
    Previewed t;
    ReportPreview& v = *t.preview;
    // frameGeometry includes the window's frame and must lie within the screen's available area.
    const QRect room = v.screen()->availableGeometry();
    QVERIFY2(room.contains(v.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(v.frameGeometry().width())
                            .arg(v.frameGeometry().height())
                            .arg(room.width())
                            .arg(room.height())));
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
}

// Work that lasts shows its progress with 中止, which Esc presses too; work that ends at
// once shows nothing.
void TestReportPreview::longWorkShowsItsProgressAndStops() {
    QtPlatform platform(QDir::tempPath());
    // Returns the first visible QProgressDialog among the top-level widgets, or null.
    auto shownDialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        return static_cast<QProgressDialog*>(nullptr);
    };
    {
        // Ten quick steps must each return true and must never show a dialog.
        const auto quick = platform.ShowProgress(nullptr, QStringLiteral("すぐ終わる作業"));
        for (int i = 1; i <= 10; ++i)
            QVERIFY(quick->Step(i, 10));
        QVERIFY(!shownDialog());
    }
    const auto view = platform.ShowProgress(nullptr, QStringLiteral("印刷の準備をしています…"));
    bool going = true;
    QProgressDialog* dialog = nullptr;
    // At 2 ms per step the loop runs for at most about 200 seconds. It ends as soon as Step
    // returns false. When the dialog first appears, its label and 中止 button are checked and Escape
    // is pressed.
    for (qint64 step = 1; going && step < 100000; ++step) {
        going = view->Step(step, 100000);
        QThread::msleep(2);
        if (!dialog && (dialog = shownDialog())) {
            QCOMPARE(dialog->labelText(), QStringLiteral("印刷の準備をしています…"));
            QVERIFY(dialog->findChild<QPushButton*>()->text() == QStringLiteral("中止"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    }
    // The dialog must have appeared, and Escape must have made a later Step return false.
    QVERIFY(dialog);
    QVERIFY(!going);
}

// QTEST_MAIN creates the application and runs each slot. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
