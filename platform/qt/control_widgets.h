// Qt widgets that show the plain controls and report the student's actions.
#pragma once

#include "platform/controls.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QLabel;

// Twips <-> pixels with the screen's real logical DPI.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// A colour value or system-colour reference as a QColor.
QColor ToQColor(ui::Colour colour);
// A control's font as a QFont.
QFont ToQFont(const ui::Font& font);

// Creates the widget of `control` inside `parent` and keeps it in step.
QWidget* CreateControlWidget(ui::Control& control, QWidget* parent);
// The controls under `client` go away: their widgets stop following them.
void DetachControlWidgets(QWidget* client);
