/*
 * Checks the installed folder at SOLARIO_INSTALL_DIR: the compiled help read through
 * QHelpEngineCore, settings from LoadSettings that must name existing documents, PDF documents
 * read back through the external pdftotext tool, and the HTML user guide. Two tests build a
 * QtPlatform and a shown owner widget, then drive the help window by keys and by a clicked link.
 * OpenedUrls replaces the desktop's file handler so the guide link is recorded instead of opened.
 * QTEST_MAIN supplies a full QApplication because widgets are shown.
 */
#include "data/input_rules.h"
#include "shell/qt_platform.h"
#include "shell/settings.h"
#include "tools/sample_data.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace solario;

// The installation folder the build writes: help, settings and documents as shipped.
class TestInstallation : public QObject {
    Q_OBJECT

private slots:
    void helpHasEveryScreensTopic_data();
    void helpHasEveryScreensTopic();
    void settingsNameDocumentsThatExist();
    void documentsReadBackAsWritten();
    void everyGeneralNameHasItsDocument();
    void theHelpWindowClosesByKeys();
    void theUserGuideIsWholeAndOpensFromTheHelp();
};

namespace {

// Takes the file links the desktop would open, so that a test opens no browser.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Every URL handed over, in call order.
    QList<QUrl> urls;

public slots:
    // setUrlHandler calls the slot by the name "open", so renaming this slot breaks the
    // redirection.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

void TestInstallation::helpHasEveryScreensTopic_data() {
    // topic is the help identifier, title must be the page's h1, and each string in tells must
    // appear while none in tellsNot may.
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tells");    // the buttons and keys that work there
    QTest::addColumn<QStringList>("tellsNot"); // what the screen does not have
    QTest::newRow("menu") << 10 << "メニュー"
                          << QStringList{"使用状態からの検索",
                                         "建材名称等からの検索",
                                         "ご利用にあたって",
                                         "F1",
                                         "F2",
                                         "F3",
                                         "F4",
                                         "F5",
                                         "F6",
                                         "終了／Esc"}
                          << QStringList{"F7"};
    QTest::newRow("usage search") << 14 << "使用状態からの検索"
                                  << QStringList{"建材名リスト（一般名）表示／F2",
                                                 "？（ヘルプ）／F1", "戻る／Esc"}
                                  << QStringList{"F3"};
    QTest::newRow("name selection")
        << 18 << "建材名（一般名）の選択" << QStringList{"前の６件・次の６件",
                                                         "F2～F7",
                                                         "特徴",
                                                         "建材リスト（商品名）表示／F8",
                                                         "検索結果の印刷／F9",
                                                         "メニューに戻る",
                                                         "戻る／Esc"}
        << QStringList{"PageUp", "PageDown", "前ページ"};
    QTest::newRow("list, usage route")
        << 22 << "検索結果一覧"
        << QStringList{"並び替え／F2", "検索結果の印刷／F3", "更に詳細な情報の表示／F4", "スペース",
                       "戻る／Esc"}
        << QStringList{"PageUp"};
    QTest::newRow("detail, usage route")
        << 24 << "建材の詳細情報"
        << QStringList{"PageUp・PageDown", "検索結果の印刷／F2", "戻る／Esc", "コピー"}
        << QStringList{"F3"};
    QTest::newRow("name search") << 28 << "建材名称等からの検索"
                                 << QStringList{"建材リスト（商品名）表示／F2", "？（ヘルプ）／F1",
                                                "全角・半角", "長音「ー」とハイフン",
                                                "見えない文字", "全角（－"}
                                 << QStringList{"F3"};
    QTest::newRow("list, name route") << 32 << "検索結果一覧" << QStringList{"F4"} << QStringList{};
    QTest::newRow("detail, name route")
        << 34 << "建材の詳細情報" << QStringList{"F2"} << QStringList{};
    QTest::newRow("explanation") << 36 << "ご利用にあたって"
                                 << QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "Esc"}
                                 << QStringList{"F7"};
}

