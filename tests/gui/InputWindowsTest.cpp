/*
 * These tests drive the input windows of a real main window the way a user does, with typed keys,
 * Enter, Escape, Tab, arrows and mouse clicks. They check what each window shows and what reaches
 * the shared DesignState, form texts and results. Each test builds its own InputWindowsFixture,
 * which gives it a temporary home and factory parameters. The chain always starts by showing
 * FormTipoElev and pressing Enter window by window, because a later window exists only once the
 * chain reaches it. The first test compares the finished calculation with the command-line program
 * run on the same default project. The other tests cover limit messages, back and forward, tab and
 * focus order, decimal symbols, option keys, the buried window's controls and starting a new
 * project.
 */
#include "InputWindowsTestSupport.h"

#include "core/ModuleRSVErr.h"
#include "core/ui/NumericLineEdit.h"
#include "core/ui/SceneView.h"
#include "input/InputChain.h"
#include "input/TankSketches.h"
#include "storage/ProjectFlow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

/// What `reservium-cli calc` gives for one project, as JSON.
QJsonObject cliCalc(const QByteArray &project)
{
    // The command-line program runs with its own temporary home, passed in RESERVIUM_HOME. It
    // reads the project from standard input ("-") and uses en-US regional settings, the same
    // settings the first test's fixture uses, so texts such as Text_a can be compared directly.
    QTemporaryDir home;
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RESERVIUM_HOME", home.path());
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(RESERVIUM_CLI), { "calc", "--regional", "en-US", "-" });
    cli.write(project);
    // Closing standard input signals end of input, so the program can read the whole project and
    // finish.
    cli.closeWriteChannel();
    // Waits up to 60 s. A timeout or a non-zero exit only records a failure; the function still
    // parses whatever output exists. Unparsable output gives an empty object, and every later
    // lookup then returns 0 or an empty array.
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

void expectNear(double actual, double expected, const std::string &what)
{
    // The tolerance is relative for large values and absolute for small ones. For example, an
    // expected 2500 allows a difference of 0.0025, while an expected 0.15 allows 1e-6.
    EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::abs(expected))) << what;
}

} // namespace

