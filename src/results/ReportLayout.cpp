#include "results/ReportLayout.h"

#include "draw/ScenePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <tuple>

namespace ReportLayout {

namespace {

constexpr const char *kFontFamily = "DejaVu Sans";
constexpr double kBodyPoints = 9.5;
constexpr double kTablePoints = 9.0;
// A figure's box: 150 × 85 mm on A4 portrait, larger on wider paper, never more than a good
// half of the page's height.
constexpr double kFigureWidthMm = 150.0;
constexpr double kFigureHeightMm = 85.0;
constexpr double kFigureMaxWidthMm = 230.0;
// The widest a table is drawn when its texts do not need more.
constexpr double kTableWidthMm = 190.0;

/// Lengths of the text formats (borders, padding) are pixels of a 96 dpi screen, which the
/// layout scales to the device it lays out for.
double px96(double points)
{
    return points * 96.0 / 72.0;
}

QTextCharFormat charFormat(double points, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setFontFamilies({ QString::fromLatin1(kFontFamily) });
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    // No ligatures: "fi" of "específico" stays two letters that a reader can search for and
    // copy.
    f.setFontStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QFont font(double points, bool bold = false)
{
    QFont f(QString::fromLatin1(kFontFamily));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

/// A document without a layout yet: filled first, laid out once by `layOut`. A layout present
/// while a table is filled would lay the document out again at every cell.
std::unique_ptr<QTextDocument> emptyDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font(kBodyPoints));
    return doc;
}

void layOut(QTextDocument &doc, QPaintDevice &device, double width)
{
    doc.documentLayout()->setPaintDevice(&device);
    doc.setTextWidth(width);
}

QTextFrame *onlyTable(const QTextDocument &doc)
{
    QTextFrame *table = nullptr;
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        table = f;
    return table;
}

/// The words of a cell's text: the pieces a line must not split.
QStringList unbroken(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// A cell's text as it is laid out: a word joiner after each slash inside a word, so that a
/// unit such as "kgf·m/m" is never split at its slash (a place where lines may otherwise
/// break); the lines then break between words only.
QString joinedAtSlashes(QString text)
{
    for (qsizetype i = text.size() - 2; i >= 0; --i)
        if (text[i] == QLatin1Char('/') && text[i + 1] != QLatin1Char(' '))
            text.insert(i + 1, QChar(0x2060));
    return text;
}

bool keeps(ReportLayout::Item::Kind k)
{
    return k == Item::Title || k == Item::Heading;
}

} // namespace

std::optional<PageFormat> ParsePageFormat(std::string_view text)
{
    std::string t;
    for (char c : text)
        t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    PageFormat f;
    const std::string size = t.substr(0, t.find('-'));
    if (size == "a4")
        f.size = QPageSize::A4;
    else if (size == "a3")
        f.size = QPageSize::A3;
    else
        return std::nullopt;
    const std::size_t dash = t.find('-');
    if (dash != std::string::npos) {
        const std::string o = t.substr(dash + 1);
        if (o == "paisagem")
            f.orientation = QPageLayout::Landscape;
        else if (o != "retrato")
            return std::nullopt;
    }
    return f;
}

QString PageFormatName(const PageFormat &format)
{
    return QStringLiteral("%1 %2").arg(
            format.size == QPageSize::A3 ? QStringLiteral("A3") : QStringLiteral("A4"),
            format.orientation == QPageLayout::Landscape ? QStringLiteral("paisagem")
                                                         : QStringLiteral("retrato"));
}

const std::vector<PageFormat> &PageFormats()
{
    static const std::vector<PageFormat> formats = {
        { QPageSize::A4, QPageLayout::Portrait },
        { QPageSize::A4, QPageLayout::Landscape },
        { QPageSize::A3, QPageLayout::Portrait },
        { QPageSize::A3, QPageLayout::Landscape },
    };
    return formats;
}

/// One item laid out for the device: its document (text, or a figure's caption), its height,
/// and for a table the widths of its columns, kept for every slice of it.
struct Pages::Laid
{
    std::unique_ptr<QTextDocument> doc;
    double height = 0;
    QSizeF figureBox;
    std::vector<double> columnPercent;
    double tableWidth = 0;
    /// Where each row of the whole table starts, from the table's top (header first), and the
    /// table's height as the last entry: slices are measured from it.
    std::vector<double> rowStart;
    /// A text's lines: where each starts, from the text's top, and the text's height as the
    /// last entry. A paragraph taller than a page is split between lines.
    std::vector<double> lineStart;
    bool keepWithNext = false;
    mutable std::map<std::pair<int, int>, std::unique_ptr<QTextDocument>> slices;
};

Pages::Pages(const std::vector<Item> &items, const std::vector<draw::Scene> &scenes,
             QPaintDevice &device, QSizeF body)
    : m_items(items), m_scenes(scenes), m_device(device), m_body(body)
{
    const double dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    auto mm = [dpi](double v) { return v * dpi / 25.4; };
    m_laid.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        Laid &l = m_laid[i];
        switch (item.kind) {
        case Item::Title:
        case Item::Heading:
        case Item::Text:
            l.doc = textDocument(item);
            l.height = l.doc->size().height();
            for (QTextBlock b = l.doc->begin(); b.isValid(); b = b.next()) {
                const double top = l.doc->documentLayout()->blockBoundingRect(b).top();
                if (QTextLayout *lines = b.layout())
                    for (int n = 0; n < lines->lineCount(); ++n)
                        l.lineStart.push_back(top + lines->lineAt(n).y());
            }
            l.lineStart.push_back(l.height);
            break;
        case Item::Figure: {
            const double w = std::min({ m_body.width() * 0.86, mm(kFigureMaxWidthMm),
                                        std::max(mm(kFigureWidthMm), m_body.width() * 0.6) });
            const double h = std::min(w * kFigureHeightMm / kFigureWidthMm, m_body.height() * 0.55);
            l.figureBox = QSizeF(w, item.figure >= 0 ? h : 0);
            l.doc = textDocument(item);
            l.height = l.figureBox.height() + l.doc->size().height();
            break;
        }
        case Item::Table: {
            // Column widths from the longest text of each column, shared out so that narrow
            // columns keep their width and the widest ones wrap; the same widths for every
            // slice of a table that runs over pages.
            const std::size_t columns = item.rightAligned.size();
            const QFontMetricsF plain(font(kTablePoints), &device);
            const QFontMetricsF bold(font(kTablePoints, true), &device);
            const double extra = 2 * px96(2.5) * dpi / 96.0 + 2 * dpi / 96.0;
            std::vector<double> natural(columns, 0.0);
            // The longest word of each column: a column is never narrower, so that no word
            // is broken inside.
            std::vector<double> word(columns, 0.0);
            auto measure = [&](const std::vector<QString> &cells, const QFontMetricsF &fm) {
                for (std::size_t c = 0; c < cells.size() && c < columns; ++c) {
                    natural[c] = std::max(natural[c], fm.horizontalAdvance(cells[c]) + extra);
                    for (const QString &w : unbroken(cells[c]))
                        word[c] = std::max(word[c], fm.horizontalAdvance(w) + extra);
                }
            };
            measure(item.header, bold);
            for (const auto &row : item.rows)
                measure(row, plain);
            std::vector<std::size_t> order(columns);
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return natural[a] < natural[b]; });
            // As wide as the page, but no wider than a table reads well (190 mm) unless its
            // texts need it.
            const double sum = std::accumulate(natural.begin(), natural.end(), 0.0);
            l.tableWidth = std::min(m_body.width(), std::max(mm(kTableWidthMm), sum));
            std::vector<double> width(columns, 0.0);
            double remaining = l.tableWidth;
            for (std::size_t k = 0; k < columns; ++k) {
                const std::size_t c = order[k];
                width[c] = std::max(
                        word[c],
                        std::min(natural[c], remaining / static_cast<double>(columns - k)));
                remaining -= width[c];
            }
            double used = std::accumulate(width.begin(), width.end(), 0.0);
            if (used > l.tableWidth) {
                // Too wide: the columns wider than their longest word give up the excess in
                // proportion to what they have beyond it.
                double slack = 0;
                for (std::size_t c = 0; c < columns; ++c)
                    slack += width[c] - word[c];
                const double cut = slack > 0 ? std::min(1.0, (used - l.tableWidth) / slack) : 0;
                for (std::size_t c = 0; c < columns; ++c)
                    width[c] -= (width[c] - word[c]) * cut;
                used = std::accumulate(width.begin(), width.end(), 0.0);
                // Still too wide only when the words alone are: the page's width then, words
                // unbroken and the widest columns as wide as they must be.
                l.tableWidth = std::min(m_body.width(), std::max(l.tableWidth, used));
            }
            for (double &w : width) {
                if (used > 0)
                    w *= l.tableWidth / used;
                l.columnPercent.push_back(100.0 * w / l.tableWidth);
            }
            const int rows = static_cast<int>(item.rows.size());
            l.height = tableHeight(static_cast<int>(i), 0, rows);
            const QTextDocument &whole = *l.slices.at({ 0, rows });
            auto *table = qobject_cast<QTextTable *>(onlyTable(whole));
            if (table) {
                QAbstractTextDocumentLayout *layout = whole.documentLayout();
                const double top = layout->frameBoundingRect(table).top();
                double first = 0;
                for (int r = 0; r < table->rows(); ++r) {
                    double y = std::numeric_limits<double>::max();
                    for (int c = 0; c < table->columns(); ++c)
                        y = std::min(
                                y,
                                layout->blockBoundingRect(
                                              table->cellAt(r, c).firstCursorPosition().block())
                                        .top());
                    if (r == 0)
                        first = y - top;
                    l.rowStart.push_back(y - top - first);
                }
                l.rowStart.push_back(l.height);
            }
            break;
        }
        case Item::Break:
            break;
        }
    }
    // A heading keeps with what follows it, and so do the paragraphs that introduce a table or
    // a figure under a heading.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item::Kind k = items[i].kind;
        const bool next = i + 1 < items.size() && items[i + 1].kind != Item::Break;
        m_laid[i].keepWithNext = next
                && (keeps(k)
                    || (k == Item::Text && i > 0 && m_laid[i - 1].keepWithNext
                        && !keeps(items[i + 1].kind)));
    }
    paginate();
}

