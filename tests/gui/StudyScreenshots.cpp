// Pictures of the dimension study's window for looking at it as its user does: while a study
// runs and when it has finished, with each chart. Not a test: run it with the output folder as
// its argument (offscreen or on a display), at QT_SCALE_FACTOR=1 and 2.
#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "settings/ApplySettings.h"
#include "study/ui/FormEstudoDimensoes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: study_screenshots <pasta>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QTemporaryDir home;
    AppContext ctx(std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                   ProgramPaths(home.path(), home.path()));
    ApplySettings(ctx);
    FormModel &lid = ctx.forms.FormPosTampa;
    lid.setText("Text_X", "0.6");
    lid.setText("Text_Y", "0.6");
    lid.setText("Text_Lx", "0.2");
    lid.setText("Text_Ly", "0.2");
    FormEstudoDimensoes w(ctx);
    w.resize(1280, 760);
    w.show();
    w.findChild<QDoubleSpinBox *>("Passo")->setValue(0.02);
    w.Start();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500)
        QApplication::processEvents();
    w.grab().save(out.filePath("study-running.png"));
    w.WaitForStudy();
    QApplication::processEvents();
    w.grab().save(out.filePath("study-finished-area.png"));
    w.findChild<QComboBox *>("EixoGrafico")->setCurrentIndex(1);
    QApplication::processEvents();
    w.grab().save(out.filePath("study-finished-height.png"));
    return 0;
}
