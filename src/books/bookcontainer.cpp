/*
 * Joins one book window, its page editor and the book document's style sheet to the formatting
 * toolbar and the style box. SetBookWindow supplies the pointers that most of the other methods
 * test before they work, so they do little or nothing until it has run. Sheets travel both ways:
 * SetEditorFont and OnStyleSheetEdited push a sheet into the control, and OnStyleSheetChanged
 * copies the control's sheet back into the document with the zoom taken out. A change of text size
 * goes through the configuration to the main frame, which then applies the fonts.
 */
#include "books/bookcontainer.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookview.h"
#include "books/bookwindow.h"
#include "foundation/text/fontcolour.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/config.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <wx/toolbar.h>

wxBEGIN_EVENT_TABLE(qmBookContainerWindow, qmRichTextEditorContainerWindow)
    EVT_RICHTEXT_STYLESHEET_CHANGED(wxID_ANY, qmBookContainerWindow::OnStyleSheetChanged)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, qmBookContainerWindow::OnStyleChanged)
wxEND_EVENT_TABLE()

namespace
{
// The caller's font is overwritten only after OK, so a cancelled dialog leaves it as it was.
bool BookContainerAskFont(wxWindow* parent, wxFont& font)
{
    wxFontData data;
    data.SetInitialFont(font);
    wxFontDialog dialog(parent, data);
    dialog.SetTitle(_("Choose an overall font"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    font = dialog.GetFontData().GetChosenFont();
    return font.IsOk();
}

// One chooser for the whole program, not one for each container; while it is null, ChangeTextSize
// uses the dialog above.
qmBookContainerWindow::FontChooser g_bookContainerFontChooser = nullptr;

// Accepts a null window, so handlers that run before SetBookWindow need a single test on the
// result.
qmBookDocument* BookContainerDocument(const qmBookWindow* window)
{
    return window ? window->GetBookDocument() : nullptr;
}
} // namespace

// The editor given here is only a first value: SetBookWindow replaces it with the window's own
// editor, or with null when it gets no window.
qmBookContainerWindow::qmBookContainerWindow(const wxString& settingsName, qmRichTextPageEditorCtrl* editor,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : qmRichTextEditorContainerWindow(settingsName, qmGetSettingsHost().GetImageCache(), parent, id, pos, size, style),
      m_pageEditor(editor)
{
}

void qmBookContainerWindow::SetFontChooser(FontChooser chooser)
{
    g_bookContainerFontChooser = chooser;
}

bool qmBookContainerWindow::SetBookWindow(qmBookWindow* window)
{
    m_bookWindow = window;
    m_pageEditor = window ? window->GetPageEditor() : nullptr;
    // The book window centres its page itself: it gets the container's whole width.
    SetNeverCentre(true);
    if (m_pageEditor)
    {
        SetRichTextCtrl(m_pageEditor);
        SetEditorWindow(window);
        SetupDropTarget();
    }
    ApplyToolBarCustomisation(wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN | wxBORDER_NONE);
    // Comes after both pointers are set, because it colours the book window and sets the editor's
    // margin through them.
    UpdateAppearance(false);
    return true;
}

void qmBookContainerWindow::SetOnDesktop(bool onDesktop)
{
    if (wxToolBar* toolBar = GetToolBar())
    {
        if (onDesktop)
            toolBar->Hide();
        else
        {
            ApplyToolBarCustomisation(wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN | wxBORDER_NONE);
            // The toolbar is asked for again, so nothing here depends on the earlier pointer
            // outliving the customisation.
            if (GetToolBar())
                GetToolBar()->Show();
        }
    }
    LayoutWindows();
}

void qmBookContainerWindow::UpdateAppearance(bool updateNow)
{
    if (qmApplicationServices* app = qmFindApplicationServices())
    {
        app->ApplyEditorBackgroundColour(this);
        if (m_bookWindow)
            app->ApplyEditorBackgroundColour(m_bookWindow);
    }
    if (m_bookWindow)
        m_bookWindow->LayoutEditor();
    if (m_pageEditor)
    {
        // Used as it stands only while the host has no settings to give.
        int margin = 4;
        if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
            margin = settings->m_editorMargin;
        qmSetRichTextEditorMargin(m_pageEditor, margin);
    }
    Refresh(true);
    if (updateNow)
        Update();
}

void qmBookContainerWindow::SetEditorFont(const wxFont& font, bool reapplyStyleSheet)
{
    if (!m_pageEditor)
        return;
    // Lives until the method returns, so the font, the editor settings and the sheet applied below
    // all fall under it and the book is not marked modified.
    qmPageEditorQuiet quiet(m_pageEditor);
    m_pageEditor->SetFont(font);
    ApplyRichTextEditorSettings(m_pageEditor);
    if (reapplyStyleSheet)
        if (qmBookDocument* document = BookContainerDocument(m_bookWindow))
            if (document->GetStyleSheet())
                ApplyStyleSheet(document->GetStyleSheet());
}

bool qmBookContainerWindow::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    // A control whose buffer has no sheet yet is left alone, even when the book has one to offer.
    if (!m_pageEditor || !m_pageEditor->GetBuffer().GetStyleSheet() || !sheet)
        return false;
    qmPageEditorQuiet quiet(m_pageEditor);
    DoApplyStyleSheet(sheet, wxEmptyString, 1.0);
    return true;
}

wxRichTextStyleSheet* qmBookContainerWindow::GetDocumentStyleSheet()
{
    qmBookDocument* document = BookContainerDocument(m_bookWindow);
    return document ? document->GetStyleSheet() : nullptr;
}

void qmBookContainerWindow::OnStyleSheetEdited(wxRichTextStyleSheet* sheet)
{
    qmBookDocument* document = BookContainerDocument(m_bookWindow);
    if (!document)
        return;
    // Marked here because ApplyStyleSheet works quietly and would not record the edit as a change
    // to the book.
    document->Modify(true);
    ApplyStyleSheet(sheet);
}

void qmBookContainerWindow::OnAutomaticStylesMerged(wxRichTextStyleSheet* WXUNUSED(documentSheet))
{
    if (qmBookDocument* document = BookContainerDocument(m_bookWindow))
        document->Modify(true);
}

void qmBookContainerWindow::OnStyleSheetChanged(wxRichTextEvent& event)
{
    wxRichTextCtrl* control = GetRichTextCtrl();
    if (!control)
        return;
    // The event table takes any window id, so the sender is compared here. Another control's event
    // travels on; the page editor's own ends in this handler.
    if (event.GetEventObject() != control)
    {
        event.Skip();
        return;
    }
    if (qmBookDocument* document = BookContainerDocument(m_bookWindow))
    {
        // The document takes ownership of the new sheet, which gives the copy below a target.
        if (!document->GetStyleSheet())
            document->SetStyleSheet(new wxRichTextStyleSheet);
        if (wxRichTextStyleSheet* shown = control->GetBuffer().GetStyleSheet())
        {
            // The copy is scaled, never the sheet on show. With a size difference of 3, a style
            // shown at 15 points is kept at 12.
            document->GetStyleSheet()->Copy(*shown);
            // The book keeps the sizes without the zoom.
            ScaleStyleSheet(document->GetStyleSheet(), 1.0, -GetFontSizeDifference());
        }
        document->Modify(true);
    }
    if (wxRichTextStyleComboCtrl* box = GetStyleBox())
        box->UpdateStyles();
}

void qmBookContainerWindow::OnStyleChanged(wxRichTextEvent& event)
{
    // Skipped before the early return, so other handlers see the event even when no book is
    // attached.
    event.Skip();
    qmBookDocument* document = BookContainerDocument(m_bookWindow);
    if (!document)
        return;
    document->Modify(true);
    // The entry has its own modified flag, which the document's HasModifiedEntries looks at;
    // marking the book alone would not set it. The window cannot be null here, since a document
    // was found through it.
    if (qmBookView* view = m_bookWindow->GetView())
        if (qmBookEntry* entry = view->GetCurrentEntry())
            entry->SetModified(true);
}

void qmBookContainerWindow::ChangeTextSize(int step)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    wxString text;
    if (!config || !config->Read(wxT("Aesthetics/JournalFont"), &text))
        return;
    wxFont font = StringToFont(text);
    if (!font.IsOk())
        return;
    // The step counts in points and the result stops at 1: 12 with step 1 gives 13, while 1 with
    // step -1 stays 1.
    if (step != 0)
        font.SetPointSize(std::max(1, font.GetPointSize() + step));
    else
    {
        FontChooser chooser = g_bookContainerFontChooser ? g_bookContainerFontChooser : BookContainerAskFont;
        if (!chooser(GetTopLevelDialogParent(), font))
            return;
    }
    // Nothing has been written up to here, so a cancelled choice or an unreadable font leaves both
    // keys alone. They are written before the frame is told to apply the fonts.
    const wxString written = FontToString(font);
    config->Write(wxT("Aesthetics/JournalFont"), written);
    config->Write(wxT("Aesthetics/NotebookFont"), written);
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
    {
        frame->ApplyJournalFont();
        frame->ApplyNotebookFont();
    }
}

bool qmBookContainerWindow::AcceptsFocus() const
{
    // Gives way to the book window: the container takes the focus itself only when that window
    // would not.
    return !(m_bookWindow && m_bookWindow->AcceptsFocus()) && qmRichTextEditorContainerWindow::AcceptsFocus();
}
