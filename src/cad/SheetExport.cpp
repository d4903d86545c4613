/*
 * Exports a scene as a one-page PDF or SVG. The page is the sheet's extent, or the drawing's
 * bounds with a margin of 10 on each side, or 210 by 297 when the scene is empty. Both writers
 * paint into "<path>.tmp" through `atomically` and rename it over the target, and both draw
 * through `PaintPaper`, which maps model coordinates (y up) so that the paper's top-left corner
 * falls on the device's origin at the given dots per millimetre. Each page is first filled white.
 */
#include "cad/SheetExport.h"

#include "cad/Detailing.h"
#include "draw/ScenePainter.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace SheetExport {

namespace {

ErrorPair cannotWrite(const QString &path)
{
    // Both failure paths report code 75, naming the target rather than the temporary file.
    return { 75,
             "Não foi possível gravar \"" + path.toStdString()
                     + "\": verifique a pasta e as permissões." };
}

/// Writes into a temporary file beside the target and renames it over, so a failed export
/// leaves an earlier file whole.
template <typename Paint>
ErrorPair atomically(const QString &path, Paint paint)
{
    const QString temporary = path + ".tmp";
    if (!paint(temporary)) {
        QFile::remove(temporary);
        return cannotWrite(path);
    }
    // The target is removed first because QFile::rename does not replace an existing file.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        return cannotWrite(path);
    }
    return {};
}

} // namespace

QRectF PaperOf(const draw::Scene &scene)
{
    draw::Bounds b;
    if (const draw::Group *sheet = scene.findGroup(Detailing::kSheet);
        sheet && !sheet->items.empty()) {
        // The sheet's own bounds are scaled and offset by its insert: insert (100, 0), bounds
        // 0–420 by 0–297 and scale 1 give a paper from x 100 to 520.
        const draw::Bounds own = draw::groupBounds(*sheet);
        b.include({ sheet->insert.x + own.min.x * sheet->scale,
                    sheet->insert.y + own.min.y * sheet->scale });
        b.include({ sheet->insert.x + own.max.x * sheet->scale,
                    sheet->insert.y + own.max.y * sheet->scale });
        return QRectF(b.min.x, b.min.y, b.width(), b.height());
    }
    b = scene.bounds();
    if (b.empty)
        return QRectF(0, 0, 210, 297);
    // E.g. bounds from x 0 to 200 give a paper from -10 to 210, 220 wide.
    return QRectF(b.min.x - 10, b.min.y - 10, b.width() + 20, b.height() + 20);
}

void PaintPaper(QPainter &painter, const draw::Scene &scene, const QRectF &paper, double dotsPerMm,
                bool colour)
{
    // The paper's top-left corner (model y up) lands on the device's origin.
    const QTransform t = draw::ScenePainter::scaleTransform({ paper.left(), paper.bottom() },
                                                            QPointF(0, 0), dotsPerMm);
    draw::ScenePainter::Options options;
    options.drawNote = false;
    // The note is never painted; lines are drawn in black unless colour is asked for.
    options.monochrome = !colour;
    draw::ScenePainter::paint(painter, scene, t, options);
}

ErrorPair WritePdf(const draw::Scene &scene, const QString &path, bool colour)
{
    const QRectF paper = PaperOf(scene);
    return atomically(path, [&](const QString &file) {
        QPdfWriter pdf(file);
        // At 600 dpi one millimetre is 600 / 25.4 ≈ 23.6 device units, the factor passed to
        // PaintPaper below.
        pdf.setResolution(600);
        pdf.setTitle(QStringLiteral("Reservium - Detalhamento"));
        pdf.setCreator(QStringLiteral("Reservium"));
        // ExactMatch keeps the page at the paper's own size instead of a nearby standard size, and
        // zero margins put the device's origin on the paper's corner.
        const QPageSize size(paper.size(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        painter.fillRect(QRectF(0, 0, pdf.width(), pdf.height()), Qt::white);
        PaintPaper(painter, scene, paper, 600 / 25.4, colour);
        // The result of end() tells whether the PDF was written.
        return painter.end();
    });
}

ErrorPair WriteSvg(const draw::Scene &scene, const QString &path, bool colour)
{
    const QRectF paper = PaperOf(scene);
    return atomically(path, [&](const QString &file) {
        constexpr double dpi = 96;
        // At 96 dpi one millimetre is about 3.78 units, so a paper 420 wide gives 1588 pixels.
        const double perMm = dpi / 25.4;
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setResolution(static_cast<int>(dpi));
        svg.setSize(QSize(qRound(paper.width() * perMm), qRound(paper.height() * perMm)));
        svg.setViewBox(QRectF(0, 0, paper.width() * perMm, paper.height() * perMm));
        svg.setTitle(QStringLiteral("Reservium - Detalhamento"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRectF(0, 0, paper.width() * perMm, paper.height() * perMm), Qt::white);
        PaintPaper(painter, scene, paper, perMm, colour);
        painter.end();
        // Success is judged by a non-empty file, not by the result of end().
        return QFileInfo(file).size() > 0;
    });
}

} // namespace SheetExport
