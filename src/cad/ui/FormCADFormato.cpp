/*
 * Builds the sheet-size dialog and turns the user's choice into an exchange file and a command for
 * the drawing session. The constructor lays out six radio options and two numeric fields, and
 * using either field checks the custom option. Command1_Click reads the checked option and both
 * field texts and asks CadForms::SheetSize for the sheet. It writes the sheet with
 * ModuleCAD::WriteProgramExchangeFile and only then sends command 8 and closes. An invalid size or
 * a failed write shows a message and leaves the dialog open.
 */
#include "cad/ui/FormCADFormato.h"

#include "cad/CadExchange.h"
#include "cad/CadForms.h"
#include "cad/ModuleCAD.h"
#include "cad/ui/CadFieldSelects.h"
#include "cad/ui/CadWindowHost.h"
#include "core/AppContext.h"
#include "core/ModuleNumberBox.h"
#include "core/UiHost.h"
#include "core/ui/NumericLineEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The object name doubles as the key for ModuleNumberBox's mask lookup, so it must match the
// field's name. The mask is applied only when one exists for this form and name; the regional
// settings come from the session's context.
NumericLineEdit *numberBox(QWidget *parent, const char *form, const char *name,
                           const AppContext &ctx)
{
    auto *f = new NumericLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    if (const auto mask = ModuleNumberBox::NumericFieldMask(form, name))
        f->setNumericMask(*mask);
    f->setRegionalSettings(ctx);
    f->setMaximumWidth(70);
    return f;
}

} // namespace

FormCADFormato::FormCADFormato(CadWindowHost &session, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("FormCADFormato"));
    setWindowTitle(QStringLiteral("Reservium - Tamanho do Formato"));
    MakeFloating(this, true);

    auto *frame = new QGroupBox(QStringLiteral("Selecione o Tamanho do Formato em (mm) "), this);
    auto *grid = new QGridLayout(frame);
    const char *captions[] = { "A4", "A3", "A2", "A1", "A0", "Personalizado" };
    for (int i = 0; i < 6; ++i) {
        Option[static_cast<std::size_t>(i)] =
                new QRadioButton(QString::fromUtf8(captions[i]), frame);
        Option[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Column-major placement: row i%3, column i/3. For example, A4, A3 and A2 go to rows 0–2
        // of column 0, and A1 and A0 to rows 0–1 of column 1. "Personalizado" (i = 5) goes to row
        // 3, column 0, and the custom fields sit beside it.
        grid->addWidget(Option[static_cast<std::size_t>(i)], i < 5 ? i % 3 : 3, i < 5 ? i / 3 : 0);
    }
    // A4 starts checked, so the dialog holds a choice before the user picks one.
    Option[0]->setChecked(true);
    NumberBox1 = numberBox(frame, "FormCADFormato", "NumberBox1", session.context());
    NumberBox2 = numberBox(frame, "FormCADFormato", "NumberBox2", session.context());
    auto *custom = new QGridLayout;
    custom->addWidget(new QLabel(QStringLiteral("Largura - X"), frame), 0, 0);
    custom->addWidget(NumberBox1, 0, 1);
    custom->addWidget(new QLabel(QStringLiteral("Altura - Y"), frame), 1, 0);
    custom->addWidget(NumberBox2, 1, 1);
    grid->addLayout(custom, 3, 1, 2, 1);
    // Whenever OnFieldUsed reports one of the size fields as used, the custom option is checked,
    // so the typed width and height are what SheetSize receives with option 6.
    for (NumericLineEdit *f : { NumberBox1, NumberBox2 })
        OnFieldUsed(f, [this] { Option[5]->setChecked(true); });

    Command1 = new QPushButton(QStringLiteral("Insere"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancela"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &FormCADFormato::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormCADFormato::Command2_Click);
}

void FormCADFormato::Command1_Click()
{
    // Option numbers are 1-based (Option1 → 1 … Option6 → 6). The value stays 1 if no option is
    // checked.
    int option = 1;
    for (int i = 0; i < 6; ++i) {
        if (Option[static_cast<std::size_t>(i)]->isChecked())
            option = i + 1;
    }
    // Both texts are passed even for a standard size. An empty result means no sheet could be
    // made; otherwise first and second go to FormatLines.
    const auto sheet = CadForms::SheetSize(option, NumberBox1->text().toStdString(),
                                           NumberBox2->text().toStdString());
    AppContext &ctx = m_session.context();
    if (!sheet) {
        ctx.ui()->MessageBox("Digite um valor numérico válido para construção do formato:",
                             UiHost::Buttons::Ok, UiHost::Icon::Information, "Reservium");
        // Focus returns to the width field so the user can correct it while the dialog stays open.
        NumberBox1->setFocus();
        return;
    }
    const ErrorPair e = ModuleCAD::WriteProgramExchangeFile(
            ctx, CadExchange::kFormatFile, CadExchange::FormatLines(sheet->first, sheet->second));
    // On a failed write the command is not sent and the dialog stays open, so the session never
    // receives command 8 without its file.
    if (!e.ok()) {
        ctx.ui()->MessageBox(e.description, UiHost::Buttons::Ok, UiHost::Icon::Critical,
                             "Erro " + std::to_string(e.number));
        return;
    }
    m_session.send(8);
    close();
}

// Cancelling writes and sends nothing.
void FormCADFormato::Command2_Click()
{
    close();
}
