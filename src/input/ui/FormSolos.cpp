/*
 * Soil-catalogue dialog over FormSolosModel m_solos, which holds the rows, the current row, the
 * enabled and state values of the controls and the control to focus. Toolbar actions pass their
 * key to m_solos.Toolbar1_ButtonClick. afterCommand then rebuilds the table, refreshes the bound
 * edits, updates the actions and moves the focus. Picking a table row calls SelectRow and
 * refreshes the edits, except while showRows is filling the table, which m_showing marks. The
 * eight field edits, the toolbar buttons and "< Retornar" are bound through a FormBinding to the
 * model's form. On each show, Form_Activate runs and the same afterCommand pass follows.
 */
#include "input/ui/FormSolos.h"

#include "core/AppContext.h"
#include "input/ui/FormBinding.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Caption, unit and tooltip for one field edit, keyed by its control name.
struct FieldRow
{
    const char *control;
    const char *label;
    const char *unit;
    const char *tooltip;
};

// Besides the edits, this table gives the table-header tooltips by column index, so it needs at
// least as many rows as kSoilFields has columns, in the same order.
const FieldRow kRows[] = {
    { "Text1", "Nome:", "", "Nome do solo cadastrado" },
    { "NumberBox1", "Peso esp. aparente:", "tf/m³", "Peso específico aparente do solo" },
    { "NumberBox2", "Peso esp. saturado:", "tf/m³", "Peso específico do solo saturado" },
    { "NumberBox3", "Ângulo de talude:", "Graus", "Ângulo de talude natural" },
    { "NumberBox6", "Tensão admissível do solo:", "kgf/cm²",
      "Tensão admissível do solo sob o fundo do reservatório (verificação do solo)" },
    { "NumberBox4", "Tensão máx. fundação:", "tf/m²", "Tensão máxima admissível no solo de fundação" },
    { "NumberBox5", "SPT", "", "Valor do Standard Penetration Test" },
    { "Text2", "Obs.:", "", "Observações sobre o solo cadastrado" },
};

// Each key is the action's text, the object name of both the action and its button, and the
// command string passed to the model.
const struct
{
    const char *key;
    const char *tooltip;
} kButtons[] = {
    { "Inserir", "Insere novo tipo de solo" },      { "Editar", "" },
    { "Excluir", "Exclui tipo de solo existente" }, { "Salvar", "Salva alterações" },
    { "Cancelar", "Cancela alterações" },
};

} // namespace

