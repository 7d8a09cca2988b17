// The file dialog, with the path it was given as a fall-back for when the native chooser reports none
// (a dialog answered without being shown, as the test answerer does). A person's choice is unaffected.
#pragma once

#include <wx/filedlg.h>

class wxChosenPathFileDialog : public wxFileDialog
{
public:
    using wxFileDialog::wxFileDialog;
    wxString GetChosenPath() const
    {
        const wxString path = GetPath();
        return path.empty() ? m_path : path;
    }
};