Pages::~Pages() = default;

double Pages::spaceBefore(const Item &item) const
{
    const double pt = m_device.logicalDpiY() / 72.0;
    switch (item.kind) {
    case Item::Heading:
        return 12 * pt;
    case Item::Table:
        return 5 * pt;
    case Item::Figure:
        return 6 * pt;
    default:
        return 0;
    }
}

double Pages::spaceAfter(const Item &item) const
{
    const double pt = m_device.logicalDpiY() / 72.0;
    switch (item.kind) {
    case Item::Title:
        return 10 * pt;
    case Item::Heading:
        return 4 * pt;
    case Item::Text:
        return 3 * pt;
    case Item::Table:
    case Item::Figure:
        return 6 * pt;
    default:
        return 0;
    }
}

std::unique_ptr<QTextDocument> Pages::textDocument(const Item &item) const
{
    auto doc = emptyDocument();
    QTextBlockFormat b;
    QTextCharFormat chars = charFormat(kBodyPoints);
    switch (item.kind) {
    case Item::Title:
        b.setAlignment(Qt::AlignHCenter);
        chars = charFormat(15, true);
        break;
    case Item::Heading:
        chars = charFormat(11.5, true);
        break;
    case Item::Figure:
        b.setAlignment(Qt::AlignHCenter);
        b.setTopMargin(px96(3));
        chars = charFormat(8.5, false, true);
        break;
    default:
        break;
    }
    QTextCursor c(doc.get());
    c.setBlockFormat(b);
    c.setBlockCharFormat(chars);
    // Line breaks of a text (the notes) stay inside the paragraph.
    QString t = item.text;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    c.insertText(t, chars);
    layOut(*doc, m_device, m_body.width());
    return doc;
}

