/*
 * Draws a scene on a QPainter. Each `paint` call makes a `Renderer`; for every group it chains the
 * group's insertion and scale with the model-to-device transform, skips items on hidden layers and
 * sends each shape to its `draw` overload. The current layer and stroke are kept in members that
 * `pen()` and `color()` read, so they must be set before each shape is drawn. Model-size lengths
 * use the transform's scale factor, and fixed sizes are points converted through the device's DPI.
 * `fitTransform` and `scaleTransform` build the y-flipped transform that centres an extent in a
 * target rectangle; `paintFitted` uses it and then adds the scene's note.
 */
#include "draw/ScenePainter.h"

#include "draw/CadColors.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace draw {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

/// The family of a TrueType file, loaded once per program run; empty when it cannot be read.
QString familyOfFontFile(const QString &file)
{
    // Keyed by file name; a file that fails is cached with an empty family as well, so it is not
    // loaded again.
    static QHash<QString, QString> cache;
    const auto found = cache.constFind(file);
    if (found != cache.constEnd())
        return *found;
    QString family;
    // A negative id means Qt could not load the file.
    const int id = QFontDatabase::addApplicationFont(file);
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    cache.insert(file, family);
    return family;
}

class Renderer
{
public:
    Renderer(QPainter &painter, const Scene &scene, const ScenePainter::Options &options)
        : m_painter(painter), m_scene(scene), m_options(options)
    {
        const QPaintDevice *device = painter.device();
        // Without a device, or with a DPI that is not positive (NaN included), 96 is used.
        m_dpi = device ? device->logicalDpiY() : 96.0;
        if (!(m_dpi > 0))
            m_dpi = 96.0;
    }

    void paint(const QTransform &modelToDevice)
    {
        // Saved and restored, so the render hints do not remain set on the caller's painter.
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        for (const Group &group : m_scene.groups) {
            QTransform placed;
            placed.translate(group.insert.x, group.insert.y);
            placed.scale(group.scale, group.scale);
            // Qt applies the left transform first: a group point is placed in the scene, then
            // mapped to the device.
            m_toDevice = placed * modelToDevice;
            // The square root of |det| gives the linear device-per-model factor for a uniform
            // scale, for instance 2 for a y-flipped scale of 2 (det −4). Radii, hatch spacing,
            // ticks and text heights use it.
            m_scale = std::sqrt(std::fabs(m_toDevice.determinant()));
            for (const Item &item : group.items) {
                const Layer *layer = m_scene.findLayer(item.stroke.layer);
                // An item whose layer is not found is still drawn, with defaults; only an existing
                // invisible layer hides it.
                if (layer && !layer->visible)
                    continue;
                // These are set before the visit, because `pen()` and `color()` read them while
                // the shape is drawn.
                m_layer = layer;
                m_stroke = &item.stroke;
                std::visit([this](const auto &shape) { draw(shape); }, item.shape);
            }
        }
        m_painter.restore();
    }

private:
    QPointF map(Point p) const { return m_toDevice.map(QPointF(p.x, p.y)); }
    // Points to pixels: 8 pt at 96 dpi gives 8 × 96 / 72 ≈ 10.7 px.
    double points(double pt) const { return pt * m_dpi / 72.0; }

    QColor color() const
    {
        // Monochrome overrides every colour, by-layer ones included.
        if (m_options.monochrome)
            return Qt::black;
        ColorIndex index = m_stroke->color;
        // "By layer" takes the layer's colour, or 7 when the layer is not found.
        if (index == kByLayer)
            index = m_layer ? m_layer->color : 7;
        // Colour 7 turns white on a dark ground; every other index comes from the palette.
        if (m_options.darkGround && index == 7)
            return Qt::white;
        const CadColors::Rgb rgb = CadColors::rgbOf(index);
        return QColor(rgb.r, rgb.g, rgb.b);
    }

