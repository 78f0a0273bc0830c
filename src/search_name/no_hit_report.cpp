/*
 * Writes the conditions of the name search's no-hit notice into the first command recordset of the
 * report data environment. Each searched field becomes one captioned value, and blank conditions
 * go through OrBlank.
 */
#include "search_name/no_hit_report.h"

#include "data/report_writing.h"

namespace solario {

// The years come from YearsText, and the fixed no-hit sentence and the data version close the
// list.
Status WriteNameSearchNotice(AppState& s) {
    ReportDataEnvironment& env = *s.DataEnvironment1;
    return WriteConditions(env, *env.rsCommand1,
                           {{QStringLiteral("竣工年"), YearsText(s)},
                            {QStringLiteral("建材名"), OrBlank(s.CondKenzaiName)},
                            {QStringLiteral("商品名"), OrBlank(s.CondShohin)},
                            {QStringLiteral("型番・品番"), OrBlank(s.CondKataban)},
                            {QStringLiteral("現在のメーカー名"), OrBlank(s.CondMaker)},
                            {QStringLiteral("不燃材料認定番号"), OrBlank(s.CondNintei)},
                            {QStringLiteral("メッセージ"), kNoHitSentence},
                            {QStringLiteral("DBバージョン"), s.DataVersion}});
}

} // namespace solario