TEST(InputWindows, DefaultProjectTypedThroughTheChainEqualsTheCommandLine)
{
    // The whole chain runs once per tank kind, each time with a new fixture; SCOPED_TRACE tells
    // the two runs apart in any failure.
    for (const bool elevated : { true, false }) {
        SCOPED_TRACE(elevated ? "elevated" : "buried");
        InputWindowsFixture f(FixedRegionalSettings::enUS());
        f.mdi->ShowForm("FormTipoElev");
        ASSERT_TRUE(f.visible("FormTipoElev"));
        QTest::mouseClick(f.control<QRadioButton>("FormTipoElev",
                                                  elevated ? "OptionElevada" : "OptionEnterrada"),
                          Qt::LeftButton);
        f.enter("FormTipoElev");
        ASSERT_TRUE(f.visible("FormDadosGeometricos"));
        EXPECT_FALSE(f.visible("FormTipoElev"));
        // The defaults typed again by hand, key by key.
        f.type("FormDadosGeometricos", "Text_a", "2.79");
        f.type("FormDadosGeometricos", "Text_b", "2.56");
        f.type("FormDadosGeometricos", "Text_h", "2.61");
        f.type("FormDadosGeometricos", "Text_hn", "2.41");
        f.enter("FormDadosGeometricos");
        ASSERT_TRUE(f.visible("FormPosTampa"));
        f.type("FormPosTampa", "Text_X", "1");
        f.type("FormPosTampa", "TextqA", "50");
        f.enter("FormPosTampa");
        // Only the buried kind passes through FormDadosEnterrada; the elevated kind goes from
        // FormPosTampa straight to FormPosicaoAs.
        if (!elevated) {
            ASSERT_TRUE(f.visible("FormDadosEnterrada"));
            f.type("FormDadosEnterrada", "Textht", "1.52");
            f.enter("FormDadosEnterrada");
        }
        ASSERT_TRUE(f.visible("FormPosicaoAs"));
        // The proposal for the defaults is the two-way layout.
        EXPECT_TRUE(f.control<QRadioButton>("FormPosicaoAs", "OptionDuasDir")->isChecked());
        f.enter("FormPosicaoAs");
        EXPECT_FALSE(f.visible("FormPosicaoAs"));
        // After the calculation the progress window still exists but is not yet hidden; one event
        // pass is enough to hide it.
        ASSERT_NE(f.window("FormWaitCalc"), nullptr) << "the progress window was shown";
        QApplication::processEvents();
        EXPECT_FALSE(f.visible("FormWaitCalc")) << "the progress goes when the calculation ends";

        // The command-line project names only the kind, so the program calculates the same
        // defaults that were typed into the windows.
        const QJsonObject cli =
                cliCalc(elevated ? R"({"kind":"elevated"})" : R"({"kind":"buried"})");
        const DesignState &s = f.ctx->state;
        EXPECT_EQ(s.calcState, cli["calcState"].toInt());
        const QJsonObject t = cli["thicknesses"].toObject();
        expectNear(s.thicknessEt, t["thicknessEt"].toDouble(), "e(t)");
        expectNear(s.thicknessEp, t["thicknessEp"].toDouble(), "e(p)");
        expectNear(s.thicknessEf, t["thicknessEf"].toDouble(), "e(f)");
        const QJsonArray textA = cli["Text_a"].toArray();
        // The sizes are checked with ASSERT first, so the loop below indexes only within both
        // lists.
        ASSERT_EQ(textA.size(), static_cast<qsizetype>(f.ctx->results.Text_a.size()));
        for (qsizetype i = 0; i < textA.size(); ++i)
            EXPECT_EQ(f.ctx->results.Text_a[static_cast<std::size_t>(i)],
                      textA[i].toString().toStdString())
                    << "Text_a(" << i << ")";
        const QJsonArray positions = cli["positions"].toArray();
        ASSERT_EQ(positions.size(), 20);
        // Exactly 20 rebar positions are compared. The messages number them from 1, so index 0 is
        // reported as "ARE 1".
        for (int i = 0; i < 20; ++i) {
            const QJsonObject p = positions[i].toObject();
            const RebarPosition &r = f.ctx->rebarPositions[static_cast<std::size_t>(i)];
            expectNear(r.ARE, p["ARE"].toDouble(), "ARE " + std::to_string(i + 1));
            EXPECT_EQ(r.NBR, p["NBR"].toInt()) << "NBR " << i + 1;
        }
        const QJsonArray q = cli["materialQuantities"].toArray();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                expectNear(f.ctx->materialQuantities[i][j], q[i].toArray()[j].toDouble(),
                           "quantity " + std::to_string(i) + "," + std::to_string(j));
    }
}