std::unique_ptr<QTextDocument> Pages::tableDocument(int index, int from, int to) const
{
    const Item &item = m_items[static_cast<std::size_t>(index)];
    const Laid &l = m_laid[static_cast<std::size_t>(index)];
    auto doc = emptyDocument();
    QTextCursor cursor(doc.get());
    // The empty block a document starts with, before the table, takes next to no room.
    cursor.setBlockCharFormat(charFormat(1));
    const bool hasHeader = !item.header.empty();
    const int columns = static_cast<int>(item.rightAligned.size());
    QTextTableFormat format;
    format.setBorder(px96(0.5));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(90, 90, 90));
    format.setCellSpacing(0);
    format.setCellPadding(px96(2.5));
    format.setBorderCollapse(true);
    format.setMargin(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(hasHeader ? 1 : 0);
    QList<QTextLength> widths;
    for (double p : l.columnPercent)
        widths << QTextLength(QTextLength::PercentageLength, p);
    format.setColumnWidthConstraints(widths);
    QTextTable *table = cursor.insertTable(to - from + (hasHeader ? 1 : 0), columns, format);
    auto fill = [&](int row, int column, const QString &text, bool header) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextCursor c = cell.firstCursorPosition();
        QTextBlockFormat b;
        b.setAlignment(!header && item.rightAligned[static_cast<std::size_t>(column)]
                               ? Qt::AlignRight
                               : Qt::AlignLeft);
        c.setBlockFormat(b);
        QTextTableCellFormat cf;
        cf.setBorder(px96(0.5));
        cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        cf.setBorderBrush(QColor(150, 150, 150));
        if (header)
            cf.setBackground(QColor(225, 225, 225));
        cell.setFormat(cf);
        c.insertText(joinedAtSlashes(text), charFormat(kTablePoints, header));
    };
    int r = 0;
    if (hasHeader) {
        for (int c = 0; c < columns && c < static_cast<int>(item.header.size()); ++c)
            fill(r, c, item.header[static_cast<std::size_t>(c)], true);
        ++r;
    }
    for (int i = from; i < to; ++i, ++r) {
        const auto &row = item.rows[static_cast<std::size_t>(i)];
        for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c)
            fill(r, c, row[static_cast<std::size_t>(c)], false);
    }
    // Lines break between words only.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(option);
    layOut(*doc, m_device, l.tableWidth);
    return doc;
}

