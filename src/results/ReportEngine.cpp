/*
 * Turns a line-based text template and the tables of a database into a paged report, painted on
 * any Qt paged device or saved as a PDF. LoadReportData reads every table into memory as text, and
 * LoadTemplate/ParseTemplate turn the template into a tree of Nodes plus header and footer lines.
 * Report::Create checks every field the template names against that data before a Report can
 * exist, so later expansion can rely on those names. Each layout or paint runs Builder over the
 * tree to get a flat list of items, which ReportLayout::Pages splits into pages. Paint then draws
 * the header and footer of each page, with the page number and the total, around the page's own
 * pieces.
 */
#include "results/ReportEngine.h"

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/RegionalSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cctype>

namespace ReportEngine {

namespace {

constexpr const char *kFontFamily = "DejaVu Sans";
// Margins of the page, millimetres, and the height kept for the header and the footer.
constexpr double kMarginLeftMm = 20.0;
constexpr double kMarginRightMm = 15.0;
constexpr double kMarginTopMm = 12.0;
constexpr double kMarginBottomMm = 12.0;

// Used both to draw the header and footer and, in pageFrame, to measure their line height, so
// changing the size also changes how tall the body is.
QFont headerFont(bool bold)
{
    QFont f(QString::fromLatin1(kFontFamily));
    f.setPointSizeF(8.5);
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setBold(bold);
    return f;
}

// Lowers byte by byte with std::tolower. In the default C locale only ASCII letters change, so an
// accented capital written in UTF-8 keeps its case: "TÍTULO" becomes "tÍtulo" and matches neither
// "titulo" nor "título".
std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(std::string_view s)
{
    return std::string(TrimBlanks(s));
}

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

QString where(const QString &file, int line)
{
    return QStringLiteral("O modelo de relatório \"%1\", linha %2").arg(file).arg(line);
}

ErrorPair syntax(const QString &file, int line, const QString &what)
{
    return { kTemplateSyntax, (where(file, line) + ": " + what).toStdString() };
}

// Splits at every '|' and trims each piece, so the result always has at least one cell: "a | | b"
// gives {"a", "", "b"}, and an empty text gives one empty cell. A '|' inside braces splits too.
std::vector<std::string> splitCells(const std::string &text)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        cells.push_back(trimmed(std::string_view(text).substr(
                start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return cells;
}

/// The names a text refers to in braces, with the position after each.
struct FieldRef
{
    std::string table; ///< empty: the row of the enclosing `linhas`, or a word of the engine
    std::string column;
    std::string format; ///< after ":": "0", "0.0", "0.00"…; empty: the value as stored
};

/// "0", "0.0", "0.00" and so on.
bool validFormat(const std::string &format)
{
    if (format == "0")
        return true;
    // Needs "0." followed only by zeros, at least one of them: "0.00" passes, "0." fails on its
    // size, and "0.05" fails on the 5.
    return format.size() >= 3 && format.compare(0, 2, "0.") == 0
            && format.find_first_not_of('0', 2) == std::string::npos;
}

/// Calls `f` for each {…} of a text; false when the braces are unbalanced.
template <typename F>
bool forEachField(const std::string &text, F &&f)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Doubled braces are escapes and are stepped over in pairs, so "{{x}}" yields no field. A
        // single '}' outside a field makes the text unbalanced.
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            i += 2;
            continue;
        }
        if (text[i] == '}')
            return false;
        if (text[i] != '{') {
            ++i;
            continue;
        }
        // A field ends at the first '}', so an inner '{' becomes part of the name: "{a{b}" gives
        // column "a{b".
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string::npos)
            return false;
        std::string inside = trimmed(std::string_view(text).substr(i + 1, close - i - 1));
        FieldRef ref;
        // The format is cut off at the first colon before the dot is looked for, so "{T.c:0.0}"
        // gives table "T", column "c", format "0.0".
        if (const std::size_t colon = inside.find(':'); colon != std::string::npos) {
            ref.format = trimmed(std::string_view(inside).substr(colon + 1));
            inside = trimmed(std::string_view(inside).substr(0, colon));
        }
        // Only the first dot splits: "{a.b.c}" gives table "a" and column "b.c".
        const std::size_t dot = inside.find('.');
        if (dot == std::string::npos) {
            ref.column = inside;
        } else {
            ref.table = trimmed(std::string_view(inside).substr(0, dot));
            ref.column = trimmed(std::string_view(inside).substr(dot + 1));
        }
        f(ref);
        i = close + 1;
    }
    return true;
}

bool isPageWord(const std::string &word)
{
    const std::string w = lower(word);
    return w == "pagina" || w == "página" || w == "paginas" || w == "páginas";
}

// The words the engine fills in itself. checkText accepts the page words only in the header and
// footer.
bool isEngineWord(const std::string &word)
{
    const std::string w = lower(word);
    return w == "titulo" || w == "título" || w == "data" || isPageWord(word);
}

/// What a text's fields are replaced with.
struct Context
{
    const ReportData *data = nullptr;
    const Table *rowTable = nullptr; ///< the table of the enclosing `linhas`
    const std::vector<std::string> *row = nullptr;
    const RegionalSettings *regional = nullptr; ///< the decimal symbol of formatted fields
    QString title;
    QString date;
    // Paint sets these per page and 1-based. Builder never sets them, so in the body they stay 0,
    // and checkNodes keeps the page words out of the body.
    int page = 0;
    int pages = 0;
};