void TestInstallation::helpHasEveryScreensTopic() {
    QFETCH(int, topic);
    QFETCH(QString, title);
    QFETCH(QStringList, tells);
    QFETCH(QStringList, tellsNot);
    // Read-only, so looking pages up writes nothing into the installed folder.
    QHelpEngineCore engine(QDir(QStringLiteral(SOLARIO_INSTALL_DIR)).filePath(kHelpFileName));
    engine.setReadOnly(true);
    QVERIFY(engine.setupData());
    // Exactly one page per identifier; several or none fail the row.
    const QList<QHelpLink> links = engine.documentsForIdentifier(QString::number(topic));
    QCOMPARE(links.size(), 1);
    const QString page = QString::fromUtf8(engine.fileData(links.first().url));
    QVERIFY2(page.contains(QStringLiteral("<h1>") + title + QStringLiteral("</h1>")),
             qPrintable(page.left(300)));
    QVERIFY(page.contains(QStringLiteral("架空"))); // every page says the sample data is fictional
    for (const QString& t : tells)
        QVERIFY2(page.contains(t), qPrintable(t));
    for (const QString& t : tellsNot)
        QVERIFY2(!page.contains(t), qPrintable(t));
    // Every page leads to the contents, and every link leads to a page of the help.
    QVERIFY(page.contains(QStringLiteral("href=\"index.html\"")));
    // Only relative .html targets without a fragment match, since # is excluded before ".html"; a
    // link such as "a.html#x" is not checked.
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]+\\.html)\""));
    for (auto m = href.globalMatch(page); m.hasNext();) {
        const QString target = m.next().captured(1);
        // Each target is resolved against the page's own URL and must give a non-empty file from
        // the help.
        QVERIFY2(!engine.fileData(links.first().url.resolved(QUrl(target))).isEmpty(),
                 qPrintable(target));
    }
}

void TestInstallation::settingsNameDocumentsThatExist() {
    AppState s;
    // Set before LoadSettings so the installed folder's settings and paths are used.
    s.ProgramFolder = QStringLiteral(SOLARIO_INSTALL_DIR);
    LoadSettings(s);
    for (const QString* doc : {&s.DocUsageNotes, &s.DocRegisteredInfo, &s.DocEnvironment,
                               &s.DocNameList, &s.DocNinteiNo, &s.DocPartsInfo, &s.DocPeriodInfo}) {
        // Each setting is joined to the program folder and must name a file larger than 1000
        // bytes.
        const QString path = ResolveDocumentPath(s.ProgramFolder, *doc);
        QVERIFY2(QFileInfo(path).isFile() && QFileInfo(path).size() > 1000, qPrintable(path));
    }
}

void TestInstallation::documentsReadBackAsWritten() {
    // The explanation documents' text layer, as a search in the PDF finds it: the
    // ideographs themselves, never a radical drawn with the same glyph.
    const QDir docs(QDir(QStringLiteral(SOLARIO_INSTALL_DIR)).filePath(QStringLiteral("docs")));
    const QStringList files = docs.entryList({QStringLiteral("*.pdf")});
    QVERIFY(files.size() >= 41);
    int withAsbestos = 0;
    for (const QString& file : files) {
        QProcess run;
        // The "-" argument sends the text to stdout; pdftotext must be found on PATH.
        run.start(QStringLiteral("pdftotext"), {docs.filePath(file), QStringLiteral("-")});
        QVERIFY(run.waitForFinished(30000));
        const QString text = QString::fromUtf8(run.readAllStandardOutput());
        withAsbestos += text.contains(QStringLiteral("石綿")) ? 1 : 0;
        // 0x2E80–0x2FDF is the CJK Radicals Supplement and Kangxi Radicals blocks; any such code
        // point in the text fails the file.
        for (const char32_t c : text.toUcs4())
            QVERIFY2(!(c >= 0x2E80 && c <= 0x2FDF), qPrintable(file));
    }
    // Counted across all files, so the word must be found in at least as many files as the minimum
    // checked above.
    QVERIFY(withAsbestos >= 41);
}

void TestInstallation::everyGeneralNameHasItsDocument() {
    AppState s;
    s.ProgramFolder = QStringLiteral(SOLARIO_INSTALL_DIR);
    LoadSettings(s);
    // Document names are two-digit and zero-padded after PdfFolder: id 7 gives "07.pdf", id 12
    // gives "12.pdf".
    for (int id = 1; id <= sample::GeneralNames().size(); ++id) {
        const QString path = ResolveDocumentPath(
            s.ProgramFolder, s.PdfFolder + QStringLiteral("%1.pdf").arg(id, 2, 10, QChar(u'0')));
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    }
}

