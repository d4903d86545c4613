/*
 * Turns a draw::Scene into an ASCII DXF drawing through dxflib. Write opens a DL_WriterA on a
 * temporary file and hands it to Writer, whose write() emits the sections in a fixed order:
 * header, tables, blocks, entities, objects. Each group becomes a block of its shapes plus one
 * INSERT carrying the group's placement. Each measurable dimension also gets an anonymous "*Dn"
 * block holding its drawn parts. The block table, the block pass and the DIMENSION entities must
 * count those dimensions in the same traversal order so their names agree, and the free functions
 * decode UTF-8 and turn names and texts into what the format accepts.
 */
#include "cad/DxfWriter.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <system_error>
#include <vector>

namespace DxfWriter {

namespace {

using namespace draw;

// Multiplying by this turns degrees into radians; dividing by it turns radians into degrees.
constexpr double kDegToRad = std::numbers::pi / 180.0;

/// The code points of a UTF-8 text; a malformed byte stands for itself, so nothing is lost.
std::vector<char32_t> codePoints(std::string_view s)
{
    // Decodes by the lead byte: it sets how many continuation bytes follow and keeps its own
    // payload bits, then each continuation byte adds six bits. For "é", 0xC3 0xA9: extra is 1, cp
    // starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = c;
        if (c >= 0xF0 && c < 0xF8) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        }
        // With no continuation bytes needed this is always true; otherwise the lead byte needs
        // extra more bytes before the end, so a sequence cut off by the end of the text falls back
        // to the single byte.
        bool ok = i + extra < s.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // A short or broken sequence keeps only its lead byte, as a code point equal to the byte,
        // and decoding resumes at the very next byte, so the bytes after it are read again on
        // their own.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Gives the linetype table names written in writeTables; Continuous falls through to "CONTINUOUS",
// which is also returned for a value no case matches.
const char *lineTypeName(LineType t)
{
    switch (t) {
    case LineType::Dashed:
        return "DASHED";
    case LineType::DashDot:
        return "DASHDOT";
    case LineType::Hidden:
        return "HIDDEN";
    case LineType::ByLayer:
        return "BYLAYER";
    case LineType::Continuous:
        break;
    }
    return "CONTINUOUS";
}

/// Line weight in hundredths of a millimetre, snapped to the weights the format allows.
int lineWeight(double mm)
{
    static const int allowed[] = { 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211 };
    // A negative width means the stroke defers to its layer, written as -1.
    if (mm < 0)
        return -1; // by layer
    const int want = static_cast<int>(std::lround(mm * 100));
    // Picks the allowed weight nearest the wanted hundredths, and on a tie the smaller one, since
    // only a strictly smaller difference replaces it. For example, 0.22 mm wants 22 and gets 20;
    // 0.07 mm wants 7, equally far from 5 and 9, and gets 5; anything over 2.11 mm gets 211.
    int best = 25;
    int bestDiff = 1 << 30;
    for (int w : allowed) {
        const int d = std::abs(w - want);
        if (d < bestDiff) {
            best = w;
            bestDiff = d;
        }
    }
    return best;
}

/// The drawn parts of an aligned dimension, in the coordinates of the block holding it: what a
/// CAD program keeps in the dimension's own anonymous block and shows as the dimension.
struct DimensionGeometry
{
    // The extension lines, the dimension line and any oblique ticks.
    std::vector<std::pair<Point, Point>> lines;
    std::vector<std::array<Point, 3>> heads; ///< filled arrowheads
    std::vector<std::pair<Point, double>> dots; ///< centre, radius
    // dimA and dimB are the measured points moved out by the offset, the ends of the dimension
    // line; textAt anchors the label.
    Point dimA, dimB, textAt;
    double textAngleDeg = 0;
    // True when the offset side is the text's up side, so the label is bottom-aligned and grows
    // away from the line; false makes it top-aligned.
    bool textAbove = true;
};

// Requires a and b to differ, as the direction is divided by their distance; callers check
// measurable first. u runs from a to b and n is u turned a quarter turn anticlockwise, so a
// positive offset moves the dimension line to the left of a→b and a negative one to the right.
DimensionGeometry geometryOf(const Dimension &s)
{
    DimensionGeometry g;
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double len = std::hypot(dx, dy);
    const Point u{ dx / len, dy / len };
    const Point n{ -u.y, u.x };
    const auto at = [&](Point p, double d) { return Point{ p.x + n.x * d, p.y + n.y * d }; };
    const double sign = s.offset >= 0 ? 1.0 : -1.0;
    const double tick = s.tickSize;
    const double over = tick * 0.6;
    g.dimA = at(s.a, s.offset);
    g.dimB = at(s.b, s.offset);
    // Extension lines run from a small gap off each measured point to just past the dimension
    // line. With tick 2.5, over is 1.5: offset 10 gives gap 1.5 and lines from 1.5 to 11.5 along
    // the offset side, while offset 5 gives gap 1. With zero offset none are drawn.
    if (std::fabs(s.offset) > 0) {
        const double gap = std::min(std::fabs(s.offset) * 0.2, over);
        g.lines.push_back({ at(s.a, sign * gap), at(s.a, s.offset + sign * over) });
        g.lines.push_back({ at(s.b, sign * gap), at(s.b, s.offset + sign * over) });
    }
    g.lines.push_back({ g.dimA, g.dimB });
    switch (s.tick) {
    case Tick::Oblique: {
        // (u + n)/√2 is the unit vector halfway between the line and its normal, so each oblique
        // stroke is tick long, centred on its end and slanted 45° to the dimension line.
        const Point diag{ (u.x + n.x) * tick / 2 / std::sqrt(2.0),
                          (u.y + n.y) * tick / 2 / std::sqrt(2.0) };
        for (Point p : { g.dimA, g.dimB })
            g.lines.push_back({ { p.x - diag.x, p.y - diag.y }, { p.x + diag.x, p.y + diag.y } });
        break;
    }
    case Tick::Arrow:
        // Each head is a triangle with its tip on an end and its base tick back towards the other
        // end, 0.7 tick wide: tick 2.5 puts the base 2.5 inside, 1.75 wide.
        for (int end = 0; end < 2; ++end) {
            const Point tip = end == 0 ? g.dimA : g.dimB;
            const double d = end == 0 ? 1.0 : -1.0; // heads point outwards
            const Point base{ tip.x + u.x * tick * d, tip.y + u.y * tick * d };
            g.heads.push_back({ tip,
                                Point{ base.x + n.x * tick * 0.35, base.y + n.y * tick * 0.35 },
                                Point{ base.x - n.x * tick * 0.35, base.y - n.y * tick * 0.35 } });
        }
        break;
    case Tick::Dot:
        g.dots.push_back({ g.dimA, tick / 3 });
        g.dots.push_back({ g.dimB, tick / 3 });
        break;
    }
    // Folds the direction so the label never reads upside down: atan2 gives (-180, 180], and
    // anything past ±90 gets 180 added, so 135° becomes 315° (that is, -45°) and -90° becomes 90°.
    double angle = std::atan2(dy, dx) / kDegToRad;
    if (angle > 90.0 || angle <= -90.0)
        angle += 180.0;
    g.textAngleDeg = angle;
    const Point mid{ (g.dimA.x + g.dimB.x) / 2, (g.dimA.y + g.dimB.y) / 2 };
    // The label sits 0.4 text heights past the dimension line's midpoint on the offset side;
    // offset 0 counts as positive, so it goes left of a→b.
    g.textAt = at(mid, sign * s.textHeight * 0.4);
    // Above the line when the offset side is the text's own "up".
    const double a = angle * kDegToRad;
    const Point up{ -std::sin(a), std::cos(a) };
    // Dot product of the offset side with the text's up direction; zero counts as above.
    g.textAbove = (n.x * sign * up.x + n.y * sign * up.y) >= 0;
    return g;
}

/// The sans serif every text is drawn with when its style names no TrueType file: a font file
/// that CAD programs find by name, as the PDF of the same drawing uses it.
constexpr const char *kPlainFont = "DejaVuSans.ttf";

/// The font file a style is written with: its TrueType (or OpenType) file by name, without
/// the folder, which differs from machine to machine; else the plain sans serif, which is what
/// the drawing is drawn with (SHX fonts are not drawn here).
std::string fontFileOf(const TextStyle &style)
{
    const std::string &f = style.fontFile;
    // Case-insensitive suffix test; the suffixes are given in lower case, so "Arial.TTF" matches
    // ".ttf".
    const auto endsWith = [&](std::string_view e) {
        if (f.size() < e.size())
            return false;
        for (std::size_t i = 0; i < e.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(f[f.size() - e.size() + i])) != e[i])
                return false;
        return true;
    };
    // Only a TrueType or OpenType name is kept, and only its last path component; any other name,
    // empty included, gives kPlainFont.
    if (endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc"))
        return std::filesystem::path(f).filename().string();
    return kPlainFont;
}

// Carries one write of a scene: the output writer and dxflib's DL_Dxf, the block names chosen up
// front, and the item being emitted, whose stroke every entity's attributes come from.
class Writer
{
public:
    // A factor that is not positive, or is NaN, fails the test and becomes 1, so placement never
    // collapses or mirrors.
    Writer(const Scene &scene, DL_WriterA &dw, double factor)
        : m_scene(scene), m_dw(dw), m_factor(factor > 0 ? factor : 1.0)
    {
    }

