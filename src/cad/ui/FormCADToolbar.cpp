/*
 * Builds the floating toolbox and routes each button click to the drawing session. The toolbox is
 * a fold button followed by a strip of eight command buttons. Commands 2 to 4 send their numbers
 * to the session directly. Each other command minimizes the main window first, then opens the
 * settings, the bar editor, the sheet-size dialog or the scale dialog, each taken from the
 * session. fold() keeps the folded state in m_folded and resizes the window to match; Image2_Click
 * toggles it.
 */
#include "cad/ui/FormCADToolbar.h"

#include "cad/ui/CadPictures.h"
#include "cad/ui/CadWindowHost.h"
#include "cad/ui/FormCADEdAs.h"
#include "cad/ui/FormCADEscala.h"
#include "cad/ui/FormCADFormato.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

using CadPictures::Picture;
using CadPictures::picture;

// The tip serves both as tooltip and as accessible name. With Qt::NoFocus, clicking the button
// never takes keyboard focus.
QToolButton *button(QWidget *parent, const char *name, const QString &tip, Picture which)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setIcon(picture(which));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

FormCADToolbar::FormCADToolbar(CadWindowHost &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("FormCADToolbar"));
    MakeFloating(this, false);

    Image2 = button(this, "Image2", QStringLiteral("Recolhe ou expande a caixa de ferramentas"),
                    Picture::Fold);
    // Every command lives in m_buttons and Image2 stays outside it, so hiding this one widget in
    // fold() leaves only the fold button.
    m_buttons = new QWidget(this);
    Command1 = button(m_buttons, "Command1", QStringLiteral("Configura Detalhamento no CAD"),
                      Picture::Settings);
    Command2 = button(m_buttons, "Command2", QStringLiteral("Desenha Reservatório"), Picture::Tank);
    Command3 = button(m_buttons, "Command3", QStringLiteral("Desenha Reservatório com Cotas"),
                      Picture::TankDims);
    Command4 = button(m_buttons, "Command4", QStringLiteral("Desenha Reservatório com Armaduras"),
                      Picture::TankBars);
    Command5 =
            button(m_buttons, "Command5", QStringLiteral("Editor de Armaduras"), Picture::Editor);
    Command8 = button(m_buttons, "Command8", QStringLiteral("Insere Formato"), Picture::Sheet);
    Command9 = button(m_buttons, "Command9", QStringLiteral("Insere Elemento no Formato"),
                      Picture::Insert);
    Command10 = button(m_buttons, "Command10",
                       QStringLiteral("Altera Escala do Elemento no Formato"), Picture::Scale);

    auto *strip = new QHBoxLayout(m_buttons);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(1);
    for (QToolButton *b :
         { Command1, Command2, Command3, Command4, Command5, Command8, Command9, Command10 })
        strip->addWidget(b);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addWidget(Image2);
    layout->addWidget(m_buttons);
    layout->addStretch();

    connect(Image2, &QToolButton::clicked, this, &FormCADToolbar::Image2_Click);
    connect(Command1, &QToolButton::clicked, this, &FormCADToolbar::Command1_Click);
    // Commands 2 to 4 only send their number and do not minimize the main window, unlike the other
    // handlers.
    connect(Command2, &QToolButton::clicked, this, [this] { m_session.send(2); });
    connect(Command3, &QToolButton::clicked, this, [this] { m_session.send(3); });
    connect(Command4, &QToolButton::clicked, this, [this] { m_session.send(4); });
    connect(Command5, &QToolButton::clicked, this, &FormCADToolbar::Command5_Click);
    connect(Command8, &QToolButton::clicked, this, &FormCADToolbar::Command8_Click);
    connect(Command9, &QToolButton::clicked, this, &FormCADToolbar::Command9_Click);
    connect(Command10, &QToolButton::clicked, this, &FormCADToolbar::Command10_Click);
    // Called after the layout is complete, because fold() sizes the window from sizeHint and
    // minimumSizeHint, which depend on the laid-out children.
    fold(false);
    move(0, 0);
}

// The icon shows the opposite state, and the title gains a "... " prefix while folded. Each call
// recomputes a fixed size, so the window cannot be resized by hand.
void FormCADToolbar::fold(bool folded)
{
    m_folded = folded;
    m_buttons->setVisible(!folded);
    Image2->setIcon(picture(folded ? Picture::Unfold : Picture::Fold));
    setWindowTitle(folded ? QStringLiteral("... Reservium® ToolBox")
                          : QStringLiteral("Reservium® ToolBox"));
    // 4180 twips unfolded, 465 folded; the height fits the pictures.
    const int width = TwipsToPixels(folded ? 465 : 4180);
    // The width never drops below minimumSizeHint, so the buttons are not clipped where the twips
    // width converts to too few pixels.
    setFixedSize(std::max(width, minimumSizeHint().width()), sizeHint().height());
}

void FormCADToolbar::Image2_Click()
{
    fold(!m_folded);
}

void FormCADToolbar::Command1_Click()
{
    m_session.minimizeMainWindow();
    m_session.showSettings();
}

// The editor's own Image2_Click is called only when it reports itself folded, so the editor always
// appears unfolded.
void FormCADToolbar::Command5_Click()
{
    m_session.minimizeMainWindow();
    FormCADEdAs *editor = m_session.editor();
    if (editor->isFolded())
        editor->Image2_Click();
    editor->show();
    editor->raise();
}

void FormCADToolbar::Command8_Click()
{
    m_session.minimizeMainWindow();
    FormCADFormato *w = m_session.formato();
    w->show();
    w->raise();
    w->activateWindow();
}

// The session holds one scale dialog for both commands. insertMode is set before showing it, and
// setModal(false) makes this a modeless show, so the drawing stays usable.
void FormCADToolbar::Command9_Click()
{
    m_session.minimizeMainWindow();
    FormCADEscala *w = m_session.escala();
    w->insertMode = 1;
    w->setModal(false);
    w->show();
    w->raise();
    w->activateWindow();
}

// hide() comes first so that exec() shows the dialog anew as modal, even if Command9 left it open
// modelessly. exec() blocks until the dialog closes.
void FormCADToolbar::Command10_Click()
{
    m_session.minimizeMainWindow();
    FormCADEscala *w = m_session.escala();
    w->insertMode = 0;
    w->hide();
    w->exec();
}
