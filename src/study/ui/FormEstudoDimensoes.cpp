/*
 * A window for the dimension study. It fills its fields from the geometry window and the saved
 * prices, turns them into a StudyInput, saves the prices, copies the project, checks the input,
 * and then runs the study on a worker thread. A 100 ms timer reads the shared Control for progress
 * and the finished flag. When the study ends, the worker is joined and the table of best
 * candidates and the chart of all candidates are filled. The worker writes m_result; the window
 * reads it only after the finished flag is set. UseSelected writes a chosen candidate into the
 * project through the input chain.
 */
#include "study/ui/FormEstudoDimensoes.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/UiHost.h"
#include "core/ui/SceneView.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "settings/ParameterFile.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using DimensionStudy::Candidate;
using InputChain::InputWindow;

/// The role that sorts a column by its number, not by its text.
constexpr int kSortRole = Qt::UserRole;
/// The role of the first column that holds the candidate's place in the ranking.
constexpr int kRankRole = Qt::UserRole + 1;

// Any layout value other than the horizontal and vertical constants is shown as two-way.
const char *layoutCaption(std::int16_t layout)
{
    switch (layout) {
    case kHorizontalLayout:
        return "Horizontal";
    case kVerticalLayout:
        return "Vertical";
    default:
        return "Duas direções";
    }
}

// The same file in the program folder is used both to load the prices in Prefill and to save them
// in Start.
ParameterFile parameterFile(const AppContext &ctx)
{
    return ParameterFile::inFolder(ctx.paths().programFolder().toStdString());
}

} // namespace