TEST(InputWindows, BrokenLimitsStopTheForwardButtonsWithTheirMessages)
{
    // Each case types one value that breaks a limit, then expects its exact message both in the
    // status bar and on the forward button.
    const struct
    {
        const char *form;
        const char *field;
        const char *typed;
        const char *forward;
        const char *message;
    } cases[] = {
        { "FormDadosGeometricos", "Text_b", "3", "butarw_2",
          "Comprimento da caixa acima do limite permitido [ 2,79m ]" },
        { "FormDadosGeometricos", "Text_h", "10,01", "butarw_2",
          "Altura da caixa acima do limite permitido [ 10m ]" },
        { "FormDadosGeometricos", "Text_a", "", "butarw_2",
          "Largura da caixa abaixo do limite permitido [ 0,5m ]" },
        { "FormPosTampa", "Text_Lx", "1,80", "butarw_2",
          "Ponto base horizontal da tampa acima do limite permitido [ 1,79m ]" },
        { "FormPosTampa", "TextqA", "1001", "butarw_2",
          "Sobrecarga na tampa acima do limite permitido [ 1000kgf/m² ]" },
        { "FormDadosEnterrada", "Texthna", "1,6", "butarw_2",
          "Altura do NA no lençol acima do limite permitido [ 1,52m ]" },
        { "FormDadosEnterrada", "Textht", "0", "butarw_2",
          "Altura a partir da qual a caixa será enterrada abaixo do limite permitido [ 0,01 ]" },
        { "FormDadosEnterrada", "TextAngSolo", "55", "butarw_2",
          "Ângulo de talude natural acima do limite permitido [ 50º ]" },
    };
    // Every case gets a fresh fixture, so the message comes only from the value typed in that
    // case.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " = " + c.typed);
        InputWindowsFixture f;
        f.mdi->ShowForm("FormTipoElev");
        f.enter("FormTipoElev"); // buried, the default
        // Enters only the windows that come before the case's window: for FormDadosGeometricos the
        // loop stops at once, and for FormDadosEnterrada it enters both windows.
        for (const char *form : { "FormDadosGeometricos", "FormPosTampa" }) {
            if (std::string(form) == c.form)
                break;
            f.enter(form);
        }
        ASSERT_TRUE(f.visible(c.form));
        f.type(c.form, c.field, QString::fromUtf8(c.typed));
        // The status bar and inputError.message must hold the same text.
        EXPECT_EQ(f.statusText().toStdString(), c.message);
        EXPECT_EQ(f.ctx->state.inputError.message, c.message);
        QLineEdit *edit = f.control<QLineEdit>(c.form, c.field);
        // The field with the broken value turns pure red.
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0));
        ImageButton *forward = f.button(c.form, c.forward);
        ASSERT_NE(forward, nullptr);
        // Picture state 0 marks the refused forward button; the back button below keeps state 1,
        // its normal picture.
        EXPECT_EQ(forward->pictureState(), 0);
        EXPECT_EQ(forward->toolTip().toStdString(), c.message);
        // Neither a click nor Enter moves on; the back button keeps its normal picture.
        QTest::mouseClick(forward, Qt::LeftButton);
        f.enter(c.form);
        EXPECT_TRUE(f.visible(c.form));
        EXPECT_EQ(f.button(c.form, "butarw_3")->pictureState(), 1);
        EXPECT_TRUE(f.button(c.form, "butarw_3")->toolTip() == "Voltar");
        // The picture keeps the last values it could draw, and says so.
        if (auto *picture = f.control<SceneView>(c.form, "Image1")) {
            EXPECT_EQ(picture->scene().note, TankSketches::kStaleNote);
        }
    }
}

TEST(InputWindows, BackAndForwardKeepTheTypedValuesAndResetTheThicknesses)
{
    InputWindowsFixture f;
    f.mdi->ShowForm("FormTipoElev");
    f.enter("FormTipoElev");
    f.type("FormDadosGeometricos", "Text_a", "3");
    f.enter("FormDadosGeometricos");
    ASSERT_TRUE(f.visible("FormPosTampa"));
    EXPECT_FLOAT_EQ(f.ctx->state.widthA, 3.0f);
    f.type("FormPosTampa", "Text_Lx", "0,5");
    // Sets a thickness above the minimum directly, so the check after going back shows the reset.
    f.ctx->state.thicknessEp = 0.2f;
    f.escape("FormPosTampa");
    ASSERT_TRUE(f.visible("FormDadosGeometricos"));
    EXPECT_EQ(f.control<QLineEdit>("FormDadosGeometricos", "Text_a")->text(), "3");
    // A broken limit, then back: the status is cleared and the thicknesses are the minimum.
    f.type("FormDadosGeometricos", "Text_b", "4");
    EXPECT_NE(f.ctx->state.inputError.code, 0);
    f.escape("FormDadosGeometricos");
    ASSERT_TRUE(f.visible("FormTipoElev"));
    EXPECT_EQ(f.ctx->state.inputError.code, 0);
    EXPECT_TRUE(f.statusText().isEmpty());
    // Going back clears the error code and the status text, and sets thicknessEp back to
    // minWallThickness.
    EXPECT_FLOAT_EQ(f.ctx->state.thicknessEp, f.ctx->state.minWallThickness);
    // Forward again: the geometry window checks itself on activation and still refuses.
    f.enter("FormTipoElev");
    // The kept length still breaks the limit, so the error returns as soon as the window is
    // activated, without any typing.
    EXPECT_EQ(f.ctx->state.inputError.code, 4);
    f.type("FormDadosGeometricos", "Text_b", "2,56");
    f.enter("FormDadosGeometricos");
    ASSERT_TRUE(f.visible("FormPosTampa"));
    // Text typed in a later window survives going back two windows and forward again.
    EXPECT_EQ(f.control<QLineEdit>("FormPosTampa", "Text_Lx")->text(), "0,5");
    f.enter("FormPosTampa");
    ASSERT_TRUE(f.visible("FormDadosEnterrada"));
    f.enter("FormDadosEnterrada");
    ASSERT_TRUE(f.visible("FormPosicaoAs"));
    f.escape("FormPosicaoAs");
    EXPECT_TRUE(f.visible("FormDadosEnterrada")) << "a buried tank goes back to its window";
}

