/*
 * Shared screen helpers: twip-to-pixel placement, plain-text labels, the painted banner with its
 * hidden sample mark, picture buttons, and keeping a top-level window inside the screen's free
 * area. Twips converts at the widget's logical DPI and underlies PlaceTwips, FitIcon,
 * TwoLinesHeight and the banner's margin. FitOnScreen gets its limits from WindowRoom and ends
 * with MoveInsideTo, which positions the window's inside because move() positions the frame.
 */
#include "shell/screen_kit.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace solario {

int Twips(const QWidget& widget, int twips) {
    // Adding 720 (half of 1440) before the integer division rounds to the nearest pixel: at 96
    // DPI, 1440 twips give 96 pixels and 180 twips give (17280 + 720) / 1440 = 12.
    return (twips * widget.logicalDpiX() + 720) / 1440;
}

void PlaceTwips(QWidget& widget, int left, int top, int width, int height) {
    // Each of the four values is rounded on its own, so the right edge can land a pixel away from
    // Twips(left + width).
    widget.setGeometry(Twips(widget, left), Twips(widget, top), Twips(widget, width),
                       Twips(widget, height));
}

void PlaceTwips(std::initializer_list<TwipsRect> placements) {
    for (const TwipsRect& p : placements)
        PlaceTwips(*p.widget, p.left, p.top, p.width, p.height);
}

QString QtLineBreaks(const QString& caption) {
    // CR LF must be replaced before lone CRs; in the other order each CR LF would become two line
    // breaks.
    return QString(caption)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n');
}

QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(QtLineBreaks(text), parent);
    label->setObjectName(objectName);
    // Plain text, so a caption holding "<" or "&" is shown as written and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void FitToFirstLine(QLabel& label, const QString& firstLine) {
    // Two spare pixels keep rounding in the layout from wrapping the first line early; the height
    // then follows from however many lines the text takes at that width.
    const int width = label.fontMetrics().horizontalAdvance(firstLine) + 2;
    label.setFixedWidth(width);
    label.setFixedHeight(label.heightForWidth(width));
}

QFont ScaledFont(const QFont& font, double factor, bool bold) {
    QFont scaled = font;
    // A factor of exactly 1.0 leaves the size untouched, so only the weight changes.
    if (factor != 1.0)
        scaled.setPointSizeF(scaled.pointSizeF() * factor);
    scaled.setBold(bold);
    return scaled;
}

QLabel* MakeSampleMark(QWidget* parent) {
    QLabel* mark = MakeLabel(parent, kSampleMarkName, kSampleMarkText);
    mark->setFont(ScaledFont(mark->font(), 1.0, true));
    mark->setStyleSheet(
        QStringLiteral("QLabel { color: #ffffff; background: #b3261e; border: 1px solid #ffffff;"
                       " border-radius: 3px; padding: 2px 8px; }"));
    mark->setAccessibleName(kSampleMarkText);
    // Starts hidden; the screens decide when it is shown.
    mark->hide();
    return mark;
}

Banner::Banner(QWidget* parent) : QLabel(parent) {
    // The band fills the banner's room; its own size asks for nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The text is painted rather than set on the label, so a screen reader gets it from here:
    // title and subtitle joined by an ideographic space.
    setAccessibleName(kTitle + u'\u3000' + kSubtitle);
}

void Banner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The gradient spans the current width and is rebuilt on every paint, so it stretches with the
    // band.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x3f, 0x7c, 0xb5));
    band.setColorAt(1, QColor(0x1d, 0x3f, 0x63));
    painter.fillRect(rect(), band);
    // The name as tall as half the band; what it is, never smaller than the screen's text.
    QFont title = font();
    // A 9/20 share of the band's height, but at least 8 pixels: an 80-pixel band gives a 36-pixel
    // title.
    title.setPixelSize(std::max(height() * 9 / 20, 8));
    QFont subtitle = font();
    // A quarter of the band, unless the widget font's ascent is larger: an 80-pixel band gives 20
    // pixels.
    subtitle.setPixelSize(std::max(height() / 4, QFontMetrics(font()).ascent()));
    const int left = height() / 3;
    // Both texts share this baseline; with an 80-pixel band and a title ascent of 30 it lies at 40
    // + 12 = 52.
    const int baseline = height() / 2 + QFontMetrics(title).ascent() * 2 / 5;
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(left, baseline, kTitle);
    // The subtitle starts past the title's drawn width plus a gap of half the band's height.
    const int after = left + QFontMetrics(title).horizontalAdvance(kTitle) + height() / 2;
    painter.setFont(subtitle);
    painter.setPen(QColor(0xd6, 0xe6, 0xf5));
    painter.drawText(after, baseline, kSubtitle);
}

