// The image scrap's view: the framework's image note view with the scrapbook's three changes. Pictures
// come in through the program's cached picture chooser (its folder, window geometry and splitter
// position remembered whatever the answer), the container and viewer carry a help popup naming the
// scrap kind, and the tool bar has a tool for editing the picture in an outside program.
#pragma once

#include "projects/imageview.h"

class qmImageScrapView : public pmImageNoteView
{
public:
    qmImageScrapView() = default;

    // The framework's windows, then the "Image Scrap" help popup on the container and, when there is
    // one, on the viewer.
    bool CreateWindows(wxWindow* parent) override;
    // The chooser, then the framework's import of the chosen file; false when cancelled.
    bool Import(bool flag) override;
    bool Import(wxWindow* parent);
    void CreateToolBar(wxToolBar* toolBar) override;

    // The popup page every image scrap's windows show as context help.
    static wxString GetHelpPopupHtml();

private:
    wxDECLARE_DYNAMIC_CLASS(qmImageScrapView);
};