    // Call once per Writer: nameBlocks appends to m_blockNames, and the tables need those names
    // and the dimension count before any block is written.
    void write()
    {
        nameBlocks();
        m_dxf.writeHeader(m_dw);
        // Names are written in the drawing's code page; the drawing's units are millimetres.
        m_dw.dxfString(9, "$DWGCODEPAGE");
        m_dw.dxfString(3, "ANSI_1252");
        m_dw.dxfString(9, "$INSUNITS");
        // 4 and 5 are the DXF unit codes for millimetres and centimetres; any factor other than
        // exactly 1 is written as centimetres.
        m_dw.dxfInt(70, m_factor == 1.0 ? 4 : 5);
        // Dash lengths are millimetres of paper: scaled as the sheet is. Line weights shown.
        m_dw.dxfString(9, "$LTSCALE");
        m_dw.dxfReal(40, m_factor);
        m_dw.dxfString(9, "$LWDISPLAY");
        m_dw.dxfInt(290, 1);
        // The extent, so that a CAD program opens the drawing zoomed to it.
        const Bounds extent = m_scene.bounds();
        if (!extent.empty) {
            m_dw.dxfString(9, "$EXTMIN");
            m_dw.coord(10, extent.min.x * m_factor, extent.min.y * m_factor, 0.0);
            m_dw.dxfString(9, "$EXTMAX");
            m_dw.coord(10, extent.max.x * m_factor, extent.max.y * m_factor, 0.0);
        }
        m_dw.sectionEnd();
        writeTables();
        m_dw.sectionBlocks();
        // Both spaces are empty blocks; every visible entity goes into the entities section.
        for (const char *space : { "*Model_Space", "*Paper_Space" }) {
            m_dxf.writeBlock(m_dw, DL_BlockData(space, 0, 0.0, 0.0, 0.0));
            m_dxf.writeEndBlock(m_dw, space);
        }
        // The dimension blocks use their own counter; m_dimension is then reset so emit(Dimension)
        // numbers the same dimensions from *D1 again, in the same group and item order.
        writeDimensionBlocks();
        m_dimension = 0;
        for (std::size_t g = 0; g < m_scene.groups.size(); ++g) {
            const Group &group = m_scene.groups[g];
            m_dxf.writeBlock(m_dw, DL_BlockData(m_blockNames[g], 0, 0.0, 0.0, 0.0));
            for (const Item &item : group.items) {
                // Set before each shape, as attributes() reads the stroke from it.
                m_item = &item;
                std::visit([this](const auto &shape) { emit(shape); }, item.shape);
            }
            m_dxf.writeEndBlock(m_dw, m_blockNames[g]);
        }
        m_dw.sectionEnd();
        m_dw.sectionEntities();
        for (std::size_t g = 0; g < m_scene.groups.size(); ++g) {
            const Group &group = m_scene.groups[g];
            // Each group's block is placed once, on layer 0 with colour and line type by layer, at
            // its insertion point and uniform scale, both multiplied by the factor; the block's
            // own geometry stays in scene units.
            m_dxf.writeInsert(m_dw,
                              DL_InsertData(m_blockNames[g], group.insert.x * m_factor,
                                            group.insert.y * m_factor, 0.0, group.scale * m_factor,
                                            group.scale * m_factor, 1.0, 0.0, 1, 1, 0.0, 0.0),
                              DL_Attributes("0", kByLayer, -1, "BYLAYER", 1.0));
        }
        m_dw.sectionEnd();
        writeObjects();
        m_dw.dxfEOF();
    }

private:
    /// The objects section: the root dictionary and its group dictionary, each naming its
    /// owner, so that no reader has to repair ownership. Layouts and plot settings are left to
    /// the reader, which makes its defaults for a drawing without them.
    void writeObjects()
    {
        m_dw.dxfString(0, "SECTION");
        m_dw.dxfString(2, "OBJECTS");
        // Fixed handles: the root dictionary, owned by handle 0, lists ACAD_GROUP pointing at the
        // group dictionary, which names the root as its owner through code 330.
        const int root = 0xC, groups = 0xD;
        m_dw.dxfString(0, "DICTIONARY");
        m_dw.dxfHex(5, root);
        m_dw.dxfString(330, "0");
        m_dw.dxfString(100, "AcDbDictionary");
        m_dw.dxfInt(281, 1);
        m_dw.dxfString(3, "ACAD_GROUP");
        m_dw.dxfHex(350, groups);
        m_dw.dxfString(0, "DICTIONARY");
        m_dw.dxfHex(5, groups);
        m_dw.dxfHex(330, root);
        m_dw.dxfString(100, "AcDbDictionary");
        m_dw.dxfInt(281, 1);
        m_dw.sectionEnd();
    }

