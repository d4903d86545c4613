/*
 * Keeps form widgets and a FormModel in step in both directions: each widget is registered under a
 * control name, filled from the model at once, and refreshed when the model reports a change to
 * that name through the subscription taken in the constructor. Typed text goes back into the model
 * through bindText. The m_updating flag stops the change notice from that write being pushed back
 * into the edit the user is typing in. Image buttons are held apart and redrawn together from
 * model state and the current input error. Two static helpers size and place an input window in
 * its MDI sub-window.
 */
#include "input/ui/FormBinding.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/ui/ImageButton.h"
#include "core/ui/NumericLineEdit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QStyle>

FormBinding::FormBinding(AppContext &ctx, FormModel &model, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_model(model)
{
    // The lambda captures this, so the destructor must unsubscribe before the binding goes away.
    m_subscription = m_model.subscribe([this](const std::string &name, FormModel::Change change) {
        modelChanged(name, change);
    });
}

FormBinding::~FormBinding()
{
    m_model.unsubscribe(m_subscription);
}

void FormBinding::bindText(QLineEdit *edit)
{
    // The widget's object name is its model key; binding a second widget under the same name
    // replaces the first in m_widgets.
    const std::string name = edit->objectName().toStdString();
    m_widgets[name] = edit;
    showField(name);
    connect(edit, &QLineEdit::textEdited, this, [this, name](const QString &text) {
        if (m_updating)
            return;
        // Held during the write so modelChanged leaves this edit's text alone while the user
        // types; changes other than text are still shown.
        m_updating = true;
        m_model.setText(name, text.toStdString());
        m_updating = false;
    });
}

void FormBinding::bindCheck(QAbstractButton *button)
{
    const std::string name = button->objectName().toStdString();
    m_widgets[name] = button;
    showField(name);
}

void FormBinding::bindLabel(QLabel *label, const std::string &control)
{
    // Bound under the given control's name rather than its own, so the label shows that control's
    // text, state and flags.
    m_widgets[control] = label;
    showField(control);
}

void FormBinding::bindImageButton(ImageButton *button, const std::string &control)
{
    m_buttons[control] = button;
    // The predicate is checked at each press, so it sees the error status at that moment.
    button->setPressAllowed([this, button] {
        // A back button always presses; the others not while a limit is broken.
        return button->index() == 3 || ModuleRSVErr::GetInputError(m_ctx).code == 0;
    });
    refreshButtons();
}

void FormBinding::refreshButtons()
{
    // The error status is read once and used for every button.
    const InputError status = ModuleRSVErr::GetInputError(m_ctx);
    for (const auto &[control, button] : m_buttons)
        button->SetButtonPicture(m_model.state(control), status, false);
}

void FormBinding::refreshAll()
{
    for (const auto &entry : m_widgets)
        showField(entry.first);
    refreshButtons();
}

void FormBinding::showField(const std::string &name)
{
    const auto found = m_widgets.find(name);
    if (found == m_widgets.end())
        return;
    QWidget *w = found->second;
    // The previous value is restored rather than cleared, so a call made during a text write
    // leaves the flag set for the rest of that write.
    const bool wasUpdating = m_updating;
    m_updating = true;
    const QString text = QString::fromStdString(m_model.text(name));
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // A number field shows its number with the regional decimal symbol, whichever symbol
        // the text held has; the model keeps the text as it was given.
        if (auto *number = qobject_cast<NumericLineEdit *>(edit))
            number->setStoredText(text);
        else if (edit->text() != text)
            edit->setText(text);
        // The red of a broken limit, otherwise the system's window text.
        QPalette p = edit->palette();
        p.setColor(QPalette::Text,
                   m_model.error(name) ? QColor(255, 0, 0)
                                       : edit->style()->standardPalette().color(QPalette::Text));
        edit->setPalette(p);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setChecked(m_model.state(name) != 0);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    }
    w->setEnabled(m_model.enabled(name));
    // A hidden window's widgets are not visible either; only the model's own flag counts.
    if (w->isHidden() == m_model.visible(name))
        w->setVisible(m_model.visible(name));
    m_updating = wasUpdating;
}

void FormBinding::modelChanged(const std::string &name, FormModel::Change change)
{
    // A change to any button's name redraws all buttons. A text change caused by the binding's own
    // write is not shown back, because the edit already holds it; every other change is shown. The
    // handler runs in every case.
    if (m_buttons.count(name)) {
        refreshButtons();
    } else if (!m_updating || change != FormModel::Change::Text) {
        showField(name);
    }
    if (m_handler)
        m_handler(name, change);
}

// Scales the stored form size by the window's logical DPI, using 96 when the DPI is not positive
// and fixed sizes when none is stored. For example, 7500 × 5250 at 96 DPI gives 7500·96/1440 = 500
// and 5250·96/1440 = 350.
QSize FormBinding::InputWindowSize(const AppContext &ctx, const QWidget *window)
{
    const double dpiX = window->logicalDpiX() > 0 ? window->logicalDpiX() : 96.0;
    const double dpiY = window->logicalDpiY() > 0 ? window->logicalDpiY() : 96.0;
    const int w = ctx.state.inputFormWidth > 0 ? ctx.state.inputFormWidth : 7500;
    const int h = ctx.state.inputFormHeight > 0 ? ctx.state.inputFormHeight : 5250;
    return { static_cast<int>(w * dpiX / 1440.0 + 0.5), static_cast<int>(h * dpiY / 1440.0 + 0.5) };
}

void FormBinding::PlaceChildWindow(QWidget *window, QSize clientSize, bool firstShowing)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!sub)
        return;
    if (firstShowing) {
        // The sub-window's frame around the client area the window asks for; never smaller
        // than what its contents need.
        const QSize client = clientSize.expandedTo(window->sizeHint());
        // The frame is the sub-window size minus the window size. For example, a 520×380
        // sub-window around a 500×350 window gives 20×30. If the window is larger than the
        // sub-window, the size is invalid and no frame is added.
        const QSize frame = sub->size() - window->size();
        sub->resize(client + (frame.isValid() ? frame : QSize()));
    }
    // The sub-window is moved to the corner on every call, not only the first showing.
    sub->move(0, 0);
}