std::string storedValue(const Context &c, const FieldRef &ref);

/// A field's value, rounded to its format and written with the regional decimal symbol when it
/// has one and is a number (a number typed with "." in a window and one the program wrote with
/// "," then print alike); anything else as stored.
std::string fieldValue(const Context &c, const FieldRef &ref)
{
    std::string value = storedValue(c, ref);
    // Without a format, or without regional settings, the stored text comes back unchanged,
    // unconverted.
    if (ref.format.empty() || !c.regional)
        return value;
    const std::optional<double> v = TryTextToNumber(value, ref.format);
    // A blank stored value stays blank even if parsing accepts it, so an empty cell never prints
    // as a number.
    if (!v || TrimBlanks(value).empty())
        return value;
    return FixedText(*v, FormatDecimals(ref.format), *c.regional);
}

std::string storedValue(const Context &c, const FieldRef &ref)
{
    // The engine's words are looked at first, so inside `linhas` a column named "data" is hidden
    // by the report's date.
    if (ref.table.empty()) {
        const std::string w = lower(ref.column);
        if (w == "titulo" || w == "título")
            return c.title.toStdString();
        if (w == "data")
            return c.date.toStdString();
        if (w == "pagina" || w == "página")
            return std::to_string(c.page);
        if (w == "paginas" || w == "páginas")
            return std::to_string(c.pages);
        // Outside `linhas`, or when the row's table lacks the column, an unqualified name expands
        // to an empty string.
        if (c.rowTable && c.row) {
            const int i = c.rowTable->column(ref.column);
            if (i >= 0 && static_cast<std::size_t>(i) < c.row->size())
                return (*c.row)[static_cast<std::size_t>(i)];
        }
        return {};
    }
    // A qualified name reads the first row of its table through ReportData::value.
    return c.data->value(ref.table, ref.column);
}

std::string expand(const std::string &text, const Context &c)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // "{{" writes a single '{' and "}}" a single '}', because only the first character of the
        // pair is copied.
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            out += text[i];
            i += 2;
            continue;
        }
        if (text[i] != '{') {
            out += text[i++];
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        // The single field, braces included, is parsed again with forEachField, so expansion
        // follows the same name, dot and colon rules as the checks.
        std::string one = text.substr(i, close - i + 1);
        forEachField(one, [&](const FieldRef &ref) { out += fieldValue(c, ref); });
        i = close + 1;
    }
    return out;
}

/// Checks the fields of one text: the tables and columns it names must be in the data file;
/// an unqualified name must be a word of the engine or, inside `linhas`, a column of its table.
ErrorPair checkText(const std::string &text, const QString &file, int line, const ReportData &data,
                    const Table *rowTable, bool pageWords)
{
    ErrorPair error;
    const bool balanced = forEachField(text, [&](const FieldRef &ref) {
        // Only the first error is kept. Later fields are still visited but ignored.
        if (!error.ok())
            return;
        const QString at = where(file, line);
        const QString dataFile = QFileInfo(data.file).absoluteFilePath();
        // The format is checked before the names, so "{T.x:0,0}" reports the format even when T
        // does not exist.
        if (!ref.format.empty() && !validFormat(ref.format)) {
            error = { kTemplateSyntax,
                      (at
                       + QStringLiteral(": o formato \"%1\" não existe (use 0, 0.0, 0.00...).")
                                 .arg(qs(ref.format)))
                              .toStdString() };
            return;
        }
        if (ref.table.empty()) {
            if (ref.column.empty()) {
                error = { kTemplateSyntax, (at + ": há um campo vazio, \"{}\".").toStdString() };
            } else if (isPageWord(ref.column) && !pageWords) {
                error = { kTemplateSyntax,
                          (at
                           + QStringLiteral(": {%1} só vale no cabeçalho e no rodapé.")
                                     .arg(qs(ref.column)))
                                  .toStdString() };
            } else if (!isEngineWord(ref.column)
                       && !(rowTable && rowTable->column(ref.column) >= 0)) {
                error = { DatabaseError::ItemNotFound,
                          (at
                           + (rowTable ? QStringLiteral(": pede o campo %1, que a tabela %2 do "
                                                        "banco de dados \"%3\" não tem.")
                                                 .arg(qs(ref.column), qs(rowTable->name), dataFile)
                                       : QStringLiteral(": pede o campo {%1}, sem a tabela; "
                                                        "escreva {TABELA.%1}.")
                                                 .arg(qs(ref.column))))
                                  .toStdString() };
            }
            return;
        }
        // Tables and columns are found case-insensitively, through ReportData::table and
        // Table::column.
        const Table *t = data.table(ref.table);
        if (!t) {
            error = { DatabaseError::TableNotFound,
                      (at
                       + QStringLiteral(": pede o campo %1.%2, mas o banco de dados \"%3\" não "
                                        "tem a tabela %1.")
                                 .arg(qs(ref.table), qs(ref.column), dataFile))
                              .toStdString() };
        } else if (t->column(ref.column) < 0) {
            error = { DatabaseError::ItemNotFound,
                      (at
                       + QStringLiteral(": pede o campo %1.%2, que a tabela %1 do banco de "
                                        "dados \"%3\" não tem.")
                                 .arg(qs(ref.table), qs(ref.column), dataFile))
                              .toStdString() };
        }
    });
    // Unbalanced braces are reported in preference to any field error found before the imbalance.
    if (!balanced)
        return syntax(file, line, QStringLiteral("as chaves { } não se fecham."));
    return error;
}

