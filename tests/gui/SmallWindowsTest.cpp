/*
 * Drives the calculator, legend and settings windows through Qt Test key presses, mouse clicks,
 * clipboard pastes and direct text edits. It then checks readouts, field texts, button picture
 * states, the status bar, and what reaches the shared AppContext and the parameter file. Each test
 * builds its own AppContext over a QTemporaryDir through makeContext, so the regional symbols are
 * fixed and anything written lands in a throwaway folder. The legend and settings windows are
 * reached through an MDI main window: its ensureForm creates them by name, and its
 * CloseChildWindows is what the test comments call New. SettingsFixture loads and applies the
 * settings file before the MDI exists, so FormCFG opens on those values.
 */
#include "app/MDI.h"
#include "core/AppContext.h"
#include "core/Calculator.h"
#include "core/ModuleRSVErr.h"
#include "core/RegionalSettings.h"
#include "core/ui/FormCalculadora.h"
#include "core/ui/ImageButton.h"
#include "input/ui/FormLegenda.h"
#include "settings/ApplySettings.h"
#include "settings/ParameterFile.h"
#include "settings/Parameters.h"
#include "settings/ui/FormCFG.h"
#include "support/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Returns a context with fixed regional symbols instead of the machine's: the ptBR preset by
// default, or the enUS one when brazil is false. Both program paths point at the temporary folder,
// so files the windows write go there.
std::unique_ptr<AppContext> makeContext(const QTemporaryDir &dir, bool brazil = true)
{
    return std::make_unique<AppContext>(
            std::make_unique<FixedRegionalSettings>(brazil ? FixedRegionalSettings::ptBR()
                                                           : FixedRegionalSettings::enUS()),
            ProgramPaths(dir.path(), dir.path()));
}

// ---- Calculator --------------------------------------------------------------------------------

TEST(FormCalculadora, KeySequencesAndReadouts)
{
    // Each row: the keys typed (as the keyboard types them; "c" is C, "e" is CE, "<" backspace)
    // and the readout after the last, worked out as on a pocket calculator.
    const struct
    {
        // Keys as typed. Digits, ',', the operators and '%' go straight to keyClick as characters;
        // '=', 'c', 'e' and '<' are mapped to keys in the loop below.
        const char *keys;
        // Expected text after the last key: a number with the pt-BR decimal comma, or one of the
        // two error messages the window shows.
        const char *readout;
    } cases[] = {
        { "", "0" },
        { "007", "7" },
        { "12,5", "12,5" },
        { ",5", "0,5" },
        { "1,2,3", "1,23" }, // a second decimal key is ignored
        { "2+3=", "5" },
        { "2+3*4=", "20" }, // left to right, no precedence
        { "2+3*", "5" }, // the running result shows on the next operator
        { "10-4-3=", "3" },
        { "7/2=", "3,5" },
        { "5+2==", "9" }, // "=" repeats the last operation
        { "10-1===", "7" },
        { "5+=", "10" }, // the first operand again
        { "5+*3=", "15" }, // the last operator pressed counts
        { "200+10%", "20" }, // percent of the first operand
        { "200+10%=", "220" },
        { "50*10%=", "250" },
        { "1/0", "0" },
        { "1/0=", "Divisão por Zero" },
        { "1/0=5", "5" }, // the next key starts afresh
        { "1/0=+2=", "2" },
        { "1/0=c", "0" },
        { "9+8e", "0" },
        { "9+8e1=", "10" }, // CE clears the entry only
        { "9+8c", "0" },
        { "9+8c1=", "1" },
        { "123<", "12" },
        { "1<", "0" },
        { "2+3=<", "5" }, // a result is no entry to edit
        { "0,1+0,2=", "0,3" },
        { "3-5=", "-2" },
        { "1234567890123456", "123456789012345" }, // fifteen digits fill the readout
        { "999999999999999*10=", "Número muito grande" },
    };
    QTemporaryDir dir;
    auto context = makeContext(dir);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // A fresh window for each row, so no operand, pending operator or error carries over from
        // the previous sequence.
        FormCalculadora window(context->regional());
        window.show();
        for (const char *k = c.keys; *k; ++k) {
            // Maps the shorthand to keys. For example "9+8e1=" sends 9, +, 8, Delete, 1 and
            // Return: Delete clears only the 8, so the result is 9+1 = 10.
            switch (*k) {
            case '=':
                QTest::keyClick(&window, Qt::Key_Return);
                break;
            case 'c':
                QTest::keyClick(&window, Qt::Key_Escape);
                break;
            case 'e':
                QTest::keyClick(&window, Qt::Key_Delete);
                break;
            case '<':
                QTest::keyClick(&window, Qt::Key_Backspace);
                break;
            default:
                // Any other character is sent as its own key, so under pt-BR the window must take
                // ',' as the decimal key (",5" reads "0,5").
                QTest::keyClick(&window, *k);
            }
        }
        // Only the readout after the whole sequence is compared, not the displays between keys.
        EXPECT_EQ(window.readoutText().toStdString(), c.readout);
    }
}

