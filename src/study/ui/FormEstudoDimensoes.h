#pragma once

#include "study/DimensionStudy.h"
#include "study/StudyChart.h"

#include <QWidget>

#include <memory>
#include <string>
#include <thread>

class AppContext;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTimer;
class SceneView;

/// "Estudo de Dimensões": the volume, the limits, the layouts and the prices of a dimension
/// study, prefilled from the current project; the study runs on every core while a progress
/// bar shows how far it is, and its best candidates are listed in a sortable table and drawn on
/// a chart of cost against plan area or height. "Usar estas dimensões" takes the chosen
/// candidate into the input windows, ready to be calculated as usual.
class FormEstudoDimensoes : public QWidget
{
    Q_OBJECT

public:
    explicit FormEstudoDimensoes(AppContext &context, QWidget *parent = nullptr);
    ~FormEstudoDimensoes() override;

    /// The fields from the current project: its volume, its dimensions widened by half both
    /// ways, its freeboard; the prices from the parameter file.
    void Prefill();
    /// Prefill() when the project's geometry or kind is not the one the fields were filled
    /// from, so that reopening the window keeps what the user set for the same project.
    void PrefillIfProjectChanged();
    /// What the fields ask for.
    DimensionStudy::StudyInput Input() const;

    /// Starts the study (the "Calcular" button); false when one is running.
    bool Start();
    /// Asks a running study to stop (the "Cancelar" button).
    void Cancel();
    /// Whether a study is running.
    bool Running() const { return m_worker.joinable(); }
    /// Waits for a running study and shows its result (tests).
    void WaitForStudy();

    const DimensionStudy::StudyResult &Result() const { return m_result; }
    QTableView *Table() const { return m_table; }
    SceneView *Chart() const { return m_chart; }
    QLabel *Status() const { return m_status; }
    QProgressBar *Progress() const { return m_progress; }

    /// "Usar estas dimensões": the candidate of the table's current row becomes the project in
    /// the input windows, which are pressed forward to the layout window with its layout chosen.
    /// False when no row is chosen or a window refused the values.
    bool UseSelected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();
    void finish();
    void showResult();
    void drawChart();
    const DimensionStudy::Candidate *selected() const;

    AppContext &m_context;
    QDoubleSpinBox *m_volume = nullptr;
    QDoubleSpinBox *m_freeboard = nullptr;
    QDoubleSpinBox *m_aMin = nullptr, *m_aMax = nullptr;
    QDoubleSpinBox *m_bMin = nullptr, *m_bMax = nullptr;
    QDoubleSpinBox *m_hMin = nullptr, *m_hMax = nullptr;
    QDoubleSpinBox *m_rMin = nullptr, *m_rMax = nullptr;
    QDoubleSpinBox *m_step = nullptr;
    QCheckBox *m_horizontal = nullptr, *m_vertical = nullptr, *m_twoWay = nullptr;
    QSpinBox *m_best = nullptr;
    QDoubleSpinBox *m_priceConcrete = nullptr, *m_priceSteel = nullptr;
    QDoubleSpinBox *m_priceFormwork = nullptr, *m_priceWaterproofing = nullptr;
    QPushButton *m_run = nullptr, *m_cancel = nullptr, *m_use = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QComboBox *m_axis = nullptr;
    SceneView *m_chart = nullptr;
    QTimer *m_timer = nullptr;

    std::string m_prefilledFrom; ///< the geometry and kind the fields were filled from
    std::unique_ptr<CalcContext> m_project; ///< the project as the study started from it
    DimensionStudy::StudyInput m_input;
    DimensionStudy::Control m_control;
    DimensionStudy::StudyResult m_result;
    std::thread m_worker;
    std::atomic<bool> m_finished{ false };
};
