// One dialog for the look of a collage shape, a line, or the collage's defaults. It holds a
// qmCollageShapeData bound to three notebook pages through validators: showing the dialog fills the
// controls from the data, OK writes them back, Cancel leaves the data as it was filled.
//
// The caller fills GetShapeData, calls Create, deletes the page that does not apply (DeletePage: the
// pages are told apart by what they are, not by their index), shows the dialog and reads the data
// after OK.
#pragma once

#include "collage/shapedata.h"

#include <wx/dialog.h>
#include <wx/panel.h>

class wxNotebook;

class qmCollageShapePropertiesDialog : public wxDialog
{
public:
    enum
    {
        ID_NOTEBOOK = 21001,
        ID_CONTENT_PAGE = 21002,
        ID_LABEL = 21003,
        ID_APPEARANCE_PAGE = 21004,
        ID_OUTLINE_COLOUR = 21005,
        ID_BACKGROUND_COLOUR = 21006,
        ID_LABEL_FONT = 21007,
        ID_FIT_TO_TEXT = 21008,
        ID_WIDTH = 21009,
        ID_HEIGHT = 21010,
        ID_LINE_PAGE = 21011,
        ID_ARROW_COLOUR = 21012,
        ID_ARROW_POSITION = 21013,
        ID_ARROW_SHAPE = 21014,
        ID_CURVE = 21015,
        ID_LINE_COLOUR = 21016,
        ID_LINE_FONT = 21018,
        ID_FORMATTING = 21022,
        ID_ATTACHMENT = 21023
    };
    enum Page
    {
        kContentPage,
        kAppearancePage,
        kLinePage
    };

    qmCollageShapePropertiesDialog() = default;
    qmCollageShapePropertiesDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    qmCollageShapeData& GetShapeData() { return m_shapeData; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    wxPanel* GetPage(Page page) const;
    // Removes the page from the notebook and forgets it.
    void DeletePage(Page page);
    // The help topic of the page shown: 1063 content, 1064 shape appearance, 1065 line appearance;
    // 0 without a page.
    int GetHelpTopic() const;

private:
    void CreateControls();
    wxPanel* CreateContentPage();
    wxPanel* CreateAppearancePage();
    wxPanel* CreateLinePage();
    void OnHelp(wxCommandEvent& event);

    qmCollageShapeData m_shapeData;
    wxNotebook* m_notebook = nullptr;
    wxPanel* m_contentPage = nullptr;
    wxPanel* m_appearancePage = nullptr;
    wxPanel* m_linePage = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmCollageShapePropertiesDialog);
    wxDECLARE_EVENT_TABLE();
};
