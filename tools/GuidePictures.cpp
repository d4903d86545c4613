// Makes the pictures of the user guide: the theory chapter's models, drawn from scenes by the
// one painter, and the tutorial's windows, grabbed from the real program as it runs offscreen,
// so that the guide follows the windows when they change. It also saves the tutorial's two
// projects, from which scripts/guide-pictures.sh prints the report and the drawing.
//   guide_pictures PICTURES_FOLDER PROJECTS_FOLDER
#include "GuideModels.h"

#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "app/MDI.h"
#include "draw/ScenePainter.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/ui/FormResultados.h"
#include "settings/ApplySettings.h"
#include "storage/ProjectFlow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Set from the command line in main before anything is written; saveScene, shot and save write
// through them.
QDir pictures;
QDir projects;

void saveScene(const draw::Scene &scene, const QString &name, QSize size)
{
    // A white RGB32 image of the requested pixel size. paintFitted scales the scene into the whole
    // image, leaving the margin option around it. The painter is ended before saving so painting
    // is finished.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw::ScenePainter::Options options;
    options.margin = 0.03;
    draw::ScenePainter::paintFitted(painter, scene, QRectF(QPointF(0, 0), QSizeF(size)), options);
    painter.end();
    image.save(pictures.filePath(name));
}

/// The program as the user has it: one context, the main window with its windows.
struct Program
{
    // Declared before ctx and mdi, so its path exists in the constructor. It is destroyed after
    // them, and mdi, which takes *ctx, goes before ctx.
    QTemporaryDir home;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MDI> mdi;

    Program()
    {
        // The program's data comes from the source tree, while user files go to the temporary
        // home.
        ctx = std::make_unique<AppContext>(
                std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                ProgramPaths(home.path(), QStringLiteral(RESERVIUM_SOURCE_DATA_DIR)));
        ApplySettings(*ctx);
        InitWindowSizes(ctx->state, 15, 15);
        mdi = std::make_unique<MDI>(*ctx);
        mdi->resize(860, 600);
        mdi->show();
        settle();
    }

    // Runs several event-loop passes so the layout and paint work queued by show, resize and input
    // is done before a grab.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void shot(const QString &name) const
    {
        settle();
        mdi->grab().save(pictures.filePath(name + ".png"));
    }

