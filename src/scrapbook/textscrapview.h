// The text scrap's editor: the view that shows one text scrap, its rich-text pane and control.
//
// Contract:
// - The stored text never holds the pane's zoom: the view takes the font-size offset out before it
//   writes the XML and puts it back after.
// - The pane shows the scrap with its scrapbook's style sheet; automatic styles made while formatting
//   ("+" in the name) are merged back into that sheet, which marks the scrapbook changed.
// - Changes the program makes itself (loading, applying the sheet, setting the font) never mark the
//   scrap modified and never run auto-replace.
#pragma once

#include "projects/noteview.h"
#include "toolhost/richtextpanes.h"

class pmDocument;
class pmProject;
class wxToolBarCustomisationInfo;
class qmRichTextScrapContainerWindow;

// Ids of the overall-font menu and the window appearance command the pane handles.
enum
{
    qmID_SCRAPS_FONT_LARGER = 4914,
    qmID_SCRAPS_FONT_SMALLER = 4915,
    qmID_SCRAPS_FONT_MORE = 4916,
    qmID_SCRAPS_OVERALL_FONT_TOOL = 4913,
    qmID_SCRAPS_WINDOW_APPEARANCE = 20000
};

class qmRichTextEditorCtrl : public wxRichTextCtrlEx
{
public:
    qmRichTextEditorCtrl() = default;
    qmRichTextEditorCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~qmRichTextEditorCtrl() override;

    void AddCustomContextMenuItems(wxMenu* menu) override;
    virtual wxRichTextCtrl* GetRichTextCtrl() { return this; }

    // The document of the view whose container holds the control; null outside a view.
    pmDocument* FindShownDocument() const;
    void MarkShownDocumentModified();

private:
    void OnCutCommand(wxCommandEvent& event);
    void OnPasteCommand(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(qmRichTextEditorCtrl);
    wxDECLARE_EVENT_TABLE();
};

class qmRichTextScrapContainerWindow : public qmRichTextEditorContainerWindow
{
public:
    qmRichTextScrapContainerWindow() = default;
    qmRichTextScrapContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize, long style = 0);

    bool CreateEditor();
    qmRichTextEditorCtrl* GetEditor() const { return m_editor; }
    // The font on the control (and the editor look); with applyStyleSheet the project's sheet again.
    void SetOverallFont(const wxFont& font, bool applyStyleSheet);
    void RebuildToolBar();

    // +1 larger, -1 smaller (never below 1 point), 0 the font dialog; written to "Aesthetics/ScrapsFont".
    void ChangeTextSize(int step) override;
    void ChangeOverallFont(int step) { ChangeTextSize(step); }
    void OnStyleSheetEdited(wxRichTextStyleSheet* sheet) override;
    void OnStyleSheetChanged(wxRichTextStyleSheet* sheet) { OnStyleSheetEdited(sheet); }
    wxRichTextStyleSheet* GetDocumentStyleSheet() override;
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet) override;

    // The scrap the pane edits and its project (the current project outside a view).
    pmDocument* FindScrap() const;
    pmProject* FindProject() const;
    // Merges the automatic styles of the editor's sheet into the project's sheet; true when it changed.
    bool MergeAutomaticStyles();
    void OnAutomaticStylesMerged(wxRichTextStyleSheet* documentSheet) override;

private:
    void OnStyleChanged(wxRichTextEvent& event);
    void OnEditorStyleSheetReplaced(wxRichTextEvent& event);

    qmRichTextEditorCtrl* m_editor = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmRichTextScrapContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

class qmRichTextScrapView : public pmNoteView
{
public:
    qmRichTextScrapView() : pmNoteView(wxT("Text Note")) {}

    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    bool TransferToDocument(pmDocument* document) override;
    bool TransferFromDocument(pmDocument* document) override;
    bool CreateWindows(wxWindow* parent) override;
    void RefreshView() override;
    bool CanImport() override { return true; }
    // Asks for a file ("Import text file") and puts its text in place of the scrap's; says why when the
    // file cannot be brought in, and then leaves the scrap as it was.
    bool Import(bool flag) override;
    void RebuildToolBar();

    qmRichTextScrapContainerWindow* GetPane() const { return m_pane; }
    qmRichTextEditorCtrl* GetEditor() const { return m_editor; }

protected:
    wxWindow* GetEditorWindow() const override { return m_editor; }
    void ForgetWindows() override;

private:
    void OnFind(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    void OnUpdateFind(wxUpdateUIEvent& event);
    void OnCheckSpelling(wxCommandEvent& event);
    void OnUpdateCheckSpelling(wxUpdateUIEvent& event);
    void ShowFindDialog(bool replace);
    // The project's sheet on the pane, when the scrap belongs to a scrapbook.
    void ApplyProjectStyleSheet();
    // Stored rich text (the program's XML) in place of the scrap's text.
    bool ImportRichTextFile(const wxString& path, wxWindow* parent);

    qmRichTextScrapContainerWindow* m_pane = nullptr;
    qmRichTextEditorCtrl* m_editor = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmRichTextScrapView);
    wxDECLARE_EVENT_TABLE();
};

// Two line feeds in a row become one, in one pass (three give two, four give two).
wxString qmJoinBlankScrapLines(const wxString& text);

// The "Text Scrap" toolbar: the overall font tool, a separator, the formatting tools.
bool DefineTextScrapToolBar(wxToolBarCustomisationInfo& info);
inline bool AddTextScrapToolBarItems(wxToolBarCustomisationInfo& info)
{
    return DefineTextScrapToolBar(info);
}