    QPen pen() const
    {
        double weight = m_stroke->weightMm;
        if (weight < 0)
            weight = m_layer ? m_layer->weightMm : 0.25;
        // Millimetres to pixels, at least 1 px: 0.25 mm at 96 dpi is about 0.94 px and becomes 1.
        QPen pen(color(), std::max(1.0, weight / 25.4 * m_dpi));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        LineType type = m_stroke->lineType;
        if (type == LineType::ByLayer)
            type = m_layer ? m_layer->lineType : LineType::Continuous;
        // Qt measures dash patterns in pen widths, so the dashes grow with the line weight;
        // Continuous falls through to a solid line.
        switch (type) {
        case LineType::Dashed:
            pen.setDashPattern({ 6, 3 });
            break;
        case LineType::DashDot:
            pen.setDashPattern({ 10, 3, 1, 3 });
            break;
        case LineType::Hidden:
            pen.setDashPattern({ 3, 3 });
            break;
        default:
            break;
        }
        return pen;
    }

    QFont font(const std::string &styleName, double pixelHeight) const
    {
        // This family is used when no style is found or the style names no usable family.
        QFont font(QStringLiteral("DejaVu Sans"));
        if (const TextStyle *style = m_scene.findStyle(styleName)) {
            QString family;
            // A style's font file comes before its family name; the name is used only when the
            // file yields no family.
            if (!style->fontFile.empty())
                family = familyOfFontFile(QString::fromStdString(style->fontFile));
            if (family.isEmpty() && !style->family.empty())
                family = QString::fromStdString(style->family);
            if (!family.isEmpty())
                font.setFamily(family);
        }
        // A pixel size below one would be invalid, so the rounded size is at least 1.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight))));
        return font;
    }

    void draw(const Line &s)
    {
        m_painter.setPen(pen());
        m_painter.drawLine(map(s.a), map(s.b));
    }

    void draw(const Polyline &s)
    {
        QPolygonF poly;
        for (Point p : s.points)
            poly << map(p);
        m_painter.setPen(pen());
        m_painter.setBrush(Qt::NoBrush);
        if (s.closed)
            m_painter.drawPolygon(poly);
        else
            m_painter.drawPolyline(poly);
    }

    void draw(const Circle &s)
    {
        // The radius is scaled by the single factor, so a circle stays round.
        const double r = s.radius * m_scale;
        m_painter.setPen(pen());
        m_painter.setBrush(s.filled ? QBrush(color()) : QBrush(Qt::NoBrush));
        m_painter.drawEllipse(map(s.centre), r, r);
        m_painter.setBrush(Qt::NoBrush);
    }

