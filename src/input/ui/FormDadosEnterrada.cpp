/*
 * Builds the buried-tank input window: a grid of labelled number fields for burial height,
 * surcharge, water level and soil properties, a soil list with a button to the soil catalogue, and
 * a section picture spanning the rows beside them. The handler set in the constructor routes model
 * changes to the soil choice, the water-level unit label, and the limit check followed by a
 * redraw. The soil list is refilled from SoilCatalogue with m_filling set, so showSoilChoice runs
 * once the list is complete. The picture combines this window's model with the geometry window's
 * model.
 */
#include "input/ui/FormDadosEnterrada.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/ui/ImageButton.h"
#include "core/ui/NumericLineEdit.h"
#include "core/ui/SceneView.h"
#include "core/ui/WindowHost.h"
#include "input/InputFlows.h"
#include "input/ui/FormBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

FormDadosEnterrada::FormDadosEnterrada(WindowHost &mdi)
    : InputFormWindow(mdi, InputChain::InputWindow::FormDadosEnterrada,
                      mdi.context().forms.FormDadosEnterrada,
                      QStringLiteral("Dados do Reservatório Enterrado"))
{
    auto *grid = new QGridLayout(this);
    auto addLabel = [this, grid](int row, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setWordWrap(true);
        // Long captions wrap, so the section keeps the width.
        l->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 14);
        grid->addWidget(l, row, 0);
        return l;
    };
    auto addUnit = [this, grid](int row, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        grid->addWidget(l, row, 2);
        return l;
    };

    addLabel(0, "Altura a partir da qual a Caixa será enterrada ( ht )  =");
    NumericLineEdit *ht = numericField("Textht");
    grid->addWidget(ht, 0, 1);
    addUnit(0, "m");
    // Returned by firstControl as the window's first field.
    m_first = ht;

    addLabel(1, "Sobrecarga no terreno ( qt ) =");
    NumericLineEdit *qt = numericField("Textqt");
    grid->addWidget(qt, 1, 1);
    addUnit(1, "kgf/m²");

    m_checkhna = new QCheckBox(QStringLiteral("Altura do NA do lençol\n( hna ) ="), this);
    m_checkhna->setObjectName("Checkhna");
    grid->addWidget(m_checkhna, 2, 0);
    NumericLineEdit *hna = numericField("Texthna");
    grid->addWidget(hna, 2, 1);
    m_hnaUnit = addUnit(2, "m");
    m_hnaUnit->setObjectName("Label_hna");

    addLabel(3, "Dados do Solo =");
    m_combo = new QComboBox(this);
    m_combo->setObjectName("ComboSolo");
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(12);
    grid->addWidget(m_combo, 3, 1, 1, 2);
    m_command3 = new QPushButton(QStringLiteral("Cadastro"), this);
    m_command3->setObjectName("Command3");
    // Kept from becoming the default button, so Enter in a field does not press it.
    m_command3->setAutoDefault(false);
    grid->addWidget(m_command3, 4, 1, 1, 2);

    addLabel(5, "Peso específico do solo ( γ ) =")
            ->setToolTip(QStringLiteral("Peso específico aparente do solo"));
    NumericLineEdit *gama = numericField("TextGama");
    gama->setToolTip(QStringLiteral("Peso específico aparente do solo"));
    grid->addWidget(gama, 5, 1);
    addUnit(5, "tf/m³");

    addLabel(6, "Ângulo de talude natural ( φ ) =")
            ->setToolTip(QStringLiteral("Ângulo de talude natural do solo"));
    NumericLineEdit *ang = numericField("TextAngSolo");
    ang->setToolTip(QStringLiteral("Ângulo de talude natural do solo"));
    grid->addWidget(ang, 6, 1);
    addUnit(6, "Graus");

    addLabel(7, "Ângulo de inclinação adjacente =");
    NumericLineEdit *angT = numericField("TextAngTerreno");
    angT->setToolTip(QStringLiteral("Ângulo de inclinação adjacente"));
    grid->addWidget(angT, 7, 1);
    addUnit(7, "Graus");

    addLabel(8, "Tensão admissível do solo =")
            ->setToolTip(QStringLiteral("Tensão admissível do solo sob o fundo do reservatório"));
    NumericLineEdit *sigma = numericField("TextTensaoSolo");
    grid->addWidget(sigma, 8, 1);
    addUnit(8, "kgf/cm²");

    // The empty stretch row pushes the fields to the top. The picture spans rows 0 to 9 in column
    // 3, which takes the spare width.
    grid->setRowStretch(9, 1);
    m_image1 = picture("Image1");
    grid->addWidget(m_image1, 0, 3, 10, 1);
    grid->setColumnStretch(3, 1);
    addButtons(grid, 10, 4, QStringLiteral("butarw"), true);

    QWidget *order[] = { ht,   qt,  m_checkhna, hna,   m_combo,         m_command3,
                         gama, ang, angT,       sigma, forwardButton(), backButton() };
    // Chains each widget to the next: 12 widgets give 11 calls, running from ht to the back
    // button.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    binding().bindCheck(m_checkhna);
    connect(m_checkhna, &QCheckBox::clicked, this, &FormDadosEnterrada::Checkhna_Click);
    // activated fires only on a user choice, so filling or setting the index from code does not
    // run ChooseSoil.
    connect(m_combo, &QComboBox::activated, this, &FormDadosEnterrada::ComboSolo_Click);
    connect(m_command3, &QPushButton::clicked, this, &FormDadosEnterrada::Command3_Click);
    binding().onChange([this](const std::string &name, FormModel::Change change) {
        // The combo is not in the binding's widget map, so every ComboSolo change is shown here
        // instead.
        if (name == "ComboSolo") {
            showSoilChoice();
            return;
        }
        if (name == "Texthna" && change == FormModel::Change::Visible)
            m_hnaUnit->setVisible(m_model.visible("Texthna"));
        if (name == "Checkhna" && change == FormModel::Change::State)
            redraw();
        // Every field whose name starts with "Text" (ht, qt, hna, γ, the two angles and the soil
        // stress) reruns the limit check.
        if (change == FormModel::Change::Text && name.rfind("Text", 0) == 0)
            Text_Change();
    });
    // The handler acts only on changes, so the unit label's first visibility is set here.
    m_hnaUnit->setVisible(m_model.visible("Texthna"));
    FillSolo();
    redraw();
}