ErrorPair checkNodes(const std::vector<Node> &nodes, const QString &file, const ReportData &data,
                     const Table *rowTable, const std::vector<std::string> &figures)
{
    for (const Node &n : nodes) {
        // Every text at this level is checked against the enclosing `linhas` table, if there is
        // one.
        auto check = [&](const std::string &text) {
            return checkText(text, file, n.line, data, rowTable, false);
        };
        ErrorPair e;
        switch (n.kind) {
        case Node::Title:
        case Node::Section:
        case Node::Paragraph:
            e = check(n.text);
            break;
        case Node::Figure:
            // The figure name is lowered before the search, but the list is not, so only
            // lower-case names in figureNames can ever match.
            if (std::find(figures.begin(), figures.end(), lower(n.argument)) == figures.end()) {
                QStringList names;
                for (const std::string &f : figures)
                    names << qs(f);
                return syntax(file, n.line,
                              QStringLiteral("a figura \"%1\" não existe (há: %2).")
                                      .arg(qs(n.argument), names.join(QStringLiteral(", "))));
            }
            e = check(n.text);
            break;
        // A table's header cells are checked first, then its `linha`/`linhas` children.
        case Node::Table:
            for (const std::string &cell : n.cells) {
                if (e = check(cell); !e.ok())
                    return e;
            }
            e = checkNodes(n.children, file, data, rowTable, figures);
            break;
        case Node::Row:
            for (const std::string &cell : n.cells) {
                if (e = check(cell); !e.ok())
                    return e;
            }
            break;
        // The cells of `linhas` are checked with its own table as the row table, so they may name
        // its columns unqualified.
        case Node::Rows: {
            const Table *t = data.table(n.argument);
            if (!t)
                return { DatabaseError::TableNotFound,
                         (where(file, n.line)
                          + QStringLiteral(": pede as linhas da tabela %1, que o banco de dados "
                                           "\"%2\" não tem.")
                                    .arg(qs(n.argument), QFileInfo(data.file).absoluteFilePath()))
                                 .toStdString() };
            for (const std::string &cell : n.cells) {
                if (e = checkText(cell, file, n.line, data, t, false); !e.ok())
                    return e;
            }
            break;
        }
        // Both sides and both branches are checked whatever the data holds, so an error cannot
        // hide in the branch this data skips.
        case Node::If:
            if (e = check(n.left); e.ok())
                e = check(n.right);
            if (e.ok())
                e = checkNodes(n.children, file, data, rowTable, figures);
            if (e.ok())
                e = checkNodes(n.otherwise, file, data, rowTable, figures);
            break;
        case Node::PageBreak:
            break;
        }
        if (!e.ok())
            return e;
    }
    return {};
}

bool conditionHolds(const Node &n, const Context &c)
{
    // Both sides are expanded with the current context and trimmed, then compared as text.
    const std::string l = trimmed(expand(n.left, c));
    const std::string r = trimmed(expand(n.right, c));
    bool equal = l == r;
    // Numbers are compared as numbers: "0" and "0,000" are the same crack width.
    const std::optional<double> ln = TryTextToNumber(l, 8);
    const std::optional<double> rn = TryTextToNumber(r, 8);
    // Numeric comparison applies only when both sides are non-empty and both parse. Otherwise the
    // text must match exactly, with case: "abc" and "ABC" differ.
    if (!l.empty() && !r.empty() && ln && rn)
        equal = *ln == *rn;
    // Any operator other than "=" is taken as "<>", the only other one the parser makes.
    return n.op == "=" ? equal : !equal;
}

// ---- Expanding --------------------------------------------------------------------------

/// Whether a text of the template takes anything from the data (a field other than the
/// engine's words): such a text that comes out blank has nothing to say and is left out.
bool hasDataFields(const std::string &text)
{
    bool found = false;
    forEachField(text, [&](const FieldRef &ref) {
        // Any qualified field, or any unqualified name that is not an engine word, counts.
        // "{data}" alone does not, so a text made only of it is never dropped.
        found = found || !ref.table.empty() || !isEngineWord(ref.column);
    });
    return found;
}

bool blank(const std::string &text)
{
    return TrimBlanks(text).empty();
}

/// Expands the template's body into the flow of pieces the layout puts on pages: fields
/// replaced, conditions decided, figures drawn. What the data leaves empty is left out: a
/// paragraph or a table row whose fields are all blank, a table with no row, and a heading
/// with nothing under it (an empty "Observações").
class Builder
{
public:
    // The context starts with no row table and no row. Only table() makes copies that carry a row.
    // m_scenes is the caller's vector, and a figure item holds an index into it.
    Builder(const ReportData &data, const Options &options, const RegionalSettings &regional,
            std::vector<draw::Scene> &scenes)
        : m_data(data), m_options(options), m_scenes(scenes)
    {
        m_context.data = &data;
        m_context.regional = &regional;
        m_context.title = options.title;
        m_context.date = options.date.toString(QStringLiteral("dd/MM/yyyy"));
    }