FormEstudoDimensoes::FormEstudoDimensoes(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName("FormEstudoDimensoes");
    setWindowTitle(QStringLiteral("Estudo de Dimensões"));
    // A comma decimal symbol selects the Brazilian Portuguese locale, so the spin boxes read and
    // write numbers the way the regional settings do; otherwise the C locale's point is used.
    const QLocale locale = m_context.regional().decimalSymbol() == ","
            ? QLocale(QLocale::Portuguese, QLocale::Brazil)
            : QLocale::c();

    const auto spin = [&](const char *name, double lo, double hi, int decimals, double step) {
        auto *s = new QDoubleSpinBox(this);
        s->setObjectName(name);
        s->setLocale(locale);
        s->setDecimals(decimals);
        s->setRange(lo, hi);
        s->setSingleStep(step);
        s->setGroupSeparatorShown(false);
        return s;
    };
    // The spin boxes take more than the limits allow, so that the study's own check names the
    // limit a value breaks, with the message of the field it stands for.
    m_volume = spin("Volume", 0, 99999.99, 2, 1);
    m_freeboard = spin("Folga", 0, 99.99, 2, 0.05);
    m_aMin = spin("aMin", 0, 99.99, 2, 0.05);
    m_aMax = spin("aMax", 0, 99.99, 2, 0.05);
    m_bMin = spin("bMin", 0, 99.99, 2, 0.05);
    m_bMax = spin("bMax", 0, 99.99, 2, 0.05);
    m_hMin = spin("hMin", 0, 99.99, 2, 0.05);
    m_hMax = spin("hMax", 0, 99.99, 2, 0.05);
    // The ratio boxes stop at 1, since b is never larger than a.
    m_rMin = spin("razaoMin", 0, 1, 2, 0.05);
    m_rMax = spin("razaoMax", 0, 1, 2, 0.05);
    // The step box starts at 0.01, so the window never asks for a zero grid step.
    m_step = spin("Passo", 0.01, 10, 2, 0.01);
    m_priceConcrete = spin("PrecoConcreto", 0, 999999.99, 2, 10);
    m_priceSteel = spin("PrecoAco", 0, 999999.99, 2, 0.5);
    m_priceFormwork = spin("PrecoFormas", 0, 999999.99, 2, 5);
    m_priceWaterproofing = spin("PrecoImpermeabilizacao", 0, 999999.99, 2, 5);
    m_best = new QSpinBox(this);
    m_best->setObjectName("Melhores");
    m_best->setRange(1, 1000);

    // Puts a minimum and a maximum box side by side, with a label between them, in one form row.
    const auto pair = [this](QDoubleSpinBox *lo, QDoubleSpinBox *hi) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(lo);
        l->addWidget(new QLabel(QStringLiteral("a"), w));
        l->addWidget(hi);
        return w;
    };
    auto *demand = new QGroupBox(QStringLiteral("Caixa pedida"), this);
    auto *demandForm = new QFormLayout(demand);
    demandForm->addRow(QStringLiteral("Volume útil (m³):"), m_volume);
    demandForm->addRow(QStringLiteral("Folga h − hn (m):"), m_freeboard);
    demandForm->addRow(QStringLiteral("Largura a (m):"), pair(m_aMin, m_aMax));
    demandForm->addRow(QStringLiteral("Comprimento b (m):"), pair(m_bMin, m_bMax));
    demandForm->addRow(QStringLiteral("Altura h (m):"), pair(m_hMin, m_hMax));
    demandForm->addRow(QStringLiteral("Razão b/a:"), pair(m_rMin, m_rMax));
    demandForm->addRow(QStringLiteral("Passo da grade (m):"), m_step);
    m_horizontal = new QCheckBox(QStringLiteral("Horizontal"), this);
    m_vertical = new QCheckBox(QStringLiteral("Vertical"), this);
    m_twoWay = new QCheckBox(QStringLiteral("Duas direções"), this);
    m_horizontal->setObjectName("Horizontal");
    m_vertical->setObjectName("Vertical");
    m_twoWay->setObjectName("DuasDirecoes");
    auto *layouts = new QWidget(this);
    auto *layoutsRow = new QHBoxLayout(layouts);
    layoutsRow->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *c : { m_horizontal, m_vertical, m_twoWay })
        layoutsRow->addWidget(c);
    demandForm->addRow(QStringLiteral("Armaduras:"), layouts);
    demandForm->addRow(QStringLiteral("Melhores a mostrar:"), m_best);

    auto *prices = new QGroupBox(QStringLiteral("Preços unitários"), this);
    auto *pricesForm = new QFormLayout(prices);
    pricesForm->addRow(QStringLiteral("Concreto (por m³):"), m_priceConcrete);
    pricesForm->addRow(QStringLiteral("Aço (por kg):"), m_priceSteel);
    pricesForm->addRow(QStringLiteral("Formas (por m²):"), m_priceFormwork);
    pricesForm->addRow(QStringLiteral("Impermeabilização (por m²):"), m_priceWaterproofing);

    m_run = new QPushButton(QStringLiteral("Ca&lcular"), this); // Alt+C opens the Configurações menu
    m_run->setObjectName("Calcular");
    m_cancel = new QPushButton(QStringLiteral("Ca&ncelar"), this);
    m_cancel->setObjectName("Cancelar");
    m_cancel->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("Progresso");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setObjectName("Situacao");
    m_status->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancel);

    // The demand and the prices scroll on a small screen; the buttons under them stay in view.
    auto *inputs = new QWidget;
    auto *inputsColumn = new QVBoxLayout(inputs);
    inputsColumn->setContentsMargins(0, 0, 0, 0);
    inputsColumn->addWidget(demand);
    inputsColumn->addWidget(prices);
    inputsColumn->addStretch(1);
    auto *inputsArea = new QScrollArea(this);
    inputsArea->setObjectName("Entradas");
    inputsArea->setWidget(inputs);
    inputsArea->setWidgetResizable(true);
    inputsArea->setFrameShape(QFrame::NoFrame);
    inputsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Horizontal scrolling is off, so the minimum width must hold the inputs plus a vertical
    // scroll bar.
    inputsArea->setMinimumWidth(inputs->sizeHint().width()
                                + inputsArea->verticalScrollBar()->sizeHint().width());
    // The minimum height is capped at 160, so the area can shrink and scroll on a small screen.
    inputsArea->setMinimumHeight(std::min(inputs->sizeHint().height(), 160));

    auto *left = new QWidget(this);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->addWidget(inputsArea, 1);
    leftColumn->addLayout(buttons);
    leftColumn->addWidget(m_progress);
    leftColumn->addWidget(m_status);

    m_model = new QStandardItemModel(this);
    // Clicking a column header sorts by the number stored under kSortRole, so 10.00 sorts after
    // 9.00 and not between 1 and 2.
    m_model->setSortRole(kSortRole);
    m_model->setHorizontalHeaderLabels({ QStringLiteral("Nº"),
                                         QStringLiteral("a (m)"),
                                         QStringLiteral("b (m)"),
                                         QStringLiteral("h (m)"),
                                         QStringLiteral("hn (m)"),
                                         QStringLiteral("Armaduras"),
                                         QStringLiteral("e(t) (m)"),
                                         QStringLiteral("e(p) (m)"),
                                         QStringLiteral("e(f) (m)"),
                                         QStringLiteral("Volume útil (m³)"),
                                         QStringLiteral("Aço (kg)"),
                                         QStringLiteral("Concreto (m³)"),
                                         QStringLiteral("Formas (m²)"),
                                         QStringLiteral("Impermeab. (m²)"),
                                         QStringLiteral("Custo aço"),
                                         QStringLiteral("Custo concreto"),
                                         QStringLiteral("Custo formas"),
                                         QStringLiteral("Custo impermeab."),
                                         QStringLiteral("Custo total"),
                                         QStringLiteral("Não atendidas"),
                                         QStringLiteral("Utilização máx.") });
    m_table = new QTableView(this);
    m_table->setObjectName("Candidatos");
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_axis = new QComboBox(this);
    m_axis->setObjectName("EixoGrafico");
    m_axis->addItems(
            { QStringLiteral("Custo × área em planta"), QStringLiteral("Custo × altura") });
    m_chart = new SceneView(this);
    m_chart->setObjectName("Grafico");
    m_chart->setMinimumHeight(200);
    m_use = new QPushButton(QStringLiteral("&Usar estas dimensões"), this);
    m_use->setObjectName("UsarDimensoes");
    m_use->setEnabled(false);

    auto *right = new QSplitter(Qt::Vertical, this);
    right->addWidget(m_table);
    auto *chartBox = new QWidget(right);
    auto *chartColumn = new QVBoxLayout(chartBox);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    auto *chartRow = new QHBoxLayout;
    chartRow->addWidget(m_axis);
    chartRow->addStretch(1);
    chartRow->addWidget(m_use);
    chartColumn->addLayout(chartRow);
    chartColumn->addWidget(m_chart, 1);
    right->addWidget(chartBox);

    auto *main = new QHBoxLayout(this);
    main->addWidget(left);
    main->addWidget(right, 1);

    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &FormEstudoDimensoes::poll);
    connect(m_run, &QPushButton::clicked, this, [this] { Start(); });
    connect(m_cancel, &QPushButton::clicked, this, &FormEstudoDimensoes::Cancel);
    connect(m_use, &QPushButton::clicked, this, [this] { UseSelected(); });
    connect(m_axis, &QComboBox::currentIndexChanged, this, [this] { drawChart(); });
    // Redraws the chart on each resize, so the plot takes on the picture's new proportions.
    m_chart->installEventFilter(this);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { m_use->setEnabled(selected() != nullptr); });

    // The chart starts out empty because m_result holds no candidates yet, so only the frame and
    // titles are drawn.
    Prefill();
    drawChart();
}

