// What the desktop's clipboard offers, as last heard, for the update handlers of Paste and its kin.
//
// Asking the clipboard itself (wxClipboard::IsSupported) is a round trip to the clipboard's owner
// during which wxWidgets yields to clipboard events only: a question another part of GTK puts up then
// (the file chooser's "replace?") is never drawn and the program hangs. So no update handler asks the
// clipboard: they read this state, which a request sent without waiting keeps up to date whenever the
// desktop reports a new owner of the clipboard (this program's own copies included). The commands
// themselves still read the clipboard when they run.
//
// Where the display cannot report clipboard changes, a request goes out at most once a second while
// update handlers keep reading. Until the first answer arrives the clipboard counts as offering nothing.
#pragma once

class wxDataFormat;
class wxString;

// Whether the clipboard offered the format at the last answer. Never waits and never yields.
bool qmClipboardOffers(const wxDataFormat& format);
// Text the one read below takes (UTF-8, or the older Latin-1 form).
bool qmClipboardOffersText();

// The one check and the one read of plain text on the clipboard, for commands (not update handlers: both
// ask the clipboard's owner). Every road that takes text from the clipboard goes through them, so a text
// offered only as UTF-8, as most programs on Linux offer it, is taken everywhere or nowhere. Both open
// the clipboard for themselves unless the caller holds it open. False when the clipboard cannot be
// opened or offers no text; the read leaves the text alone then.
bool qmClipboardHasText();
bool qmReadClipboardText(wxString& text);
// A picture that wxBitmapDataObject reads.
bool qmClipboardOffersBitmap();

// The program has just emptied the clipboard: nothing counts as offered from now on, and a request
// confirms it (the desktop's notice of the change comes later).
void qmForgetClipboardContent();
// Forgets what was heard and asks again, without waiting (for the program's own copies where the
// display reports nothing, and for tests).
void qmRefreshClipboardState();
// True once an answer has arrived since the last request; for tests, which process events until then.
bool qmIsClipboardStateCurrent();