    // add() fills m_items in template order, and the pruning below runs on that finished list.
    std::vector<ReportLayout::Item> build(const std::vector<Node> &nodes)
    {
        add(nodes);
        // Headings with nothing under them up to the next heading.
        std::vector<ReportLayout::Item> kept;
        // A Heading is kept only when some item other than a Break lies between it and the next
        // Heading or Title. Heading, Break, Heading drops the first one. Titles are never dropped.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const ReportLayout::Item &item = m_items[i];
            if (item.kind == ReportLayout::Item::Heading) {
                bool content = false;
                for (std::size_t j = i + 1; j < m_items.size() && !content; ++j) {
                    const auto k = m_items[j].kind;
                    if (k == ReportLayout::Item::Heading || k == ReportLayout::Item::Title)
                        break;
                    content = k != ReportLayout::Item::Break;
                }
                if (!content)
                    continue;
            }
            kept.push_back(item);
        }
        return kept;
    }

private:
    void add(const std::vector<Node> &nodes)
    {
        for (const Node &n : nodes)
            node(n);
    }

    void push(ReportLayout::Item::Kind kind, QString text)
    {
        ReportLayout::Item item;
        item.kind = kind;
        item.text = std::move(text);
        m_items.push_back(std::move(item));
    }

    void node(const Node &n)
    {
        using ReportLayout::Item;
        switch (n.kind) {
        case Node::Title:
            push(Item::Title, qs(expand(n.text, m_context)));
            break;
        case Node::Section:
            push(Item::Heading, qs(expand(n.text, m_context)));
            break;
        case Node::Paragraph: {
            const std::string text = expand(n.text, m_context);
            // A paragraph left empty on purpose is a space; one whose fields are blank has
            // nothing to say.
            if (blank(text) && hasDataFields(n.text))
                break;
            push(Item::Text, qs(text));
            break;
        }
        case Node::PageBreak:
            push(Item::Break, QString());
            break;
        case Node::Figure:
            figure(n);
            break;
        case Node::Table:
            table(n);
            break;
        case Node::If:
            add(conditionHolds(n, m_context) ? n.children : n.otherwise);
            break;
        case Node::Row:
        // The parser puts these only in a table's children, which table() reads directly.
        case Node::Rows:
            break; // only inside a table
        }
    }

    void figure(const Node &n)
    {
        std::optional<draw::Scene> scene;
        // The callback may be unset, and then every figure takes the fallback text. It receives
        // the lowered name and the whole data.
        if (m_options.figures)
            scene = m_options.figures(lower(n.argument), m_data);
        ReportLayout::Item item;
        item.kind = ReportLayout::Item::Figure;
        item.text = qs(expand(n.text, m_context));
        if (scene) {
            m_scenes.push_back(std::move(*scene));
            // The index counts from the start of the caller's vector, which items() creates empty
            // for each layout.
            item.figure = static_cast<int>(m_scenes.size() - 1);
        } else {
            // Without a figure the place says so, rather than leaving a silent gap.
            item.text = QStringLiteral("[figura \"%1\" não disponível]\n").arg(qs(n.argument))
                    + item.text;
        }
        m_items.push_back(std::move(item));
    }

    static bool numeric(const std::string &text)
    {
        const std::string t = trimmed(text);
        // Blank text is not numeric, so blank cells do not count against right alignment.
        return !t.empty() && TryTextToNumber(t, 8).has_value();
    }

    /// The cells of a row; none when every cell that takes a field came out blank.
    static std::optional<std::vector<std::string>> rowOf(const std::vector<std::string> &cells,
                                                         const Context &c)
    {
        std::vector<std::string> out;
        bool fields = false, filled = false;
        for (const std::string &cell : cells) {
            out.push_back(expand(cell, c));
            if (hasDataFields(cell)) {
                fields = true;
                filled = filled || !blank(out.back());
            }
        }
        // A row with no data fields, such as a fixed label row, is always kept. "Total | {T.x}"
        // with x blank is dropped, because its only data cell came out blank.
        if (fields && !filled)
            return std::nullopt;
        return out;
    }

    void table(const Node &n)
    {
        std::vector<std::vector<std::string>> rows;
        for (const Node &child : n.children) {
            if (child.kind == Node::Row) {
                if (auto r = rowOf(child.cells, m_context))
                    rows.push_back(std::move(*r));
            } else if (child.kind == Node::Rows) {
                const Table *t = m_data.table(child.argument);
                // Each data row gets its own copy of the context pointing at that row, so an
                // unqualified name in a cell reads that row's column.
                for (const std::vector<std::string> &row : t->rows) {
                    Context c = m_context;
                    c.rowTable = t;
                    c.row = &row;
                    if (auto r = rowOf(child.cells, c))
                        rows.push_back(std::move(*r));
                }
            }
        }
        // A table all of whose rows were dropped adds no item, not even its header.
        if (rows.empty())
            return;
        // The widest of the header and the rows sets the column count. Shorter rows are padded
        // with empty cells below.
        std::size_t columns = n.cells.size();
        for (const auto &r : rows)
            columns = std::max(columns, r.size());
        // A column of numbers is aligned on the right, as an engineer reads a table.
        std::vector<bool> right(columns, true);
        std::vector<bool> seen(columns, false);
        for (const auto &r : rows) {
            for (std::size_t i = 0; i < r.size(); ++i) {
                if (blank(r[i]))
                    continue;
                seen[i] = true;
                right[i] = right[i] && numeric(r[i]);
            }
        }
        ReportLayout::Item item;
        item.kind = ReportLayout::Item::Table;
        for (const std::string &cell : n.cells)
            item.header.push_back(qs(expand(cell, m_context)));
        for (const auto &r : rows) {
            std::vector<QString> cells;
            for (std::size_t i = 0; i < columns; ++i)
                cells.push_back(i < r.size() ? qs(r[i]) : QString());
            item.rows.push_back(std::move(cells));
        }
        for (std::size_t i = 0; i < columns; ++i)
            item.rightAligned.push_back(seen[i] && right[i]);
        m_items.push_back(std::move(item));
    }

    // Held by reference: the data, options and scenes must outlive the Builder.
    const ReportData &m_data;
    const Options &m_options;
    std::vector<draw::Scene> &m_scenes;
    Context m_context;
    std::vector<ReportLayout::Item> m_items;
};

