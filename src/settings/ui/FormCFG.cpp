/*
 * Builds and runs the calculation-parameters dialog. Its two tabs of group boxes are generated
 * from tables of control names, and each widget is bound by that name to the FormCFG model: text
 * fields by their text, lists by their index and the crack-check radio pair by its states. Edits
 * go from widget to model through Field_Change or the state lambdas, and come back from model to
 * widget through the model subscription and refreshControl, with m_refreshing stopping the echo.
 * After an edit the settings-window check runs and the three image buttons are redrawn from its
 * result. On showing, the input error of the window underneath is kept and put back in done.
 */
#include "settings/ui/FormCFG.h"

#include "checks/ClassSettings.h"

#include "core/AppContext.h"
#include "core/CalcError.h"
#include "core/FormCFGModel.h"
#include "core/ModuleRSVBut.h"
#include "core/ModuleRSVErr.h"
#include "core/ui/ImageButton.h"
#include "core/ui/NumericLineEdit.h"
#include "core/ui/WindowHost.h"
#include "settings/ApplySettings.h"
#include "settings/ParameterFile.h"
#include "settings/Parameters.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One line of a group box. The control name both finds the ParameterDef and becomes the widget's
// object name; the unit goes into a label in the third grid column.
struct Row
{
    const char *control;
    const char *label; ///< empty: the parameter's own caption
    const char *unit;
};

// A group box on a tab. The name becomes its object name, which is looked up later (as "Frame11"
// is by findChild), and the rows are laid out top to bottom.
struct Frame
{
    const char *name;
    const char *caption;
    std::vector<Row> rows;
};

// The parameter file in the user's directory. kFileName is a string_view, so its size is passed
// explicitly instead of relying on a terminator, and the path goes through QFile::encodeName into
// the local file-system encoding before it becomes a std::string.
ParameterFile parameterFileOf(const AppContext &context)
{
    const QString name = QString::fromUtf8(ParameterFile::kFileName.data(),
                                           static_cast<qsizetype>(ParameterFile::kFileName.size()));
    return ParameterFile(QFile::encodeName(context.paths().userFile(name)).toStdString());
}

} // namespace