    /// Each dimension's drawn parts as its anonymous block "*D1", "*D2"…, in writing order.
    void writeDimensionBlocks()
    {
        int k = 0;
        for (const Group &group : m_scene.groups) {
            for (const Item &item : group.items) {
                const auto *d = std::get_if<Dimension>(&item.shape);
                // Same filter and order as nameBlocks and emit(Dimension), so *Dk here is the
                // block the k-th DIMENSION entity names.
                if (!d || !measurable(*d))
                    continue;
                const std::string name = "*D" + std::to_string(++k);
                m_item = &item;
                // Flag 1 marks the block anonymous; its parts take the dimension item's stroke
                // through m_item.
                m_dxf.writeBlock(m_dw, DL_BlockData(name, 1, 0.0, 0.0, 0.0));
                const DimensionGeometry g = geometryOf(*d);
                for (const auto &[a, b] : g.lines)
                    emit(Line{ a, b });
                // SOLIDs whose third and fourth corners coincide, giving filled triangles.
                for (const auto &h : g.heads)
                    m_dxf.writeSolid(m_dw,
                                     DL_SolidData(h[0].x, h[0].y, 0.0, h[1].x, h[1].y, 0.0, h[2].x,
                                                  h[2].y, 0.0, h[2].x, h[2].y, 0.0, 0.0),
                                     attributes());
                for (const auto &[c, r] : g.dots)
                    emit(Circle{ c, r, false });
                // The empty style name resolves to "Standard" in styleName.
                text(g.textAt, d->text, d->textHeight, HAlign::Center,
                     g.textAbove ? VAlign::Bottom : VAlign::Top, g.textAngleDeg, {});
                m_dxf.writeEndBlock(m_dw, name);
            }
        }
    }