QLabel* MakeBanner(QWidget* parent) {
    auto* banner = new Banner(parent);
    banner->setObjectName(QStringLiteral("Image1"));
    auto* row = new QHBoxLayout(banner);
    // The 180-twip right margin keeps the mark off the edge; the stretch pushes it to the right.
    row->setContentsMargins(0, 0, Twips(*banner, 180), 0);
    row->addStretch();
    row->addWidget(MakeSampleMark(banner), 0, Qt::AlignVCenter);
    return banner;
}

QPushButton* MakePictureButton(QWidget* parent, const QString& objectName, const QString& image,
                               const QString& accessibleName, const QString& description) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    // Clearing both auto-default and default keeps Enter in a dialog from pressing this button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setIcon(QIcon(image));
    button->setAccessibleName(accessibleName);
    button->setAccessibleDescription(description);
    return button;
}

QHBoxLayout* CentredRow(QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

QPushButton* MakeHelpButton(QWidget* parent) {
    // A picture alone does not say what it does: the tip and a screen reader do.
    QPushButton* button = MakePictureButton(parent, QStringLiteral("CommandHelp"),
                                            QStringLiteral(":/images/help.png"),
                                            QStringLiteral("ヘルプ"),
                                            QStringLiteral("この画面の使い方を開きます（F1）"));
    button->setToolTip(QStringLiteral("ヘルプ（F1）"));
    return button;
}

void FitIcon(QPushButton* button) {
    // Depends on the button's current size, so the button must be sized first; at 96 DPI the pad
    // is 6 pixels, and a 40×40 button gets a 34×34 image.
    const int pad = Twips(*button, 90);
    button->setIconSize(button->size() - QSize(pad, pad));
}

int TwoLinesHeight(const QWidget& widget) {
    // Two line spacings plus 120 twips of padding (8 pixels at 96 DPI).
    return widget.fontMetrics().lineSpacing() * 2 + Twips(widget, 120);
}

void FitTwoLines(QPushButton& button) {
    const int twoLines = TwoLinesHeight(button);
    const QRect r = button.geometry();
    // It only grows. A 20-pixel button needing 36 moves up 8 and becomes 36 tall; with an odd
    // difference, the extra pixel goes below.
    if (r.height() < twoLines)
        button.setGeometry(r.x(), r.y() - (twoLines - r.height()) / 2, r.width(), twoLines);
}

QRect WindowRoom(const QWidget& window) {
    const QScreen* screen = window.screen();
    // Without a screen, a fixed 1024×700 area is returned.
    if (!screen)
        return QRect(0, 0, 1024, 700);
    // A title bar and borders as wide as the users' desktops draw them at 100 %, in
    // logical pixels; a larger frame the desktop reports wins.
    constexpr int kTitleBar = 32;
    constexpr int kBorder = 8;
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    // Before the window is shown, geometry and frame geometry coincide, so the reserved title bar
    // and borders apply; afterwards any larger frame the desktop reports wins.
    const int top = std::max(kTitleBar, inner.top() - outer.top());
    const int left = std::max(kBorder, inner.left() - outer.left());
    const int right = std::max(kBorder, outer.right() - inner.right());
    const int bottom = std::max(kBorder, outer.bottom() - inner.bottom());
    return screen->availableGeometry().adjusted(left, top, -right, -bottom);
}

void FitOnScreen(QWidget& window) {
    const QRect room = WindowRoom(window);
    // boundedTo keeps the smaller value of each dimension, so only a dimension that exceeds the
    // room is reduced.
    if (window.minimumWidth() > room.width() || window.minimumHeight() > room.height())
        window.setMinimumSize(window.minimumSize().boundedTo(room.size()));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room.size()));
    const QRect at = window.geometry();
    // Otherwise the point is clamped: in a room 1024 wide, a window at x 900 and 300 wide moves to
    // min(900, 1024 − 300) = 724. When the window is wider than the room, the max with room.left()
    // wins.
    if (room.contains(at))
        return;
    // Still too large, its top left corner stays in the room: the title bar can be reached.
    MoveInsideTo(window,
                 QPoint(std::max(room.left(), std::min(at.left(), room.right() + 1 - at.width())),
                        std::max(room.top(), std::min(at.top(), room.bottom() + 1 - at.height()))));
}

void MoveInsideTo(QWidget& window, const QPoint& inside) {
    // The offset from the frame's corner to the inside's corner is subtracted, so the inside lands
    // on the point.
    window.move(inside - (window.geometry().topLeft() - window.frameGeometry().topLeft()));
}

} // namespace solario
