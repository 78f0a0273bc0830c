#pragma once

#include "data/app_state.h"
#include "shell/platform.h"

#include "data/search_conditions.h"

#include <QWidget>

class QComboBox;
class QEvent;
class QLineEdit;

namespace solario {

// The years of a search, as both searches ask for them: "[start] 年 ～ [end] 年", each
// field with the hidden year list the search reads it from (start years ascending, end
// years descending, each after an empty entry). Leaving a field copies its text into its
// list and checks it (message 2, the focus back on the field); a year chosen from a list
// is copied into its field.
class YearRange : public QWidget {
public:
    YearRange(const AppState& s, Platform& platform, QWidget* parent);

    QLineEdit* TextStartYear;
    QLineEdit* TextEndYear;
    QComboBox* ComboStartYear;
    QComboBox* ComboEndYear;

    // Fills the year lists and leaves their texts empty; false, after a message, when
    // the years cannot be read.
    bool Load();
    // Leaving the start or the end field.
    bool LeaveStart();
    bool LeaveEnd();
    // Before a search by its function key: the field that still has the focus is left as
    // if the cursor moved on, so the year on screen is the year searched. False when that
    // year was refused.
    bool CommitInFocus();
    // The years as the search reads them (trimmed, half-width digits), and as the screen
    // shows them.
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