// The help window of the installed help closes with Esc and with Ctrl+W.
void TestInstallation::theHelpWindowClosesByKeys() {
    QtPlatform platform(QStringLiteral(SOLARIO_INSTALL_DIR));
    QWidget owner;
    owner.show();
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // ShowHelp returns 1 when the window for topic 10 opens.
        QCOMPARE(platform.ShowHelp(&owner, kHelpFileName, 10), 1);
        QWidget* help = owner.findChild<QWidget*>(QStringLiteral("HelpWindow"));
        QVERIFY(help && help->isVisible());
        // Key events go to the active window; without this the shortcut may not reach the help.
        QApplication::setActiveWindow(help);
        QTest::keySequence(help, key);
        QVERIFY2(!help->isVisible(), qPrintable(key.toString()));
        // Runs pending deferred deletions before the next key is tried, so a window still queued
        // for deletion is gone before findChild searches again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The guide beside the program is whole: every picture it shows is there, every link
// inside it has its target, it names every numbered message as the program words it,
// and the help's contents page opens it through the desktop.
void TestInstallation::theUserGuideIsWholeAndOpensFromTheHelp() {
    const QString folder = QStringLiteral(SOLARIO_INSTALL_DIR);
    // With the program folder itself, the guide is the guide/index.html beside it, compared in
    // canonical form.
    const QString guide = UserGuideFile(folder);
    QCOMPARE(guide, QFileInfo(folder + QStringLiteral("/guide/index.html")).canonicalFilePath());
    QFile file(guide);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    // pictures counts matches; each file must open and begin with the 8-byte PNG signature.
    for (auto m = picture.globalMatch(page); m.hasNext(); ++pictures) {
        const QString path = QFileInfo(guide).dir().filePath(m.next().captured(1));
        QFile png(path);
        QVERIFY2(png.open(QIODevice::ReadOnly) && png.read(8) == "\x89PNG\r\n\x1a\n",
                 qPrintable(path));
    }
    QVERIFY(pictures >= 8);
    // Each in-page link "#x" needs an element with id="x" somewhere on the page.
    const QRegularExpression anchor(QStringLiteral("href=\"#([^\"]+)\""));
    for (auto m = anchor.globalMatch(page); m.hasNext();) {
        const QString id = m.next().captured(1);
        QVERIFY2(page.contains(QStringLiteral("id=\"") + id + u'"'), qPrintable(id));
    }
    AppState s;
    InitMessages(s);
    // For messages 1 to 11, the text before the first carriage return must appear word for word in
    // the guide.
    for (int n = 1; n <= 11; ++n) {
        const QString firstLine = s.Messages[n].section(u'\r', 0, 0);
        QVERIFY2(page.contains(firstLine), qPrintable(QString::number(n) + u' ' + firstLine));
    }
    QVERIFY(page.contains(kSamplePageNote));

    // As the package lays it out: the program in lib/solario, the guide in share/doc.
    QTemporaryDir root;
    // From lib/solario the guide is found at share/doc/solario/guide/index.html two levels up; an
    // empty file is enough to be found.
    QDir(root.path()).mkpath(QStringLiteral("lib/solario"));
    QDir(root.path()).mkpath(QStringLiteral("share/doc/solario/guide"));
    QFile(root.filePath(QStringLiteral("share/doc/solario/guide/index.html"))).open(QIODevice::WriteOnly);
    QCOMPARE(UserGuideFile(root.filePath(QStringLiteral("lib/solario"))),
             QFileInfo(root.filePath(QStringLiteral("share/doc/solario/guide/index.html")))
                 .canonicalFilePath());
    // From share no guide is found, and the result is an empty string.
    QCOMPARE(UserGuideFile(root.filePath(QStringLiteral("share"))), QString());

    // The contents page links to it; the link goes to the desktop, not into the help.
    QHelpEngineCore engine(QDir(folder).filePath(kHelpFileName));
    engine.setReadOnly(true);
    QVERIFY(engine.setupData());
    // The contents page is found relative to topic 10's page.
    const QString contents = QString::fromUtf8(engine.fileData(
        engine.documentsForIdentifier(QStringLiteral("10")).first().url.resolved(
            QUrl(QStringLiteral("index.html")))));
    // The contents page uses the solario:guide link rather than a file link.
    QVERIFY(contents.contains(QStringLiteral("href=\"solario:guide\"")));
    OpenedUrls opened;
    // Pointed at opened before the click and removed right after, so later code gets the desktop's
    // own handler back.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    QtPlatform platform(folder);
    QWidget owner;
    owner.show();
    QCOMPARE(platform.ShowHelp(&owner, kHelpFileName, 10), 1);
    auto* browser = owner.findChild<QWidget*>(QStringLiteral("HelpWindow"))->findChild<QTextBrowser*>();
    QVERIFY(browser);
    const QUrl before = browser->source();
    // Emitting anchorClicked stands in for a mouse click on the guide link.
    emit browser->anchorClicked(kUserGuideLink);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Exactly one URL, the guide as a local file, must reach the desktop handler.
    QCOMPARE(opened.urls, QList<QUrl>({QUrl::fromLocalFile(guide)}));
    QCOMPARE(browser->source(), before); // the help stays on its page
    // Closes the help windows for this file before the owner is destroyed.
    platform.CloseAllHelp(&owner, kHelpFileName);
}

QTEST_MAIN(TestInstallation)
#include "test_installation.moc"