void FormDadosEnterrada::FillSolo()
{
    m_soils = SoilCatalogue::FillSolo(m_ctx);
    m_filling = true;
    m_combo->clear();
    // Each entry carries its code as item data beside the shown name.
    for (const SoilListEntry &e : m_soils.entries)
        m_combo->addItem(QString::fromStdString(e.name), e.code);
    m_filling = false;
    showSoilChoice();
}

void FormDadosEnterrada::showSoilChoice()
{
    if (m_filling)
        return;
    int position = m_model.state("ComboSolo");
    const QString name = QString::fromStdString(m_model.text("ComboSolo"));
    // A negative state with an empty name falls through with no selection and an empty
    // placeholder.
    if (position < 0 && !name.isEmpty()) {
        // A name set without its place in the list (an opened project): the entry of that
        // name, if the catalogue still has it.
        position = m_combo->findText(name, Qt::MatchFixedString);
        if (position >= 0) {
            // Returns without touching the combo; the handler calls this method again for any
            // ComboSolo change.
            m_model.setState("ComboSolo", position);
            return;
        }
    }
    // A soil no longer in the catalogue still shows its name.
    m_combo->setPlaceholderText(name);
    // A position past the list end also clears the selection. For example, state 5 with 3 entries
    // gives index -1, so the placeholder shows the stored name.
    m_combo->setCurrentIndex(position < m_combo->count() ? position : -1);
}

void FormDadosEnterrada::ComboSolo_Click(int index)
{
    // A catalogue that cannot be read has shown its error already; the fields stay as typed.
    static_cast<void>(SoilCatalogue::ChooseSoil(m_ctx, m_soils, index));
}

void FormDadosEnterrada::Checkhna_Click()
{
    // The model is written before the flow runs, so the flow reads the new state. refreshAll then
    // reshows every bound widget after whatever the flow set.
    m_model.setState("Checkhna", m_checkhna->isChecked() ? 1 : 0);
    InputFlows::Checkhna_Click(m_ctx);
    binding().refreshAll();
    redraw();
}

void FormDadosEnterrada::Command3_Click()
{
    // The list is refilled even when no UI host is present.
    if (UiHost *ui = m_ctx.ui())
        ui->ShowForm("FormSolos");
    FillSolo();
}

void FormDadosEnterrada::Text_Change()
{
    // The check must run before refreshButtons, which reads the error it leaves.
    ModuleRSVErr::CheckBuriedWindow(m_ctx);
    binding().refreshButtons();
    redraw();
}

QWidget *FormDadosEnterrada::firstControl() const
{
    return m_first;
}

void FormDadosEnterrada::redraw()
{
    const TankSketches::BuriedValues &v =
            m_drawn.update(TankSketches::ReadBuried(m_ctx.forms.FormDadosGeometricos, m_model));
    m_image1->setScene(TankSketches::BuriedSketch(v, m_ctx.regional(), m_drawn.stale));
}