TEST(FormCalculadora, ButtonsAndTheRegionalDecimalSymbol)
{
    QTemporaryDir dir;
    // The enUS context makes the decimal key read '.'. The clicks 1 . 5 × 4 = give 6, shown
    // without a fraction, and dividing that result by 8 continues from it to show "0.75".
    auto context = makeContext(dir, false);
    FormCalculadora window(context->regional());
    using K = Calculator::Key;
    for (K k : { K::D1, K::Decimal, K::D5, K::Multiply, K::D4, K::Equals })
        QTest::mouseClick(window.keyButton(k), Qt::LeftButton);
    EXPECT_EQ(window.readoutText(), "6");
    EXPECT_EQ(window.keyButton(K::Decimal)->text(), ".");
    QTest::mouseClick(window.keyButton(K::Divide), Qt::LeftButton);
    QTest::mouseClick(window.keyButton(K::D8), Qt::LeftButton);
    QTest::mouseClick(window.keyButton(K::Equals), Qt::LeftButton);
    EXPECT_EQ(window.readoutText(), "0.75");
    // Besides keyButton, the clear, clear-entry, percent and equals buttons must be reachable by
    // these object names.
    for (const char *name : { "cmdC", "cmdCE", "cmdPercent", "cmdEquals" })
        EXPECT_NE(window.findChild<QPushButton *>(name), nullptr) << name;
}

TEST(FormCalculadora, OpenedFromTheMenuBesideTheMainWindowNotModal)
{
    QTemporaryDir dir;
    auto context = makeContext(dir);
    MDI mdi(*context);
    mdi.show();
    // runCommand must accept "CALC" and leave a visible, non-modal calculator that calculator()
    // returns.
    EXPECT_TRUE(mdi.runCommand("CALC"));
    ASSERT_NE(mdi.calculator(), nullptr);
    EXPECT_TRUE(mdi.calculator()->isVisible());
    EXPECT_FALSE(mdi.calculator()->isModal());
    // New closes the child windows; the calculator is none of them.
    mdi.CloseChildWindows();
    EXPECT_TRUE(mdi.calculator()->isVisible());
    // Closing the main window also hides the calculator, even though CloseChildWindows above left
    // it open.
    mdi.close();
    EXPECT_FALSE(mdi.calculator()->isVisible());
}

// ---- Legend ------------------------------------------------------------------------------------

