#include "results/ui/ReportWindows.h"

#include "core/AppContext.h"
#include "core/QtTranslation.h"
#include "core/ui/WindowHost.h"
#include "storage/ReportPrinting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

/// Qt's own dialogs (the preview's tool bar, the print dialog) in Portuguese; the program
/// installs the translation at its start, a window made without it (a test) here.
void ensurePortugueseDialogs()
{
    (void)InstallQtTranslation();
}

/// The printer's paper as one of the report's: A3 or A4 (anything else counts as A4), and its
/// orientation.
ReportLayout::PageFormat paperOf(const QPrinter &printer)
{
    ReportLayout::PageFormat f;
    f.size = printer.pageLayout().pageSize().id() == QPageSize::A3 ? QPageSize::A3 : QPageSize::A4;
    f.orientation = printer.pageLayout().orientation();
    return f;
}

void showError(WindowHost &mdi, const ErrorPair &e)
{
    mdi.MessageBox(e.description, UiHost::Buttons::Ok, UiHost::Icon::Critical,
                   "Erro " + std::to_string(e.number));
}

} // namespace

void PrintProjectReport(WindowHost &mdi)
{
    AppContext &ctx = mdi.context();
    // The report is of a calculation: without one standing there is nothing to print.
    if (LayoutOf(ctx.state.calcState) == 0)
        return;
    std::unique_ptr<ReportEngine::Report> report;
    if (ErrorPair e = ReportPrinting::PrepareProjectReport(ctx, report); !e.ok()) {
        showError(mdi, e);
        return;
    }
    ensurePortugueseDialogs();

    // The printer of the printer set-up; the report is laid out on the paper chosen last in
    // this session (A4 portrait at first), with margins of its own.
    QPrinter &printer = mdi.printer();
    const ReportLayout::PageFormat start = paperOf(printer);
    printer.setPageSize(QPageSize(start.size));
    printer.setPageOrientation(start.orientation);
    printer.setFullPage(true);
    printer.setDocName(QString::fromLatin1(ReportPrinting::kReportTitle));

    QPrintPreviewDialog preview(&printer, &mdi);
    preview.setObjectName(QStringLiteral("FormVisualizarImpressao"));
    preview.setWindowTitle(QStringLiteral("%1 - Visualizar Impressão")
                                   .arg(QString::fromLatin1(ReportPrinting::kReportTitle)));
    // A page's width at a readable zoom, within the screen the main window is on.
    const QRect screen = mdi.screen()->availableGeometry();
    preview.resize(std::min(900, screen.width() * 9 / 10),
                   std::min(1000, screen.height() * 9 / 10));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter *p) { (void)report->Paint(*p); });

    if (QToolBar *bar = preview.findChild<QToolBar *>()) {
        // The paper: A4 or A3, portrait or landscape; the report is laid out again on it.
        bar->addSeparator();
        auto *paper = new QComboBox(bar);
        paper->setObjectName(QStringLiteral("cmbpapel"));
        paper->setToolTip(QStringLiteral("Papel do relatório"));
        for (const ReportLayout::PageFormat &f : ReportLayout::PageFormats()) {
            paper->addItem(ReportLayout::PageFormatName(f));
            if (f == start)
                paper->setCurrentIndex(paper->count() - 1);
        }
        bar->addWidget(paper);
        QObject::connect(paper, &QComboBox::currentIndexChanged, &preview,
                         [&printer, &preview](int i) {
                             if (i < 0 || i >= static_cast<int>(ReportLayout::PageFormats().size()))
                                 return;
                             const ReportLayout::PageFormat &f =
                                     ReportLayout::PageFormats()[static_cast<std::size_t>(i)];
                             printer.setPageSize(QPageSize(f.size));
                             printer.setPageOrientation(f.orientation);
                             if (auto *view = preview.findChild<QPrintPreviewWidget *>())
                                 view->updatePreview();
                         });
        // Saving a PDF beside printing it, without going through the print dialog.
        bar->addSeparator();
        QAction *pdf = bar->addAction(QStringLiteral("Salvar PDF..."));
        pdf->setObjectName(QStringLiteral("butpdf"));
        pdf->setToolTip(QStringLiteral("Salvar o relatório em PDF"));
        QObject::connect(pdf, &QAction::triggered, &preview, [&]() {
            const QString project = QString::fromStdString(ctx.state.projectPath);
            const QString proposed =
                    (project.isEmpty() ? ctx.paths().programFolder() + QStringLiteral("/relatorio")
                                       : QFileInfo(project).absolutePath() + '/'
                                     + QFileInfo(project).completeBaseName())
                    + QStringLiteral(".pdf");
            const QString file = QFileDialog::getSaveFileName(
                    &preview, QString(), proposed, QStringLiteral("Documento PDF (*.pdf)"));
            if (file.isEmpty())
                return;
            if (ErrorPair e = report->WritePdf(file, paperOf(printer)); !e.ok())
                showError(mdi, e);
        });
    }
    preview.exec();
}

void RegisterReportWindows(WindowHost &mdi)
{
    mdi.registerCommand(QStringLiteral("PRINTPRJ"), [&mdi]() { PrintProjectReport(mdi); });
}