// ---- Parsing -----------------------------------------------------------------------------

Node makeNode(Node::Kind kind, int line)
{
    Node n;
    n.kind = kind;
    n.line = line;
    return n;
}

struct Parser
{
    QString file;
    // The Template being filled. ParseTemplate hands it over only after the whole text parses.
    Template &out;

    /// The open blocks: the body, then each open table or `se` (and which branch of it).
    struct Open
    {
        // Points into the vector of the enclosing block. While a block is open only its own
        // vectors grow, never the vector that holds it, so these pointers stay valid.
        Node *node = nullptr;
        bool otherwise = false;
    };
    std::vector<Open> open;

    // Body when no block is open, else the branch of the innermost block that is being written.
    std::vector<Node> &current()
    {
        if (open.empty())
            return out.body;
        Open &o = open.back();
        return o.otherwise ? o.node->otherwise : o.node->children;
    }

    Node *innerTable()
    {
        // Only the innermost block counts, so `linha` must sit directly in its table.
        return !open.empty() && open.back().node->kind == Node::Table ? open.back().node : nullptr;
    }

    ErrorPair line(int number, const std::string &raw)
    {
        const std::string text = trimmed(raw);
        // Blank lines and lines starting with '#' are ignored.
        if (text.empty() || text[0] == '#')
            return {};
        // The keyword and argument come from the text before the first colon. "linhas RSVARM: a |
        // b" gives keyword "linhas", argument "RSVARM" and rest "a | b".
        const std::size_t colon = text.find(':');
        const std::string head = trimmed(text.substr(0, colon));
        const std::string rest =
                colon == std::string::npos ? std::string() : trimmed(text.substr(colon + 1));
        const std::size_t blank = head.find_first_of(" \t");
        const std::string keyword = lower(head.substr(0, blank));
        const std::string argument =
                blank == std::string::npos ? std::string() : trimmed(head.substr(blank + 1));

        // `se` has no colon: "se {RSVDAT.rsvdatent} = -1".
        if (keyword == "se")
            return condition(number, trimmed(text.substr(2)));
        if (keyword == "senão" || keyword == "senao") {
            // Only one `senão` per `se`, and only while that `se` is the innermost open block.
            if (open.empty() || open.back().node->kind != Node::If || open.back().otherwise)
                return syntax(file, number, QStringLiteral("\"senão\" sem um \"se\" antes."));
            open.back().otherwise = true;
            return {};
        }
        if (keyword == "fim") {
            // `fim` closes whichever block is innermost, table or `se`.
            if (open.empty())
                return syntax(file, number, QStringLiteral("\"fim\" sem bloco aberto."));
            open.pop_back();
            return {};
        }
        if (keyword == "quebra") {
            Node n = makeNode(Node::PageBreak, number);
            current().push_back(std::move(n));
            return {};
        }
        // Every remaining keyword needs a colon, even with nothing after it.
        if (colon == std::string::npos)
            return syntax(file, number,
                          QStringLiteral("falta \":\" depois de \"%1\".").arg(qs(keyword)));

        Node *tableNode = innerTable();
        if (keyword == "linha" || keyword == "linhas") {
            if (!tableNode)
                return syntax(file, number,
                              QStringLiteral("\"%1\" fora de uma tabela.").arg(qs(keyword)));
            Node n = makeNode(keyword == "linha" ? Node::Row : Node::Rows, number);
            n.cells = splitCells(rest);
            n.argument = argument;
            if (n.kind == Node::Rows && argument.empty())
                return syntax(file, number,
                              QStringLiteral("\"linhas\" pede o nome da tabela: linhas RSVARM: …"));
            // Rows go straight into the table's children, not through current().
            tableNode->children.push_back(std::move(n));
            return {};
        }
        if (tableNode)
            return syntax(file, number,
                          QStringLiteral("dentro de uma tabela só há \"linha\", \"linhas\" e "
                                         "\"fim\"."));

        if (keyword == "cabecalho" || keyword == "cabeçalho") {
            // Header and footer lines live apart from the body, so a block could never hide them.
            // Their fields are checked only in Report::Create.
            if (!open.empty())
                return syntax(file, number,
                              QStringLiteral("o cabeçalho não pode estar num bloco."));
            out.header.push_back(rest);
            return checkBraces(number, rest);
        }
        if (keyword == "rodape" || keyword == "rodapé") {
            if (!open.empty())
                return syntax(file, number, QStringLiteral("o rodapé não pode estar num bloco."));
            out.footer.push_back(rest);
            return checkBraces(number, rest);
        }
        // Starts as a paragraph and takes the kind its keyword names. An unknown keyword ends the
        // parse with an error.
        Node n = makeNode(Node::Paragraph, number);
        n.text = rest;
        if (keyword == "titulo" || keyword == "título") {
            n.kind = Node::Title;
        } else if (keyword == "secao" || keyword == "seção") {
            n.kind = Node::Section;
        } else if (keyword == "texto") {
            n.kind = Node::Paragraph;
        } else if (keyword == "figura") {
            n.kind = Node::Figure;
            n.argument = argument;
        } else if (keyword == "tabela") {
            n.kind = Node::Table;
            n.text.clear();
            // A table with nothing after the colon has no header cells.
            if (!rest.empty())
                n.cells = splitCells(rest);
            current().push_back(std::move(n));
            // The table is opened as a block, and a `fim` must close it.
            open.push_back({ &current().back(), false });
            return {};
        } else {
            return syntax(file, number,
                          QStringLiteral("a instrução \"%1\" não existe.").arg(qs(keyword)));
        }
        current().push_back(std::move(n));
        return checkBraces(number, rest);
    }