FormEstudoDimensoes::~FormEstudoDimensoes()
{
    // The worker thread reads and writes this window's members, so it must stop and be joined
    // before they are destroyed; cancel asks the study to stop early.
    m_control.cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

namespace {

// The geometry texts and the elevated option joined by ";". Prefill stores the key, so
// PrefillIfProjectChanged refills only when these change, and the user's edits to the study fields
// survive otherwise.
std::string projectKey(const AppContext &ctx)
{
    const FormModel &g = ctx.forms.FormDadosGeometricos;
    return g.text("Text_a") + ";" + g.text("Text_b") + ";" + g.text("Text_h") + ";"
            + g.text("Text_hn") + ";"
            + std::to_string(ctx.forms.FormTipoElev.state("OptionElevada"));
}

} // namespace

void FormEstudoDimensoes::PrefillIfProjectChanged()
{
    if (projectKey(m_context) != m_prefilledFrom)
        Prefill();
}

void FormEstudoDimensoes::Prefill()
{
    m_prefilledFrom = projectKey(m_context);
    const FormModel &g = m_context.forms.FormDadosGeometricos;
    // A text that cannot be read counts as 0.
    const auto read = [&g](const char *c) { return TryTextToNumber(g.text(c), 2).value_or(0); };
    const double a = read("Text_a"), b = read("Text_b"), h = read("Text_h"), hn = read("Text_hn");
    const double e = m_context.state.minWallThickness;
    // Inner volume, taking the minimum wall thickness off both faces in each direction. Example: a
    // 3, b 2, h 2 and e 0.15 give 2.7 × 1.7 × 1.7 = 7.803, shown as 7.80. A negative product is
    // clamped to 0.
    const double volume = std::max(0.0, (a - 2 * e) * (b - 2 * e) * (h - 2 * e));
    const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    m_volume->setValue(round2(volume));
    m_freeboard->setValue(round2(std::max(0.0, h - hn)));
    // Half as large again, both ways, within what the geometry window accepts.
    m_aMin->setValue(round2(std::max(0.5, a / 1.5)));
    m_aMax->setValue(round2(std::clamp(a * 1.5, 0.5, 50.0)));
    m_bMin->setValue(round2(std::max(0.5, b / 1.5)));
    m_bMax->setValue(round2(std::clamp(b * 1.5, 0.5, 50.0)));
    // The minimum height is never below the project's freeboard h − hn.
    m_hMin->setValue(round2(std::max({ 0.5, h / 1.5, h - hn })));
    m_hMax->setValue(round2(std::clamp(h * 1.5, 0.5, 10.0)));
    m_rMin->setValue(0.0);
    m_rMax->setValue(1.0);
    m_step->setValue(0.05);
    m_horizontal->setChecked(true);
    m_vertical->setChecked(true);
    m_twoWay->setChecked(true);
    m_best->setValue(20);
    const DimensionStudy::UnitPrices p = DimensionStudy::LoadUnitPrices(parameterFile(m_context));
    m_priceConcrete->setValue(p.concrete);
    m_priceSteel->setValue(p.steel);
    m_priceFormwork->setValue(p.formwork);
    m_priceWaterproofing->setValue(p.waterproofing);
}

// Copies the widgets' values without checking them; CheckInput does the checking.
DimensionStudy::StudyInput FormEstudoDimensoes::Input() const
{
    DimensionStudy::StudyInput in;
    in.usefulVolume = m_volume->value();
    in.freeboard = m_freeboard->value();
    in.a = { m_aMin->value(), m_aMax->value() };
    in.b = { m_bMin->value(), m_bMax->value() };
    in.h = { m_hMin->value(), m_hMax->value() };
    in.ratio = { m_rMin->value(), m_rMax->value() };
    in.step = m_step->value();
    in.horizontal = m_horizontal->isChecked();
    in.vertical = m_vertical->isChecked();
    in.twoWay = m_twoWay->isChecked();
    in.best = m_best->value();
    in.prices = { m_priceConcrete->value(), m_priceSteel->value(), m_priceFormwork->value(),
                  m_priceWaterproofing->value() };
    return in;
}

bool FormEstudoDimensoes::Start()
{
    // The worker uses m_project and m_input, so they must not be replaced while it runs.
    if (Running())
        return false;
    m_input = Input();
    // The prices are settings: kept for the next study and the next session.
    const ErrorPair saved =
            DimensionStudy::SaveUnitPrices(parameterFile(m_context), m_input.prices);
    // The project as it is now; the study works on this copy while the user goes on.
    std::string problem;
    try {
        m_project = DimensionStudy::CopyProject(m_context);
        problem = DimensionStudy::CheckInput(*m_project, m_input);
    } catch (const std::exception &e) {
        // Settings that do not apply (a parameter that is not a number): nothing can be designed.
        problem = e.what();
    }
    if (!problem.empty()) {
        m_status->setText(QString::fromStdString(problem));
        return false;
    }
    // A failed save only adds a note to the status; the study still runs.
    m_status->setText(saved.number == 0
                              ? QStringLiteral("Calculando…")
                              : QStringLiteral("Calculando… (os preços não foram gravados: %1)")
                                        .arg(QString::fromStdString(saved.description)));
    // The control is reset before the thread starts, so poll does not show the last run's counts.
    m_control.cancel = false;
    m_control.done = 0;
    m_control.total = 0;
    m_finished = false;
    m_progress->setValue(0);
    m_run->setEnabled(false);
    m_cancel->setEnabled(true);
    m_use->setEnabled(false);
    // A threads value of 0 lets Run use every core.
    m_worker = std::thread([this] {
        m_result = DimensionStudy::Run(*m_project, m_input, 0, &m_control);
        m_finished = true;
    });
    m_timer->start();
    return true;
}

void FormEstudoDimensoes::Cancel()
{
    m_control.cancel = true;
}

void FormEstudoDimensoes::poll()
{
    // The total stays 0 until the study sets it, so the bar does not move until then. Example:
    // done 37 of 150 gives 24.
    const std::size_t total = m_control.total;
    if (total > 0)
        m_progress->setValue(static_cast<int>(100 * m_control.done / total));
    if (m_finished)
        finish();
}

// A blocking alternative to the timer: it waits for the worker, then shows the result at once.
void FormEstudoDimensoes::WaitForStudy()
{
    if (m_worker.joinable())
        m_worker.join();
    if (m_finished)
        finish();
}

void FormEstudoDimensoes::finish()
{
    m_timer->stop();
    // The flag is set inside the worker's lambda, so the thread may still be running its last
    // steps and must be joined before the next Start assigns m_worker.
    if (m_worker.joinable())
        m_worker.join();
    m_finished = false;
    m_run->setEnabled(true);
    m_cancel->setEnabled(false);
    // A cancelled study leaves the bar where it stopped.
    m_progress->setValue(m_result.cancelled ? m_progress->value() : 100);
    showResult();
}

void FormEstudoDimensoes::showResult()
{
    const RegionalSettings &regional = m_context.regional();
    // Every number of the table with two fixed decimals, so that a column reads aligned.
    const auto text = [&regional](double v) {
        return QString::fromStdString(FixedText(v, 2, regional));
    };
    // Rows from an earlier run are cleared first, so a cancelled or failed study leaves an empty
    // table.
    m_model->removeRows(0, m_model->rowCount());
    if (m_result.cancelled) {
        m_status->setText(QStringLiteral("Estudo cancelado."));
    } else if (!m_result.error.empty()) {
        m_status->setText(QString::fromStdString(m_result.error));
    } else {
        m_status->setText(QStringLiteral("%1 caixas calculadas (%2 cálculos completos) em %3 "
                                         "dimensões em planta; as %4 mais baratas estão na "
                                         "tabela.")
                                  .arg(m_result.designed)
                                  .arg(m_result.calculations)
                                  .arg(m_result.planSizes)
                                  .arg(m_result.best.size()));
    }
    // Sorting is off while rows are appended, so they stay in rank order; the table is then
    // re-sorted by the Nº column.
    m_table->setSortingEnabled(false);
    for (std::size_t i = 0; i < m_result.best.size(); ++i) {
        const Candidate &c = m_result.best[i];
        QList<QStandardItem *> row;
        const auto add = [&row](const QString &shown, double key) {
            auto *item = new QStandardItem(shown);
            item->setData(key, kSortRole);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.append(item);
        };
        add(QString::number(i + 1), static_cast<double>(i + 1));
        // The candidate's index in m_result.best, so selected() finds it after the user re-sorts
        // the table.
        row.front()->setData(static_cast<int>(i), kRankRole);
        add(text(c.a), c.a);
        add(text(c.b), c.b);
        add(text(c.h), c.h);
        add(text(c.hn), c.hn);
        add(QString::fromUtf8(layoutCaption(c.layout)), c.layout);
        add(text(c.thicknessEt), c.thicknessEt);
        add(text(c.thicknessEp), c.thicknessEp);
        add(text(c.thicknessEf), c.thicknessEf);
        add(text(c.usefulVolume), c.usefulVolume);
        // Quantities and costs follow the same order as the headers: steel, concrete, formwork,
        // waterproofing.
        for (const float q : c.quantities)
            add(text(q), q);
        for (const double part : c.costSplit)
            add(text(part), part);
        add(text(c.cost), c.cost);
        // The verifications of the candidate's design: a failing one is shown in red, so the
        // cheapest tank that passes every check is easy to find.
        add(QStringLiteral("%1 de %2").arg(c.checksFailed).arg(c.checks), c.checksFailed);
        // An infinite utilisation is a moment no included position carries.
        add(std::isfinite(c.worstUtilisation) ? text(c.worstUtilisation)
                                              : QStringLiteral("sem armadura"),
            std::isfinite(c.worstUtilisation) ? c.worstUtilisation : 1e9);
        if (c.checksFailed > 0)
            for (QStandardItem *item : row)
                item->setForeground(QColor(Qt::red));
        m_model->appendRow(row);
    }
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(0, Qt::AscendingOrder);
    if (!m_result.best.empty())
        m_table->selectRow(0);
    m_use->setEnabled(selected() != nullptr);
    drawChart();
}

bool FormEstudoDimensoes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart && event->type() == QEvent::Resize)
        drawChart();
    // Returns the base result, so the resize still reaches the chart.
    return QWidget::eventFilter(watched, event);
}

