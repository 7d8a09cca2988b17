// A notebook laid out smaller than its pages need: the toolkit still gives each page the height it
// asks for, so the pages run past the notebook's edge and cover what lies below it (a dialog's buttons
// then miss every click, and the notebook complains of a negative size while it shares its room out).
#pragma once

class wxBookCtrlBase;

// Raises the book's minimum size to the room its largest page needs with the tabs, keeping any larger
// minimum it has (its initial size). Call it after the pages are added, before the dialog is fitted.
void qmFitBookToPages(wxBookCtrlBase* book);