    ErrorPair checkBraces(int number, const std::string &text)
    {
        if (!forEachField(text, [](const FieldRef &) {}))
            return syntax(file, number, QStringLiteral("as chaves { } não se fecham."));
        return {};
    }

    ErrorPair condition(int number, const std::string &expr)
    {
        // "<>" is looked for first; otherwise "a <> b" would be split at its '='. "{T.x} <> 0"
        // gives left "{T.x}", op "<>", right "0".
        std::size_t at = expr.find("<>");
        std::string op = "<>";
        if (at == std::string::npos) {
            at = expr.find('=');
            op = "=";
        }
        if (at == std::string::npos)
            return syntax(file, number,
                          QStringLiteral("\"se\" pede uma comparação com = ou <>: "
                                         "se {RSVDAT.rsvdatent} = -1"));
        Node n = makeNode(Node::If, number);
        n.left = trimmed(expr.substr(0, at));
        n.op = op;
        n.right = trimmed(expr.substr(at + op.size()));
        current().push_back(std::move(n));
        open.push_back({ &current().back(), false });
        return {};
    }
};

} // namespace

// ---- Data --------------------------------------------------------------------------------

int Table::column(const std::string &wanted) const
{
    // Case-insensitive. The first matching column wins, and -1 means none.
    const std::string w = lower(wanted);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (lower(columns[i]) == w)
            return static_cast<int>(i);
    }
    return -1;
}

const Table *ReportData::table(const std::string &name) const
{
    // Case-insensitive. Returns the first table of that name, or null.
    const std::string n = lower(name);
    for (const Table &t : tables) {
        if (lower(t.name) == n)
            return &t;
    }
    return nullptr;
}

std::string ReportData::value(const std::string &tableName, const std::string &column) const
{
    const Table *t = table(tableName);
    // An empty string covers a missing table, a table with no rows, an unknown column and a first
    // row that is too short.
    if (!t || t->rows.empty())
        return {};
    const int i = t->column(column);
    if (i < 0 || static_cast<std::size_t>(i) >= t->rows.front().size())
        return {};
    return t->rows.front()[static_cast<std::size_t>(i)];
}

ErrorPair LoadReportData(const QString &databaseFile, ReportData &out)
{
    // Built in a local, so `out` keeps its old contents when any step fails.
    ReportData data;
    data.file = databaseFile;
    Database db;
    if (ErrorPair e = Database::OpenDatabase(databaseFile, db); !e.ok())
        return e;
    std::vector<std::string> names;
    if (ErrorPair e = db.TableNames(names); !e.ok())
        return e;
    for (const std::string &name : names) {
        Recordset rs;
        // Every table is read whole, every value as text, in the column order the recordset
        // reports.
        if (ErrorPair e = db.OpenRecordset("SELECT * FROM " + name, rs); !e.ok())
            return e;
        Table t;
        t.name = name;
        t.columns = rs.FieldNames();
        // MoveFirst is called only when there is at least one record. An empty table keeps its
        // columns with no rows.
        if (rs.RecordCount() > 0) {
            if (ErrorPair e = rs.MoveFirst(); !e.ok())
                return e;
            while (!rs.Eof()) {
                std::vector<std::string> row;
                for (const std::string &c : t.columns) {
                    std::string v;
                    if (ErrorPair e = rs.GetField(c, v); !e.ok())
                        return e;
                    row.push_back(std::move(v));
                }
                t.rows.push_back(std::move(row));
                if (ErrorPair e = rs.MoveNext(); !e.ok())
                    return e;
            }
        }
        data.tables.push_back(std::move(t));
    }
    (void)db.Close();
    out = std::move(data);
    return {};
}

// ---- Templates ---------------------------------------------------------------------------