FormCFG::FormCFG(WindowHost &mdi, QWidget *parent)
    : QDialog(parent), m_mdi(mdi), m_context(mdi.context())
{
    setObjectName("FormCFG");
    setWindowTitle(QStringLiteral("Configurações de Cálculo"));
    setMouseTracking(true);
    FormModel &model = m_context.forms.FormCFG;

    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("SSTab1");
    layout->addWidget(m_tabs);

    // The first tab has one column, so its three frames stack vertically in this order.
    const std::vector<Frame> tab0 = {
        { "Frame6", "Cálculo ", { { "RSVESPMINPAR", "", "cm" }, { "RSVCFGSECASMIN", "", "%" } } },
        { "Frame5",
          "Armaduras",
          { { "RSVCFGESPMINAS", "", "cm" },
            { "RSVCFGESPMAXAS", "", "cm" },
            { "RSVCFGESPMULT", "", "cm" },
            { "RSVMELESPAS", "", "cm" } } },
        { "Frame7",
          " Geometria ",
          { { "RSVCHAMFPAR", "", "cm" },
            { "RSVCHAMFFUND", "", "cm" },
            { "RSVPORCTAMASEST", "", "%" } } },
    };
    // The second tab is laid out two columns wide, so its five frames fill the grid row by row:
    // Frame3 at (0,0), Frame4 at (0,1), Frame1 at (1,0), Frame10 at (1,1) and Frame11 at (2,0).
    const std::vector<Frame> tab1 = {
        { "Frame3",
          "Aço",
          { { "RSVCFGTIPOACO", "", "" },
            { "RSVCFGACOMIN", "", "" },
            { "RSVCFGBITOUNID", "", "" } } },
        { "Frame4",
          "Concreto",
          { { "RSVCFGCONCFCK", "", "kgf/cm²" },
            { "RSVCFGCONCPESESP", "", "tf/m³" },
            { "RSVCFGMAJCARGAS", "", "" },
            { "RSVCFGCONCMIN", "", "" },
            { "RSVCFGCOBMIN", "", "cm" } } },
        { "Frame1",
          " Fissuração ",
          { { "RSVFissOK", "", "" },
            { "RSVFissNOK", "", "" },
            { "RSVABMAXFISS", "", "mm" },
            { "RSVBITADOTFISS", "", "" } } },
        { "Frame10", " Água ", { { "RSVH20PESESP", "", "tf/m³" } } },
        { "Frame11",
          " Verificações ",
          { { "RSVCLASSEAGR", "", "" }, { "RSVAMBQUIMAGR", "", "" }, { "RSVCOEFFLUT", "", "" } } },
    };

    // Each frame becomes a group box with a three-column grid (caption, field, unit) whose first
    // column takes the spare width. A control with no ParameterDef falls back to row.label and
    // gets a numeric text field.
    const auto buildTab = [&](const std::vector<Frame> &frames, const QString &caption,
                              int columns) {
        auto *page = new QWidget(m_tabs);
        page->setMouseTracking(true);
        auto *grid = new QGridLayout(page);
        int n = 0;
        for (const Frame &f : frames) {
            auto *box = new QGroupBox(QString::fromUtf8(f.caption), page);
            box->setObjectName(f.name);
            auto *rows = new QGridLayout(box);
            rows->setColumnStretch(0, 1);
            int r = 0;
            for (const Row &row : f.rows) {
                const std::string control = row.control;
                const ParameterDef *def = FindParameter(control);
                // With a ParameterDef its caption's size is passed explicitly; without one, -1
                // makes fromUtf8 read row.label up to its terminator.
                const QString label =
                        QString::fromUtf8(def ? def->caption.data() : row.label,
                                          def ? static_cast<qsizetype>(def->caption.size()) : -1);
                // Option kinds become radio buttons spanning all three columns, with no caption
                // label and no unit. Radios in one group box are auto-exclusive in Qt, so checking
                // one unchecks the other.
                if (def && def->kind == ParameterKind::Option) {
                    auto *option = new QRadioButton(label, box);
                    option->setObjectName(row.control);
                    rows->addWidget(option, r++, 0, 1, 3);
                    // Only RSVFissOK carries a handler. toggled fires on both checking and
                    // unchecking, so this one connection writes both model states and keeps them
                    // complementary. Any other option row is taken as the RSVFissNOK radio.
                    if (control == "RSVFissOK") {
                        m_fissOK = option;
                        connect(option, &QRadioButton::toggled, this, [this](bool on) {
                            // Ignores toggles caused by refreshControl setting the radios from the
                            // model, which would otherwise write the same states back into it.
                            if (m_refreshing)
                                return;
                            m_context.forms.FormCFG.setState("RSVFissOK", on ? 1 : 0);
                            m_context.forms.FormCFG.setState("RSVFissNOK", on ? 0 : 1);
                        });
                    } else {
                        m_fissNOK = option;
                    }
                    continue;
                }
                auto *caption = new QLabel(label, box);
                rows->addWidget(caption, r, 0);
                QWidget *field = nullptr;
                if (def && def->kind == ParameterKind::List) {
                    auto *list = new QComboBox(box);
                    for (const std::string &item : FormCFGListItems(control))
                        list->addItem(QString::fromStdString(item));
                    // The combo's item index is stored as the model state. The control name is
                    // captured by value because the lambda outlives this loop iteration's string.
                    connect(list, &QComboBox::currentIndexChanged, this, [this, control](int i) {
                        if (!m_refreshing)
                            m_context.forms.FormCFG.setState(control, i);
                    });
                    m_lists[control] = list;
                    field = list;
                } else {
                    // Applies the mask when one exists for this FormCFG control, the context's
                    // regional settings for the decimal separator, and a width of nine '0' digits
                    // in the field's font.
                    auto *text = new NumericLineEdit(box);
                    if (const auto mask = ModuleNumberBox::NumericFieldMask("FormCFG", control))
                        text->setNumericMask(*mask);
                    text->setRegionalSettings(m_context);
                    text->setAlignment(Qt::AlignRight);
                    text->setMaximumWidth(text->fontMetrics().horizontalAdvance(QLatin1Char('0'))
                                          * 9);
                    // Every text change goes through Field_Change. Changes made while refreshing
                    // are stopped both by the QSignalBlocker in refreshControl and by the
                    // m_refreshing check.
                    connect(text, &QLineEdit::textChanged, this,
                            [this, control](const QString &t) { Field_Change(control, t); });
                    m_texts[control] = text;
                    field = text;
                }
                field->setObjectName(row.control);
                field->setAccessibleName(label.trimmed());
                // Makes the caption's mnemonic move focus to the field.
                caption->setBuddy(field);
                rows->addWidget(field, r, 1);
                auto *unit = new QLabel(QString::fromUtf8(row.unit), box);
                unit->setObjectName(QString::fromLatin1(row.control) + "_unit");
                rows->addWidget(unit, r, 2);
                ++r;
            }
            // Grid position from the frame's ordinal: with two columns, frame 4 goes to row 4/2 =
            // 2, column 4%2 = 0.
            grid->addWidget(box, n / columns, n % columns);
            ++n;
        }
        // An empty stretching row below the last group box keeps the boxes at the top of the page.
        grid->setRowStretch(grid->rowCount(), 1);
        m_tabs->addTab(page, caption);
    };
    buildTab(tab0, QStringLiteral("Geometria e Configurações de Cálculo"), 1);
    buildTab(tab1, QStringLiteral("Propriedades Físicas dos Materiais"), 2);
    if (auto *checks = findChild<QGroupBox *>("Frame11")) {
        // fck, cover and crack limit to what the chosen class asks for.
        // What the class asks for, in the units of the fields the button fills.
        m_classValues = new QLabel(checks);
        m_classValues->setObjectName("lblValoresClasse");
        m_classValues->setWordWrap(true);
        auto *apply = new QPushButton(QStringLiteral("Aplicar valores da classe"), checks);
        apply->setObjectName("cmdAplicarClasse");
        apply->setToolTip(QStringLiteral(
                "Copia esses valores para fck, Cobertura Mínima e Abertura Máxima das Fissuras"));
        // The cast relies on buildTab having given every frame a QGridLayout. The label and the
        // button each go into a new row under the existing rows, spanning all three columns.
        auto *grid = static_cast<QGridLayout *>(checks->layout());
        grid->addWidget(m_classValues, grid->rowCount(), 0, 1, 3);
        grid->addWidget(apply, grid->rowCount(), 0, 1, 3);
        // The window check runs again after the copy because the new fck, cover or crack-limit
        // text can change which field is out of range.
        connect(apply, &QPushButton::clicked, this, [this] {
            ClassSettings::ApplyClassValues(m_context);
            ModuleRSVErr::CheckSettingsWindow(m_context);
            refreshButtons();
        });
    }

    // The buttons: "Arquivo" (save, factory values) and "Atualizar" at the bottom.
    auto *bottom = new QHBoxLayout;
    auto *file = new QGroupBox(QStringLiteral("Arquivo"), this);
    file->setObjectName("Frame8");
    auto *fileRow = new QHBoxLayout(file);
    // Each name becomes the button's object name and its key in m_buttons. into is the layout the
    // button joins; null means the bottom row, where a caption label precedes it.
    const struct
    {
        const char *name;
        const char *description;
        QLayout *into;
    } buttons[] = {
        { "butsav", "Salvar Configuração", fileRow },
        { "butopn", "Carregar Configuração Padrão", fileRow },
        { "butarw", "Atualizar", nullptr },
    };
    bottom->addWidget(file);
    bottom->addStretch();
    for (const auto &b : buttons) {
        auto *button = new ImageButton(QString::fromLatin1(b.name), ModuleRSVBut::kForwardIndex,
                                       QString::fromUtf8(b.description), this);
        const QString name = button->objectName();
        // On hover the picture is redrawn with its current index and the status from statusFor, so
        // a refused button shows its disabled look as soon as the pointer arrives.
        connect(button, &ImageButton::hovered, this, [this, button] {
            button->SetButtonPicture(button->index(), statusFor(button->objectName()), false);
        });
        // butsav and butarw accept a press only while GetInputError reports code 0. butopn is left
        // without this gate.
        if (name != "butopn") {
            button->setPressAllowed(
                    [this] { return ModuleRSVErr::GetInputError(m_context).code == 0; });
        }
        m_buttons[name] = button;
        if (b.into) {
            b.into->addWidget(button);
        } else {
            auto *caption = new QLabel(QString::fromUtf8(b.description), this);
            bottom->addWidget(caption);
            bottom->addWidget(button);
        }
    }
    // The three keys are present because the loop above inserted each of them.
    connect(m_buttons["butsav"], &ImageButton::clicked, this, &FormCFG::butsav_Click);
    connect(m_buttons["butopn"], &ImageButton::clicked, this, &FormCFG::butopn_Click);
    connect(m_buttons["butarw"], &ImageButton::clicked, this, &FormCFG::butarw_Click);
    layout->addLayout(bottom);

    // Any model change, whether from this window or from ApplyClassValues or the parameter
    // loaders, reaches the widgets through refreshControl. The id is kept so the destructor can
    // unsubscribe.
    m_subscription = model.subscribe(
            [this](const std::string &name, FormModel::Change) { refreshControl(name); });
    // Initial fill of every widget from the model's current values.
    for (const std::string &name : model.fieldNames())
        refreshControl(name);

    // The design size of the large windows, or what the labels need, whichever is larger.
    const QSize design(m_context.state.largeFormWidth / 15, m_context.state.largeFormHeight / 15);
    // sizeHint is what the labels and fields need; expandedTo keeps the larger of it and the
    // design size in each dimension.
    resize(sizeHint().expandedTo(design));
}

