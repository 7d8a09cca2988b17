// The scrapbook's slideshow: the pictures of the selected scrap and of every scrap below it (image
// scraps' files and collages' rendered pictures), one at a time in the picture browser.
#pragma once

#include "dialogs/picturebrowser.h"

class pmDocument;

class qmPictureBrowser : public wxPictureBrowser
{
public:
    qmPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                     const wxString& name = wxT("frame"));
    ~qmPictureBrowser() override;

    // The pictures below the framework's selected document; false, with none, when nothing is selected.
    // A selected scrap with no scraps below it stands for its whole scrapbook: the show then holds every
    // picture of the scrapbook and starts at that scrap's own.
    virtual bool CollectFiles(wxArrayString& files);
    // Starts at the picture CollectFiles chose.
    bool StartBrowsing() override;
    // The picture the show starts at (an index into the collected files).
    int GetStartIndex() const { return m_startIndex; }
    bool FindPictures(wxArrayString& files) override { return CollectFiles(files); }
    bool UseToolTips();
    bool ShowToolTips() override { return UseToolTips(); }
    void SaveGeometry(const wxRect& rect) override;

    // Depth first, a document before its children: image scraps whose file exists, collages whose
    // rendered picture exists.
    static void CollectDocumentImages(pmDocument* document, wxArrayString& files);

private:
    void OnHelp(wxCommandEvent& event);

    int m_startIndex = 0;

    wxDECLARE_CLASS(qmPictureBrowser);
    wxDECLARE_EVENT_TABLE();
};

// Answers the main window's Slideshow command (added to the program's service hooks beside the others).
void qmInstallScrapbookSlideshow(bool install);