    static bool measurable(const Dimension &d)
    {
        return std::hypot(d.b.x - d.a.x, d.b.y - d.a.y) > 0;
    }

    // Counts the dimensions that will get blocks with the same measurable filter as the block
    // pass, then names the groups in order, so m_blockNames[g] belongs to groups[g].
    void nameBlocks()
    {
        m_dimensionCount = 0;
        for (const Group &group : m_scene.groups)
            for (const Item &item : group.items)
                if (const auto *d = std::get_if<Dimension>(&item.shape); d && measurable(*d))
                    ++m_dimensionCount;
        std::set<std::string> used;
        for (const Group &group : m_scene.groups) {
            std::string base = BlockName(group.name);
            // A name with no characters gets "ELEMENTO".
            if (base.empty())
                base = "ELEMENTO";
            std::string name = base;
            // Duplicates get a numbered suffix from 2: three groups "Wall" give "Wall", "Wall_2"
            // and "Wall_3".
            for (int k = 2; used.count(name); ++k)
                name = base + "_" + std::to_string(k);
            used.insert(name);
            m_blockNames.push_back(name);
        }
    }

    void writeTables()
    {
        m_dw.sectionTables();
        m_dxf.writeVPort(m_dw);

        // Dash patterns in drawing units; the drawings here are in millimetres of paper or
        // centimetres of the tank, where these lengths read well at the usual scales.
        double dashed[] = { 6.0, -3.0 };
        double dashDot[] = { 10.0, -3.0, 0.0, -3.0 };
        double hidden[] = { 3.0, -3.0 };
        m_dw.tableLinetypes(7);
        // BYBLOCK and BYLAYER are entries so that deferring strokes name a linetype that exists.
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        // Patterns list strokes as positive lengths, gaps as negative ones and dots as 0; each
        // total is the sum of absolute lengths: 6 + 3 = 9, 10 + 3 + 0 + 3 = 16, 3 + 3 = 6.
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("DASHED", "Dashed __ __ __", 0, 2, 9.0, dashed));
        m_dxf.writeLinetype(m_dw,
                            DL_LinetypeData("DASHDOT", "Dash dot __ . __ .", 0, 4, 16.0, dashDot));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("HIDDEN", "Hidden _ _ _", 0, 2, 6.0, hidden));
        m_dw.tableEnd();

