#pragma once

#include "shell/notice_screen.h"

class QGroupBox;
class QLabel;

namespace solario {

// The notice of a name search that found nothing: the conditions as entered, what to
// check again, and why a material may still contain asbestos.
class Form_Error_3 : public NoticeScreen {
    Q_OBJECT

public:
    Form_Error_3(AppState& state, Platform& platform);

    void Form_Load();
    void DispatchFunctionKey(int keyCode) override;

    QGroupBox* Frame1;
    QLabel* Label_shunkou_nen_from;
    QLabel* Label_shunkou_nen_to;
    QLabel* Label_kenzai;
    QLabel* Label_shohin_name;
    QLabel* Label_kataban;
    QLabel* Label_maker_name;
    QLabel* Label_nintei_no;

public slots:
    void Command_ReportOut_Click() override;
    void OpenKenzaiNameListDoc();
    void OpenNinteiNoDoc();

private:
    QGroupBox* BuildConditions();
};

} // namespace solario
