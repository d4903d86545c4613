#pragma once

#include "draw/Scene.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

/// Puts the report's pieces on pages. The report engine expands a template into a flow of
/// pieces (title, headings, paragraphs, tables, figures); this module lays each piece out on
/// its own for the device and places it whole on a page, so that a page draws its own pieces
/// and nothing of its neighbours. The rules a reader expects of a printed calculation:
/// - a heading (and the paragraphs that introduce what follows it) never ends a page: it moves
///   to the next page with the start of what it introduces;
/// - a table that fits on one page is never split; a longer one runs over pages in slices,
///   each with the table's header, and its last slice never holds one row alone;
/// - a paragraph taller than a page runs over pages between its lines, the last slice never
///   one line alone;
/// - a figure and its caption stay together.
namespace ReportLayout {

/// One piece of the report, as the template and the data made it.
struct Item
{
    enum Kind { Title, Heading, Text, Table, Figure, Break };
    Kind kind = Text;
    QString text; ///< the title, heading, paragraph or figure caption
    std::vector<QString> header; ///< a table's header row; empty for a table without one
    std::vector<std::vector<QString>> rows; ///< a table's rows
    std::vector<bool> rightAligned; ///< per column: a column of numbers
    int figure = -1; ///< index of the figure's scene; -1: the figure's place is marked
};

/// The paper of a report: A4 or A3, portrait or landscape.
struct PageFormat
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    friend bool operator==(const PageFormat &, const PageFormat &) = default;
};

/// "A4", "A3", with "-retrato" or "-paisagem" (any case); nothing for anything else.
std::optional<PageFormat> ParsePageFormat(std::string_view text);
/// "A4 retrato", "A3 paisagem"…
QString PageFormatName(const PageFormat &format);
/// The four formats offered, A4 portrait first.
const std::vector<PageFormat> &PageFormats();

/// A piece as placed on a page: the item, its top and height in device pixels from the top of
/// the page's body, and for a table the slice of rows it holds.
struct Placed
{
    int item = 0;
    double top = 0;
    double height = 0;
    int rowFrom = 0; ///< a table's first row on this page; a split paragraph's first line
    int rowTo = 0; ///< one past its last row (or line) on this page; 0: the whole piece
};

struct Page
{
    std::vector<Placed> pieces;
};

/// The pieces laid out for one device and page body, and placed on pages.
class Pages
{
public:
    /// `body`: the page's writing area in the device's pixels.
    Pages(const std::vector<Item> &items, const std::vector<draw::Scene> &scenes,
          QPaintDevice &device, QSizeF body);
    ~Pages();
    Pages(const Pages &) = delete;
    Pages &operator=(const Pages &) = delete;

    const std::vector<Page> &pages() const { return m_pages; }
    /// Draws page `page`'s pieces, the painter's origin at the top left of the body.
    void draw(QPainter &painter, int page) const;

private:
    struct Laid;
    double spaceBefore(const Item &item) const;
    double spaceAfter(const Item &item) const;
    double tableHeight(int item, int from, int to) const;
    /// How many rows of a table from `from` fit in `space`, at most to its end.
    int rowsThatFit(int item, int from, double space) const;
    std::unique_ptr<QTextDocument> textDocument(const Item &item) const;
    std::unique_ptr<QTextDocument> tableDocument(int item, int from, int to) const;
    /// The height the piece `i` needs before anything may break the page after it: a heading
    /// with what it introduces, down to the first rows of a table.
    double keptHeight(std::size_t i) const;
    void paginate();

    const std::vector<Item> &m_items;
    const std::vector<draw::Scene> &m_scenes;
    QPaintDevice &m_device;
    QSizeF m_body;
    std::vector<Laid> m_laid;
    std::vector<Page> m_pages;
};

} // namespace ReportLayout
