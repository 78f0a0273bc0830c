#include "shell/contrast_style.h"

#include <QPainter>
#include <QPalette>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace solario {
namespace {

double Luminance(const QColor& colour) {
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// Styles shade their faces a little lighter or darker than the palette says: the marks are
// chosen to stand out from the palette by more than the 3:1 they must keep.
bool StandsOut(const QColor& colour, const QPalette& palette) {
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        if (ContrastRatio(colour, palette.color(QPalette::Active, role)) < 4.0)
            return false;
    return true;
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The first colour from `from` towards `to` (starting at the share given, in steps) that
// stands out from the palette; `to` itself when none does.
QColor FirstStandingOut(const QColor& from, const QColor& to, double first, double step,
                        const QPalette& palette) {
    for (double share = first; share < 1.0; share += step)
        if (const QColor c = Mix(from, to, share); StandsOut(c, palette))
            return c;
    return to;
}

// The two colours of a palette, found once: a style draws them at every paint.
struct MarkColours {
    qint64 palette = -1;
    QColor edge, focus;
};

const MarkColours& ColoursOf(const QPalette& palette) {
    static thread_local MarkColours known;
    if (known.palette != palette.cacheKey()) {
        known.palette = palette.cacheKey();
        known.edge = ContrastStyle::EdgeColour(palette);
        known.focus = ContrastStyle::FocusColour(palette);
    }
    return known;
}

} // namespace

QColor ContrastStyle::EdgeColour(const QPalette& palette) {
    // As soft as it may be: from halfway towards the text, to the text itself.
    return FirstStandingOut(palette.color(QPalette::Active, QPalette::Window),
                            palette.color(QPalette::Active, QPalette::WindowText), 0.5, 0.05,
                            palette);
}

QColor ContrastStyle::FocusColour(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    if (StandsOut(highlight, palette))
        return highlight;
    // A highlight near the background: moved towards the text, away from the window.
    return FirstStandingOut(highlight, palette.color(QPalette::Active, QPalette::WindowText), 0.25,
                            0.25, palette);
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The box's own edge over the style's, one pixel inside its rectangle.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(ColoursOf(option->palette).edge, 1));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    case PE_FrameFocusRect: {
        // Two solid pixels, whether the focus came by key or by mouse.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(ColoursOf(option->palette).focus, 2));
        painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

} // namespace solario

namespace solario {

void ContrastStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Some styles show a button's focus only by a faint outline: the frame goes over it.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(*option);
        frame.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
        drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
    }
}

} // namespace solario
