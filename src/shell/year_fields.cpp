/*
 * Builds the "start 年 ～ end 年" row, pairing each visible year field with a hidden editable combo
 * that holds the value the search reads. Load fills the combos from the database. Leaving a field
 * (caught by eventFilter) or CommitInFocus copies the field's text into its combo and checks it.
 * Choosing a combo entry copies it back into the field. Start and End read the combos, so a
 * field's text counts only after it has been left.
 */
#include "shell/year_fields.h"

#include "data/input_rules.h"
#include "data/query_builders.h"
#include "shell/message_boxes.h"

#include "shell/screen_kit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace solario {

namespace {

bool LoadYearCombos(const AppState& s, Platform& platform, QComboBox& start, QComboBox& end) {
    // Without a connection the status starts as a failure, and no query runs.
    Status years = s.MainConnection ? Status() : Status(Failure{kNotConnected});
    QStringList startYears, endYears;
    if (years)
        years = FillYearCombo(s, *s.MainConnection, QStringLiteral("製造開始"), startYears,
                              QString(), QStringLiteral("ASC"));
    // The end years are read only if the start years were.
    if (years)
        years = FillYearCombo(s, *s.MainConnection, QStringLiteral("製造終了"), endYears,
                              QString(), QStringLiteral("DESC"));
    // Whatever was read is added even after a failure; the edit texts are then cleared so that no
    // year starts out chosen.
    start.addItems(startYears);
    end.addItems(endYears);
    start.setEditText(QString());
    end.setEditText(QString());
    if (!years)
        ShowFailure(platform, QStringLiteral("製造年の一覧を読み込めませんでした。"),
                    years.error());
    return years.ok();
}

bool LeaveYearField(const AppState& s, Platform& platform, QLineEdit& field, QComboBox& combo) {
    // The text is copied before the check, so the combo holds it even when it is refused; on
    // refusal the focus goes back to the field.
    combo.setEditText(field.text());
    if (CheckDigitsExact(platform, combo.currentText(), 4, s.Messages[2]))
        return true;
    field.setFocus();
    return false;
}

QString SearchYear(const QComboBox& combo) {
    // The combo's year text is trimmed and then converted to half-width digits.
    return ToHalfWidthDigits(TrimBlanks(ComboYearText(combo.currentText())));
}

bool IsLostFocus(const QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Losing focus to another window or to a popup does not count, so switching windows or opening
    // a menu triggers no check or message.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

YearRange::YearRange(const AppState& s, Platform& platform, QWidget* parent)
    : QWidget(parent), s_(s), p_(platform) {
    setObjectName(QStringLiteral("YearRange"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto field = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        // At most four characters, in a box as wide as five zeros plus 12 pixels.
        edit->setMaxLength(4);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        // The row filters its own fields, so eventFilter sees each field's focus-out.
        edit->installEventFilter(this);
        return edit;
    };
    // The lists the search reads the years from; never shown.
    auto list = [this](const QString& name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->setEditable(true);
        combo->setVisible(false);
        return combo;
    };
    TextStartYear = field(QStringLiteral("TextStartYear"));
    TextEndYear = field(QStringLiteral("TextEndYear"));
    TextStartYear->setAccessibleName(QStringLiteral("竣工年・改修年（開始年）"));
    TextEndYear->setAccessibleName(QStringLiteral("竣工年・改修年（終了年）"));
    ComboStartYear = list(QStringLiteral("ComboStartYear"));
    ComboEndYear = list(QStringLiteral("ComboEndYear"));
    row->addWidget(TextStartYear);
    row->addWidget(MakeLabel(this, QStringLiteral("LabelStartYear"), QStringLiteral("年")));
    row->addWidget(MakeLabel(this, QStringLiteral("LabelFromTo"), QStringLiteral("～")));
    row->addWidget(TextEndYear);
    row->addWidget(MakeLabel(this, QStringLiteral("LabelEndYear"), QStringLiteral("年")));
    row->addStretch();
    setTabOrder(TextStartYear, TextEndYear);
    // Focus given to the row goes to the start field.
    setFocusProxy(TextStartYear);
    // activated fires on a user's choice only, and copies that year into its field.
    connect(ComboStartYear, &QComboBox::activated, this,
            [this] { TextStartYear->setText(ComboStartYear->currentText()); });
    connect(ComboEndYear, &QComboBox::activated, this,
            [this] { TextEndYear->setText(ComboEndYear->currentText()); });
}

bool YearRange::Load() {
    return LoadYearCombos(s_, p_, *ComboStartYear, *ComboEndYear);
}

bool YearRange::LeaveStart() {
    return LeaveYearField(s_, p_, *TextStartYear, *ComboStartYear);
}

bool YearRange::LeaveEnd() {
    return LeaveYearField(s_, p_, *TextEndYear, *ComboEndYear);
}

bool YearRange::CommitInFocus() {
    // When neither field has the focus, there is nothing to check and the result is true.
    const QWidget* focused = window()->focusWidget();
    if (focused == TextStartYear)
        return LeaveStart();
    if (focused == TextEndYear)
        return LeaveEnd();
    return true;
}

QString YearRange::Start() const {
    return SearchYear(*ComboStartYear);
}

QString YearRange::End() const {
    return SearchYear(*ComboEndYear);
}

QString YearRange::StartText() const {
    return ComboYearText(ComboStartYear->currentText());
}

QString YearRange::EndText() const {
    return ComboYearText(ComboEndYear->currentText());
}

// Any value other than Start gives the end field.
QLineEdit* YearRange::Field(YearField field) const {
    return field == YearField::Start ? TextStartYear : TextEndYear;
}

bool YearRange::eventFilter(QObject* watched, QEvent* event) {
    if (IsLostFocus(event)) {
        if (watched == TextStartYear)
            LeaveStart();
        else if (watched == TextEndYear)
            LeaveEnd();
    }
    // The event is never consumed; the field still receives its focus-out.
    return QWidget::eventFilter(watched, event);
}

} // namespace solario
