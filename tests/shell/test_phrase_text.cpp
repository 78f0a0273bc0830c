// Wrapped texts on screen break between phrases and are never cut; the banner's letters
// keep their proportions.
#include "shell/phrase_text.h"
#include "shell/screen_kit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace solario;

namespace {

// The width of the text's first n characters in the metrics, plus a pixel: a line that
// holds exactly those characters.
int WidthOf(const QFontMetrics& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) + 1;
}

} // namespace

class TestPhraseText : public QObject {
    Q_OBJECT

private slots:
    void linesBreakBetweenPhrases_data();
    void linesBreakBetweenPhrases();
    void aWidePhraseKeepsItsSmallKanaAndLongVowels();
    void labelIsAsTallAsItsLines();
    void bannerTitleKeepsItsProportions();
};

void TestPhraseText::linesBreakBetweenPhrases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("room"); // a line as wide as this text
    QTest::addColumn<QStringList>("lines");
    auto row = [](const char* name, const QStringList& lines, const QString& room) {
        QTest::newRow(name) << lines.join(QString()) << room << lines;
    };
    row("a heading", {"型番・", "品番"}, "型番・品");
    row("a heading of five phrases", {"不燃材料認定", "番号（番号）"}, "不燃材料認定番");
    row("a maker heading", {"生産時の", "メーカー名"}, "生産時のメーカ");
    row("a general name", {"化粧", "スレート"}, "化粧スレー");
    row("a check-list name", {"石綿含有吹付け", "バーミキュライト"}, "石綿含有吹付けバーミキュラ");
    row("three lines", {"石綿含有", "スレートボード・", "フレキシブル板"}, "スレートボード・");
    row("room for all", {"石綿含有スレート"}, "石綿含有スレート");
    QTest::newRow("own line breaks kept")
        << QStringLiteral("石綿含有\n建材") << QStringLiteral("石綿含有建材")
        << QStringList{"石綿含有", "建材"};
    QTest::newRow("empty") << QString() << QStringLiteral("石") << QStringList{QString()};
}

void TestPhraseText::linesBreakBetweenPhrases() {
    QFETCH(QString, text);
    QFETCH(QString, room);
    QFETCH(QStringList, lines);
    const QFontMetrics metrics(QApplication::font());
    QCOMPARE(PhraseLines(text, metrics, WidthOf(metrics, room)), lines);
}

void TestPhraseText::aWidePhraseKeepsItsSmallKanaAndLongVowels() {
    // One word wider than the line is broken between characters, but a line never
    // starts with ー, a small kana or closing punctuation, and no character is lost.
    const QFontMetrics metrics(QApplication::font());
    for (const QString& text :
         {QStringLiteral("クロシドライト"), QStringLiteral("バーミキュライト"),
          QStringLiteral("スレートボード"), QStringLiteral("ショッキング")}) {
        for (int chars = 1; chars <= 4; ++chars) {
            const QStringList lines =
                PhraseLines(text, metrics, WidthOf(metrics, text.left(chars)));
            QCOMPARE(lines.join(QString()), text);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QChar first = lines[i].at(0);
                QVERIFY2(!QStringLiteral("ーッャュョァィゥェォ").contains(first),
                         qPrintable(lines.join(u'|')));
            }
        }
    }
}

void TestPhraseText::labelIsAsTallAsItsLines() {
    const QString name = QStringLiteral("石綿含有スレートボード・フレキシブル板（軒天井用）");
    PhraseLabel label(name);
    const int spacing = label.fontMetrics().lineSpacing();
    const int narrow = WidthOf(label.fontMetrics(), QStringLiteral("スレートボード・"));
    QCOMPARE(label.heightForWidth(narrow), 4 * spacing);
    QCOMPARE(label.text(), name); // the text as set, for copying and screen readers

    // A label that follows its own width: two lines always, more when its name needs them.
    PhraseLabel row;
    row.SetMinimumLines(2);
    row.SetHeightFromOwnWidth(true);
    row.setText(QStringLiteral("石綿保温材"));
    row.resize(narrow, 10);
    row.show();
    QCOMPARE(row.sizeHint().height(), 2 * spacing);
    row.setText(name);
    QCOMPARE(row.Lines(),
             QStringList({"石綿含有", "スレートボード・", "フレキシブル板", "（軒天井用）"}));
    QCOMPARE(row.sizeHint().height(), 4 * spacing);
    QCOMPARE(row.minimumSizeHint().height(), 4 * spacing);

    // What is drawn is every line: the bottom line's pixels are inside the label.
    row.resize(narrow, row.sizeHint().height());
    QImage image(row.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    row.render(&image);
    bool inkInLastLine = false;
    for (int y = 3 * spacing; y < 4 * spacing && !inkInLastLine; ++y)
        for (int x = 0; x < image.width() && !inkInLastLine; ++x)
            inkInLastLine = image.pixelColor(x, y).lightness() < 128;
    QVERIFY(inkInLastLine);
}

void TestPhraseText::bannerTitleKeepsItsProportions() {
    // Where the banner's letters are (the light pixels), at two widths of a window.
    auto letters = [](int width, int height) {
        Banner banner(nullptr);
        banner.resize(width, height);
        QImage image(banner.size(), QImage::Format_RGB32);
        banner.render(&image);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() > 200)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    const QRect narrow = letters(700, 50);
    QVERIFY(!narrow.isEmpty());
    QCOMPARE(letters(1400, 50), narrow);
    // A lower band has smaller letters, never wider ones, and its small print stays as
    // large as the screen's text.
    const QRect low = letters(700, 36);
    QVERIFY(low.width() <= narrow.width());
    QVERIFY(low.height() >= QFontMetrics(QApplication::font()).ascent() / 2);
    QVERIFY(narrow.right() < 700);
    QCOMPARE(Banner(nullptr).accessibleName(),
             QStringLiteral("ソラリオ　石綿（アスベスト）含有建材データベース"));
}

QTEST_MAIN(TestPhraseText)
#include "test_phrase_text.moc"