FormCFG::~FormCFG()
{
    // Without this the model would keep calling refreshControl on the destroyed window.
    m_context.forms.FormCFG.unsubscribe(m_subscription);
}

ImageButton *FormCFG::button(const QString &controlName) const
{
    const auto found = m_buttons.find(controlName);
    // Null for any name other than butsav, butopn and butarw.
    return found == m_buttons.end() ? nullptr : found->second;
}

void FormCFG::refreshControl(const std::string &control)
{
    FormModel &model = m_context.forms.FormCFG;
    // Names the model does not hold are ignored, so a caller may pass any control name.
    if (!model.hasField(control))
        return;
    m_refreshing = true;
    if (const auto t = m_texts.find(control); t != m_texts.end()) {
        NumericLineEdit *edit = t->second;
        // Blocks textChanged while the stored text is set, so the refresh does not run
        // Field_Change.
        const QSignalBlocker block(edit);
        edit->setStoredText(QString::fromStdString(model.text(control)));
        QPalette palette = edit->palette();
        // Red when the model marks the field in error, otherwise the dialog's own text colour.
        palette.setColor(QPalette::Text,
                         model.error(control) ? QColor(255, 0, 0)
                                              : this->palette().color(QPalette::Text));
        edit->setPalette(palette);
    } else if (const auto l = m_lists.find(control); l != m_lists.end()) {
        // The index is set only when it differs. The currentIndexChanged handler ignores the
        // change anyway because m_refreshing is set.
        if (l->second->currentIndex() != model.state(control))
            l->second->setCurrentIndex(model.state(control));
    } else if (control == "RSVFissOK" || control == "RSVFissNOK") {
        // Both radios follow RSVFissOK alone; the RSVFissNOK state is not read.
        const bool on = model.state("RSVFissOK") != 0;
        m_fissOK->setChecked(on);
        m_fissNOK->setChecked(!on);
    } else if (const auto b = m_buttons.find(QString::fromStdString(control));
               b != m_buttons.end()) {
        // Button names get here from refreshButtons only when the model holds fields of those
        // names; the field's state is the picture index.
        b->second->SetButtonPicture(model.state(control), statusFor(b->first), false);
    }
    // The class requirements text depends on both the environment class and the
    // chemical-aggressiveness list, so it is rebuilt when either changes.
    if ((control == "RSVCLASSEAGR" || control == "RSVAMBQUIMAGR") && m_classValues)
        m_classValues->setText(QString::fromStdString(ClassSettings::ClassValuesText(m_context)));
    m_refreshing = false;
}

