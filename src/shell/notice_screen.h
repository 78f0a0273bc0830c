#pragma once

#include "shell/screen.h"

class QLabel;
class QVBoxLayout;

namespace solario {

// What every notice of a search that found nothing shares: the banner; the headline (it
// wraps between phrases on a narrow screen) beside 検索結果の印刷 and 戻る; and the
// cautions — why a material may still contain asbestos — with the three documents on it.
// Each notice adds the conditions it repeats and its own function keys.
class NoticeScreen : public Screen {
    Q_OBJECT

public:
    NoticeScreen(AppState& state, Platform& platform, const QString& title,
                 const QString& objectName);

    QLabel* Label_info;
    QPushButton* Command_ReportOut;
    QPushButton* CommandExit;
    QPushButton* Command_kenzai_info = nullptr;
    QPushButton* Command_shiyou_bui = nullptr;
    QPushButton* Command_ryutu_kikan = nullptr;

public slots:
    virtual void Command_ReportOut_Click() = 0;
    void CommandExit_Click();
    void Command_kenzai_info_Click();
    void Command_shiyou_bui_Click();
    void Command_ryutu_kikan_Click();

protected:
    // The page the notice lays itself out on, the banner and the headline's row on it.
    QVBoxLayout& Page() { return *page_; }
    // The cautions and the document buttons, with a line after the cases when given.
    QVBoxLayout* BuildCautions(const QString& afterCases);

private:
    QVBoxLayout* page_;
};

} // namespace solario