double Pages::tableHeight(int item, int from, int to) const
{
    const Laid &l = m_laid[static_cast<std::size_t>(item)];
    auto &slice = l.slices[{ from, to }];
    if (!slice)
        slice = tableDocument(item, from, to);
    QTextFrame *table = onlyTable(*slice);
    return table ? slice->documentLayout()->frameBoundingRect(table).height()
                 : slice->size().height();
}

int Pages::rowsThatFit(int item, int from, double space) const
{
    const Item &t = m_items[static_cast<std::size_t>(item)];
    const Laid &l = m_laid[static_cast<std::size_t>(item)];
    const int end = static_cast<int>(t.rows.size());
    const int header = t.header.empty() ? 0 : 1;
    if (l.rowStart.size() != static_cast<std::size_t>(end + header + 1))
        return end - from;
    // The slice's height from the whole table's rows, a little generous for the borders; then
    // checked on the slice itself.
    const double headerHeight = header ? l.rowStart[1] : 0.0;
    const double pad = m_device.logicalDpiY() / 72.0 * 2;
    auto estimate = [&](int to) {
        return headerHeight + l.rowStart[static_cast<std::size_t>(header + to)]
                - l.rowStart[static_cast<std::size_t>(header + from)] + pad;
    };
    int count = 0;
    while (from + count < end && estimate(from + count + 1) <= space)
        ++count;
    while (count > 0 && tableHeight(item, from, from + count) > space)
        --count;
    return count;
}

double Pages::keptHeight(std::size_t i) const
{
    double h = m_laid[i].height;
    std::size_t j = i;
    while (m_laid[j].keepWithNext && j + 1 < m_items.size()) {
        const std::size_t next = j + 1;
        h += std::max(spaceAfter(m_items[j]), spaceBefore(m_items[next]));
        const Item &n = m_items[next];
        const std::vector<double> &lines = m_laid[next].lineStart;
        if (n.kind == Item::Text && m_laid[next].height > m_body.height() && lines.size() > 2) {
            // A paragraph that runs over pages: its first lines.
            h += lines[std::min<std::size_t>(2, lines.size() - 1)];
            break;
        }
        if (m_laid[next].keepWithNext) {
            h += m_laid[next].height;
            j = next;
            continue;
        }
        if (n.kind == Item::Table && m_laid[next].height > m_body.height()) {
            // A table that runs over pages: its header and first rows.
            h += tableHeight(static_cast<int>(next), 0,
                             std::min<int>(2, static_cast<int>(n.rows.size())));
        } else {
            h += m_laid[next].height;
        }
        break;
    }
    return h;
}