        // One more than the scene's layers for layer 0, written white, 0.25 mm and continuous.
        m_dw.tableLayers(static_cast<int>(m_scene.layers.size()) + 1);
        m_dxf.writeLayer(m_dw, DL_LayerData("0", 0),
                         DL_Attributes("", 7, lineWeight(0.25), "CONTINUOUS", 1.0));
        for (const Layer &layer : m_scene.layers) {
            // A hidden layer is written switched off (negative colour), as CAD programs keep it.
            const int color = std::clamp<int>(layer.color, 1, 255);
            // A layer cannot defer its line type to itself, so ByLayer is written continuous.
            LineType type =
                    layer.lineType == LineType::ByLayer ? LineType::Continuous : layer.lineType;
            m_dxf.writeLayer(m_dw, DL_LayerData(layerName(layer.name), 0, !layer.visible),
                             DL_Attributes("", layer.visible ? color : -color,
                                           lineWeight(layer.weightMm), lineTypeName(type), 1.0));
        }
        m_dw.tableEnd();

        // One more than the scene's styles for "Standard", the fallback of every empty or unknown
        // style name.
        m_dw.tableStyle(static_cast<int>(m_scene.styles.size()) + 1);
        // Written here, as dxflib leaves the font file out: each style names the file its
        // texts are drawn with.
        const auto style = [&](const std::string &name, const std::string &font) {
            m_dw.dxfString(0, "STYLE");
            m_dw.handle();
            m_dw.dxfString(100, "AcDbSymbolTableRecord");
            m_dw.dxfString(100, "AcDbTextStyleTableRecord");
            m_dw.dxfString(2, name);
            m_dw.dxfInt(70, 0);
            // Fixed height 0 lets each text set its own height; width factor 1, no oblique angle,
            // no generation flags, 2.5 as last height, code 3 the font file and 4 an empty big
            // font.
            m_dw.dxfReal(40, 0.0);
            m_dw.dxfReal(41, 1.0);
            m_dw.dxfReal(50, 0.0);
            m_dw.dxfInt(71, 0);
            m_dw.dxfReal(42, 2.5);
            m_dw.dxfString(3, font);
            m_dw.dxfString(4, "");
        };
        style("Standard", kPlainFont);
        for (const TextStyle &s : m_scene.styles)
            style(styleName(s.name), fontFileOf(s));
        m_dw.tableEnd();

        m_dxf.writeView(m_dw);
        m_dxf.writeUcs(m_dw);
        m_dw.tableAppid(1);
        m_dxf.writeAppid(m_dw, "ACAD");
        m_dw.tableEnd();
        // The dimension style takes its sizes from the first dimension found, measurable or not,
        // else 2.5, and passes the tick, half and a quarter of it, a quarter of the text height
        // and the text height.
        const Dimension *first = firstDimension();
        const double tick = first ? first->tickSize : 2.5;
        const double text = first ? first->textHeight : 2.5;
        m_dxf.writeDimStyle(m_dw, tick, tick * 0.5, tick * 0.25, text * 0.25, text);
        // The table and the two spaces, as the readers expect them; no second paper space,
        // which would have no layout and be thrown away by a reader's audit.
        m_dw.table("BLOCK_RECORD", 1, 1);
        // The spaces get fixed handles; group blocks and *D1…*Dn follow, the latter counted by
        // nameBlocks so they match the blocks written later.
        for (const auto &[space, handle] :
             { std::pair{ "*Model_Space", 0x1F }, std::pair{ "*Paper_Space", 0x1B } }) {
            m_dw.dxfString(0, "BLOCK_RECORD");
            m_dw.dxfHex(5, handle);
            m_dw.dxfString(100, "AcDbSymbolTableRecord");
            m_dw.dxfString(100, "AcDbBlockTableRecord");
            m_dw.dxfString(2, space);
        }
        for (const std::string &name : m_blockNames)
            m_dxf.writeBlockRecord(m_dw, name);
        for (int k = 1; k <= m_dimensionCount; ++k)
            m_dxf.writeBlockRecord(m_dw, "*D" + std::to_string(k));
        m_dw.tableEnd();
        m_dw.sectionEnd();
    }

    const Dimension *firstDimension() const
    {
        for (const Group &g : m_scene.groups)
            for (const Item &item : g.items)
                if (const auto *d = std::get_if<Dimension>(&item.shape))
                    return d;
        return nullptr;
    }

    static std::string layerName(const std::string &name)
    {
        // An empty name goes to layer 0, which the layer table always holds.
        return name.empty() ? std::string("0") : Latin1Name(name);
    }

    std::string styleName(const std::string &name) const
    {
        // A name the scene has no style for falls back to "Standard", so no text names a style
        // missing from the table.
        if (name.empty() || !m_scene.findStyle(name))
            return "Standard";
        return Latin1Name(name);
    }