    /// Types a text into a field as the user would: the old text selected, then the keys.
    void type(const char *form, const char *field, const QString &text) const
    {
        // Selecting the old text and inserting an empty string clears it. Each character is then
        // sent as a key press, so the field reacts as to typing.
        auto *edit = mdi->form(form)->findChild<QLineEdit *>(field);
        edit->setFocus();
        edit->selectAll();
        edit->insert(QString());
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    InputChain::InputWindow forward(InputChain::InputWindow w) const
    {
        return InputFlows::Forward(*ctx, w);
    }

    FormResultados *results() const
    {
        return qobject_cast<FormResultados *>(mdi->form("FormResultados"));
    }

    /// The results window needs more room than the input windows.
    void calculate() const
    {
        // Resized before calculating so the results window opens in the larger frame.
        mdi->resize(1060, 740);
        settle();
        CalculationLaunch::LaunchCalculation(*ctx);
    }

    // Does nothing when no results window is open. Otherwise it calls the tab's click handler as
    // well as changing the index, as a user's click would.
    void resultsTab(int tab, const QString &name) const
    {
        FormResultados *r = results();
        if (!r)
            return;
        r->SSTab1()->setCurrentIndex(tab);
        r->SSTab1_Click(tab);
        shot(name);
    }

    void save(const QString &file) const
    {
        // The project path is set before saving. A failed save is reported on stderr and the run
        // goes on.
        ctx->state.projectPath = projects.filePath(file).toStdString();
        if (const ErrorPair e = ProjectFlow::SaveProject(*ctx, false, false); !e.ok())
            std::fprintf(stderr, "%s\n", e.description.c_str());
    }
};

void elevatedTutorial()
{
    using W = InputChain::InputWindow;
    Program p;
    p.ctx->forms.FormLegenda.setText("aeESTPROJ", "Caixa elevada - exemplo");
    p.mdi->ShowForm("FormTipoElev");
    p.settle();
    if (auto *option = p.mdi->form("FormTipoElev")->findChild<QRadioButton *>("OptionElevada"))
        option->click();
    // Each window is shot before moving forward, so the picture shows the entered values. Decimal
    // commas follow the Brazilian regional settings.
    p.shot("tutorial-elevado-1-tipo");
    // The return values are ignored; the steps rely on the chain going from the type window
    // through geometry and lid to the layout window.
    p.forward(W::FormTipoElev);
    p.type("FormDadosGeometricos", "Text_a", "3");
    p.type("FormDadosGeometricos", "Text_b", "2,5");
    p.type("FormDadosGeometricos", "Text_h", "2");
    p.type("FormDadosGeometricos", "Text_hn", "1,8");
    p.shot("tutorial-elevado-2-geometria");
    p.forward(W::FormDadosGeometricos);
    p.type("FormPosTampa", "Text_X", "0,6");
    p.type("FormPosTampa", "Text_Y", "0,6");
    p.type("FormPosTampa", "Text_Lx", "0,3");
    p.type("FormPosTampa", "Text_Ly", "0,3");
    p.type("FormPosTampa", "TextqA", "100");
    p.shot("tutorial-elevado-3-tampa");
    p.forward(W::FormPosTampa);
    p.shot("tutorial-elevado-4-armacao");
    p.calculate();
    p.resultsTab(2, "tutorial-elevado-5-momentos");
    p.resultsTab(3, "tutorial-elevado-6-armaduras");
    p.resultsTab(4, "tutorial-elevado-7-consumo");
    p.save("elevado.rsv");
}

void buriedTutorial()
{
    using W = InputChain::InputWindow;
    Program p;
    p.ctx->forms.FormLegenda.setText("aeESTPROJ", "Caixa enterrada - exemplo");
    p.mdi->ShowForm("FormTipoElev");
    p.settle();
    if (auto *option = p.mdi->form("FormTipoElev")->findChild<QRadioButton *>("OptionEnterrada"))
        option->click();
    // Other windows may come before the soil window, so the loop stops there or, failing that, at
    // the layout window.
    W w = p.forward(W::FormTipoElev);
    while (w != W::FormDadosEnterrada && w != W::FormPosicaoAs)
        w = p.forward(w);
    if (auto *soils = p.mdi->form("FormDadosEnterrada")->findChild<QComboBox *>("ComboSolo")) {
        // The soil is chosen by its text. activated is emitted because setCurrentIndex alone is
        // not a user's choice.
        const int sand = soils->findText(QStringLiteral("Areia medianamente compacta"));
        soils->setCurrentIndex(sand);
        emit soils->activated(sand); // as the user's choice in the list
    }
    p.type("FormDadosEnterrada", "Textht", "2");
    p.type("FormDadosEnterrada", "Textqt", "500");
    p.shot("tutorial-enterrado-1-solo");
    // Goes on to the layout window and calculates with the layout window as loaded.
    while (w != W::FormPosicaoAs)
        w = p.forward(w);
    p.calculate();
    p.resultsTab(1, "tutorial-enterrado-2-cargas");
    p.resultsTab(3, "tutorial-enterrado-3-armaduras");
    p.save("enterrado.rsv");
}

} // namespace

int main(int argc, char *argv[])
{
    // The application exists before the argument check, as the painter and the windows need it.
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: guide_pictures PASTA_DAS_FIGURAS PASTA_DOS_PROJETOS\n");
        return 2;
    }
    pictures = QDir(QString::fromLocal8Bit(argv[1]));
    projects = QDir(QString::fromLocal8Bit(argv[2]));
    // Both folders are created if missing.
    QDir().mkpath(pictures.path());
    QDir().mkpath(projects.path());

    saveScene(GuideModels::BuriedWallLoads(), "modelo-cargas.png", { 640, 420 });
    saveScene(GuideModels::VerticalFrame(), "modelo-quadro.png", { 560, 440 });
    saveScene(GuideModels::HorizontalRing(), "modelo-anel.png", { 600, 400 });
    saveScene(GuideModels::MarcusPlate(), "modelo-placa.png", { 600, 420 });

    // Each tutorial builds its own Program with a fresh temporary home.
    elevatedTutorial();
    buriedTutorial();
    return 0;
}