TEST(InputWindows, EachWindowStartsAtItsFirstControlAndTabWalksTheOrder)
{
    InputWindowsFixture f;
    f.mdi->ShowForm("FormTipoElev");
    // The buried option is both the default choice and the control that gets the first focus.
    EXPECT_EQ(f.window("FormTipoElev")->focusWidget()->objectName(), "OptionEnterrada");
    f.enter("FormTipoElev");
    QWidget *geometry = f.window("FormDadosGeometricos");
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->focusWidget()->objectName(), "Text_a");
    const QStringList order = { "Text_a", "Text_b", "Text_h", "Text_hn", "butarw_2", "butarw_3" };
    QWidget *w = geometry->focusWidget();
    for (qsizetype i = 1; i < order.size(); ++i) {
        w = w->nextInFocusChain();
        // Skips widgets that cannot take Tab focus or are hidden, as the Tab key itself does.
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(geometry))
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), order[i]);
    }
    // The window sits at the top-left of the main window's client area.
    auto *sub = qobject_cast<QMdiSubWindow *>(geometry->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_GE(geometry->width(), 480);
}

TEST(InputWindows, NumbersShowTheDecimalSymbolTheUserTypes)
{
    // Brazilian settings: every number of every input window shows with ",", the defaults
    // included, while the windows keep their texts as given (a project saves them unchanged)
    // and read either symbol back as the same number.
    InputWindowsFixture f;
    f.mdi->ShowForm("FormTipoElev");
    f.enter("FormTipoElev");
    const struct
    {
        const char *form;
        const char *field;
        const char *shown;
    } samples[] = { { "FormDadosGeometricos", "Text_a", "2,79" },
                    { "FormDadosGeometricos", "Text_hn", "2,41" },
                    { "FormPosTampa", "Text_X", "1,00" },
                    { "FormDadosEnterrada", "Texthna", "0,75" },
                    { "FormDadosEnterrada", "TextTensaoSolo", "1,50" } };
    for (const char *form : { "FormDadosGeometricos", "FormPosTampa", "FormDadosEnterrada" }) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(f.visible(form));
        // Each of these windows has at least four NumericLineEdit fields, and none of them may
        // show a point.
        const auto fields = f.window(form)->findChildren<NumericLineEdit *>();
        EXPECT_GE(fields.size(), 4);
        for (const NumericLineEdit *field : fields)
            EXPECT_FALSE(field->text().contains('.')) << field->objectName().toStdString();
        for (const auto &sample : samples) {
            if (std::string(sample.form) == form) {
                EXPECT_EQ(f.control<QLineEdit>(form, sample.field)->text(), sample.shown);
            }
        }
        if (std::string(form) == "FormDadosGeometricos") {
            // The stored form text keeps the default as "2.79" while the field shows "2,79", and
            // text typed as "2,6" is stored unchanged.
            EXPECT_EQ(f.ctx->forms.FormDadosGeometricos.text("Text_a"), "2.79");
            f.type(form, "Text_b", "2,6");
            EXPECT_EQ(f.ctx->forms.FormDadosGeometricos.text("Text_b"), "2,6");
        }
        if (std::string(form) == "FormDadosEnterrada") {
            // A text given with "." later (a project file) shows with "," too.
            f.ctx->forms.FormDadosEnterrada.setText("Textht", "1.25");
            EXPECT_EQ(f.control<QLineEdit>(form, "Textht")->text(), "1,25");
        }
        f.enter(form);
    }
    ASSERT_TRUE(f.visible("FormPosicaoAs"));
    const DesignState &s = f.ctx->state;
    // The values typed with either symbol reach the state as the same numbers.
    EXPECT_FLOAT_EQ(s.widthA, 2.79f);
    EXPECT_FLOAT_EQ(s.lengthB, 2.6f);
    EXPECT_FLOAT_EQ(s.buryHeightHt, 1.25f);
    EXPECT_FLOAT_EQ(s.waterTableHna, 0.75f);
    EXPECT_FLOAT_EQ(s.allowableSoilPressure, 1.5f);

    // The settings window and the thickness review as well.
    QWidget *settings = f.mdi->ensureForm("FormCFG");
    ASSERT_NE(settings, nullptr);
    // The stored settings text uses a point, yet the field shows "0,25".
    f.ctx->forms.FormCFG.setText("RSVABMAXFISS", "0.25");
    for (const NumericLineEdit *field : settings->findChildren<NumericLineEdit *>())
        EXPECT_FALSE(field->text().contains('.')) << field->objectName().toStdString();
    EXPECT_EQ(settings->findChild<QLineEdit *>("RSVABMAXFISS")->text(), "0,25");
}