ErrorPair ParseTemplate(const std::string &text, const QString &file, Template &out)
{
    Template t;
    t.file = file;
    Parser p{ file, t, {} };
    int number = 0;
    std::size_t start = 0;
    // `<=` also visits the text after a final newline, so empty text is one empty line. Line
    // numbers start at 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        if (ErrorPair e = p.line(number, text.substr(start, end - start)); !e.ok())
            return e;
        start = end + 1;
    }
    // A block still open at the end is reported at the line of the innermost one.
    if (!p.open.empty())
        return syntax(file, p.open.back().node->line,
                      QStringLiteral("o bloco aberto aqui não tem \"fim\"."));
    out = std::move(t);
    return {};
}

ErrorPair LoadTemplate(const QString &file, Template &out)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo::exists(file))
        return { 53,
                 QStringLiteral("O modelo de relatório \"%1\" não foi encontrado. Reinstale o "
                                "programa ou copie o modelo para essa pasta.")
                         .arg(path)
                         .toStdString() };
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return { 75,
                 QStringLiteral("O modelo de relatório \"%1\" não pôde ser lido (%2).")
                         .arg(path, f.errorString())
                         .toStdString() };
    const QByteArray bytes = f.readAll();
    // Bytes that are not valid UTF-8 decode to U+FFFD, which the check below treats as an encoding
    // error.
    const QString decoded = QString::fromUtf8(bytes);
    if (decoded.contains(QChar::ReplacementCharacter))
        return { 75,
                 QStringLiteral("O modelo de relatório \"%1\" não está em UTF-8: grave-o com "
                                "essa codificação.")
                         .arg(path)
                         .toStdString() };
    return ParseTemplate(decoded.toStdString(), file, out);
}

// ---- The report --------------------------------------------------------------------------

ErrorPair Report::Create(Template tmpl, ReportData data, Options options,
                         std::unique_ptr<Report> &out)
{
    const QString file = QFileInfo(tmpl.file).absoluteFilePath();
    if (ErrorPair e = checkNodes(tmpl.body, file, data, nullptr, options.figureNames); !e.ok())
        return e;
    for (const std::string &line : tmpl.header) {
        if (ErrorPair e = checkText(line, file, 0, data, nullptr, true); !e.ok())
            return e;
    }
    for (const std::string &line : tmpl.footer) {
        if (ErrorPair e = checkText(line, file, 0, data, nullptr, true); !e.ok())
            return e;
    }
    // An invalid or null date becomes today's date.
    if (!options.date.isValid())
        options.date = QDate::currentDate();
    std::unique_ptr<Report> report(new Report);
    report->m_template = std::move(tmpl);
    report->m_data = std::move(data);
    report->m_options = std::move(options);
    out = std::move(report);
    return {};
}

namespace {

/// The page's parts in the device's pixels: where the header starts, the body, the height of
/// a header or footer line.
struct PageFrame
{
    QRectF canvas;
    // The top margin left after the device's own. The first header line is drawn at this offset.
    double top = 0;
    QRectF body;
    double lineHeight = 0;
};

PageFrame pageFrame(QPagedPaintDevice &device, const Template &t)
{
    // Falls back to 72 dpi when the device reports none.
    const double dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    // At 600 dpi, the 20 mm left margin is 20 × 600 / 25.4 ≈ 472.4 px.
    auto mm = [dpi](double v) { return v * dpi / 25.4; };
    auto pt = [dpi](double v) { return v * dpi / 72.0; };
    // The device keeps its own margins already (a printer's unprintable edge); only the rest of
    // the report's margins is added.
    const QPageLayout page = device.pageLayout();
    // In full-page mode the device's coordinates span the whole sheet, so nothing is subtracted.
    // In the other modes the origin is already inside the device's margins.
    const QMarginsF kept = page.mode() == QPageLayout::FullPageMode
            ? QMarginsF()
            : QMarginsF(page.marginsPixels(static_cast<int>(dpi)));
    const double left = std::max(0.0, mm(kMarginLeftMm) - kept.left());
    const double right = std::max(0.0, mm(kMarginRightMm) - kept.right());
    // At 600 dpi, the 12 mm top margin is ≈ 283.5 px. A device that keeps 5 mm (≈ 118.1 px) gets ≈
    // 165.4 px more, and a device that keeps more than 12 mm gets none.
    const double top = std::max(0.0, mm(kMarginTopMm) - kept.top());
    const double bottom = std::max(0.0, mm(kMarginBottomMm) - kept.bottom());
    PageFrame f;
    f.canvas = QRectF(0, 0, device.width(), device.height());
    f.top = top;
    f.lineHeight = QFontMetricsF(headerFont(false), &device).lineSpacing();
    // One line of spacing per header line plus an 8 pt gap for the rule. With no header lines,
    // only the gap remains.
    const double headerHeight = f.lineHeight * static_cast<double>(t.header.size()) + pt(8);
    const double footerHeight = f.lineHeight * static_cast<double>(t.footer.size()) + pt(8);
    f.body = QRectF(f.canvas.left() + left, f.canvas.top() + top + headerHeight,
                    f.canvas.width() - left - right,
                    f.canvas.height() - top - bottom - headerHeight - footerHeight);
    return f;
}

} // namespace

