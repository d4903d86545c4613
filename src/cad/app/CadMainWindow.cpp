/*
 * Builds the platform's main window around one PlatformSession: a view of the session's scene,
 * lists of layers and elements in right-hand docks, and a command history with an input line in a
 * bottom dock. Typed commands, commands from the CommandServer handler and startup commands all go
 * through runCommand. It runs a command at once, or queues it behind the save question when an
 * RSV_INI would replace unsaved work. Each executed command ends in refresh, which rebuilds both
 * lists from the scene, mirrors the selection and appends new session log lines. m_refreshing
 * keeps the list signals fired during that rebuild from writing back into the scene.
 */
#include "cad/app/CadMainWindow.h"

#include "cad/CommandChannel.h"
#include "cad/SheetExport.h"
#include "cad/app/DrawingView.h"
#include "draw/CadColors.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

// Every widget is created before the signal connections and the server, so the refresh at the end
// finds the lists and the history in place.
CadMainWindow::CadMainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("CadMainWindow");
    m_view = new DrawingView(this);
    m_view->setScene(&m_session.scene());
    setCentralWidget(m_view);

    m_layers = new QListWidget(this);
    m_layers->setObjectName("layerList");
    m_layers->setAccessibleName("Camadas");
    auto *layersDock = new QDockWidget("Camadas", this);
    layersDock->setObjectName("layersDock");
    layersDock->setWidget(m_layers);
    addDockWidget(Qt::RightDockWidgetArea, layersDock);

    m_elements = new QListWidget(this);
    m_elements->setObjectName("elementList");
    m_elements->setAccessibleName("Elementos do desenho");
    auto *elementsDock = new QDockWidget("Elementos", this);
    elementsDock->setObjectName("elementsDock");
    elementsDock->setWidget(m_elements);
    addDockWidget(Qt::RightDockWidgetArea, elementsDock);

    auto *commandArea = new QWidget(this);
    auto *commandLayout = new QVBoxLayout(commandArea);
    commandLayout->setContentsMargins(4, 2, 4, 2);
    m_history = new QPlainTextEdit(commandArea);
    m_history->setObjectName("commandHistory");
    m_history->setReadOnly(true);
    // Past 2000 blocks the oldest lines are dropped, so the history stays bounded while appendLog
    // keeps adding.
    m_history->setMaximumBlockCount(2000);
    // Five text lines plus 12 px of frame; with a line spacing of 16 px that is 92 px.
    m_history->setFixedHeight(fontMetrics().lineSpacing() * 5 + 12);
    m_command = new QLineEdit(commandArea);
    m_command->setObjectName("commandLine");
    m_command->setAccessibleName("Comando");
    m_command->setPlaceholderText("Comando: RSV_INI, RSV_DFR, RSV_DCT, RSV_DAs, RSV_DFM, "
                                  "RSV_IEL, RSV_AES, RSV_EAS, AJUSTAR");
    commandLayout->addWidget(m_history);
    commandLayout->addWidget(m_command);
    auto *commandDock = new QDockWidget("Linha de comando", this);
    commandDock->setObjectName("commandDock");
    commandDock->setWidget(commandArea);
    commandDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::BottomDockWidgetArea, commandDock);

    QMenu *file = menuBar()->addMenu("&Arquivo");
    file->addAction("Salvar como &DXF...", this, [this] { saveAs("Desenho DXF (*.dxf)", "dxf"); });
    file->addAction("Exportar &PDF...", this, [this] { saveAs("PDF (*.pdf)", "pdf"); });
    file->addAction("Exportar &SVG...", this, [this] { saveAs("SVG (*.svg)", "svg"); });
    file->addAction("&Imprimir...", this, [this] { print(); });
    QAction *colour = file->addAction("Plotar em &cores");
    colour->setCheckable(true);
    colour->setToolTip("PDF, SVG e impressão nas cores das layers; sem a marca, em preto");
    // The checkbox only stores the flag in the session; print reads it when it paints.
    connect(colour, &QAction::toggled, this, [this](bool on) { m_session.plotColour = on; });
    file->addSeparator();
    file->addAction("Sai&r", this, [this] { close(); });
    QMenu *viewMenu = menuBar()->addMenu("&Exibir");
    QAction *fit = viewMenu->addAction("&Ajustar à janela", m_view, [this] { m_view->fit(); });
    fit->setShortcut(Qt::Key_F);
    // The in and out factors are reciprocal (1.25 × 0.8 = 1), so one step each way returns to the
    // same scale.
    QAction *in = viewMenu->addAction("Apro&ximar", m_view, [this] { m_view->zoom(1.25); });
    in->setShortcut(QKeySequence::ZoomIn);
    QAction *out = viewMenu->addAction("A&fastar", m_view, [this] { m_view->zoom(0.8); });
    out->setShortcut(QKeySequence::ZoomOut);
    viewMenu->addSeparator();
    viewMenu->addAction(layersDock->toggleViewAction());
    viewMenu->addAction(elementsDock->toggleViewAction());

    connect(m_command, &QLineEdit::returnPressed, this, &CadMainWindow::commandEntered);
    connect(m_layers, &QListWidget::itemChanged, this, &CadMainWindow::layerChanged);
    connect(m_elements, &QListWidget::itemSelectionChanged, this, &CadMainWindow::elementChanged);
    // A click in the view selects the element with exactly that name, and the selection change
    // then runs elementChanged. A name that is not in the list is ignored.
    connect(m_view, &DrawingView::elementClicked, this, [this](const QString &group) {
        const auto found = m_elements->findItems(group, Qt::MatchExactly);
        if (!found.isEmpty())
            m_elements->setCurrentItem(found.first());
    });

    m_server = new CommandServer(this);
    // Channel commands take the same path as typed ones, so they obey the same
    // save-before-new-drawing queue; the returned text is the answer to the sender.
    m_server->setHandler([this](const QString &command) { return runCommand(command); });
    resize(1200, 800);
    refresh();
}

