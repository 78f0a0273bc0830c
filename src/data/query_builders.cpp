/*
 * Builds the Jet-style SQL texts the material searches run, and opens and fills recordsets and
 * application state from them. ListColumns turns the field catalogue in AppState into list
 * columns, whose expressions make the list SELECT that OpenMaterialList stores in ListBaseSql.
 * RequerySorted splits that SELECT into a key query, which carries the condition and the order,
 * and a rows query, then opens or reorders a KeyedRecordset with them. A small top-level scanner
 * over quotes, brackets and parentheses lets the SELECT's columns and aliases be read back. The
 * general-name lookup, the distinct-value combos and the index statements build on the same texts.
 */
#include "data/query_builders.h"

#include "data/field_catalogue.h"
#include "platform/jet_sql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace solario {
namespace {

inline constexpr int kLookupMinimum = 257; // the lists never hold fewer entries

// Field names the list and its indexes treat specially. kEnd and kCertNumber never get a list
// column of their own.
const QString kStart = QStringLiteral("製造開始");
const QString kEnd = QStringLiteral("製造終了");
const QString kCertKind = QStringLiteral("不燃材料認定番号（種類）");
const QString kCertNumber = QStringLiteral("不燃材料認定番号（番号）");
const QString kContent = QStringLiteral("石綿含有率");
const QString kFloor = QStringLiteral("床");

QString YesNoColumn(const QString& name) {
    // For a field X this gives " IIf( X = True , '○' , '') as X", so a true value shows as ○ and
    // any other value as empty.
    return QStringLiteral(" IIf( ") + name + QStringLiteral(" = True , '○' , '') as ") + name;
}

QString NullAsEmpty(const QString& name, const QString& alias) {
    // A value that is not NULL passes through under the alias, and NULL shows as ''.
    return QStringLiteral(" IIf( isnull(") + name + QStringLiteral(") , '' , ") + name +
           QStringLiteral(") as ") + alias;
}

QString FromWhere(const QString& columns, const QString& where) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + kMaterialTable;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

// The count is the recordset's RecordCount. A failed Open returns its error and no count.
Result<qint32> OpenCounted(Recordset& recordset, const QString& sql, Connection& connection) {
    if (Status s = recordset.Open(sql, connection); !s)
        return Failure{s.error()};
    return recordset.RecordCount();
}

void PartConditions(const QString& partColumn, const QString& usageColumn, QString& condition,
                    QString& order) {
    // The floor part has two columns, so a name qualifies when either is set and sorts by both.
    // Any other part uses its own column. A usage column, when given, must also be set.
    if (partColumn == kFloor) {
        condition = QStringLiteral(" (廊下居室床 IS NOT NULL OR 洗面脱衣便所床 IS NOT NULL) ");
        order = QStringLiteral(" ORDER BY 廊下居室床,洗面脱衣便所床,一般名");
    } else {
        condition = partColumn + QStringLiteral(" IS NOT NULL ");
        order = QStringLiteral(" ORDER BY ") + partColumn + QStringLiteral(",一般名");
    }
    if (!usageColumn.isEmpty())
        condition += QStringLiteral(" AND ") + usageColumn + QStringLiteral(" IS NOT NULL ");
}

bool IsZero(const FieldValue& v) {
    // A numeric zero counts, and so does a text that parses to zero once trimmed, such as " 0 " or
    // "0.0". Other text and other types do not.
    if (v.IsNumber())
        return v.ToReal() == 0;
    if (v.type() == FieldValue::Type::Text) {
        bool number = false;
        const double d = v.ToText().trimmed().toDouble(&number);
        return number && d == 0;
    }
    return false;
}

// Where a Jet text stands outside parentheses, quotes and brackets: calls `top` with
// the position of every such character.
template <typename F> void ForEachTopLevel(const QString& text, F top) {
    // Inside a quote or bracket only the closing character is looked for, so a doubled '' simply
    // closes and reopens the quote. Quote and bracket characters and parentheses themselves are
    // never reported.
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0) {
            top(i);
        }
    }
}