TEST(FormLegenda, LengthsFocusAndTheTextsSurviveNew)
{
    QTemporaryDir dir;
    auto context = makeContext(dir);
    MDI mdi(*context);
    mdi.show();
    // ensureForm creates or returns the form by name; the cast yields null, and the ASSERT stops
    // the test, if it is not a FormLegenda.
    auto *legend = qobject_cast<FormLegenda *>(mdi.ensureForm("FormLegenda"));
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->windowTitle(), QStringLiteral("Legenda do Projeto"));
    legend->show();
    // Once the legend is active, focus must land on the project field aeESTPROJ.
    QApplication::setActiveWindow(legend);
    EXPECT_EQ(QApplication::focusWidget(), legend->field("aeESTPROJ"));

    // The context's form model holds each field's text by control name. Edits must reach it
    // straight away, without pressing OK.
    FormModel &model = context->forms.FormLegenda;
    auto *cliente = qobject_cast<QLineEdit *>(legend->field("aeESTCLI"));
    // Sixty characters pasted into "Cliente" leave the first 55.
    const QString sixty = QString(30, QChar(u'ç')) + QString(30, 'x');
    QApplication::clipboard()->setText(sixty);
    cliente->setFocus();
    cliente->paste();
    EXPECT_EQ(cliente->text(), sixty.left(55));
    EXPECT_EQ(model.text("aeESTCLI"), sixty.left(55).toStdString());

    // Typing on at the end of a full field changes nothing.
    cliente->end(false);
    QTest::keyClicks(cliente, "abc");
    EXPECT_EQ(cliente->text(), sixty.left(55));

    // Notes: 165 characters stay whole, one more is cut.
    auto *notes = qobject_cast<QPlainTextEdit *>(legend->field("aeESTOBS"));
    // Text set in code reaches the model too. Then one typed character past 165 is refused in both
    // the widget and the model.
    notes->setPlainText(QString(165, 'n'));
    EXPECT_EQ(model.text("aeESTOBS").size(), 165u);
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, "z");
    EXPECT_EQ(notes->toPlainText(), QString(165, 'n'));
    EXPECT_EQ(model.text("aeESTOBS"), std::string(165, 'n'));

    // The other single-line fields share the 55-character limit, even for text set in code: 70
    // characters leave 55.
    for (const char *control : { "aeESTPROJ", "aeESTEND", "aeESTRESP" }) {
        auto *line = qobject_cast<QLineEdit *>(legend->field(control));
        line->setText(QString(70, 'a'));
        EXPECT_EQ(line->text().size(), 55) << control;
    }

    // "OK" hides it; New leaves it and its texts alone.
    QTest::mouseClick(legend->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(legend->isVisible());
    mdi.CloseChildWindows();
    EXPECT_EQ(mdi.form("FormLegenda"), legend);
    EXPECT_EQ(cliente->text(), sixty.left(55));
    EXPECT_EQ(model.text("aeESTCLI"), sixty.left(55).toStdString());
}

// ---- Settings window ---------------------------------------------------------------------------

struct SettingsFixture : ::testing::Test
{
    // Declared first because context and file are built from it, and members are initialised in
    // declaration order.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = makeContext(dir);
    // Points at the same temporary folder, so the tests can read back through GetFileSetting what
    // the window saves.
    ParameterFile file = ParameterFile::inFolder(dir.path().toStdString());
    std::unique_ptr<MDI> mdi;
    FormCFG *window = nullptr;

    void SetUp() override
    {
        // Loads the file's settings into the context before the MDI and FormCFG are created, so
        // the window shows them; a failed load stops the test here.
        ASSERT_TRUE(LoadAndApplySettings(*context, file).ok());
        mdi = std::make_unique<MDI>(*context);
        mdi->show();
        window = qobject_cast<FormCFG *>(mdi->ensureForm("FormCFG"));
        ASSERT_NE(window, nullptr);
    }

    QLineEdit *text(const char *control) { return window->findChild<QLineEdit *>(control); }
    // Text of the main window's status-bar label, where the current input error is shown.
    QString status() { return mdi->findChild<QLabel *>("StatusBar1_text")->text(); }
    // The image button's pictureState. The tests expect 0 while an input error blocks the button
    // and 1 when it may act.
    int picture(const char *button) { return window->button(button)->pictureState(); }
};

