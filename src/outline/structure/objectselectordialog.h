// The object selector: a tree of the open outline project (sheets, their levels, each level's cards in
// column and subcolumn order) from which the user picks a sheet, a level or a card as a link target.
//
// The dialog changes nothing in the document but keeps pointers into it until destroyed, so the document
// must not change while it is open. After wxID_OK the caller reads HasSelection, GetSelectedCard and
// GetSelectedSheetName; selecting the root keeps the previous selection.
#pragma once

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <unordered_map>

class WXDLLIMPEXP_FWD_CORE wxTreeCtrl;
class WXDLLIMPEXP_FWD_CORE wxTreeEvent;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_CORE wxColour;
class qmPlotweaveDocument;
class qmPlotweaveSheet;
class qmPlotweaveLevel;
class qmPlotweaveCard;
class qmPlotweaveTrack;

// Loads a picture of the resource archive ("Resources/card_template.png"); false when it cannot, and then
// every card shows one plain icon. The built-in loader reads the application's archive (wxAppResources).
typedef bool (*qmObjectSelectorImageLoader)(wxImage& image, const wxString& name);
// Installs another loader (null: no template at all); returns the previous one.
qmObjectSelectorImageLoader qmSetObjectSelectorImageLoader(qmObjectSelectorImageLoader loader);

// What an item of the selector's tree stands for: a sheet, a level (with its sheet) or a card (with its sheet).
class qmObjectSelectorData : public wxTreeItemData
{
public:
    qmObjectSelectorData(qmPlotweaveCard* card, qmPlotweaveSheet* sheet) : m_card(card), m_sheet(sheet) {}
    qmObjectSelectorData(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level) : m_sheet(sheet), m_level(level) {}

    qmPlotweaveCard* m_card = nullptr;
    qmPlotweaveSheet* m_sheet = nullptr;
    qmPlotweaveLevel* m_level = nullptr;
};

class qmObjectSelectorDialog : public wxDialog
{
public:
    enum
    {
        ID_OBJECT_SELECTOR_DIALOG = 8450,
        ID_TREE = 8451,
        ID_DESCRIPTION = 8452
    };

    qmObjectSelectorDialog();
    qmObjectSelectorDialog(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id = ID_OBJECT_SELECTOR_DIALOG,
                           const wxString& caption = _("Object Selection"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_OBJECT_SELECTOR_DIALOG,
                const wxString& caption = _("Object Selection"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    void CreateImageList();
    void PopulateTree();

    // Copies the template, pure red taking the colour and white becoming the mask colour.
    static bool MakeTintedCardImage(const wxImage& templateImage, wxImage& result, const wxColour& colour);
    // The card's icon: 1 without tinted icons, else the tinted icon made for the card's track on the level.
    int GetCardImageIndex(qmPlotweaveCard* card, qmPlotweaveLevel* level) const;

    bool HasSelection() const { return m_selection != nullptr; }
    qmPlotweaveCard* GetSelectedCard() const;
    wxString GetSelectedSheetName() const;
    bool HasTintedIcons() const { return m_tintedIcons; }
    wxTreeCtrl* GetTree() const { return m_tree; }

    static bool ShowToolTips();

    void OnSelectionChanged(wxTreeEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    wxTreeCtrl* m_tree;
    wxTextCtrl* m_descriptionBox;
    qmPlotweaveDocument* m_document;
    bool m_tintedIcons;
    qmObjectSelectorData* m_selection;
    // The tinted icon of each track, filled with the image list.
    std::unordered_map<const qmPlotweaveTrack*, int> m_trackImages;

    wxDECLARE_DYNAMIC_CLASS(qmObjectSelectorDialog);
    wxDECLARE_EVENT_TABLE();
};
