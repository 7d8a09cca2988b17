// The container that frames the journal's or notebook's book window with the formatting toolbar and the
// style box, and makes the page editor the control they work on. It ties the editor's style sheet to the
// book (the book keeps the sheet without the zoom) and carries the overall font the two tools share.
//
// Contract:
// - Created with no book window, then attached once with SetBookWindow.
// - Setting the font or applying the book's sheet never marks the book modified; a style edit in the
//   style manager, a change of the control's sheet or of formatting marks the book (and the entry).
// - The overall font always starts from "Aesthetics/JournalFont" and is written to both
//   "Aesthetics/JournalFont" and "Aesthetics/NotebookFont"; nothing changes when that key is missing or
//   does not describe a font.
#pragma once
#include "toolhost/richtextpanes.h"

class WXDLLIMPEXP_FWD_CORE wxFont;
class qmBookWindow;
class qmRichTextPageEditorCtrl;

class qmBookContainerWindow : public qmRichTextEditorContainerWindow
{
public:
    qmBookContainerWindow(const wxString& settingsName, qmRichTextPageEditorCtrl* editor, wxWindow* parent,
                          wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool SetBookWindow(qmBookWindow* window);
    qmBookWindow* GetBookWindow() const { return m_bookWindow; }
    qmRichTextPageEditorCtrl* GetPageEditor() const { return m_pageEditor; }
    void SetEditorFont(const wxFont& font, bool reapplyStyleSheet);
    void UpdateAppearance(bool updateNow);
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet) override;
    wxRichTextStyleSheet* GetDocumentStyleSheet() override;
    void OnStyleSheetEdited(wxRichTextStyleSheet* sheet) override;
    // Automatic styles made while formatting reach the book's sheet: the book is changed.
    void OnAutomaticStylesMerged(wxRichTextStyleSheet* documentSheet) override;
    // +1 larger, -1 smaller, 0 the font dialog; see the contract.
    void ChangeTextSize(int step) override;
    void ChangeOverallFont(int step) { ChangeTextSize(step); }
    bool AcceptsFocus() const override;
    // Shows the formatting toolbar in a tab of its own, hides it on the desktop.
    void SetOnDesktop(bool onDesktop);

    void OnStyleSheetChanged(wxRichTextEvent& event);
    void OnStyleChanged(wxRichTextEvent& event);

    // Asks the overall font when the size step is 0; tests answer it without a dialog. Null restores it.
    using FontChooser = bool (*)(wxWindow* parent, wxFont& font);
    static void SetFontChooser(FontChooser chooser);

private:
    qmBookWindow* m_bookWindow = nullptr;
    qmRichTextPageEditorCtrl* m_pageEditor = nullptr;
    wxDECLARE_EVENT_TABLE();
};
