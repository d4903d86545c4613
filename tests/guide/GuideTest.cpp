// The user guide against the program: it is there, its pictures and links resolve, every window
// caption and every command of the command line is in it, and F1 finds a section of it for the
// window in use.
#include "core/ui/HelpWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QWidget>

namespace {

const QString kSource = QStringLiteral(RESERVIUM_SOURCE_DIR);

QString readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString guideFile()
{
    return kSource + QStringLiteral("/data/reservium.html");
}

/// The guide's text as a reader sees it: tags dropped, entities of the markup undone.
QString guideText()
{
    QString t = readAll(guideFile());
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t.simplified();
}

QStringList matches(const QString &text, const QString &pattern)
{
    QStringList out;
    QRegularExpression re(pattern);
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QSet<QString> anchors()
{
    const QStringList ids = matches(readAll(guideFile()), QStringLiteral("id=\"([^\"]+)\""));
    return QSet<QString>(ids.begin(), ids.end());
}

/// Every window caption written in the sources: the titles set with a literal, the input
/// windows' captions and the results window's captions by layout.
QStringList windowCaptions()
{
    QStringList captions;
    QDirIterator it(kSource + QStringLiteral("/src"), { QStringLiteral("*.cpp") }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString code = readAll(it.next());
        captions << matches(code,
                            QStringLiteral("setWindowTitle\\(QStringLiteral\\(\"([^\"]+)\"\\)"));
        captions << matches(
                code, QStringLiteral("InputFormWindow\\([^;{]*?QStringLiteral\\(\"([^\"]+)\"\\)"));
        captions << matches(code, QStringLiteral("\"(Resultados - Reservatório [^\"]+)\""));
        captions << matches(code, QStringLiteral("kCaption =\\s*\"([^\"]+)\""));
    }
    QStringList out;
    for (QString c : captions) {
        if (c.startsWith(QStringLiteral("... ")))
            c = c.mid(4); // the folded form of a tool window
        if (!c.contains('%') && !out.contains(c))
            out << c;
    }
    return out;
}

TEST(Guide, PicturesAndLinksResolve)
{
    const QString html = readAll(guideFile());
    ASSERT_FALSE(html.isEmpty()) << "o guia não foi encontrado em " << guideFile().toStdString();
    const QDir data(kSource + QStringLiteral("/data"));
    const QStringList pictures = matches(html, QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    EXPECT_GE(pictures.size(), 10);
    for (const QString &p : pictures) {
        EXPECT_TRUE(QFileInfo(data.filePath(p)).isFile()) << "figura ausente: " << p.toStdString();
        EXPECT_TRUE(p.startsWith(QStringLiteral("guide/"))) << p.toStdString();
    }
    // A picture shown at a given size keeps its proportions (the help window reserves the
    // height it is told), so a picture made again at another size is not drawn distorted.
    QRegularExpression sized(
            QStringLiteral("<img src=\"([^\"]+)\" width=\"(\\d+)\" height=\"(\\d+)\""));
    for (auto it = sized.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QImage image(data.filePath(m.captured(1)));
        ASSERT_FALSE(image.isNull()) << m.captured(1).toStdString();
        const double shown = m.captured(2).toDouble() / m.captured(3).toDouble();
        const double real = double(image.width()) / image.height();
        EXPECT_NEAR(shown, real, 0.02 * real) << m.captured(1).toStdString();
    }
    const QSet<QString> ids = anchors();
    for (const QString &link : matches(html, QStringLiteral("href=\"#([^\"]+)\"")))
        EXPECT_TRUE(ids.contains(link)) << "ligação sem destino: #" << link.toStdString();
}

TEST(Guide, NamesEveryWindowOfTheProgram)
{
    const QString text = guideText();
    const QStringList captions = windowCaptions();
    // The scan must see the windows, or it proves nothing.
    EXPECT_GE(captions.size(), 20);
    EXPECT_TRUE(captions.contains(QStringLiteral("Dados Geométricos do Reservatório")));
    for (const QString &c : captions)
        EXPECT_TRUE(text.contains(c)) << "janela sem menção no guia: " << c.toStdString();
}

TEST(Guide, ShowsEveryCommandOfTheCommandLine)
{
    QProcess cli;
    cli.start(QStringLiteral(RESERVIUM_CLI), { QStringLiteral("--help") });
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString help = QString::fromUtf8(cli.readAllStandardOutput());
    QStringList commands = matches(help, QStringLiteral("reservium-cli ([a-z][a-z-]*)"));
    commands.removeDuplicates();
    EXPECT_GE(commands.size(), 6) << help.toStdString();
    const QString text = guideText();
    for (const QString &c : commands) {
        EXPECT_TRUE(text.contains(QStringLiteral("reservium-cli ") + c))
                << "comando sem menção no guia: " << c.toStdString();
    }
    for (const char *option :
         { "--help", "--version", "--regional", "--project", "--sheet", "--scale", "--plot" }) {
        if (help.contains(QLatin1String(option))) {
            EXPECT_TRUE(text.contains(QLatin1String(option))) << option;
        }
    }
}

TEST(Guide, F1OpensTheSectionOfTheWindowInUse)
{
    // A field inside the geometry window, and a window the guide has no section for.
    QWidget geometry;
    geometry.setObjectName(QStringLiteral("FormDadosGeometricos"));
    auto *field = new QLineEdit(&geometry);
    QWidget other;
    other.setObjectName(QStringLiteral("SomethingElse"));
    EXPECT_EQ(HelpWindow::AnchorFor(field), QStringLiteral("geometria"));
    EXPECT_EQ(HelpWindow::AnchorFor(&other), QString());
    EXPECT_EQ(HelpWindow::AnchorFor(nullptr), QString());

    // Every section F1 can open is in the guide.
    const QSet<QString> ids = anchors();
    for (const char *window :
         { "MDI", "FormTipoElev", "FormDadosGeometricos", "FormPosTampa", "FormDadosEnterrada",
           "FormSolos", "FormPosicaoAs", "FormAltera_e", "FormResultados", "Formasgrd", "FormCFG",
           "FormLegenda", "FormCalculadora", "FormSobre", "FormSetCad", "FormCADToolbar",
           "FormVisualizarImpressao", "FormEstudoDimensoes" }) {
        QWidget w;
        w.setObjectName(QLatin1String(window));
        const QString anchor = HelpWindow::AnchorFor(&w);
        EXPECT_FALSE(anchor.isEmpty()) << window;
        EXPECT_TRUE(ids.contains(anchor)) << window << " → #" << anchor.toStdString();
    }

    // The key itself: F1 in the field shows the guide in the help window at that section.
    HelpWindow::InstallF1(*qApp, guideFile());
    geometry.show();
    field->setFocus();
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QWidget *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("FormAjuda") && w->isVisible())
            help = w;
    }
    ASSERT_NE(help, nullptr);
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("browser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("geometria"));
    EXPECT_EQ(browser->source().adjusted(QUrl::RemoveFragment).toLocalFile(),
              QFileInfo(guideFile()).absoluteFilePath());
    EXPECT_FALSE(browser->toPlainText().isEmpty());
    help->close();
}

} // namespace
