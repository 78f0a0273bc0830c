/*
 * Turns what the search screens were given into checks and SQL WHERE fragments. The year check
 * runs first. The year range, usage and name conditions are then built from the values it
 * accepted, and the usage screen's ticks are resolved against the fixed table of parts. None of
 * these functions keeps state; callers join the fragments they return.
 */
#include "data/search_conditions.h"

#include "data/field_catalogue.h"
#include "data/input_rules.h"

namespace solario {

QString RouteTitle(SearchRoute route) {
    switch (route) {
    case SearchRoute::ByName:
        return QStringLiteral("建材名称等からの検索");
    case SearchRoute::ByUsage:
        return QStringLiteral("使用状態からの検索");
    case SearchRoute::None:
        break;
    }
    return QString();
}

YearCheck CheckYearRange(const QString& start, const QString& end, bool required) {
    // The checks run in the order of their message numbers and only the first refusal is returned.
    // For example, start "abc" with end "1980" gives message 2 at the start field before any
    // comparison is made.
    if (required && start.isEmpty() && end.isEmpty())
        return {1, YearField::Start};
    // A year that is not a whole number can still get here (the search key pressed from
    // another field after the year check): refuse it rather than build a broken condition.
    if (!start.isEmpty() && !IsWholeYear(start))
        return {2, YearField::Start};
    if (!end.isEmpty() && !IsWholeYear(end))
        return {2, YearField::End};
    // The years are compared as numbers: start 1990 with end 1985 gives message 3, and the focus
    // goes to the start field.
    if (!start.isEmpty() && !end.isEmpty() && end.toInt() < start.toInt())
        return {3, YearField::Start};
    return {};
}

QString BuildYearRangeWhere(const QString& start, const QString& end, int widenBy) {
    if (start.isEmpty() && end.isEmpty())
        return QString();
    // An open start reads as 0 and is not widened. Start 1990 with widenBy 2 gives 1988, so a
    // product whose making ended in 1988 still matches.
    const QString from =
        start.isEmpty() ? QStringLiteral("0") : QString::number(start.toInt() - widenBy);
    // Worked example: start 1990, no end and widenBy 2 give "(製造終了 >= 1988 AND 製造開始 <= 9999)".
    return QStringLiteral("(製造終了 >= ") + from + QStringLiteral(" AND ") +
           QStringLiteral("製造開始 <= ") + (end.isEmpty() ? QStringLiteral("9999") : end) + u')';
}

QString BuildUsageWhere(const QString& startYear, const QString& endYear) {
    QString w = QStringLiteral("(建物の種類（戸建住宅）= True)");
    // The usage route passes its year texts through NormalizeYearText here, then widens the start
    // by one year.
    const QString years =
        BuildYearRangeWhere(NormalizeYearText(startYear), NormalizeYearText(endYear), 1);
    if (!years.isEmpty())
        w += QStringLiteral(" AND ") + years;
    return w;
}

QString BuildNameWhere(const NameSearch& n) {
    QStringList parts;
    // Each value that was given adds one parenthesised term. Joining an empty list gives an empty
    // text, so a search given nothing has no condition at all.
    if (const QString years = BuildYearRangeWhere(n.startYear, n.endYear, 2); !years.isEmpty())
        parts.append(years);
    if (!n.generalName.isEmpty())
        parts.append(QStringLiteral("(建材名（一般名） = '") + n.generalName + QStringLiteral("')"));
    if (!n.maker.isEmpty())
        parts.append(MakerCondition(n.maker));
    if (!n.product.isEmpty())
        parts.append(LikeCondition(QStringLiteral("商品名"), n.product));
    if (!n.model.isEmpty())
        parts.append(LikeCondition(QStringLiteral("型番・品番"), n.model));
    if (!n.certificationKind.isEmpty())
        parts.append(QStringLiteral("(不燃材料認定番号（種類） = '") + n.certificationKind +
                     QStringLiteral("')"));
    if (!n.certificationNumber.isEmpty())
        parts.append(LikeCondition(QStringLiteral("不燃材料認定番号（番号）"), n.certificationNumber));
    return parts.join(QStringLiteral(" AND "));
}

const QList<UsagePart>& UsageParts() {
    using G = PartGroup;
    // The table is built once, on the first call, and returned by reference, so the indices the
    // tick lists use mean the same part on every call.
    static const QList<UsagePart> parts = {
        {QStringLiteral("屋根"), QStringLiteral("屋根"), G::Exterior},
        {QStringLiteral("外壁"), QStringLiteral("外壁"), G::Exterior},
        {QStringLiteral("軒天井"), QStringLiteral("軒天井"), G::Exterior},
        {QStringLiteral("居室天井"), QStringLiteral("居室天井"), G::Interior},
        {QStringLiteral("居室壁"), QStringLiteral("居室壁"), G::Interior},
        {QStringLiteral("台所天井"), QStringLiteral("台所天井"), G::Interior},
        {QStringLiteral("台所壁"), QStringLiteral("台所壁"), G::Interior},
        {QStringLiteral("浴室天井"), QStringLiteral("浴室天井"), G::Interior},
        {QStringLiteral("浴室壁"), QStringLiteral("浴室壁"), G::Interior},
        {QStringLiteral("トイレ天井"), QStringLiteral("トイレ天井"), G::Interior},
        {QStringLiteral("トイレ壁"), QStringLiteral("トイレ壁"), G::Interior},
        {QStringLiteral("廊下天井"), QStringLiteral("廊下天井"), G::Interior},
        {QStringLiteral("廊下壁"), QStringLiteral("廊下壁"), G::Interior},
        // The lookup reads the floor's two columns for it.
        {QStringLiteral("床"), QStringLiteral("床"), G::Interior},
        // The caption spaces its two words; the column has none.
        {QStringLiteral("煙突\u3000臭気抜き"), QStringLiteral("煙突臭気抜き"), G::Other},
        {QStringLiteral("給排水管"), QStringLiteral("給排水管"), G::Other},
        {QStringLiteral("巾木"), QStringLiteral("巾木"), G::Other},
        {QStringLiteral("断熱材"), QStringLiteral("断熱材"), G::Other, true}};
    return parts;
}

PartChoice ChoosePartAndUsage(const QList<bool>& partTicks, const QList<bool>& usageTicks) {
    PartChoice c;
    // c.part ends as the last ticked index. It is only used when exactly one part is ticked.
    int parts = 0, firstTicked = -1;
    for (qsizetype i = 0; i < partTicks.size(); ++i)
        if (partTicks[i]) {
            ++parts;
            c.part = int(i);
            if (firstTicked < 0)
                firstTicked = int(i);
        }
    if (parts == 0) {
        c.message = 4;
        c.focusPart = 0;
        return c;
    }
    if (parts > 1) {
        c.message = 5;
        c.focusPart = firstTicked;
        return c;
    }
    int usages = 0;
    for (qsizetype i = 0; i < usageTicks.size(); ++i)
        if (usageTicks[i]) {
            ++usages;
            c.usage = int(i);
        }
    // Whether the part belongs to the other group decides which of messages 6 and 7 can apply.
    const bool other = UsageParts().value(c.part).group == PartGroup::Other;
    if (!other && usages != 1) {
        c.message = 6;
        c.focusUsage = 0;
        return c;
    }
    // Here c.usage holds the last ticked usage, which is where message 7 puts the focus.
    if (other && usages != 0) {
        c.message = 7;
        c.focusUsage = c.usage;
        return c;
    }
    if (other)
        c.usage = -1;
    return c;
}

QString LikeCondition(const QString& column, const QString& text) {
    // The text goes between % wildcards, so a value matches when it contains the text anywhere.
    // The text is inserted as it is given.
    return u'(' + column + QStringLiteral(" LIKE '%") + text + QStringLiteral("%')");
}

QString MakerCondition(const QString& maker) {
    // Both maker columns are tried, so a product matches under its present maker or under the
    // maker that made it. The outer parentheses keep the OR together when the term is joined to
    // others by AND.
    return u'(' + LikeCondition(QStringLiteral("現在のメーカー名"), maker) +
           QStringLiteral(" OR ") + LikeCondition(QStringLiteral("生産時のメーカー名"), maker) +
           u')';
}

} // namespace solario
