#pragma once

#include "data/app_state.h"
#include "shell/platform.h"

#include "data/search_conditions.h"

#include <QWidget>
#include <initializer_list>

class QComboBox;
class QEvent;
class QLineEdit;

namespace solario {

// Fills the hidden year lists of a search screen (start years ascending, end years
// descending, each after an empty entry) and leaves their texts empty. Shows a message
// and returns false when the years cannot be read.
bool LoadYearCombos(const AppState& s, Platform& platform, QComboBox& start, QComboBox& end);

// Leaving a year field: its text goes to the hidden year list's text, then must be empty
// or four digits; otherwise the message is shown, the focus goes back to the field and
// the result is false.
bool LeaveYearField(const AppState& s, Platform& platform, QLineEdit& field, QComboBox& combo);

// A year field and the hidden list a search reads it from.
struct YearBox {
    QLineEdit* field;
    QComboBox* combo;
};

// Before a search by its function key: the year field that still has the focus is left
// as if the cursor moved on, so the year on screen is the year searched. False when that
// year was refused (the message has been shown and the focus stays in the field).
bool CommitYearInFocus(const AppState& s, Platform& platform,
                       std::initializer_list<YearBox> fields);

// The year a search reads from a hidden year list: trimmed, in half-width digits.
QString SearchYear(const QComboBox& combo);

// True for a focus-out that moves to another control, not for a switch of windows or a
// pop-up: what the screens call leaving a field.
bool IsLostFocus(const QEvent* event);

// The years of a search, as both searches ask for them: "[start] 年 ～ [end] 年", each
// field with the hidden year list the search reads it from. Leaving a field copies its
// text into its list and checks it (message 2, the focus back on the field); a year
// chosen from a list is copied into its field.
class YearRange : public QWidget {
public:
    YearRange(const AppState& s, Platform& platform, QWidget* parent);

    QLineEdit* TextStartYear;
    QLineEdit* TextEndYear;
    QComboBox* ComboStartYear;
    QComboBox* ComboEndYear;

    // Fills the year lists (LoadYearCombos).
    bool Load();
    // Leaving the start or the end field.
    bool LeaveStart();
    bool LeaveEnd();
    // Before a search by its function key (CommitYearInFocus).
    bool CommitInFocus();
    // The years as the search reads them (SearchYear), and as the screen shows them.
    QString Start() const;
    QString End() const;
    QString StartText() const;
    QString EndText() const;
    // The field a year check points at.
    QLineEdit* Field(YearField field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AppState& s_;
    Platform& p_;
};

} // namespace solario