TEST(InputWindows, NumbersShowTheDecimalPointInSettingsThatUseIt)
{
    InputWindowsFixture f(FixedRegionalSettings::enUS());
    // Stored before the window exists; the en-US window shows it as "3.5" and reads it as 3.5.
    f.ctx->forms.FormDadosGeometricos.setText("Text_a", "3,5"); // typed on a Brazilian machine
    f.mdi->ShowForm("FormTipoElev");
    f.enter("FormTipoElev");
    ASSERT_TRUE(f.visible("FormDadosGeometricos"));
    EXPECT_EQ(f.control<QLineEdit>("FormDadosGeometricos", "Text_a")->text(), "3.5");
    EXPECT_EQ(f.control<QLineEdit>("FormDadosGeometricos", "Text_b")->text(), "2.56");
    f.enter("FormDadosGeometricos");
    EXPECT_FLOAT_EQ(f.ctx->state.widthA, 3.5f);
}

TEST(InputWindows, ArrowKeysChooseTheOptionThatTakesTheFocus)
{
    InputWindowsFixture f;
    // Keyboard focus belongs to the active window, so without this call QApplication::focusWidget
    // would have nothing to report.
    QApplication::setActiveWindow(f.mdi.get());
    f.mdi->ShowForm("FormTipoElev");
    QApplication::processEvents();
    auto *elevada = f.control<QRadioButton>("FormTipoElev", "OptionElevada");
    auto *enterrada = f.control<QRadioButton>("FormTipoElev", "OptionEnterrada");
    ASSERT_EQ(QApplication::focusWidget(), enterrada);
    // Left on the buried option moves to the elevated option and chooses it. Up on the elevated
    // option then wraps round to the buried option.
    QTest::keyClick(enterrada, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), elevada);
    EXPECT_TRUE(elevada->isChecked());
    EXPECT_FALSE(enterrada->isChecked());
    EXPECT_EQ(f.ctx->forms.FormTipoElev.state("OptionElevada"), 1);
    QTest::keyClick(elevada, Qt::Key_Up); // round past the first option
    EXPECT_EQ(QApplication::focusWidget(), enterrada);
    EXPECT_EQ(f.ctx->forms.FormTipoElev.state("OptionEnterrada"), 1);
    QTest::keyClick(enterrada, Qt::Key_Return);
    for (const char *form : { "FormDadosGeometricos", "FormPosTampa", "FormDadosEnterrada" })
        f.enter(form);
    ASSERT_TRUE(f.visible("FormPosicaoAs"));
    QApplication::processEvents();

    // The layout window: the proposed option has the focus; each arrow moves to the next or
    // previous option (round past the ends) and chooses it.
    const char *names[] = { "OptionHorizontal", "OptionVertical", "OptionDuasDir" };
    const struct
    {
        Qt::Key key;
        int chosen;
    } steps[] = { { Qt::Key_Down, 0 }, { Qt::Key_Right, 1 }, { Qt::Key_Down, 2 },
                  { Qt::Key_Up, 1 },   { Qt::Key_Left, 0 },  { Qt::Key_Up, 2 },
                  { Qt::Key_Left, 1 } };
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "OptionDuasDir");
    for (const auto &step : steps) {
        SCOPED_TRACE(static_cast<int>(step.key));
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), names[step.chosen]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.control<QRadioButton>("FormPosicaoAs", names[i])->isChecked(),
                      i == step.chosen)
                    << names[i];
            EXPECT_EQ(f.ctx->forms.FormPosicaoAs.state(names[i]), i == step.chosen ? 1 : 0);
        }
    }
    // An arrow with a modifier is not a choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.ctx->forms.FormPosicaoAs.state("OptionVertical"), 1);

    // The option chosen with the keys is the engineer's: going back and on again asks before
    // the proposal replaces it, and No keeps it.
    f.escape("FormPosicaoAs");
    ASSERT_TRUE(f.visible("FormDadosEnterrada"));
    // The answer is armed before Enter because the question is modal; its timer presses No from
    // inside the message box's own loop.
    MessageBoxAnswer keep;
    keep.arm(QMessageBox::No);
    f.enter("FormDadosEnterrada");
    EXPECT_EQ(keep.seen, 1);
    EXPECT_EQ(keep.title, QStringLiteral("ATENÇÃO!"));
    ASSERT_TRUE(f.visible("FormPosicaoAs"));
    EXPECT_TRUE(f.control<QRadioButton>("FormPosicaoAs", "OptionVertical")->isChecked());
    f.enter("FormPosicaoAs");
    // The vertical layout chosen with the keys, not the proposal, reaches the calculation state.
    EXPECT_EQ(LayoutOf(f.ctx->state.calcState), kVerticalLayout);
}