TEST_F(SettingsFixture, TabsFramesControlsAndUnits)
{
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Configurações de Cálculo"));
    ASSERT_EQ(window->SSTab1()->count(), 2);
    EXPECT_EQ(window->SSTab1()->tabText(0), QStringLiteral("Geometria e Configurações de Cálculo"));
    EXPECT_EQ(window->SSTab1()->tabText(1), QStringLiteral("Propriedades Físicas dos Materiais"));
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
    // Every entry of ParameterTable must have a widget in the window under its control name.
    for (const ParameterDef &p : ParameterTable()) {
        const QString control = QString::fromUtf8(p.control.data(), p.control.size());
        EXPECT_NE(window->findChild<QWidget *>(control), nullptr) << control.toStdString();
    }
    for (const char *frame :
         { "Frame1", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame10" })
        EXPECT_NE(window->findChild<QWidget *>(frame), nullptr) << frame;
    EXPECT_EQ(window->findChild<QLabel *>("RSVCFGCONCFCK_unit")->text(), QStringLiteral("kgf/cm²"));
    EXPECT_EQ(window->findChild<QLabel *>("RSVH20PESESP_unit")->text(), QStringLiteral("tf/m³"));
    // Shown with the pt-BR decimal comma.
    EXPECT_EQ(text("RSVCFGESPMULT")->text(), "2,5");
    EXPECT_EQ(window->findChild<QComboBox *>("RSVBITADOTFISS")->count(), 12);
    EXPECT_EQ(window->findChild<QComboBox *>("RSVBITADOTFISS")->currentIndex(), 3);
    EXPECT_TRUE(window->findChild<QRadioButton *>("RSVFissOK")->isChecked());
    EXPECT_EQ(window->button("butsav")->accessibleName(), QStringLiteral("Salvar Configuração"));
    EXPECT_EQ(window->button("butopn")->accessibleName(),
              QStringLiteral("Carregar Configuração Padrão"));
    // reject closes the window without applying the fields to the context.
    window->reject();
}

TEST_F(SettingsFixture, ValidationInOrderBlocksApplyAndSaveUntilCorrected)
{
    // The window underneath had its own pending limit; the settings window shows its own and
    // puts that one back when it leaves.
    const InputError underneath{ 6, "Altura da caixa acima do limite permitido [ 10m ]" };
    // An error left pending by another window. Showing FormCFG clears it from the state, and
    // leaving through butarw must restore both its code and its status text.
    ModuleRSVErr::SetInputError(*context, underneath);
    window->show();
    EXPECT_EQ(context->state.inputError.code, 0);
    EXPECT_EQ(picture("butarw"), 1);

    // Two fields out of range: the first in the window's order is reported.
    text("RSVCFGCONCFCK")->setText("49");
    text("RSVCFGESPMINAS")->setText("0,5");
    EXPECT_EQ(context->state.inputError.code, 35);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Espaçamento mínimo de As abaixo")))
            << status().toStdString();
    EXPECT_EQ(picture("butarw"), 0);
    EXPECT_EQ(picture("butsav"), 0);
    EXPECT_EQ(picture("butopn"), 1);

    // Neither applied nor saved while it stands.
    const float fckBefore = context->state.concreteFck;
    QTest::mouseClick(window->button("butarw"), Qt::LeftButton);
    QTest::mouseClick(window->button("butsav"), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(context->state.concreteFck, fckBefore);
    std::string saved;
    ASSERT_TRUE(file.GetFileSetting("RSVCFGESPMINAS", saved).ok());
    EXPECT_EQ(saved, "7.5");

    // Corrected: the next field's error shows, then none.
    text("RSVCFGESPMINAS")->setText("7,5");
    EXPECT_EQ(context->state.inputError.code, 53);
    EXPECT_TRUE(status().endsWith(QStringLiteral("kgfcm² ]"))) << status().toStdString();
    text("RSVCFGCONCFCK")->setText("200");
    EXPECT_EQ(context->state.inputError.code, 0);
    EXPECT_EQ(picture("butarw"), 1);
    EXPECT_EQ(picture("butsav"), 1);

    // Save now writes the field's value into the parameter file as typed.
    QTest::mouseClick(window->button("butsav"), Qt::LeftButton);
    ASSERT_TRUE(file.GetFileSetting("RSVCFGCONCFCK", saved).ok());
    EXPECT_EQ(saved, "200");

    // "Atualizar": hidden, applied, the status underneath back.
    QTest::mouseClick(window->button("butarw"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(context->state.concreteFck, 200.0f);
    EXPECT_EQ(context->state.inputError.code, underneath.code);
    EXPECT_EQ(status().toStdString(), underneath.message);
}

TEST_F(SettingsFixture, FactoryValuesRestoreFileAndWindowButNotTheDesignState)
{
    window->show();
    text("RSVCFGCONCFCK")->setText("250");
    QTest::mouseClick(window->button("butsav"), Qt::LeftButton);
    // A spacing of 0 is out of range and blocks butarw.
    text("RSVCFGESPMINAS")->setText("0");
    EXPECT_EQ(picture("butarw"), 0);

    // butopn works while a field is out of range, and frees the buttons again.
    QTest::mouseClick(window->button("butopn"), Qt::LeftButton);
    EXPECT_EQ(text("RSVCFGCONCFCK")->text(), "150");
    EXPECT_EQ(text("RSVCFGESPMINAS")->text(), "7,5");
    std::string saved;
    ASSERT_TRUE(file.GetFileSetting("RSVCFGCONCFCK", saved).ok());
    EXPECT_EQ(saved, "150");
    EXPECT_EQ(context->state.inputError.code, 0);
    EXPECT_EQ(picture("butarw"), 1);
    // Only "Atualizar" changes the design state.
    EXPECT_EQ(context->state.concreteFck, 150.0f);
    text("RSVCFGCONCFCK")->setText("300");
    // reject discards the typed 300 without applying it.
    window->reject();
    EXPECT_EQ(context->state.concreteFck, 150.0f);
}

TEST_F(SettingsFixture, UnitListFollowsTheGaugeUnit)
{
    // gaugeUnitIsMm is read when the window is shown: 0 selects "pol" and -1 selects "mm" in the
    // unit list.
    context->state.gaugeUnitIsMm = 0;
    window->show();
    EXPECT_EQ(window->findChild<QComboBox *>("RSVCFGBITOUNID")->currentText(), "pol");
    // The reference gauge list keeps its millimetre labels.
    EXPECT_EQ(window->findChild<QComboBox *>("RSVBITADOTFISS")->itemText(0), "3.2");
    window->reject();
    context->state.gaugeUnitIsMm = -1;
    window->show();
    EXPECT_EQ(window->findChild<QComboBox *>("RSVCFGBITOUNID")->currentText(), "mm");
    window->reject();
}

TEST_F(SettingsFixture, TheClassValuesAreShownAndTheButtonAppliesThem)
{
    window->show();
    auto *label = window->findChild<QLabel *>("lblValoresClasse");
    ASSERT_NE(label, nullptr);
    auto *classes = window->findChild<QComboBox *>("RSVCLASSEAGR");
    // Index 3 is class IV and index 0 is class I. Each selection rewrites the label with that
    // class's limits.
    classes->setCurrentIndex(3);
    EXPECT_EQ(label->text(),
              QStringLiteral("A classe IV pede fck ≥ 408 kgf/cm², cobertura mínima ≥ 5 cm e "
                             "abertura de fissuras ≤ 0,2 mm."));
    classes->setCurrentIndex(0);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("A classe I pede fck ≥ 204 kgf/cm², "
                                                        "cobertura mínima ≥ 3 cm")))
            << label->text().toStdString();
    // Copies the selected class's fck, minimum cover and crack width into their fields, written
    // with the decimal comma.
    window->findChild<QAbstractButton *>("cmdAplicarClasse")->click();
    EXPECT_EQ(text("RSVCFGCONCFCK")->text(), QStringLiteral("204"));
    EXPECT_EQ(text("RSVCFGCOBMIN")->text(), QStringLiteral("3"));
    EXPECT_EQ(text("RSVABMAXFISS")->text(), QStringLiteral("0,4"));
    window->reject();
}

} // namespace