CadMainWindow::~CadMainWindow() = default;

bool CadMainWindow::listen()
{
    QString error;
    // On failure the reason goes into the history, and the caller decides whether to go on.
    if (m_server->listen(QString::fromUtf8(PlatformSession::kName), &error))
        return true;
    m_history->appendPlainText(error);
    return false;
}

void CadMainWindow::start(const QString &platformFolder)
{
    // Refresh comes before fit, so the view frames what the startup script drew.
    m_session.start(platformFolder.toStdString());
    refresh();
    m_view->fit();
}

QString CadMainWindow::runCommand(const QString &command)
{
    // Only an RSV_INI (trimmed, any case) is held back, and only over unsaved work. Once anything
    // is queued, every later command queues too, so the order is kept: RSV_INI then RSV_DFR both
    // wait and run in that order after the answer.
    const bool newDrawing = command.trimmed().compare("RSV_INI", Qt::CaseInsensitive) == 0;
    if (m_pending.isEmpty() && !(newDrawing && m_unsaved))
        return execute(command);
    m_pending << command;
    // The timer is armed only for the first queued command. runPending then runs from the event
    // loop, after this call has already answered the sender with the empty text.
    if (m_pending.size() == 1)
        QTimer::singleShot(0, this, &CadMainWindow::runPending);
    return {};
}

void CadMainWindow::runPending()
{
    // The question is asked before the queue is taken. Commands that arrive while the dialog is
    // open join m_pending and are run or dropped with the rest.
    const bool go = maybeSave();
    const QStringList commands = std::exchange(m_pending, {});
    if (!go) {
        m_history->appendPlainText(QStringLiteral("Novo desenho cancelado: o desenho atual foi "
                                                  "mantido (%1 comando(s) ignorado(s)).")
                                           .arg(commands.size()));
        return;
    }
    // The texts returned by execute are dropped, because each sender was already answered when its
    // command was queued.
    for (const QString &command : commands)
        execute(command);
}

QString CadMainWindow::execute(const QString &command)
{
    const std::string trimmed = command.trimmed().toStdString();
    QString why;
    // AJUSTAR never reaches the session: it only fits the view, leaving m_unsaved and the lists as
    // they were.
    if (QString::fromStdString(trimmed).compare("AJUSTAR", Qt::CaseInsensitive) == 0) {
        m_view->fit();
    } else {
        why = QString::fromStdString(m_session.run(trimmed));
        if (why.isEmpty()) {
            // A new drawing starts clean; anything else done to it is work to keep.
            m_unsaved =
                    QString::fromStdString(trimmed).compare("RSV_INI", Qt::CaseInsensitive) != 0;
        }
        // Refresh runs even for a refused command, so any log lines the session added still
        // appear.
        refresh();
        // What a command drew is shown whole, as a CAD zooms to a new drawing's extent.
        if (why.isEmpty())
            m_view->fit();
    }
    return why;
}

bool CadMainWindow::maybeSave()
{
    if (!m_unsaved)
        return true;
    const auto answer = QMessageBox::warning(
            this, QStringLiteral("ATENÇÃO!"),
            QStringLiteral("Salvar alterações no desenho \"%1\"?")
                    .arg(QString::fromStdString(m_session.drawingName())),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // A "Sim" returns the result of saveAs, so dismissing the file dialog or a failed write counts
    // as a cancel and keeps the drawing.
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    return saveAs("Desenho DXF (*.dxf)", "dxf");
}

void CadMainWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open with its drawing.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // The drawing is left behind knowingly: nothing to ask again.
    m_unsaved = false;
    event->accept();
}

