// Giving a label (a static text, a check box, a button) a font other than the one it was made with.
#pragma once

class wxFont;
class wxWindow;

// Sets the label's font and makes its best size the size of its text in that font. GTK keeps measuring
// a label by the font it was made with until its window is first shown, so a sizer that lays out the
// dialog before then gives a bold or larger heading the width of the plain text and cuts off its end.
// The label's best size is only primed: a later SetLabel measures afresh, and no minimum size is fixed.
void qmSetLabelFont(wxWindow* label, const wxFont& font);