// Splits a Jet text at its top-level commas.
QStringList SplitTopLevel(const QString& text) {
    QStringList parts;
    qsizetype start = 0;
    // For "a,(b,c),'d,e'" the top-level commas at 1 and 7 split it into a, (b,c) and 'd,e'. A text
    // without top-level commas stays one part, and an empty text gives one empty part.
    ForEachTopLevel(text, [&](qsizetype i) {
        if (text[i] == u',') {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    });
    parts.append(text.mid(start));
    return parts;
}

// A name as SQLite matches names: ignoring the case of ASCII letters only.
QString NameKey(const QString& name) {
    // "Foo" becomes "foo", while full-width and other non-ASCII letters stay as they are.
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

QString Unbracketed(QString name) {
    // "[含有率(%)]" gives 含有率(%). A name that is not wholly bracketed comes back only trimmed.
    name = name.trimmed();
    if (name.size() >= 2 && name.front() == u'[' && name.back() == u']')
        name = name.mid(1, name.size() - 2);
    return name;
}

// The parts of a list SELECT: its columns, its FROM clause and its condition.
struct ListSelect {
    QString columns;
    QString from;
    QString where; // with its leading " WHERE ", or empty
};

Result<ListSelect> SplitListSelect(const QString& baseSql) {
    const QString select = QStringLiteral("SELECT ");
    const QString from = QStringLiteral(" FROM ") + kMaterialTable;
    // The first " FROM " followed by the table name ends the columns. What follows it must be
    // empty or begin with " WHERE ", or the text is refused.
    const qsizetype at = baseSql.indexOf(from);
    const QString rest = at < 0 ? QString() : baseSql.mid(at + from.size());
    if (!baseSql.startsWith(select) || at < 0 ||
        !(rest.isEmpty() || rest.startsWith(QStringLiteral(" WHERE "))))
        return Failure{QStringLiteral("検索結果の SQL 文の形が違います。")};
    // from keeps its leading space, so from and where can be appended straight after a column
    // list.
    return ListSelect{baseSql.mid(select.size(), at - select.size()), from, rest};
}

// The expression behind each alias of the SELECT's columns ("<expression> as <alias>").
QHash<QString, QString> AliasExpressions(const QString& columns) {
    QHash<QString, QString> aliases;
    for (const QString& column : SplitTopLevel(columns)) {
        // The alias follows the last top-level " as ".
        qsizetype split = -1;
        // For " IIf( isnull(X) , '' , X) as X" the parts inside the parentheses are not seen, so
        // the expression is the text before the last top-level space-as-space and the key is x. A
        // column with no top-level as gets no entry.
        ForEachTopLevel(column, [&](qsizetype i) {
            if (column[i].isSpace() &&
                column.mid(i + 1, 3).compare(u"as ", Qt::CaseInsensitive) == 0)
                split = i;
        });
        // split + 4 skips the space, the as and the space after it. A later column with the same
        // alias key replaces an earlier one.
        if (split >= 0)
            aliases.insert(NameKey(Unbracketed(column.mid(split + 4))), column.left(split));
    }
    return aliases;
}

} // namespace

QString QuoteSqlText(const QString& value) {
    // A NUL would end the statement's text; such a value (read from the database, never
    // typed) is written as the bytes of its text.
    if (value.contains(QChar(0)))
        return QStringLiteral("CAST(X'") + QString::fromLatin1(value.toUtf8().toHex()) +
               QStringLiteral("' AS TEXT)");
    QString quoted = value;
    // Every quote is doubled, so O'Neil becomes 'O''Neil'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QList<ListColumn> ListColumns(const AppState& s) {
    QList<ListColumn> columns;
    // Columns follow the order of FieldNames, and width and kind come from the same row of
    // FieldWidths and FieldKinds.
    for (qint32 row = 0; row < s.FieldCount; ++row) {
        const QString& name = s.FieldNames[size_t(row)];
        // The end of the period and the certification's number are read with the field
        // before them.
        if (name == kEnd || name == kCertNumber) {
            // A partner field joins the previous column, so sorting the period orders by start and
            // end, and sorting the certification orders by kind and number.
            if (!columns.isEmpty())
                columns.last().fields.append(name);
            continue;
        }
        ListColumn c;
        c.fields = {name};
        c.width = s.FieldWidths[size_t(row)];
        c.yesNo = s.FieldKinds[size_t(row)] == kKindYesNo;
        c.centred = c.yesNo;
        // Yes/no columns show ○ and are centred.
        if (c.yesNo) {
            c.expression = YesNoColumn(name);
        } else if (name == kStart) {
            // A start of 0 shows as empty, so the period reads as "～" followed by the end. Its
            // alias 製造期間 differs from both field names.
            c.expression =
                QStringLiteral(" IIf(製造開始 = 0 , '', 製造開始) & \"～\" & 製造終了 as 製造期間 ");
            c.centred = true;
            // Makes ListSortOrder put the end first when sorting descending.
            c.reversedDescending = true;
        } else if (name == kCertKind) {
            // The kind and number are shown joined by a hyphen, or empty when the kind is NULL.
            c.expression =
                QStringLiteral(" IIf( isnull(") + name + QStringLiteral(") , '' , ") +
                QStringLiteral(
                    " \"\" & 不燃材料認定番号（種類） & \"-\" & 不燃材料認定番号（番号） & \"\" ") +
                QStringLiteral(") as 不燃材料等認定番号");
        } else if (name == kContent) {
            c.expression = NullAsEmpty(name, QStringLiteral("[含有率(%)]"));
        } else {
            c.expression = NullAsEmpty(name, name);
        }
        columns.append(c);
    }
    return columns;
}

QString ListSortOrder(const ListColumn& column, const QString& direction) {
    QStringList fields = column.fields;
    // For the period, ASC gives "製造開始 ASC, 製造終了 ASC" and DESC gives "製造終了 DESC, 製造開始 DESC". Other
    // columns keep their field order either way.
    if (column.reversedDescending && direction == u"DESC")
        std::reverse(fields.begin(), fields.end());
    QStringList order;
    for (const QString& field : fields)
        order.append(field + u' ' + direction);
    return order.join(QStringLiteral(", "));
}

QString BuildMaterialListSql(const AppState& s, const QString& where) {
    QStringList expressions;
    for (const ListColumn& c : ListColumns(s))
        expressions.append(c.expression);
    return FromWhere(expressions.join(u','), where);
}

Result<QStringList> ReadMaterialRecord(const AppState& s, Connection& connection,
                                       const QString& id) {
    Recordset record;
    // The id goes through QuoteSqlText, so a quote or NUL in it cannot end the text.
    const Result<qint32> found =
        OpenMaterialDetail(s, connection, record, QStringLiteral(" ID = ") + QuoteSqlText(id) + u' ');
    if (!found)
        return Failure{found.error()};
    QStringList values;
    // No matching row gives an empty list rather than a failure. A found row gives its FieldCount
    // values from the first record, then one empty entry after them.
    if (found.value() == 0)
        return values;
    for (int i = 0; i < s.FieldCount; ++i)
        values.append(record.ValueText(0, i));
    values.append(QString());
    return values;
}

QString BuildMaterialDetailSql(const AppState& s, const QString& where) {
    QString columns;
    for (qint32 row = 0; row < s.FieldCount; ++row) {
        const QString& name = s.FieldNames[size_t(row)];
        // Unlike the list, every field keeps its own column and name here, the end and the
        // certification number included.
        columns +=
            s.FieldKinds[size_t(row)] == kKindYesNo ? YesNoColumn(name) : NullAsEmpty(name, name);
        if (row != s.FieldCount - 1)
            columns += u',';
    }
    return FromWhere(columns, where);
}

QString BuildGeneralNameSql(const QString& table, bool withId, const QString& partColumn,
                            const QString& usageColumn) {
    QString condition, order;
    PartConditions(partColumn, usageColumn, condition, order);
    return QStringLiteral("SELECT 一般名") + (withId ? QStringLiteral(", ID") : QString()) +
           QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + condition + order;
}

QString BuildDistinctSql(const AppState& s, const QString& table, const QString& column,
                         const QString& direction) {
    QString extra;
    const qint32 row = FindFieldIndex(s, column);
    // For a known text field, empty strings are left out as well as NULLs. A column not in the
    // catalogue gets only the NULL test.
    if (row >= 0 && s.FieldKinds[size_t(row)] == kKindText)
        extra = QStringLiteral(" AND ") + column + QStringLiteral(" <> '' ");
    return QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") + table +
           QStringLiteral(" WHERE ") + column + QStringLiteral(" IS NOT NULL") + extra +
           QStringLiteral(" ORDER BY ") + column + u' ' + direction;
}

Result<QString> BuildListKeySql(const QString& baseSql, const QString& orderBy) {
    const Result<ListSelect> select = SplitListSelect(baseSql);
    if (!select)
        return Failure{select.error()};
    // Each ORDER BY term is matched against the column aliases, so the list sorts by what it shows
    // rather than by the stored value.
    const QHash<QString, QString> aliases = AliasExpressions(select.value().columns);
    static const QRegularExpression term(QStringLiteral("^\\s*(.*?)(\\s+(ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList values, keys;
    for (const QString& part : SplitTopLevel(orderBy)) {
        // The lazy name takes an optional trailing ASC or DESC, so "商品名 desc" gives the name 商品名
        // and the direction desc. A part of only spaces gives an empty name and fails the whole
        // order, as does an empty orderBy.
        const QRegularExpressionMatch m = term.match(part);
        const QString name = m.captured(1);
        if (name.isEmpty())
            return Failure{QStringLiteral("並び替えの項目がありません。")};
        const auto alias = aliases.constFind(NameKey(Unbracketed(name)));
        // A known alias is replaced by its expression in parentheses, so 商品名 becomes ( IIf(
        // isnull(商品名) , '' , 商品名)). An unknown name is used as written.
        const QString value = alias != aliases.cend() ? u'(' + alias.value() + u')' : name;
        values.append(value);
        keys.append(value + (m.captured(3).isEmpty() ? QString() : u' ' + m.captured(3)));
    }
    // The values come back beside the keys: rows with equal values are put in the
    // table's stored order whatever way the engine finds the rows.
    return QStringLiteral("SELECT _rowid_, ") + values.join(QStringLiteral(", ")) +
           select.value().from + select.value().where + QStringLiteral(" ORDER BY ") +
           keys.join(QStringLiteral(", "));
}

Result<QString> BuildListRowsSql(const QString& baseSql) {
    const Result<ListSelect> select = SplitListSelect(baseSql);
    if (!select)
        return Failure{select.error()};
    // The rows query has no condition or order. It names the shown columns and the key as
    // solario_key, and the key query decides which rows appear and in what order.
    return QStringLiteral("SELECT ") + select.value().columns +
           QStringLiteral(", _rowid_ AS solario_key") + select.value().from;
}

QStringList MaterialIndexStatements() {
    AppState catalogue;
    // A fresh catalogue, so the statements do not depend on any state held elsewhere.
    InitFieldCatalogue(catalogue);
    return ListIndexStatements(catalogue);
}

QStringList ListIndexStatements(const AppState& s) {
    // Wrapped in double quotes, as each column name below is.
    const QString table = u'"' + kMaterialTable + u'"';
    auto index = [&](const QString& name, const QString& columns) {
        return QStringLiteral("CREATE INDEX IF NOT EXISTS \"solario_") + name +
               QStringLiteral("\" ON ") + table + QStringLiteral(" (") + columns + u')';
    };
    auto quoted = [](const QString& column) { return u'"' + column + u'"'; };
    QStringList statements = {
        // The general name asked for by both routes and counted by the usage route.
        index(QStringLiteral("name"), quoted(QStringLiteral("建材名（一般名）"))),
        // The years of both routes; the period's sort, ascending and descending.
        index(QStringLiteral("start_end"),
              quoted(QStringLiteral("製造開始")) + u',' + quoted(QStringLiteral("製造終了"))),
        index(QStringLiteral("end_start"),
              quoted(QStringLiteral("製造終了")) + u',' + quoted(QStringLiteral("製造開始"))),
        index(QStringLiteral("content"), quoted(QStringLiteral("石綿含有率"))),
        index(QStringLiteral("certification"),
              quoted(QStringLiteral("不燃材料認定番号（種類）")) + u',' +
                  quoted(QStringLiteral("不燃材料認定番号（番号）")))};
    // The shown texts the other visible columns sort by; the column itself beside its
    // expression lets the engine read the index alone.
    const QHash<QString, QString> aliases =
        AliasExpressions(SplitListSelect(BuildMaterialListSql(s, QString())).value().columns);
    int n = 0;
    // The list SELECT without a condition is "SELECT columns FROM table", the shape
    // SplitListSelect accepts. Each of these five columns gets an index solario_shown_1 to
    // solario_shown_5 on its translated shown expression, followed by the column itself.
    for (const QString& column :
         {QStringLiteral("建材名（一般名）"), QStringLiteral("商品名"),
          QStringLiteral("型番・品番"), QStringLiteral("生産時のメーカー名"),
          QStringLiteral("石綿の種類")})
        statements.append(index(QStringLiteral("shown_%1").arg(++n),
                                u'(' + TranslateJetSql(aliases.value(NameKey(column))).value() +
                                    QStringLiteral("), ") + quoted(column)));
    return statements;
}

Result<qint32> OpenMaterialList(AppState& s, Connection& connection, KeyedRecordset& recordset,
                                const QString& where) {
    // ListBaseSql is stored before the open, so it holds this search even when the open fails.
    // Because the rows query carries no condition, two searches with the same columns share a rows
    // source; closing first sends the new search through Open instead of Reorder.
    s.ListBaseSql = BuildMaterialListSql(s, where);
    // A new search: nothing of the last list stays, even when this one fails.
    recordset.Close();
    return RequerySorted(connection, recordset, s.ListBaseSql, kListDefaultOrder);
}

Result<qint32> RequerySorted(Connection& connection, KeyedRecordset& recordset,
                             const QString& baseSql, const QString& orderBy) {
    const Result<QString> keys = BuildListKeySql(baseSql, orderBy);
    const Result<QString> rows = BuildListRowsSql(baseSql);
    // Either failure returns its own message, and the key query's message when both fail.
    if (!keys || !rows)
        return Failure{keys ? rows.error() : keys.error()};
    // The same rows in another order need only their keys read again.
    const Status st =
        recordset.IsOpen() && recordset.RowsSource() == rows.value()
            ? recordset.Reorder(keys.value())
            : recordset.Open(connection, keys.value(), rows.value(), QStringLiteral("_rowid_"));
    if (!st)
        return Failure{st.error()};
    return recordset.RecordCount();
}

Result<qint32> FindListRow(Connection& connection, const KeyedRecordset& list,
                           const QStringList& cells, qint64 hint) {
    // Candidates: the row known to match and the rows with the same product name (an
    // empty name reads so from NULL and from an empty text).
    const int product = list.FieldIndex(QStringLiteral("商品名"));
    // The hint is a number, so it goes into the text unquoted, while the product name is quoted.
    QString sql = QStringLiteral("SELECT _rowid_ FROM ") + kMaterialTable +
                  QStringLiteral(" WHERE _rowid_ = ") + QString::number(hint);
    // Without a product column, or with too few cells, only the hinted row is a candidate.
    if (product >= 0 && product < cells.size())
        sql += cells[product].isEmpty()
                   ? QStringLiteral(" OR 商品名 IS NULL OR 商品名 = ''")
                   : QStringLiteral(" OR 商品名 = ") + QuoteSqlText(cells[product]);
    Recordset candidates;
    if (Status st = candidates.Open(sql, connection); !st)
        return Failure{st.error()};
    std::vector<qint64> keys;
    for (candidates.MoveFirst(); !candidates.Eof(); candidates.MoveNext())
        keys.push_back(candidates.Field(0).ToInteger());
    const auto read = list.ReadByKeys(keys);
    if (!read)
        return Failure{read.error()};
    QSet<qint64> matching;
    // A row matches only when it was read and each given cell equals its field's text. A row with
    // fewer fields than there are cells does not match.
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::vector<FieldValue>& row = read.value()[i];
        bool same = !row.empty();
        for (qsizetype j = 0; same && j < cells.size(); ++j)
            same = size_t(j) < row.size() && row[size_t(j)].ToText() == cells[j];
        if (same)
            matching.insert(keys[i]);
    }
    // The first of them in the list's order.
    const std::vector<qint64>& order = list.Keys();
    // Walks the list's keys in order and returns the first position whose key matched. The result
    // is -1 when no candidate is in the list.
    for (size_t r = 0; r < order.size() && !matching.isEmpty(); ++r)
        if (matching.contains(order[r]))
            return qint32(r);
    return -1;
}

Result<qint32> OpenMaterialDetail(const AppState& s, Connection& connection, Recordset& recordset,
                                  const QString& where) {
    return OpenCounted(recordset, BuildMaterialDetailSql(s, where), connection);
}

Result<int> LookupGeneralNames(AppState& s, Connection& connection, const QString& extraWhere,
                               const QString& partColumn, const QString& usageColumn) {
    Recordset rs;

    QStringList ids, names, nonContaining;
    QList<int> counts;
    QString nonContainingList;
    // Every path ends here. It closes the recordset and publishes the names, ids, counts and
    // non-containing names to the state, so a failure leaves empty lists rather than a partial
    // lookup.
    auto finish = [&](const Status& status) -> Result<int> {
        rs.Close();
        if (!status) {
            ids.clear();
            names.clear();
            counts.clear();
            // On failure the non-containing names become a single empty entry, the same trailing
            // entry a success ends with.
            nonContaining = QStringList{QString()};
            nonContainingList.clear();
        }
        const int found = int(names.size());
        // GeneralNameCount holds the real number of names. The lists are padded with empty texts
        // and zero counts to at least kLookupMinimum, so 3 names give 257 entries and 300 names
        // give 300.
        const qsizetype size = std::max<qsizetype>(kLookupMinimum, found);
        s.GeneralNameCount = found;
        s.GeneralNames = names;
        s.GeneralNameIds = ids;
        s.GeneralNameCounts = counts;
        s.GeneralNames.resize(size);
        s.GeneralNameIds.resize(size);
        s.GeneralNameCounts.resize(size, 0);
        s.NonContainingNames = nonContaining;
        s.NonContainingNameList = nonContainingList;
        if (!status)
            return Failure{status.error()};
        return found;
    };

    // Candidate names at the part, in the part's own order.
    if (Status st = rs.Open(BuildGeneralNameSql(kContainingTable, true, partColumn, usageColumn),
                            connection);
        !st)
        return finish(st);
    QStringList candidates, candidateIds;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        candidates.append(rs.Field(0).ToText());
        candidateIds.append(rs.Field(1).ToText());
    }
    rs.Close();

    // One count per candidate, in the part's order. A name with no material under the extra
    // condition is dropped along with its id.
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        QString sql = QStringLiteral("SELECT count(*)  FROM ") + kMaterialTable +
                      QStringLiteral(" WHERE (建材名（一般名） = ") + QuoteSqlText(candidates[i]) +
                      u')';
        if (!extraWhere.isEmpty())
            sql += QStringLiteral(" AND ") + extraWhere;
        if (Status st = rs.Open(sql, connection); !st)
            return finish(st);
        const qint64 count = rs.Field(0).ToInteger();
        if (count != 0) {
            ids.append(candidateIds[i]);
            names.append(candidates[i]);
            counts.append(int(count));
        }
        rs.Close();
    }

    if (Status st = rs.Open(
            BuildGeneralNameSql(kNonContainingTable, false, partColumn, usageColumn), connection);
        !st)
        return finish(st);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Field(0).ToText();
        // Names are joined with ／ between them, so A, B and C give A／B／C.
        if (!nonContaining.isEmpty())
            nonContainingList += QStringLiteral("／");
        nonContainingList += name;
        nonContaining.append(name);
    }
    nonContaining.append(QString()); // the entry after the last name stays empty
    return finish(Status());
}

Status FillDistinctCombo(const AppState& s, Connection& connection, const QString& table,
                         const QString& column, QStringList& items, const QString& firstItem,
                         const QString& direction) {
    Recordset recordset;
    const Status opened = recordset.Open(BuildDistinctSql(s, table, column, direction), connection);
    // On failure items is left as it was. On success, entries are appended rather than replaced:
    // the optional first item, an empty entry, then each value that is not zero.
    if (opened) {
        if (!firstItem.isEmpty())
            items.append(firstItem);
        items.append(QString());
        for (recordset.MoveFirst(); !recordset.Eof(); recordset.MoveNext()) {
            const FieldValue v = recordset.Field(0);
            if (!IsZero(v))
                items.append(v.ToText());
        }
    }
    return opened;
}

Status FillYearCombo(const AppState& s, Connection& connection, const QString& column,
                     QStringList& items, const QString& firstItem, const QString& direction) {
    // The years are read from the material table.
    return FillDistinctCombo(s, connection, kMaterialTable, column, items, firstItem, direction);
}

} // namespace solario