    void draw(const Arc &s)
    {
        const double r = s.radius * m_scale;
        const QPointF c = map(s.centre);
        // The span is made positive: start 300°, end 30° gives −270 + 360 = 90°. Qt takes angles
        // in sixteenths of a degree.
        double span = s.endDeg - s.startDeg;
        while (span < 0)
            span += 360.0;
        m_painter.setPen(pen());
        m_painter.setBrush(Qt::NoBrush);
        // Device y points down, so the model's counter-clockwise stays counter-clockwise on
        // screen only with Qt's own (y-up) angle convention: the start angle is kept as is.
        m_painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                          static_cast<int>(std::lround(s.startDeg * 16)),
                          static_cast<int>(std::lround(span * 16)));
    }

    void draw(const Region &s)
    {
        QPolygonF poly;
        for (Point p : s.outline)
            poly << map(p);
        // An outline of fewer than three points encloses nothing and is skipped.
        if (poly.size() < 3)
            return;
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        if (s.fill == Fill::Solid) {
            QColor fill = color();
            fill.setAlphaF(std::clamp(s.opacity, 0.0, 1.0));
            m_painter.fillPath(path, fill);
        } else {
            // Hatch spacing is passed in device pixels, so hatching scales with the zoom.
            hatch(path, s.hatchAngleDeg, s.hatchSpacing * m_scale);
            if (s.fill == Fill::CrossHatch)
                hatch(path, s.hatchAngleDeg + 90.0, s.hatchSpacing * m_scale);
        }
        if (s.outlined) {
            m_painter.setPen(pen());
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawPath(path);
        }
    }

    void hatch(const QPainterPath &path, double angleDeg, double spacing)
    {
        // A spacing below 1 px (or NaN) is replaced by 4 pt, at least 1 px, so that the loop stays
        // short.
        if (!(spacing >= 1.0))
            spacing = std::max(1.0, points(4));
        const QRectF box = path.boundingRect();
        const QPointF centre = box.center();
        // Half the diagonal plus one spacing lets lines at any angle cover the whole bounding box;
        // the clip path trims them to the outline.
        const double reach = std::hypot(box.width(), box.height()) / 2 + spacing;
        // The model's angle measured counter-clockwise, the device's y downwards.
        const double a = -angleDeg * kDegToRad;
        const QPointF along(std::cos(a), std::sin(a));
        const QPointF across(-along.y(), along.x());
        m_painter.save();
        m_painter.setClipPath(path, Qt::IntersectClip);
        QPen hatchPen = pen();
        // Hatch lines are 0.6 of the pen width and always solid, whatever the line type.
        hatchPen.setWidthF(std::max(1.0, hatchPen.widthF() * 0.6));
        hatchPen.setStyle(Qt::SolidLine);
        m_painter.setPen(hatchPen);
        for (double d = -reach; d <= reach; d += spacing) {
            const QPointF base = centre + across * d;
            m_painter.drawLine(base - along * reach, base + along * reach);
        }
        m_painter.restore();
    }

    /// Draws a text whose anchor is at the device point, rotated counter-clockwise on paper.
    void drawText(QPointF at, const std::string &utf8, double pixelHeight, HAlign h, VAlign v,
                  double rotationDeg, const std::string &style)
    {
        const QFont f = font(style, pixelHeight);
        const QFontMetricsF metrics(f);
        const QStringList lines = QString::fromStdString(utf8).split('\n');
        const double lineStep = metrics.lineSpacing();
        // `y0` is the first baseline: for three lines at 12 px spacing `total` is 24, so at
        // Baseline the first line sits 24 px above the anchor and the last one on it. Middle and
        // Top use the cap height.
        const double total = lineStep * (lines.size() - 1);
        double y0 = 0; // baseline of the first line, relative to the anchor
        switch (v) {
        case VAlign::Baseline:
            y0 = -total;
            break;
        case VAlign::Bottom:
            y0 = -total - metrics.descent();
            break;
        case VAlign::Middle:
            y0 = -total / 2 + metrics.capHeight() / 2;
            break;
        case VAlign::Top:
            y0 = metrics.capHeight();
            break;
        }
        m_painter.save();
        m_painter.translate(at);
        // Negated because the device's y points down, so a positive model angle still turns
        // counter-clockwise on paper.
        m_painter.rotate(-rotationDeg);
        m_painter.setFont(f);
        m_painter.setPen(color());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double w = metrics.horizontalAdvance(lines[i]);
            double x = 0;
            if (h == HAlign::Center)
                x = -w / 2;
            else if (h == HAlign::Right)
                x = -w;
            // Each line is aligned by its own width.
            m_painter.drawText(QPointF(x, y0 + lineStep * i), lines[i]);
        }
        m_painter.restore();
    }

    double textPixels(double height, bool fixedSize) const
    {
        // A drawing's text height is the height of its capitals; a window's annotation is a
        // point size as any other label of the window.
        return fixedSize ? points(height) : height * m_scale / 0.72;
    }

    void draw(const Text &s)
    {
        const double px = textPixels(s.height, s.fixedSize);
        // Texts under half a pixel are not drawn.
        if (px < 0.5)
            return;
        drawText(map(s.at), s.text, px, s.hAlign, s.vAlign, s.rotationDeg, s.style);
    }

    void arrowHead(QPointF tip, QPointF direction, double size, bool filled)
    {
        const double len = std::hypot(direction.x(), direction.y());
        // A zero-length direction has no heading, so no head is drawn.
        if (!(len > 0))
            return;
        const QPointF u = direction / len;
        const QPointF n(-u.y(), u.x());
        QPolygonF head;
        // The head is a triangle `size` long and 0.7 × `size` wide at its base.
        head << tip << tip - u * size + n * size * 0.35 << tip - u * size - n * size * 0.35;
        m_painter.setBrush(filled ? QBrush(color()) : QBrush(Qt::NoBrush));
        m_painter.drawPolygon(head);
        m_painter.setBrush(Qt::NoBrush);
    }

    void draw(const Dimension &s)
    {
        const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        const double len = std::hypot(dx, dy);
        // A dimension of no length is not drawn, as `groupBounds` also takes in only its ends.
        if (!(len > 0))
            return;
        const Point n{ -dy / len, dx / len };
        const auto along = [&](Point p, double d) { return Point{ p.x + n.x * d, p.y + n.y * d }; };
        const Point a2 = along(s.a, s.offset), b2 = along(s.b, s.offset);
        const double sign = s.offset >= 0 ? 1.0 : -1.0;
        // The tick is in pixels; `overshoot` is 0.6 tick converted back to model units, the length
        // the extension lines run past the dimension line.
        const double tick = s.fixedSize ? points(s.tickSize) : s.tickSize * m_scale;
        const double overshoot = tick / m_scale * 0.6;
        m_painter.setPen(pen());
        // A zero offset draws no extension lines, since the dimension line then lies on the
        // measured points.
        if (std::fabs(s.offset) > 0) {
            // The gap left at the measured points is the smaller of 20 % of the offset and the
            // overshoot: offset 0.5 with overshoot 0.03 gives 0.03.
            const double gap = std::min(std::fabs(s.offset) * 0.2, overshoot);
            m_painter.drawLine(map(along(s.a, sign * gap)),
                               map(along(s.a, s.offset + sign * overshoot)));
            m_painter.drawLine(map(along(s.b, sign * gap)),
                               map(along(s.b, s.offset + sign * overshoot)));
        }
        const QPointF pa = map(a2), pb = map(b2);
        m_painter.drawLine(pa, pb);
        const QPointF dir = pb - pa;
        switch (s.tick) {
        case Tick::Arrow:
            arrowHead(pa, -dir, tick, true);
            arrowHead(pb, dir, tick, true);
            break;
        case Tick::Oblique: {
            const double l = std::hypot(dir.x(), dir.y());
            const QPointF u = dir / l;
            // Each oblique tick is `tick` long, at 45° to the line.
            const QPointF diag = (u + QPointF(u.y(), -u.x())) * (tick / 2 / std::sqrt(2.0));
            m_painter.drawLine(pa - diag, pa + diag);
            m_painter.drawLine(pb - diag, pb + diag);
            break;
        }
        case Tick::Dot:
            m_painter.setBrush(color());
            m_painter.drawEllipse(pa, tick / 3, tick / 3);
            m_painter.drawEllipse(pb, tick / 3, tick / 3);
            m_painter.setBrush(Qt::NoBrush);
            break;
        }
        // Text above the line (on the side away from the measured points), kept readable.
        double angle = std::atan2(-(pb.y() - pa.y()), pb.x() - pa.x()) / kDegToRad;
        // The on-screen angle (y negated) is turned by 180° when it falls outside (−90°, 90°], so
        // the text never reads upside down: a line pointing left gives 180°, drawn as 360°.
        if (angle > 90.0 || angle <= -90.0)
            angle += 180.0;
        const double px = textPixels(s.textHeight, s.fixedSize);
        const Point mid{ (a2.x + b2.x) / 2, (a2.y + b2.y) / 2 };
        const QPointF at = map(mid);
        // The device direction of one model unit towards the offset side; the text is moved a
        // quarter of its pixel height that way.
        const QPointF outward = map(along(mid, sign)) - at;
        const double ol = std::hypot(outward.x(), outward.y());
        const QPointF shift = ol > 0 ? outward / ol * (px * 0.25) : QPointF();
        // Texts are anchored at their bottom when they lie on their own upper side of the line
        // and at their top otherwise, so that they never cross it (a vertical dimension's text
        // on the right of its line included); the DXF writer places them the same way.
        const double rad = angle * kDegToRad;
        const QPointF up(-std::sin(rad), -std::cos(rad)); // the text's up, device y downwards
        // A non-negative dot product means the offset side is the text's own upper side.
        const bool above = outward.x() * up.x() + outward.y() * up.y() >= 0;
        drawText(at + shift, s.text, px, HAlign::Center, above ? VAlign::Bottom : VAlign::Top,
                 angle, {});
    }

    void draw(const Arrow &s)
    {
        const QPointF from = map(s.from), to = map(s.to);
        const double head = s.fixedSize ? points(s.headSize) : s.headSize * m_scale;
        m_painter.setPen(pen());
        m_painter.drawLine(from, to);
        arrowHead(to, to - from, head, true);
    }

    QPainter &m_painter;
    const Scene &m_scene;
    const ScenePainter::Options &m_options;
    double m_dpi = 96.0;
    QTransform m_toDevice;
    double m_scale = 1.0;
    const Layer *m_layer = nullptr;
    const Stroke *m_stroke = nullptr;
};

} // namespace