std::vector<ReportLayout::Item> Report::items(std::vector<draw::Scene> &scenes) const
{
    // The regional settings carry only the decimal symbol, which is all that fieldValue uses.
    const FixedRegionalSettings regional("", "", m_options.decimalSymbol, "");
    Builder builder(m_data, m_options, regional, scenes);
    // Each call expands the template anew, so Layout and Paint each build their own items and
    // scenes.
    return builder.build(m_template.body);
}

std::vector<ReportLayout::Page> Report::Layout(QPagedPaintDevice &device) const
{
    std::vector<draw::Scene> scenes;
    const std::vector<ReportLayout::Item> flow = items(scenes);
    const ReportLayout::Pages pages(flow, scenes, device,
                                    pageFrame(device, m_template).body.size());
    return pages.pages();
}

int Report::Paint(QPagedPaintDevice &device) const
{
    const double dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    auto pt = [dpi](double v) { return v * dpi / 72.0; };
    const PageFrame frame = pageFrame(device, m_template);
    const QRectF &body = frame.body;
    const double lineHeight = frame.lineHeight;

    std::vector<draw::Scene> scenes;
    const std::vector<ReportLayout::Item> flow = items(scenes);
    const ReportLayout::Pages laid(flow, scenes, device, body.size());
    // The total is known before drawing starts, so every footer can show "{páginas}".
    const int pages = static_cast<int>(laid.pages().size());

    const FixedRegionalSettings regional("", "", m_options.decimalSymbol, "");
    Context c;
    c.data = &m_data;
    c.regional = &regional;
    c.title = m_options.title;
    c.date = m_options.date.toString(QStringLiteral("dd/MM/yyyy"));
    c.pages = pages;

    const QFont plain = headerFont(false);
    const QFont bold = headerFont(true);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen rule(QColor(60, 60, 60), pt(0.5));
    for (int page = 0; page < pages; ++page) {
        // The device starts on its first page, so newPage is called only between pages.
        if (page > 0)
            device.newPage();
        c.page = page + 1;
        // Header: the first line stands out (the program's title), a rule under the rest.
        double y = frame.canvas.top() + frame.top;
        for (std::size_t i = 0; i < m_template.header.size(); ++i) {
            // Each header line is expanded with the current page number, so "{página}" changes
            // page by page.
            painter.setFont(i == 0 ? bold : plain);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(body.left(), y, body.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             qs(expand(m_template.header[i], c)));
            y += lineHeight;
        }
        if (!m_template.header.empty()) {
            painter.setPen(rule);
            // The rule sits 3 pt below the last header line, inside the 8 pt gap that pageFrame
            // kept.
            painter.drawLine(QPointF(body.left(), y + pt(3)), QPointF(body.right(), y + pt(3)));
        }
        // Footer: a rule, then its lines on the right.
        double fy = body.bottom() + pt(6);
        if (!m_template.footer.empty()) {
            painter.setPen(rule);
            painter.drawLine(QPointF(body.left(), fy), QPointF(body.right(), fy));
        }
        fy += pt(2);
        painter.setFont(plain);
        for (const std::string &line : m_template.footer) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(body.left(), fy, body.width(), lineHeight),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                             qs(expand(line, c)));
            fy += lineHeight;
        }
        // The page's own pieces, and nothing of its neighbours.
        painter.save();
        // The layout draws in body coordinates, with its origin at the body's top-left corner.
        painter.translate(body.topLeft());
        laid.draw(painter, page);
        painter.restore();
    }
    painter.end();
    // The number of pages drawn. With no pages, the painter is opened and closed without drawing
    // anything.
    return pages;
}

ErrorPair Report::WritePdf(const QString &pdfFile, const ReportLayout::PageFormat &format) const
{
    const QString path = QFileInfo(pdfFile).absoluteFilePath();
    // Checks the folder first, to give a clearer message than the open below would.
    if (!QFileInfo(QFileInfo(pdfFile).absolutePath()).isDir())
        return { 76,
                 QStringLiteral("A pasta do arquivo \"%1\" não existe; o relatório não foi "
                                "gravado.")
                         .arg(path)
                         .toStdString() };
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // report leaves any earlier file in place.
    QSaveFile out(pdfFile);
    if (!out.open(QIODevice::WriteOnly))
        return { 75,
                 QStringLiteral("O relatório não pôde ser gravado em \"%1\" (%2).")
                         .arg(path, out.errorString())
                         .toStdString() };
    {
        // Scoped so the writer is destroyed, and the PDF finished, before the file is committed.
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(format.size));
        pdf.setPageOrientation(format.orientation);
        // Zero page margins make pageFrame apply the report's full margins itself.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // With 600 dpi, the millimetre and point sizes in pageFrame and Paint become 600-dpi
        // pixels.
        pdf.setResolution(600);
        pdf.setCreator(m_options.title);
        // The second part of the title is the first-row value of RSVLGD.rsvlgdPRJ. It is empty
        // when the table or column is absent.
        pdf.setTitle(QStringLiteral("%1 - %2").arg(m_options.title,
                                                   qs(m_data.value("RSVLGD", "rsvlgdPRJ"))));
        (void)Paint(pdf);
    }
    // Only a successful commit replaces the target file.
    if (!out.commit())
        return { 75,
                 QStringLiteral("O relatório não pôde ser gravado em \"%1\" (%2).")
                         .arg(path, out.errorString())
                         .toStdString() };
    return {};
}

} // namespace ReportEngine
