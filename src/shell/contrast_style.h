#pragma once

#include <QProxyStyle>

class QPalette;

namespace solario {

// The contrast of two colours as accessibility guidelines measure it: 1 (the same) to
// 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The desktop's own style, with the marks a keyboard user steers by always visible: the
// edge of an unticked box and the focus frame stand out from what is around them by at
// least 3:1 in any palette (the usual styles draw them faintly, and in a dark palette
// nearly not at all).
class ContrastStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // A colour from the palette's text towards its background that stands out from the
    // window, the buttons and the boxes by 3:1 at least.
    static QColor EdgeColour(const QPalette& palette);
    // The focus frame's colour: the palette's highlight where it stands out enough,
    // otherwise the edge colour.
    static QColor FocusColour(const QPalette& palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace solario