TEST(InputWindows, TankKindPicturesChooseTheirOption)
{
    InputWindowsFixture f;
    f.mdi->ShowForm("FormTipoElev");
    auto *image1 = f.control<SceneView>("FormTipoElev", "Image1");
    ASSERT_NE(image1, nullptr);
    // Clicking the picture alone chooses the elevated option; the stored state of the buried
    // option becomes 0.
    QTest::mouseClick(image1, Qt::LeftButton);
    EXPECT_TRUE(f.control<QRadioButton>("FormTipoElev", "OptionElevada")->isChecked());
    EXPECT_FALSE(f.control<QRadioButton>("FormTipoElev", "OptionEnterrada")->isChecked());
    EXPECT_EQ(f.ctx->forms.FormTipoElev.state("OptionEnterrada"), 0);
    f.enter("FormTipoElev");
    EXPECT_EQ(f.ctx->state.calcState, kElevatedTank);
}

TEST(InputWindows, BuriedWindowGroundWaterBoxAndSoilList)
{
    InputWindowsFixture f;
    f.mdi->ShowForm("FormTipoElev");
    f.enter("FormTipoElev");
    f.enter("FormDadosGeometricos");
    f.enter("FormPosTampa");
    ASSERT_TRUE(f.visible("FormDadosEnterrada"));
    auto *check = f.control<QCheckBox>("FormDadosEnterrada", "Checkhna");
    auto *hna = f.control<QLineEdit>("FormDadosEnterrada", "Texthna");
    auto *unit = f.control<QLabel>("FormDadosEnterrada", "Label_hna");
    ASSERT_TRUE(check && hna && unit);
    // The box starts checked. Unchecking it hides the water height and its unit, empties the field
    // and clears the error.
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(hna->isVisible());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(hna->isVisible());
    EXPECT_FALSE(unit->isVisible());
    EXPECT_TRUE(hna->text().isEmpty());
    EXPECT_EQ(f.ctx->state.inputError.code, 0);
    // No ground water drawn now.
    auto *picture = f.control<SceneView>("FormDadosEnterrada", "Image1");
    EXPECT_TRUE(picture->scene().note.empty());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(hna->isVisible());
    // Checking it again shows the field and gives it the focus.
    EXPECT_EQ(f.window("FormDadosEnterrada")->focusWidget(), hna);

    // The soils of the shipped catalogue; choosing one sets the angle and the unit weight.
    auto *combo = f.control<QComboBox>("FormDadosEnterrada", "ComboSolo");
    ASSERT_GT(combo->count(), 0);
    combo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run what a
    // user's choice runs.
    emit combo->activated(0);
    EXPECT_EQ(f.ctx->forms.FormDadosEnterrada.text("ComboSolo"), combo->itemText(0).toStdString());
    EXPECT_FALSE(f.control<QLineEdit>("FormDadosEnterrada", "TextAngSolo")->text().isEmpty());
    QCheckBox *c = check;
    // Unchecked again before moving on, so the ground-water height reaches the state as 0.
    QTest::mouseClick(c, Qt::LeftButton);
    f.enter("FormDadosEnterrada");
    ASSERT_TRUE(f.visible("FormPosicaoAs"));
    EXPECT_FLOAT_EQ(f.ctx->state.waterTableHna, 0.0f);
    EXPECT_EQ(f.ctx->state.soilName, combo->itemText(0).toStdString());
}