    DL_Attributes attributes() const
    {
        const Stroke &s = m_item->stroke;
        // 256 is DXF's by-layer colour; other colours are clamped to 0–255, 0 meaning by block.
        // m_item must point at the item being written.
        const int color = s.color == kByLayer ? 256 : std::clamp<int>(s.color, 0, 255);
        return DL_Attributes(layerName(s.layer), color, -1, lineWeight(s.weightMm),
                             lineTypeName(s.lineType));
    }

    void emit(const Line &s)
    {
        m_dxf.writeLine(m_dw, DL_LineData(s.a.x, s.a.y, 0.0, s.b.x, s.b.y, 0.0), attributes());
    }

    void emit(const Polyline &s)
    {
        // Fewer than two points write nothing.
        if (s.points.size() < 2)
            return;
        m_dxf.writePolyline(
                m_dw, DL_PolylineData(static_cast<int>(s.points.size()), 0, 0, s.closed ? 1 : 0),
                attributes());
        for (Point p : s.points)
            m_dxf.writeVertex(m_dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
        m_dxf.writePolylineEnd(m_dw);
    }

    void emit(const Circle &s)
    {
        // Negated so a zero, negative or NaN radius writes nothing.
        if (!(s.radius > 0))
            return;
        m_dxf.writeCircle(m_dw, DL_CircleData(s.centre.x, s.centre.y, 0.0, s.radius), attributes());
        // A filled circle adds a solid hatch: one loop with a single arc edge running
        // anticlockwise from 0 to 2π around the same centre.
        if (s.filled) {
            m_dxf.writeHatch1(m_dw, DL_HatchData(1, true, 1.0, 0.0, "SOLID"), attributes());
            m_dxf.writeHatchLoop1(m_dw, DL_HatchLoopData(1));
            m_dxf.writeHatchEdge(m_dw,
                                 DL_HatchEdgeData(s.centre.x, s.centre.y, s.radius, 0.0,
                                                  2 * std::numbers::pi, true));
            m_dxf.writeHatchLoop2(m_dw, DL_HatchLoopData(1));
            m_dxf.writeHatch2(m_dw, DL_HatchData(1, true, 1.0, 0.0, "SOLID"), attributes());
        }
    }

    void emit(const Arc &s)
    {
        if (!(s.radius > 0))
            return;
        m_dxf.writeArc(m_dw,
                       DL_ArcData(s.centre.x, s.centre.y, 0.0, s.radius, s.startDeg, s.endDeg),
                       attributes());
    }

    void emit(const Region &s)
    {
        if (s.outline.size() < 3)
            return;
        // Hatches: ANSI31 is 45° lines 3.175 units apart at scale 1, ANSI37 its cross.
        const bool solid = s.fill == Fill::Solid;
        const std::string pattern = solid    ? "SOLID"
                : s.fill == Fill::CrossHatch ? "ANSI37"
                                             : "ANSI31";
        // Spacing becomes pattern scale relative to 3.175: 6.35 gives 2, 1.5875 gives 0.5; the
        // 1e-6 floor keeps a zero or negative spacing from giving a zero scale.
        const double scale = solid ? 1.0 : std::max(s.hatchSpacing / 3.175, 1e-6);
        // The pattern's lines already lie at 45°, so 45° writes 0 and 0° writes -45.
        const double angle = solid ? 0.0 : s.hatchAngleDeg - 45.0;
        const DL_HatchData data(1, solid, scale, angle, pattern);
        m_dxf.writeHatch1(m_dw, data, attributes());
        const int n = static_cast<int>(s.outline.size());
        m_dxf.writeHatchLoop1(m_dw, DL_HatchLoopData(n));
        for (int i = 0; i < n; ++i) {
            const Point a = s.outline[static_cast<std::size_t>(i)];
            // The modulo closes the loop with an edge from the last point back to the first, so
            // the outline need not repeat its start.
            const Point b = s.outline[static_cast<std::size_t>((i + 1) % n)];
            m_dxf.writeHatchEdge(m_dw, DL_HatchEdgeData(a.x, a.y, b.x, b.y));
        }
        m_dxf.writeHatchLoop2(m_dw, DL_HatchLoopData(n));
        m_dxf.writeHatch2(m_dw, data, attributes());
        if (s.outlined) {
            // The border follows the hatch as a closed polyline with the same stroke.
            Polyline outline{ s.outline, true };
            emit(outline);
        }
    }

    // Writes one TEXT per line with the current item's stroke; a height that is not positive, or
    // NaN, writes nothing.
    void text(Point at, const std::string &utf8, double height, HAlign h, VAlign v,
              double rotationDeg, const std::string &style)
    {
        if (!(height > 0))
            return;
        // One TEXT per line of a multi-line text, stacked as the painter stacks them.
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Splits on '\n' only; running to size() inclusive keeps the last line, and a trailing
        // newline adds an empty one.
        for (std::size_t i = 0; i <= utf8.size(); ++i) {
            if (i == utf8.size() || utf8[i] == '\n') {
                lines.push_back(utf8.substr(start, i - start));
                start = i + 1;
            }
        }
        // Lines are 5/3 of the height apart: height 3 gives 5.
        const double step = height * 5.0 / 3.0;
        const double n = static_cast<double>(lines.size());
        const double a = rotationDeg * kDegToRad;
        const Point up{ -std::sin(a), std::cos(a) };
        // DXF justification codes: horizontal left 0, centre 1, right 2; vertical baseline 0,
        // bottom 1, middle 2, top 3.
        const int hj = h == HAlign::Center ? 1 : h == HAlign::Right ? 2 : 0;
        const int vj = v == VAlign::Bottom ? 1 : v == VAlign::Middle ? 2 : v == VAlign::Top ? 3 : 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Empty lines write nothing but keep their place in the spacing.
            if (lines[i].empty())
                continue;
            const double k = static_cast<double>(i);
            double shift = 0;
            // Shifts along the rotated up direction keep the block of lines on its anchor: for
            // three lines, bottom or baseline gives 2, 1, 0 steps, middle 1, 0, -1 and top 0, -1,
            // -2.
            switch (v) {
            case VAlign::Baseline:
            case VAlign::Bottom:
                shift = (n - 1 - k) * step;
                break;
            case VAlign::Middle:
                shift = ((n - 1) / 2 - k) * step;
                break;
            case VAlign::Top:
                shift = -k * step;
                break;
            }
            const Point p{ at.x + up.x * shift, at.y + up.y * shift };
            // The anchor is both alignment points, as justified TEXT is placed by the second; the
            // rotation goes in radians.
            m_dxf.writeText(m_dw,
                            DL_TextData(p.x, p.y, 0.0, p.x, p.y, 0.0, height, 1.0, 0, hj, vj,
                                        EncodeText(lines[i]), styleName(style), a),
                            attributes());
        }
    }