void CadMainWindow::commandEntered()
{
    const QString command = m_command->text();
    // The line is cleared before running. Blank input is dropped without an echo, and the
    // untrimmed text goes to runCommand, which trims it itself.
    m_command->clear();
    if (command.trimmed().isEmpty())
        return;
    m_history->appendPlainText("Comando: " + command.trimmed());
    runCommand(command);
}

void CadMainWindow::appendLog()
{
    const auto &log = m_session.log();
    // m_logShown counts the lines already shown, so each refresh appends only the lines added
    // since the last one.
    for (; m_logShown < log.size(); ++m_logShown)
        m_history->appendPlainText(QString::fromStdString(log[m_logShown]));
    m_history->verticalScrollBar()->setValue(m_history->verticalScrollBar()->maximum());
}

void CadMainWindow::refresh()
{
    // Adding checkable items and selecting items emit itemChanged and itemSelectionChanged. The
    // flag makes layerChanged and elementChanged ignore those signals during the rebuild.
    m_refreshing = true;
    setWindowTitle("Reservium CAD - [" + QString::fromStdString(m_session.drawingName()) + "]");
    m_layers->clear();
    for (const draw::Layer &layer : m_session.scene().layers) {
        auto *item = new QListWidgetItem(QString::fromStdString(layer.name), m_layers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(layer.visible ? Qt::Checked : Qt::Unchecked);
        // The swatch is the layer's colour index turned into RGB; the tooltip shows the index
        // itself.
        const CadColors::Rgb rgb = CadColors::rgbOf(layer.color);
        QPixmap swatch(12, 12);
        swatch.fill(QColor(rgb.r, rgb.g, rgb.b));
        item->setIcon(QIcon(swatch));
        item->setToolTip(QStringLiteral("Cor %1").arg(layer.color));
    }
    m_elements->clear();
    for (const draw::Group &g : m_session.scene().groups) {
        auto *item = new QListWidgetItem(QString::fromStdString(g.name), m_elements);
        const double scale = m_session.scaleOf(g.name);
        // A scale is shown only when positive: 50 gives "Escala 1:50".
        if (scale > 0)
            item->setToolTip(QStringLiteral("Escala 1:%1").arg(scale));
        if (g.name == m_session.selected())
            item->setSelected(true);
    }
    m_view->setSelected(m_session.selected());
    m_view->update();
    appendLog();
    m_refreshing = false;
}

void CadMainWindow::layerChanged(QListWidgetItem *item)
{
    if (m_refreshing)
        return;
    // Layers are matched by name, so every layer with that name follows the checkbox. Only the
    // view repaints, and m_unsaved is not touched.
    for (draw::Layer &layer : m_session.scene().layers)
        if (QString::fromStdString(layer.name) == item->text())
            layer.visible = item->checkState() == Qt::Checked;
    m_view->update();
}

void CadMainWindow::elementChanged()
{
    if (m_refreshing)
        return;
    const auto items = m_elements->selectedItems();
    // An empty selection passes the empty name. The view then reads the selection back from the
    // session instead of using the item text.
    m_session.select(items.isEmpty() ? std::string() : items.first()->text().toStdString());
    m_view->setSelected(m_session.selected());
}

bool CadMainWindow::saveAs(const QString &filter, const QString &suffix)
{
    // The proposed name is the drawing name plus the suffix, for example "PLANTA.pdf".
    QString path = QFileDialog::getSaveFileName(
            this, "Salvar desenho", QString::fromStdString(m_session.drawingName()) + "." + suffix,
            filter);
    if (path.isEmpty())
        return false;
    // The suffix is checked without regard to case: "X.DXF" is kept as it is, while "desenho"
    // becomes "desenho.dxf".
    if (!path.endsWith("." + suffix, Qt::CaseInsensitive))
        path += "." + suffix;
    const ErrorPair e = m_session.save(path.toStdString());
    // A failure shows the error number and description and returns false, which maybeSave treats
    // as a cancel.
    if (!e.ok()) {
        QMessageBox::critical(this, QStringLiteral("Erro %1").arg(e.number),
                              QString::fromStdString(e.description));
        return false;
    }
    m_history->appendPlainText("Salvo: " + path);
    // Only the DXF keeps the drawing to work on again; a PDF or SVG is a picture of it.
    if (suffix == QLatin1String("dxf"))
        m_unsaved = false;
    return true;
}

void CadMainWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    const QRectF paper = SheetExport::PaperOf(m_session.scene());
    // The page is set to the paper size before the dialog opens, so the dialog starts with it.
    // With full page, painting starts at the paper's corner with no margins.
    printer.setPageSize(QPageSize(paper.size(), QPageSize::Millimeter));
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    // Printer dots per inch over 25.4 gives dots per millimetre: 1200 dpi gives about 47.24. The
    // job is finished when the painter goes out of scope.
    SheetExport::PaintPaper(painter, m_session.scene(), paper, printer.resolution() / 25.4,
                            m_session.plotColour);
}
