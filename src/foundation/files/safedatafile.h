// Saving a data file through a data stream: written to a temporary file beside the target, synced,
// then put in place of the target (the old one kept as "<target>.bak"), so a failed save leaves the
// previous file whole.
#pragma once
#include <wx/string.h>

#include <functional>

class wxWindow;
class wxOutputStream;
class wxDataOutputStream;

// write fills the stream and tells whether it succeeded; parent is the window of the retry prompt
// asked when the replacement fails. False when nothing was put in place.
bool qmSaveDataFileSafely(const wxString& path,
                          const std::function<bool(wxOutputStream&, wxDataOutputStream&)>& write,
                          wxWindow* parent = nullptr);
// The same, asking nothing when the file cannot be put in place: for savers that show their own
// file-saving problem dialog after a failed save, so that one failure gives one question.
bool qmSaveDataFileOnce(const wxString& path, const std::function<bool(wxOutputStream&, wxDataOutputStream&)>& write);