    void emit(const Text &s)
    {
        text(s.at, s.text, s.height, s.hAlign, s.vAlign, s.rotationDeg, s.style);
    }

    void emit(const Dimension &s)
    {
        if (!measurable(s))
            return;
        const DimensionGeometry g = geometryOf(s);
        // Numbered from the counter write() reset, so this entity names the block holding its own
        // parts.
        const std::string block = "*D" + std::to_string(++m_dimension);
        // Written field by field: the dimension names its geometry block, which CAD programs
        // need to show it and dxflib's own writer leaves out.
        m_dw.entity("DIMENSION");
        m_dw.dxfString(100, "AcDbEntity");
        m_dw.entityAttributes(attributes());
        m_dw.dxfString(100, "AcDbDimension");
        m_dw.dxfString(2, block);
        // Code 10 is the dimension line's end at b, 11 the text midpoint, 13 and 14 the measured
        // points, all in the group block's coordinates.
        m_dw.coord(10, g.dimB.x, g.dimB.y, 0.0);
        m_dw.coord(11, g.textAt.x, g.textAt.y, 0.0);
        m_dw.dxfInt(70, 1 + 32); // aligned, its block used by this dimension only
        // Attachment 5 centres the text on its midpoint; code 1 replaces the measured value with
        // the item's own text.
        m_dw.dxfInt(71, 5);
        m_dw.dxfString(1, EncodeText(s.text));
        m_dw.dxfString(3, "Standard");
        m_dw.dxfString(100, "AcDbAlignedDimension");
        m_dw.coord(13, s.a.x, s.a.y, 0.0);
        m_dw.coord(14, s.b.x, s.b.y, 0.0);
    }

    void emit(const Arrow &s)
    {
        // The shaft is always drawn; the head needs length and a positive head size.
        emit(Line{ s.from, s.to });
        const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
        const double len = std::hypot(dx, dy);
        if (!(len > 0) || !(s.headSize > 0))
            return;
        const Point u{ dx / len, dy / len };
        const Point nn{ -u.y, u.x };
        const double h = s.headSize;
        // Base headSize back from the tip and 0.7 headSize wide, the shape of a dimension's
        // arrowheads.
        const Point b{ s.to.x - u.x * h, s.to.y - u.y * h };
        const Point p1{ b.x + nn.x * h * 0.35, b.y + nn.y * h * 0.35 };
        const Point p2{ b.x - nn.x * h * 0.35, b.y - nn.y * h * 0.35 };
        m_dxf.writeSolid(m_dw,
                         DL_SolidData(s.to.x, s.to.y, 0.0, p1.x, p1.y, 0.0, p2.x, p2.y, 0.0, p2.x,
                                      p2.y, 0.0, 0.0),
                         attributes());
    }