FormSolos::FormSolos(AppContext &ctx, QWidget *parent) : QDialog(parent), m_solos(ctx)
{
    setObjectName("FormSolos");
    setWindowTitle(QStringLiteral("Cadastro de Tipos de Solo"));
    m_binding = new FormBinding(ctx, m_solos.form(), this);
    auto *column = new QVBoxLayout(this);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar1");
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto &b : kButtons) {
        QAction *a = m_toolbar->addAction(QString::fromUtf8(b.key));
        a->setObjectName(b.key);
        a->setToolTip(QString::fromUtf8(b.tooltip));
        // Checkable, so the model's state for the command can show as a pressed button.
        a->setCheckable(true);
        // The toolbar's button for the action gets the same name so the binding can find and drive
        // it.
        if (auto *button = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(a))) {
            button->setObjectName(b.key);
            m_binding->bindCheck(button);
        }
        const QString key = QString::fromUtf8(b.key);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    column->addWidget(m_toolbar);

    m_grid = new QTableWidget(0, static_cast<int>(kSoilFields.size()), this);
    m_grid->setObjectName("DBGrid1");
    // Captions an engineer reads, with the units; the field's description as the tooltip.
    m_grid->setHorizontalHeaderLabels(
            { QStringLiteral("Nome"), QStringLiteral("Peso esp.\n(tf/m³)"),
              QStringLiteral("Peso esp. sat.\n(tf/m³)"), QStringLiteral("Ângulo\n(graus)"),
              QStringLiteral("Tensão adm.\n(kgf/cm²)"), QStringLiteral("Tensão máx.\n(tf/m²)"),
              QStringLiteral("SPT"), QStringLiteral("Observação") });
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->horizontalHeaderItem(c)->setToolTip(QString::fromUtf8(kRows[c].tooltip));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // One line a soil: long notes end in "…" and show whole in their tooltip.
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_grid, 1);
    // The lambda takes the new current row. The m_showing guard stops setRowCount and
    // setCurrentCell inside showRows from calling SelectRow back into the model.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_showing) {
            m_solos.SelectRow(row);
            m_binding->refreshAll();
        }
    });

    auto *frame = new QGroupBox(QStringLiteral("Tipo de Solo Selecionado"), this);
    auto *grid = new QGridLayout(frame);
    int r = 0;
    QWidget *previous = nullptr;
    for (const FieldRow &row : kRows) {
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(row.control);
        edit->setToolTip(QString::fromUtf8(row.tooltip));
        auto *label = new QLabel(QString::fromUtf8(row.label), frame);
        label->setBuddy(edit);
        // The first four fields fill rows 0 to 3 of columns 0 to 2, and the rest fill rows 0 to 3
        // of columns 3 to 5. For example, r = 5 (NumberBox4) lands in row 1 at column 3.
        const int gridRow = r < 4 ? r : r - 4;
        const int gridColumn = r < 4 ? 0 : 3;
        // The notes field is the exception: its label goes in row 4, column 0, and its edit spans
        // five columns with no unit label.
        if (row.control == std::string("Text2")) {
            grid->addWidget(label, 4, 0);
            grid->addWidget(edit, 4, 1, 1, 5);
        } else {
            grid->addWidget(label, gridRow, gridColumn);
            grid->addWidget(edit, gridRow, gridColumn + 1);
            grid->addWidget(new QLabel(QString::fromUtf8(row.unit), frame), gridRow,
                            gridColumn + 2);
        }
        m_binding->bindText(edit);
        // The tab order follows kRows.
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
        ++r;
    }
    column->addWidget(frame);

    m_command1 = new QPushButton(QStringLiteral("< Retornar"), this);
    m_command1->setObjectName("Command1");
    m_command1->setToolTip(QStringLiteral("Retorna aos dados iniciais"));
    m_command1->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_command1);
    column->addLayout(bottom);
    m_binding->bindCheck(m_command1);
    connect(m_command1, &QPushButton::clicked, this, &FormSolos::Command1_Click);

    // The grid's enabled state follows "DBGrid1", and the toolbar action with the changed name
    // mirrors its enabled and state values.
    m_binding->onChange([this](const std::string &name, FormModel::Change change) {
        if (name == "DBGrid1" && change == FormModel::Change::Enabled)
            m_grid->setEnabled(m_solos.form().enabled("DBGrid1"));
        // The actions follow their buttons.
        for (QAction *a : m_toolbar->actions()) {
            if (a->objectName().toStdString() == name) {
                a->setEnabled(m_solos.form().enabled(name));
                a->setChecked(m_solos.form().state(name) != 0);
            }
        }
    });
    // The model is loaded first, so the binding and the table both read the loaded data.
    m_solos.Form_Load();
    m_binding->refreshAll();
    showRows();
    // The name as wide as the longest one (within reason), the numbers as their captions, and
    // the window wide enough to show every column with room for the notes.
    const int notes = static_cast<int>(kSoilFields.size()) - 1;
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('n'));
    m_grid->resizeColumnToContents(0);
    // Column 0 fits its contents but stays between 16 and 30 'n' widths.
    m_grid->setColumnWidth(0, std::clamp(m_grid->columnWidth(0), em * 16, em * 30));
    int columns = 0;
    // Column 0 is already sized and clamped, so only columns 1 and later are resized before being
    // added to the sum.
    for (int c = 0; c < notes; ++c) {
        if (c > 0)
            m_grid->resizeColumnToContents(c);
        columns += m_grid->columnWidth(c);
    }
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right()
            + m_grid->frameWidth() * 2 + m_grid->verticalScrollBar()->sizeHint().width();
    // The window is at least 720 wide and otherwise wide enough for the columns, 28 'n' widths for
    // the notes, and the margins. For example, em 7, columns 600 and margins 40 give 836.
    resize(std::max(720, columns + em * 28 + margins), 460);
}

FormSolos::~FormSolos()
{
    // The binding listens to the catalogue's model, a member that goes before the children.
    delete m_binding;
}

void FormSolos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The model acts on each showing, then afterCommand brings the whole window in line with it.
    m_solos.Form_Activate();
    afterCommand();
}

void FormSolos::showRows()
{
    m_showing = true;
    const auto &rows = m_solos.rows();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int c = 0;
        for (const SoilField &f : kSoilFields) {
            // f.member is a pointer to a string member of SoilRecord, so each column reads its own
            // field of the row.
            auto *item = new QTableWidgetItem(QString::fromStdString(rows[i].*f.member));
            // Word wrap is off, so the name and the notes also carry their full text as a tooltip.
            if (f.member == &SoilRecord::OBS || f.member == &SoilRecord::NOME)
                item->setToolTip(item->text());
            // Columns 1 through the one before last hold numbers and are right-aligned; the name
            // and the notes stay left-aligned.
            if (c >= 1 && c + 1 < static_cast<int>(kSoilFields.size()))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(static_cast<int>(i), c++, item);
        }
    }
    // A negative current row leaves the table with no current cell.
    if (m_solos.currentRow() >= 0)
        m_grid->setCurrentCell(m_solos.currentRow(), 0);
    m_grid->setEnabled(m_solos.form().enabled("DBGrid1"));
    m_showing = false;
}

void FormSolos::afterCommand()
{
    showRows();
    m_binding->refreshAll();
    for (QAction *a : m_toolbar->actions()) {
        const std::string key = a->objectName().toStdString();
        a->setEnabled(m_solos.form().enabled(key));
        a->setChecked(m_solos.form().state(key) != 0);
    }
    // An empty focus name leaves the focus where it is, and so does a name no child has.
    if (!m_solos.focus().empty()) {
        if (auto *w = findChild<QWidget *>(QString::fromStdString(m_solos.focus())))
            w->setFocus(Qt::OtherFocusReason);
    }
}

void FormSolos::Toolbar1_ButtonClick(const QString &key)
{
    m_solos.Toolbar1_ButtonClick(key.toStdString());
    afterCommand();
}

void FormSolos::Command1_Click()
{
    // The dialog closes only while the model enables "Command1"; otherwise the click does nothing.
    if (m_solos.form().enabled("Command1"))
        accept();
}