TEST(InputWindows, NewProjectClosesTheChainAndStartsFromTheDefaults)
{
    InputWindowsFixture f;
    f.mdi->ShowForm("FormTipoElev");
    f.enter("FormTipoElev");
    f.type("FormDadosGeometricos", "Text_a", "3");
    f.enter("FormDadosGeometricos");
    ASSERT_TRUE(f.visible("FormPosTampa"));
    MessageBoxAnswer save;
    // Answers No if a save question appears; seen may stay 0, since the question is optional here.
    save.arm(QMessageBox::No);
    EXPECT_TRUE(ProjectFlow::NewProject(*f.ctx).ok());
    EXPECT_LE(save.seen, 1);
    QApplication::processEvents();
    // Windows scheduled with deleteLater are destroyed here, so window() can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.visible("FormPosTampa"));
    EXPECT_EQ(f.window("FormPosTampa"), nullptr);
    ASSERT_TRUE(f.visible("FormTipoElev"));
    f.enter("FormTipoElev");
    ASSERT_TRUE(f.visible("FormDadosGeometricos"));
    // The new project brings back the default width, shown with a comma.
    EXPECT_EQ(f.control<QLineEdit>("FormDadosGeometricos", "Text_a")->text(), "2,79");
}

TEST(InputWindows, KeysGoToTheFocusedFieldOfEachWindowShown)
{
    InputWindowsFixture f;
    QApplication::setActiveWindow(f.mdi.get());
    f.mdi->ShowForm("FormTipoElev");
    QApplication::processEvents();
    // Enter on the focused option moves to the geometry window, whose width field gets the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(f.visible("FormDadosGeometricos"));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "Text_a");
    // The whole text is selected on entry, so a key replaces it.
    QTest::keyClick(focused, Qt::Key_3);
    EXPECT_EQ(f.control<QLineEdit>("FormDadosGeometricos", "Text_a")->text(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text_b");
    // Puts the default width back before moving on.
    f.type("FormDadosGeometricos", "Text_a", "2,79");

    // Each later window: its tab order from its first control, then Enter moves on.
    const struct
    {
        const char *form;
        QStringList order;
    } windows[] = {
        { "FormPosTampa",
          { "Text_X", "Text_Y", "Text_Lx", "Text_Ly", "TextqA", "butarw_2", "butarw_3" } },
        { "FormDadosEnterrada",
          { "Textht", "Textqt", "Checkhna", "Texthna", "ComboSolo", "Command3", "TextGama",
            "TextAngSolo", "TextAngTerreno", "TextTensaoSolo", "butarw_2", "butarw_3" } },
        { "FormPosicaoAs", { "OptionDuasDir", "butres_2", "butarw_3" } },
    };
    // Enter from Text_b, not only from the first field, moves the chain on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (const auto &w : windows) {
        SCOPED_TRACE(w.form);
        QApplication::processEvents();
        ASSERT_TRUE(f.visible(w.form));
        // Each Tab must land on the next name in order; the buttons come last.
        for (const QString &name : w.order) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The window's first control takes the focus again before Enter. In FormPosicaoAs, Enter
        // calculates, so it is pressed there only after the loop.
        QWidget *first = f.window(w.form)->findChild<QWidget *>(w.order.front());
        first->setFocus();
        if (std::string(w.form) != "FormPosicaoAs")
            QTest::keyClick(first, Qt::Key_Return);
    }
    // Enter on the layout window's option calculates.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // With no choice made by keys, the calculation uses the proposed two-way layout.
    EXPECT_EQ(LayoutOf(f.ctx->state.calcState), kTwoWayLayout);
}
