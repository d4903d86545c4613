#pragma once

#include "cad/ui/CadWindowHost.h"

#include <QObject>
#include <QPointer>

class AppContext;
class FormCADCfg;
class FormCADEdAs;
class FormCADEscala;
class FormCADFormato;
class FormCADToolbar;
class FormSetCad;
class WindowHost;

/// The windows that float over the drawing platform and the platform window, made on first use
/// and kept while the main window lives. They are top-level windows, not children of the main
/// window's document area: the main window is minimised while they are used.
class CadSession : public QObject, public CadWindowHost
{
    Q_OBJECT

public:
    explicit CadSession(WindowHost &mdi);

    WindowHost &mdi() const { return m_mdi; }
    AppContext &context() const override;

    /// The Detail command: exchange files, `RSV_INI`, main window minimised, toolbox shown.
    void DETAIL_Click();
    /// The platform window, modal from the menu, modeless when the platform cannot be started.
    void showSetCad(bool modal);

    /// Sends a drawing command; the platform window comes up when the platform is missing.
    bool send(int code) override;
    void minimizeMainWindow() override;

    FormCADToolbar *toolbar();
    FormCADFormato *formato() override;
    FormCADEscala *escala() override;
    FormCADEdAs *editor() override;
    /// The settings window is modal and built afresh each time, reading the file again.
    void showSettings() override;

private:
    WindowHost &m_mdi;
    QPointer<FormCADToolbar> m_toolbar;
    QPointer<FormCADFormato> m_formato;
    QPointer<FormCADEscala> m_escala;
    QPointer<FormCADEdAs> m_editor;
    QPointer<FormSetCad> m_setCad;
};