void FormEstudoDimensoes::drawChart()
{
    const auto axis =
            m_axis->currentIndex() == 1 ? StudyChart::Axis::Height : StudyChart::Axis::PlanArea;
    // The plot takes the picture's proportions, less the room of its labels.
    const double aspect = m_chart->height() > 60
            ? (m_chart->width() - 90.0) / (m_chart->height() - 50.0)
            : StudyChart::kDefaultAspect;
    m_chart->setScene(StudyChart::Build(m_result.all, m_result.best.size(), axis,
                                        m_context.regional(), aspect));
}

const Candidate *FormEstudoDimensoes::selected() const
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return nullptr;
    // Goes through the stored rank, not the row number, because sorting reorders rows; a missing
    // or out-of-range rank gives null.
    const QVariant rank = m_model->item(current.row(), 0)->data(kRankRole);
    const int i = rank.isValid() ? rank.toInt() : -1;
    if (i < 0 || i >= static_cast<int>(m_result.best.size()))
        return nullptr;
    return &m_result.best[static_cast<std::size_t>(i)];
}

bool FormEstudoDimensoes::UseSelected()
{
    const Candidate *chosen = selected();
    if (!chosen || Running())
        return false;
    // Kept as a copy, so the geometry texts and layout come from a fixed value while the input
    // windows react to the new texts.
    const Candidate c = *chosen;
    AppContext &ctx = m_context;
    UiHost *ui = ctx.ui();
    // A new geometry: the results of the last calculation no longer describe the project.
    if (ui)
        ui->CloseForm("FormResultados");
    // The new geometry makes the last calculation's layout stale, so it is removed and any input
    // error is cleared.
    ctx.state.calcState = RemoveLayout(ctx.state.calcState);
    ModuleRSVErr::SetInputError(ctx, noError);

    const auto texts = DimensionStudy::GeometryTexts(c);
    FormModel &g = ctx.forms.FormDadosGeometricos;
    g.setText("Text_a", texts[0]);
    g.setText("Text_b", texts[1]);
    g.setText("Text_h", texts[2]);
    g.setText("Text_hn", texts[3]);
    // The forward buttons of the chain, as opening a project presses them: each window checks
    // its fields and copies them, and the layout window comes up with the candidate's layout.
    InputWindow w = InputWindow::FormTipoElev;
    // Forward returns the same window when that window refuses its fields; its error message is
    // shown and the window is opened so the user can correct it.
    InputFlows::ActivateWindow(ctx, w);
    while (w != InputWindow::FormPosicaoAs) {
        const InputWindow next = InputFlows::Forward(ctx, w);
        if (next == w) {
            m_status->setText(QString::fromStdString(ModuleRSVErr::GetInputError(ctx).message));
            if (ui)
                ui->ShowForm(InputChain::FormName(w));
            return false;
        }
        w = next;
    }
    // The layout is chosen only after the chain has reached the layout window.
    InputChain::ChooseLayout(ctx.forms.FormPosicaoAs, c.layout);
    return true;
}
