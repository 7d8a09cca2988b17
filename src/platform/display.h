#pragma once

// What the display scaling of the layouts is built on.
//
// On GTK the toolkit already multiplies every logical pixel by GDK's device scale (GDK_SCALE,
// the desktop's 200 % setting), so a layout must not be scaled for it again. What is left for
// the application to scale is the resolution the desktop asks for beyond that (text scaling,
// Xft.dpi): the screen's vertical resolution divided by the device scale.

// The screen's logical vertical resolution in dots per inch (96 when it cannot be told).
int qmGetScreenDPI();
// Replaces the measured resolution (tests, or a user's override); 0 measures again.
void qmSetScreenDPIOverride(int dpi);

// GTK always draws its controls with the desktop theme.
bool qmAreVisualThemesActive();