InputError FormCFG::statusFor(const QString &button) const
{
    // Restoring the factory values is the way out of a broken limit: that button never
    // refuses, so it does not take the limit's disabled picture.
    return button == "butopn" ? noError : ModuleRSVErr::GetInputError(m_context);
}

void FormCFG::Field_Change(const std::string &control, const QString &text)
{
    // Text set from the model during a refresh is not written back into it.
    if (m_refreshing)
        return;
    m_context.forms.FormCFG.setText(control, text.toStdString());
    // The full settings-window check runs after each keystroke, so the field marks and the status
    // it reports follow the latest text.
    ModuleRSVErr::CheckSettingsWindow(m_context);
    refreshButtons();
}

void FormCFG::refreshButtons()
{
    // The three pictures depend on the input error, so they are redrawn together after anything
    // that can change it.
    for (const char *name : { "butarw", "butsav", "butopn" })
        refreshControl(name);
}

void FormCFG::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Form_Activate runs on every showing, not only the first.
    Form_Activate();
}

void FormCFG::Form_Activate()
{
    // Kept before CheckSettingsWindow replaces the status with this window's own, so done can put
    // it back.
    m_keptError = ModuleRSVErr::GetInputError(m_context);
    ModuleRSVErr::CheckSettingsWindow(m_context);
    // The unit list follows the unit the results window last chose.
    m_context.forms.FormCFG.setState("RSVCFGBITOUNID", m_context.state.gaugeUnitIsMm ? 0 : 1);
    m_tabs->setCurrentIndex(0);
    refreshButtons();
}

