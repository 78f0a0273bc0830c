// Warnings and the digit checks of the input fields reach the user through the
// platform's message box, with the program's title and icon.
#include "data/input_rules.h"
#include "shell/message_boxes.h"
#include "support/fake_platform.h"

#include <QtTest>

using namespace solario;
using solario::test::FakePlatform;

namespace {

// Rules gives each test its own AppState with the special characters and the message table set up,
// because the checks below index Messages and compare the box text against those entries.
struct Rules {
    Rules() {
        InitSpecialChars(s);
        InitMessages(s);
    }
    AppState s;
};

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void warningsGoThroughThePlatform();
    void digitChecks_data();
    void digitChecks();
};

// Three boxes are shown in turn: a table message, a free text and a number past the table's end.
// The fake platform records each one, and every one of them must carry the same title and the
// exclamation flag, so even the empty box from number 99 looks like any other warning.
void TestMessageBoxes::warningsGoThroughThePlatform() {
    Rules r;
    FakePlatform p;
    ShowMessageNo(r.s, p, 4);
    ShowWarning(p, QStringLiteral("任意の文"));
    ShowMessageNo(r.s, p, 99); // outside the table: an empty box, no crash
    QCOMPARE(p.boxes.size(), 3);
    QCOMPARE(p.boxes[0].text, r.s.Messages[4]);
    QCOMPARE(p.boxes[1].text, QStringLiteral("任意の文"));
    for (const auto& b : p.boxes) {
        QCOMPARE(b.title, QStringLiteral("エラー"));
        QCOMPARE(b.flags, box::kExclamation);
    }
}

// Length is counted in characters, not digits. A half-width or ideographic blank followed by 198
// passes as four, and four blanks pass too. Full-width digits count as digits. A sign, comma,
// hyphen or 年 fails both checks. An empty field passes both.
void TestMessageBoxes::digitChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact4");
    QTest::addColumn<bool>("max7");
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("1985") << "1985" << true << true;
    QTest::newRow("full-width 1985") << QStringLiteral("１９８５") << true << true;
    QTest::newRow("85") << "85" << false << true;
    QTest::newRow("1985年") << QStringLiteral("1985年") << false << false;
    QTest::newRow("-198") << "-198" << false << false;
    QTest::newRow("1,985") << "1,985" << false << false;
    QTest::newRow("blank then 198 is four characters") << " 198" << true << true;
    QTest::newRow("ideographic blank then 198") << QStringLiteral("\u3000198") << true << true;
    QTest::newRow("seven digits") << "1234567" << false << true;
    QTest::newRow("seven full-width digits") << QStringLiteral("１２３４５６７") << false << true;
    QTest::newRow("eight digits") << "12345678" << false << false;
    QTest::newRow("hyphenated number") << "12-34" << false << false;
    QTest::newRow("blanks only count as characters") << "    " << true << true;
}

// Each check must return the row's result and show exactly one box when it fails and none when it
// passes. The boxes are cleared between the two checks so that the second count does not include a
// box from the first.
void TestMessageBoxes::digitChecks() {
    QFETCH(QString, text);
    QFETCH(bool, exact4);
    QFETCH(bool, max7);
    Rules r;
    FakePlatform p;
    // The message text is handed in by the caller, and on failure it must appear in the box
    // unchanged.
    QCOMPARE(CheckDigitsExact(p, text, 4, r.s.Messages[2]), exact4);
    QCOMPARE(p.boxes.size(), exact4 ? 0 : 1);
    if (!exact4) {
        QCOMPARE(p.boxes[0].text, r.s.Messages[2]);
        QCOMPARE(p.boxes[0].title, QStringLiteral("エラー"));
        QCOMPARE(p.boxes[0].flags, box::kExclamation);
    }
    p.boxes.clear();
    QCOMPARE(CheckDigitsMax(p, text, 7, r.s.Messages[10]), max7);
    QCOMPARE(p.boxes.size(), max7 ? 0 : 1);
    if (!max7)
        QCOMPARE(p.boxes[0].text, r.s.Messages[10]);
}

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