    const Scene &m_scene;
    DL_WriterA &m_dw;
    // Positive after construction; multiplies insertion points, scales, extents and $LTSCALE.
    double m_factor = 1.0;
    DL_Dxf m_dxf;
    std::vector<std::string> m_blockNames;
    // The item whose stroke attributes() uses.
    const Item *m_item = nullptr;
    int m_dimensionCount = 0;
    // Number of the last DIMENSION entity written.
    int m_dimension = 0;
};

/// The plain letter of an accented Latin letter, for names; 0 for any other character.
char plainLetter(char32_t c)
{
    // Only the listed accented letters map; BlockName turns the 0 of any other into '_'.
    static const std::map<char32_t, char> letters = {
        { U'á', 'a' }, { U'à', 'a' }, { U'â', 'a' }, { U'ã', 'a' }, { U'ä', 'a' }, { U'é', 'e' },
        { U'ê', 'e' }, { U'è', 'e' }, { U'í', 'i' }, { U'ó', 'o' }, { U'ô', 'o' }, { U'õ', 'o' },
        { U'ö', 'o' }, { U'ú', 'u' }, { U'ü', 'u' }, { U'ç', 'c' }, { U'Á', 'A' }, { U'À', 'A' },
        { U'Â', 'A' }, { U'Ã', 'A' }, { U'É', 'E' }, { U'Ê', 'E' }, { U'Í', 'I' }, { U'Ó', 'O' },
        { U'Ô', 'O' }, { U'Õ', 'O' }, { U'Ú', 'U' }, { U'Ç', 'C' }, { U'ø', 'o' }, { U'Ø', 'O' },
    };
    const auto it = letters.find(c);
    return it == letters.end() ? 0 : it->second;
}

} // namespace

std::string Latin1Name(std::string_view utf8)
{
    std::string out;
    for (char32_t c : codePoints(utf8))
        out.push_back(c < 0x100 ? static_cast<char>(c) : '_');
    return out;
}

std::string EncodeText(std::string_view utf8)
{
    std::string out;
    for (char32_t c : codePoints(utf8)) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[16];
            // At least four hex digits, more beyond U+FFFF: "é" gives "\U+00E9". Sixteen bytes
            // hold any 32-bit value.
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

std::string BlockName(std::string_view groupName)
{
    std::string out;
    for (char32_t c : codePoints(groupName)) {
        if (c < 0x80) {
            const char ch = static_cast<char>(c);
            // Listed ASCII characters, space among them, and control characters become '_'.
            const bool refused =
                    std::string_view("<>/\\\":;?*|,=`' ").find(ch) != std::string_view::npos
                    || c < 0x20;
            out.push_back(refused ? '_' : ch);
        } else {
            // Letters in plainLetter's table lose their accent, anything else becomes '_': "Ação
            // 1" gives "Acao_1".
            const char plain = plainLetter(c);
            out.push_back(plain ? plain : '_');
        }
    }
    return out;
}

ErrorPair Write(const draw::Scene &scene, const std::string &path, double unitsPerSceneUnit)
{
    namespace fs = std::filesystem;
    // Written beside the target under a .tmp suffix and renamed only once complete.
    const std::string temporary = path + ".tmp";
    const ErrorPair failure{
        75, "Não foi possível gravar o desenho \"" + path + "\": verifique a pasta e as permissões."
    };
    {
        // AC1015 selects the AutoCAD 2000 format; the scope destroys the writer before the rename.
        auto dw = std::make_unique<DL_WriterA>(temporary.c_str(), DL_Codes::AC1015);
        if (dw->openFailed())
            return failure;
        Writer(scene, *dw, unitsPerSceneUnit).write();
        // Closed explicitly so the whole drawing is in the temporary file before it is renamed.
        dw->close();
    }
    std::error_code ec;
    // rename replaces any file already at path; on failure the temporary file is removed and the
    // caller gets the same error as for a failed open.
    fs::rename(fs::path(temporary), fs::path(path), ec);
    if (ec) {
        fs::remove(fs::path(temporary), ec);
        return failure;
    }
    // Success is a value-initialised ErrorPair.
    return {};
}

} // namespace DxfWriter
