/*
 * Two helpers for the floating windows: flags that make a window an always-on-top tool window,
 * optionally one that takes no focus, and a conversion from twips to pixels at the primary
 * screen's logical density.
 */
#include "cad/ui/CadWindowHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

void MakeFloating(QWidget *window, bool takesFocus)
{
    Qt::WindowFlags flags = Qt::Tool | Qt::WindowStaysOnTopHint;
    if (!takesFocus) {
        flags |= Qt::WindowDoesNotAcceptFocus;
        window->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    window->setWindowFlags(flags);
}

int TwipsToPixels(int twips)
{
    // 1440 twips an inch; 15 twips a pixel at 96 dpi.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // With no screen or a non-positive density, 96 dpi is used: 1440 twips give 96 px, and at 120
    // dpi 300 twips give 25 px.
    return static_cast<int>(std::lround(twips * (dpi > 0 ? dpi : 96.0) / 1440.0));
}