void FormCFG::done(int result)
{
    // Closing (Escape, the title bar, or butarw): the status of the window underneath returns.
    QDialog::done(result);
    // The kept error is restored after the base class has closed the dialog, and the toolbar
    // pictures are then redrawn against it.
    ModuleRSVErr::SetInputError(m_context, m_keptError);
    m_mdi.ResetToolbarPictures();
}

void FormCFG::mouseMoveEvent(QMouseEvent *event)
{
    // The dialog and its pages have mouse tracking on, so this runs on every pointer move, even
    // with no button pressed.
    refreshButtons();
    m_mdi.ResetToolbarPictures();
    QDialog::mouseMoveEvent(event);
}

// An empty string shows nothing. The error is shown before the warning, titled "Erro " plus the
// number, so number 13 gives "Erro 13".
void FormCFG::showStatus(const std::string &error, int number, const std::string &warning)
{
    if (!error.empty())
        m_mdi.MessageBox(error, UiHost::Buttons::Ok, UiHost::Icon::Critical,
                         "Erro " + std::to_string(number));
    if (!warning.empty())
        m_mdi.MessageBox(warning, UiHost::Buttons::Ok, UiHost::Icon::Exclamation, "ATENÇÃO!");
}

void FormCFG::butarw_Click()
{
    // Repeated here because the click handlers are public and can be called without going through
    // the button's press gate.
    if (ModuleRSVErr::GetInputError(m_context).code != 0)
        return;
    try {
        ApplySettings(m_context);
    } catch (const CalcError &e) {
        // A value that is no number stays in the window to be corrected; nothing was applied.
        showStatus(e.what(), 13, {});
        return;
    }
    // accept closes the dialog through done, which restores the kept input error.
    accept();
}

void FormCFG::butsav_Click()
{
    if (ModuleRSVErr::GetInputError(m_context).code != 0)
        return;
    // SaveParameters reloads the working copy from the file, so the window is checked again
    // afterwards and the buttons are redrawn.
    const ParametersStatus status = SaveParameters(m_context, parameterFileOf(m_context));
    showStatus(status.error.description, status.error.number, status.warning);
    ModuleRSVErr::CheckSettingsWindow(m_context);
    refreshButtons();
}

void FormCFG::butopn_Click()
{
    // No input-error check here, unlike the other two handlers.
    const ParametersStatus status = RestoreDefaultParameters(m_context, parameterFileOf(m_context));
    showStatus(status.error.description, status.error.number, status.warning);
    // The factory values are within every limit: the buttons are free again.
    ModuleRSVErr::CheckSettingsWindow(m_context);
    refreshButtons();
}
