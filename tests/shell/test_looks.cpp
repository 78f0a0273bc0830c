// What a keyboard user steers by shows in a light and a dark palette: the edge of an
// unticked box and the focus frame of a button and a picture button stand out from their
// background by 3:1 at least, measured on the drawn widget.
#include "shell/contrast_style.h"
#include "shell/screen_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace solario;

Q_DECLARE_METATYPE(QPalette)

namespace {

QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

QImage Drawn(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

// The strongest contrast of any pixel on the rectangle's edge against the colour.
double EdgeContrast(const QImage& image, const QRect& rect, const QColor& against) {
    double best = 1.0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y : {rect.top(), rect.bottom()})
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), against));
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x : {rect.left(), rect.right()})
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), against));
    return best;
}

// The strongest contrast of a pixel the focus changed against what it was without it.
double FocusContrast(QWidget& button) {
    button.clearFocus();
    QCoreApplication::processEvents();
    const QImage plain = Drawn(button);
    button.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage focused = Drawn(button);
    double best = 1.0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != focused.pixel(x, y))
                best =
                    std::max(best, ContrastRatio(focused.pixelColor(x, y), plain.pixelColor(x, y)));
    return best;
}

} // namespace

class TestLooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void marksStandOut_data();
    void marksStandOut();
    void contrastIsMeasuredAsTheGuidelinesDo();
};

void TestLooks::initTestCase() {
    QApplication::setStyle(new ContrastStyle(QStringLiteral("fusion")));
}

void TestLooks::marksStandOut_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << DarkPalette();
}

void TestLooks::marksStandOut() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QCheckBox(QStringLiteral("居室天井"), &window);
    auto* button = new QPushButton(QStringLiteral("戻る"), &window);
    QPushButton* picture = MakePictureButton(&window, QStringLiteral("CommandSearchD"),
                                             QStringLiteral(":/images/search_usage.png"),
                                             QStringLiteral("用途から探す"), QString());
    picture->setFixedSize(160, 100);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(button),
                       static_cast<QWidget*>(picture)})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FitIcon(picture);

    // The unticked box: its edge against the window around it and the box inside it.
    button->setFocus();
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage drawn = Drawn(*box);
    const QColor inside = drawn.pixelColor(indicator.center());
    const QColor window_ = palette.color(QPalette::Window);
    QVERIFY2(EdgeContrast(drawn, indicator, window_) >= 3.0,
             qPrintable(QString::number(EdgeContrast(drawn, indicator, window_))));
    QVERIFY(EdgeContrast(drawn, indicator, inside) >= 3.0);

    // The focus of a button and of a picture button.
    const double onButton = FocusContrast(*button);
    QVERIFY2(onButton >= 3.0, qPrintable(QString::number(onButton)));
    const double onPicture = FocusContrast(*picture);
    QVERIFY2(onPicture >= 3.0, qPrintable(QString::number(onPicture)));
    const double onBox = FocusContrast(*box);
    QVERIFY2(onBox >= 3.0, qPrintable(QString::number(onBox)));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestLooks::contrastIsMeasuredAsTheGuidelinesDo() {
    QCOMPARE(qRound(ContrastRatio(Qt::black, Qt::white) * 10), 210);
    QCOMPARE(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // #767676 on white is the palest grey that still reads as text (4.5:1).
    QVERIFY(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
    QVERIFY(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
    // The colours chosen stand out in the dark palette.
    const QPalette dark = DarkPalette();
    for (const QColor& c : {ContrastStyle::EdgeColour(dark), ContrastStyle::FocusColour(dark)})
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            QVERIFY(ContrastRatio(c, dark.color(role)) >= 3.0);
}

QTEST_MAIN(TestLooks)
#include "test_looks.moc"