void Pages::paginate()
{
    const double H = m_body.height();
    m_pages.assign(1, Page{});
    double y = 0;
    int previous = -1;
    auto newPage = [&]() {
        m_pages.emplace_back();
        y = 0;
        previous = -1;
    };
    auto place = [&](int i, double height, int from = 0, int to = 0) {
        m_pages.back().pieces.push_back({ i, y, height, from, to });
        y += height;
        previous = i;
    };
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        const int i = static_cast<int>(k);
        const Item &item = m_items[k];
        if (item.kind == Item::Break) {
            if (!m_pages.back().pieces.empty())
                newPage();
            continue;
        }
        auto gap = [&]() {
            return previous < 0 ? 0.0
                                : std::max(spaceAfter(m_items[static_cast<std::size_t>(previous)]),
                                           spaceBefore(item));
        };
        const bool tallText =
                item.kind == Item::Text && m_laid[k].height > H && m_laid[k].lineStart.size() > 2;
        if (tallText) {
            // Taller than a page: slices of whole lines, the first at least two lines at the foot
            // of a page, the last never one line alone.
            const std::vector<double> &at = m_laid[k].lineStart;
            const int lines = static_cast<int>(at.size()) - 1;
            int from = 0;
            while (from < lines) {
                y += gap();
                int count = 0;
                while (from + count < lines
                       && at[static_cast<std::size_t>(from + count + 1)]
                                       - at[static_cast<std::size_t>(from)]
                               <= H - y)
                    ++count;
                if (count < std::min(2, lines - from) && previous >= 0) {
                    newPage();
                    continue;
                }
                count = std::max(count, 1);
                if (lines - (from + count) == 1 && count >= 3)
                    --count;
                place(i,
                      at[static_cast<std::size_t>(from + count)]
                              - at[static_cast<std::size_t>(from)],
                      from, from + count);
                from += count;
                if (from < lines)
                    newPage();
            }
            continue;
        }
        if (previous >= 0 && y + gap() + keptHeight(k) > H)
            newPage();
        if (item.kind != Item::Table) {
            y += gap();
            place(i, m_laid[k].height);
            continue;
        }
        const int rows = static_cast<int>(item.rows.size());
        const double whole = m_laid[k].height;
        if (y + gap() + whole <= H || whole <= H) {
            if (y + gap() + whole > H)
                newPage();
            y += gap();
            place(i, whole, 0, rows);
            continue;
        }
        // Longer than a page: slices under the repeated header, the last never one row alone.
        int from = 0;
        while (from < rows) {
            y += gap();
            int count = rowsThatFit(i, from, H - y);
            if (count < std::min(2, rows - from) && previous >= 0) {
                newPage();
                continue;
            }
            count = std::max(count, 1);
            if (rows - (from + count) == 1 && count >= 3)
                --count;
            place(i, tableHeight(i, from, from + count), from, from + count);
            from += count;
            if (from < rows)
                newPage();
        }
    }
}

void Pages::draw(QPainter &painter, int page) const
{
    if (page < 0 || static_cast<std::size_t>(page) >= m_pages.size())
        return;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    auto drawDocument = [&](const QTextDocument &doc, double top, double shift = 0) {
        painter.save();
        painter.translate(0, top - shift);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    };
    for (const Placed &p : m_pages[static_cast<std::size_t>(page)].pieces) {
        const Item &item = m_items[static_cast<std::size_t>(p.item)];
        const Laid &l = m_laid[static_cast<std::size_t>(p.item)];
        switch (item.kind) {
        case Item::Table: {
            (void)tableHeight(p.item, p.rowFrom, p.rowTo);
            const QTextDocument &doc = *l.slices.at({ p.rowFrom, p.rowTo });
            double shift = 0;
            for (QTextFrame *f : doc.rootFrame()->childFrames())
                shift = doc.documentLayout()->frameBoundingRect(f).top();
            drawDocument(doc, p.top, shift);
            break;
        }
        case Item::Figure:
            if (item.figure >= 0 && static_cast<std::size_t>(item.figure) < m_scenes.size()) {
                const QRectF box((m_body.width() - l.figureBox.width()) / 2, p.top,
                                 l.figureBox.width(), l.figureBox.height());
                draw::ScenePainter::Options options;
                options.margin = 0.02;
                draw::ScenePainter::paintFitted(
                        painter, m_scenes[static_cast<std::size_t>(item.figure)], box, options);
            }
            drawDocument(*l.doc, p.top + l.figureBox.height());
            break;
        default:
            if (p.rowTo > p.rowFrom && !l.lineStart.empty()) {
                // A slice of a paragraph: its lines only.
                const double from = l.lineStart[static_cast<std::size_t>(p.rowFrom)];
                painter.save();
                painter.setClipRect(QRectF(0, p.top, m_body.width(), p.height));
                drawDocument(*l.doc, p.top, from);
                painter.restore();
            } else {
                drawDocument(*l.doc, p.top);
            }
            break;
        }
    }
}

} // namespace ReportLayout