QTransform ScenePainter::fitTransform(const Bounds &extent, const QRectF &target, double margin)
{
    // A degenerate extent is widened to 1e-9 so the scale never divides by zero.
    const double w = std::max(extent.width(), 1e-9);
    const double h = std::max(extent.height(), 1e-9);
    // The margin is a fraction of the target's width and height, taken off each side.
    const QRectF inner = target.adjusted(target.width() * margin, target.height() * margin,
                                         -target.width() * margin, -target.height() * margin);
    // The smaller ratio fits the extent both ways and keeps its proportions.
    const double s = std::min(inner.width() / w, inner.height() / h);
    const double cx = extent.empty ? 0.0 : (extent.min.x + extent.max.x) / 2;
    const double cy = extent.empty ? 0.0 : (extent.min.y + extent.max.y) / 2;
    return scaleTransform({ cx, cy }, inner.center(), s);
}

QTransform ScenePainter::scaleTransform(Point origin, QPointF at, double devicePerModel)
{
    QTransform t;
    t.translate(at.x(), at.y());
    // The negative y scale turns the model's y-up into the device's y-down: the origin moves to
    // zero, is scaled, then lands at `at`.
    t.scale(devicePerModel, -devicePerModel);
    t.translate(-origin.x, -origin.y);
    return t;
}

void ScenePainter::paintFitted(QPainter &painter, const Scene &scene, const QRectF &target,
                               const Options &options)
{
    paint(painter, scene, fitTransform(scene.bounds(), target, options.margin), options);
    // The note is drawn after the scene, in 8 pt grey italics at the target's top left, so it
    // stays on top.
    if (options.drawNote && !scene.note.empty()) {
        painter.save();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setItalic(true);
        f.setPointSizeF(8);
        painter.setFont(f);
        painter.setPen(QColor(110, 110, 110));
        painter.drawText(target.adjusted(4, 2, -4, -2),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(scene.note));
        painter.restore();
    }
}

void ScenePainter::paint(QPainter &painter, const Scene &scene, const QTransform &modelToDevice,
                         const Options &options)
{
    // A new renderer is made per call, so nothing is kept between paints.
    Renderer(painter, scene, options).paint(modelToDevice);
}

} // namespace draw
